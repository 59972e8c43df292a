// PLMRFRME: the main frame with its toolbar, MDI client and status bar, the menu's commands and
// the About dialog.
#ifndef PLMRFRME_H
#define PLMRFRME_H

#include <owl.h>

#include <cstdint>

class TStatbar;
class TToolbar;

// The help file whose topics the Constants and Help menus open, named without a directory.
constexpr const char* HELP_FILE = "PLMRHELP.HLP";

class TPlmrFrmeWnd : public TMDIFrame {
public:
    explicit TPlmrFrmeWnd(char* ATitle);
    ~TPlmrFrmeWnd() override;

    void SetupWindow() override;
    BOOL CanClose() override;
    TWindowsObject* CreateChild() override;
    virtual TWindowsObject* CreateChild(int d);

    void WMSize(TMessage& msg) override;
    void ProcessButton(TMessage& msg);
    void RestoreSessionWindows(TMessage& msg);

    TWindowsObject* LENGTH(TMessage& msg);
    TWindowsObject* AREA(TMessage& msg);
    TWindowsObject* VOLUME(TMessage& msg);
    TWindowsObject* TIME(TMessage& msg);
    TWindowsObject* FREQUENCY(TMessage& msg);
    TWindowsObject* VELOCITY(TMessage& msg);
    TWindowsObject* VOLUMEFLOW(TMessage& msg);
    TWindowsObject* ACCELERATION(TMessage& msg);
    TWindowsObject* MASS(TMessage& msg);
    TWindowsObject* FORCE(TMessage& msg);
    TWindowsObject* PRESSURE(TMessage& msg);
    TWindowsObject* DENSITY(TMessage& msg);
    TWindowsObject* ENERGY(TMessage& msg);
    TWindowsObject* POWER(TMessage& msg);
    TWindowsObject* TEMPERATURE(TMessage& msg);
    TWindowsObject* ENTROPY(TMessage& msg);
    TWindowsObject* THERMALCONDUCTIVITY(TMessage& msg);
    TWindowsObject* HEATCAPACITY(TMessage& msg);
    TWindowsObject* CURRENT(TMessage& msg);
    TWindowsObject* POTENTIAL(TMessage& msg);
    TWindowsObject* CAPACITANCE(TMessage& msg);
    TWindowsObject* RESISTANCE(TMessage& msg);
    TWindowsObject* MOREDIMENSIONS(TMessage& msg);

    void DISTANCE(TMessage& msg);
    void AREA1(TMessage& msg);
    void VOLUME2(TMessage& msg);
    void TIME3(TMessage& msg);
    void VELOCITY4(TMessage& msg);
    void ACCELERATION5(TMessage& msg);
    void MASS6(TMessage& msg);
    void DENSITY7(TMessage& msg);
    void PRESSURE8(TMessage& msg);
    void ABOUTPELMORA(TMessage& msg);
    void USINGPELMORA(TMessage& msg);
    void CONVERSIONTABLES(TMessage& msg);

    std::int16_t c_choice = 0;
    std::int16_t d_choice;
    TStatbar* pstatbar;
    TToolbar* ptoolbar;

    DECLARE_RESPONSE_TABLE(TPlmrFrmeWnd);

private:
    void showHelpTopic(DWORD context);
};

class TABOUTDlg : public TDialog {
public:
    explicit TABOUTDlg(TWindowsObject* AParent);
    ~TABOUTDlg() override;
};

#endif
