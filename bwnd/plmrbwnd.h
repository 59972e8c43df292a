// PLMRBWND: the MDI child that shows the units of one dimension as radio buttons and reports
// the unit clicked to the frame.
#ifndef PLMRBWND_H
#define PLMRBWND_H

#include <owl.h>
#include <plmrcalc.h>
#include <plmrids.h>

#include "typeahead.h"

#include <cstdint>

constexpr int ICON_GROUP_SIZE = 22;

// The icon resource of each dimension, by dimension index.
extern const char* const IconGroup[ICON_GROUP_SIZE];
// The icon for dimension d: its IconGroup entry, or "ICON_1" outside the table.
const char* dimensionIconName(int d);

class TPlmrBwnd : public TWindow {
public:
    TPlmrBwnd(TWindowsObject* AParent, char* ATitle, int d_choice);
    ~TPlmrBwnd() override;

    void GetWindowClass(WNDCLASS& AWndClass) override;
    LPSTR GetClassName() override;
    void SetupWindow() override;

    void ShowButtons(int n);
    void HandleGroupBoxMsg(TMessage& msg);
    void WMSize(TMessage& Msg);
    // Typed letters find a unit; Enter converts from the focused one as a click does.
    void WMChar(TMessage& msg);

    std::int16_t number_buttons;
    std::int16_t chosen_button;
    std::int16_t dim_type;
    // The caption, not copied: a dimension name of the unit tables or a constant. It also
    // names the window class.
    char* Title;
    TRadioButton* RTButton[MAX_CONVERSIONS];
    TGroupBox* GroupBox;
    TypeAhead typeAhead;

    DECLARE_RESPONSE_TABLE(TPlmrBwnd);
};

#endif
