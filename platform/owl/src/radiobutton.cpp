#include "owl/radiobutton.h"

#include "owl/groupbox.h"

RESPONSE_TABLE(TRadioButton, TButton)
ON_NOTIFY(BN_CLICKED, BNClicked)
END_RESPONSE_TABLE

TRadioButton::TRadioButton(TWindowsObject* AParent, int AnId, LPCSTR ATitle, int X, int Y, int W,
                           int H, TGroupBox* AGroup, TModule* AModule)
    : TButton(AParent, AnId, ATitle, X, Y, W, H, FALSE, AModule), Group(AGroup) {
    Attr.Style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindowsObject* AParent, int ResourceId, TGroupBox* AGroup,
                           TModule* AModule)
    : TButton(AParent, ResourceId, AModule), Group(AGroup) {}

WORD TRadioButton::GetCheck() {
    return HWindow ? WORD(SendMessage(HWindow, BM_GETCHECK, 0, 0)) : WORD(BF_UNCHECKED);
}

void TRadioButton::SetCheck(WORD CheckFlag) {
    if (HWindow)
        SendMessage(HWindow, BM_SETCHECK, CheckFlag, 0);
}

void TRadioButton::BNClicked(TMessage&) {
    // The button checked itself before the click was reported; a click on
    // the button that was checked already leaves it checked and counts too.
    if (Group && GetCheck() == BF_CHECKED)
        Group->SelectionChanged(Attr.Id);
}
