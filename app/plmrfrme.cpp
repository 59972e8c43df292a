#include "plmrfrme.h"

#include "plmrmore.h"
#include "plmrsess.h"

#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <plmrids.h>
#include <plmrview.h>
#include <statbar.h>
#include <toolbar.h>

namespace {

// The menu's Window popup, third from the left, receives the list of open unit windows.
constexpr int WINDOW_MENU_POSITION = 2;

// The frame's share of the screen: each side divided by 1.1 and truncated.
int frameExtent(int screenExtent) {
    return int(double(screenExtent) / 1.1);
}

} // namespace

RESPONSE_TABLE(TPlmrFrmeWnd, TMDIFrame)
ON_MESSAGE(WM_SIZE, WMSize)
ON_COMMAND(CM_UNITCHOSEN, ProcessButton)
ON_COMMAND(CM_RESTORESESSION, RestoreSessionWindows)
ON_COMMAND(CM_MOREDIMENSIONS, MOREDIMENSIONS)
ON_COMMAND(CM_LENGTH, LENGTH)
ON_COMMAND(CM_AREA, AREA)
ON_COMMAND(CM_VOLUME, VOLUME)
ON_COMMAND(CM_TIME, TIME)
ON_COMMAND(CM_FREQUENCY, FREQUENCY)
ON_COMMAND(CM_VELOCITY, VELOCITY)
ON_COMMAND(CM_VOLUMEFLOW, VOLUMEFLOW)
ON_COMMAND(CM_ACCELERATION, ACCELERATION)
ON_COMMAND(CM_MASS, MASS)
ON_COMMAND(CM_FORCE, FORCE)
ON_COMMAND(CM_PRESSURE, PRESSURE)
ON_COMMAND(CM_DENSITY, DENSITY)
ON_COMMAND(CM_ENERGY, ENERGY)
ON_COMMAND(CM_POWER, POWER)
ON_COMMAND(CM_TEMPERATURE, TEMPERATURE)
ON_COMMAND(CM_ENTROPY, ENTROPY)
ON_COMMAND(CM_THERMALCONDUCTIVITY, THERMALCONDUCTIVITY)
ON_COMMAND(CM_HEATCAPACITY, HEATCAPACITY)
ON_COMMAND(CM_CURRENT, CURRENT)
ON_COMMAND(CM_POTENTIAL, POTENTIAL)
ON_COMMAND(CM_CAPACITANCE, CAPACITANCE)
ON_COMMAND(CM_RESISTANCE, RESISTANCE)
ON_COMMAND(CM_DISTANCE, DISTANCE)
ON_COMMAND(CM_AREA1, AREA1)
ON_COMMAND(CM_VOLUME2, VOLUME2)
ON_COMMAND(CM_TIME3, TIME3)
ON_COMMAND(CM_VELOCITY4, VELOCITY4)
ON_COMMAND(CM_ACCELERATION5, ACCELERATION5)
ON_COMMAND(CM_MASS6, MASS6)
ON_COMMAND(CM_DENSITY7, DENSITY7)
ON_COMMAND(CM_PRESSURE8, PRESSURE8)
ON_COMMAND(CM_ABOUTPELMORA, ABOUTPELMORA)
ON_COMMAND(CM_USINGPELMORA, USINGPELMORA)
ON_COMMAND(CM_CONVERSIONTABLES, CONVERSIONTABLES)
END_RESPONSE_TABLE

TPlmrFrmeWnd::TPlmrFrmeWnd(char* ATitle) : TMDIFrame(ATitle, "pelmora") {
    Attr.X = 40;
    Attr.Y = 40;
    Attr.H = frameExtent(GetSystemMetrics(SM_CYSCREEN));
    Attr.W = frameExtent(GetSystemMetrics(SM_CXSCREEN));
    pstatbar = new TStatbar(this);
    ptoolbar = new TToolbar(this);
    ChildMenuPos = WINDOW_MENU_POSITION;
}

TPlmrFrmeWnd::~TPlmrFrmeWnd() = default;

void TPlmrFrmeWnd::SetupWindow() {
    TMDIFrame::SetupWindow();
    AddMoreDimensionsItem(GetMenu(HWindow));
    RestoreSession(this);
}

void TPlmrFrmeWnd::RestoreSessionWindows(TMessage&) {
    ::RestoreSessionWindows(this);
}

// Every way the program ends (the close box, Alt+F4, a signal of the session's end) asks the
// frame to close; the session is written once it has agreed.
BOOL TPlmrFrmeWnd::CanClose() {
    if (!TMDIFrame::CanClose())
        return FALSE;
    SaveSession(this);
    return TRUE;
}

void TPlmrFrmeWnd::WMSize(TMessage& msg) {
    TWindow::WMSize(msg);
    const int w = msg.LP.Lo;
    const int h = msg.LP.Hi;
    // A frame lower than its two bars (a minimised one is reported as 0 x 0) leaves the
    // client no room rather than a negative height.
    const int clientHeight = h - TOOLBARHEIGHT - STATBARHEIGHT;
    if (ClientWnd)
        MoveWindow(ClientWnd->HWindow, 0, TOOLBARHEIGHT, w, clientHeight > 0 ? clientHeight : 0,
                   TRUE);
    pstatbar->MoveBar(w, h);
    ptoolbar->MoveBar(w);
}

TWindowsObject* TPlmrFrmeWnd::CreateChild() {
    d_choice = 0;
    return GetApplication()->MakeWindow(
        new TPlmrBwnd(this, const_cast<char*>("Units for Conversion"), 0));
}

TWindowsObject* TPlmrFrmeWnd::CreateChild(int d) {
    d_choice = std::int16_t(d);
    auto* window = new TPlmrBwnd(this, Pwv->Name(d), d_choice);
    return GetApplication()->MakeWindow(window);
}

void TPlmrFrmeWnd::ProcessButton(TMessage&) {
    const float value = ptoolbar->Value();
    pstatbar->SetText(Pwv->Units());
    ptoolbar->ProcessButton(Pwv->Units());
    Pwv->Convert(value);
    GetModule()->ExecDialog(new ViewUnitsDlg(this, "VIEW"));
}

TWindowsObject* TPlmrFrmeWnd::LENGTH(TMessage&) {
    return CreateChild(0);
}
TWindowsObject* TPlmrFrmeWnd::AREA(TMessage&) {
    return CreateChild(1);
}
TWindowsObject* TPlmrFrmeWnd::VOLUME(TMessage&) {
    return CreateChild(2);
}
TWindowsObject* TPlmrFrmeWnd::TIME(TMessage&) {
    return CreateChild(3);
}
TWindowsObject* TPlmrFrmeWnd::FREQUENCY(TMessage&) {
    return CreateChild(4);
}
TWindowsObject* TPlmrFrmeWnd::VELOCITY(TMessage&) {
    return CreateChild(5);
}
TWindowsObject* TPlmrFrmeWnd::VOLUMEFLOW(TMessage&) {
    return CreateChild(6);
}
TWindowsObject* TPlmrFrmeWnd::ACCELERATION(TMessage&) {
    return CreateChild(7);
}
TWindowsObject* TPlmrFrmeWnd::MASS(TMessage&) {
    return CreateChild(8);
}
TWindowsObject* TPlmrFrmeWnd::FORCE(TMessage&) {
    return CreateChild(9);
}
TWindowsObject* TPlmrFrmeWnd::PRESSURE(TMessage&) {
    return CreateChild(10);
}
TWindowsObject* TPlmrFrmeWnd::DENSITY(TMessage&) {
    return CreateChild(11);
}
TWindowsObject* TPlmrFrmeWnd::ENERGY(TMessage&) {
    return CreateChild(12);
}
TWindowsObject* TPlmrFrmeWnd::POWER(TMessage&) {
    return CreateChild(13);
}
// The menu shows Temperature first in its popup, but it is the last dimension of the tables.
TWindowsObject* TPlmrFrmeWnd::TEMPERATURE(TMessage&) {
    return CreateChild(21);
}
TWindowsObject* TPlmrFrmeWnd::ENTROPY(TMessage&) {
    return CreateChild(14);
}
TWindowsObject* TPlmrFrmeWnd::THERMALCONDUCTIVITY(TMessage&) {
    return CreateChild(15);
}
TWindowsObject* TPlmrFrmeWnd::HEATCAPACITY(TMessage&) {
    return CreateChild(16);
}
TWindowsObject* TPlmrFrmeWnd::CURRENT(TMessage&) {
    return CreateChild(17);
}
TWindowsObject* TPlmrFrmeWnd::POTENTIAL(TMessage&) {
    return CreateChild(18);
}
TWindowsObject* TPlmrFrmeWnd::CAPACITANCE(TMessage&) {
    return CreateChild(19);
}
TWindowsObject* TPlmrFrmeWnd::RESISTANCE(TMessage&) {
    return CreateChild(20);
}

// The dimensions past the menu's own: the one chosen opens as the menu's commands open theirs.
TWindowsObject* TPlmrFrmeWnd::MOREDIMENSIONS(TMessage&) {
    int d = -1;
    GetModule()->ExecDialog(new TMoreDimensionsDlg(this, &d));
    return d >= 0 ? CreateChild(d) : nullptr;
}

void TPlmrFrmeWnd::showHelpTopic(DWORD context) {
    WinHelp(HWindow, HELP_FILE, HELP_CONTEXT, context);
}

void TPlmrFrmeWnd::DISTANCE(TMessage&) {
    showHelpTopic(256);
}
void TPlmrFrmeWnd::AREA1(TMessage&) {
    showHelpTopic(257);
}
void TPlmrFrmeWnd::VOLUME2(TMessage&) {
    showHelpTopic(258);
}
void TPlmrFrmeWnd::TIME3(TMessage&) {
    showHelpTopic(259);
}
void TPlmrFrmeWnd::VELOCITY4(TMessage&) {
    showHelpTopic(260);
}
void TPlmrFrmeWnd::ACCELERATION5(TMessage&) {
    showHelpTopic(261);
}
void TPlmrFrmeWnd::MASS6(TMessage&) {
    showHelpTopic(262);
}
void TPlmrFrmeWnd::DENSITY7(TMessage&) {
    showHelpTopic(263);
}
void TPlmrFrmeWnd::PRESSURE8(TMessage&) {
    showHelpTopic(264);
}

void TPlmrFrmeWnd::ABOUTPELMORA(TMessage&) {
    GetModule()->ExecDialog(new TABOUTDlg(this));
}

void TPlmrFrmeWnd::USINGPELMORA(TMessage&) {
    showHelpTopic(265);
}
// The tables' topic is context 272, not the 266 that would follow in sequence.
void TPlmrFrmeWnd::CONVERSIONTABLES(TMessage&) {
    showHelpTopic(272);
}

TABOUTDlg::TABOUTDlg(TWindowsObject* AParent) : TDialog(AParent, "ABOUT") {}

TABOUTDlg::~TABOUTDlg() = default;
