// An automatic radio button (class "BUTTON", BS_AUTORADIOBUTTON), optionally
// grouped under a group box that it tells of every click that leaves it
// checked.
#pragma once

#include "owl/button.h"

class TGroupBox;

// Check states (GetCheck, SetCheck).
enum : WORD {
    BF_UNCHECKED = 0,
    BF_CHECKED = 1,
    BF_GRAYED = 2,
};

class TRadioButton : public TButton {
public:
    TRadioButton(TWindowsObject* AParent, int AnId, LPCSTR ATitle, int X, int Y, int W, int H,
                 TGroupBox* AGroup, TModule* AModule = nullptr);
    TRadioButton(TWindowsObject* AParent, int ResourceId, TGroupBox* AGroup,
                 TModule* AModule = nullptr);

    WORD GetCheck();
    void SetCheck(WORD CheckFlag);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }

    // BN_CLICKED from the button: tells the group when it is checked.
    virtual void BNClicked(TMessage& msg);

    TGroupBox* Group;

    DECLARE_RESPONSE_TABLE(TRadioButton);
};
typedef TRadioButton* PTRadioButton;
