// PLMRMORE: the dimensions past the menu's 22. When the unit tables hold more, the Convert
// menu ends with "More Dimensions...", whose dialog lists dimensions 23 to 30 by name; the one
// chosen opens as a dimension command opens its window.
#ifndef PLMRMORE_H
#define PLMRMORE_H

#include <owl.h>
#include <plmrids.h>

// The dimensions the Convert menu's own commands open.
constexpr int MENU_DIMENSIONS = 22;

// Appends "More Dimensions..." to the Convert popup of menu when the tables need it.
void AddMoreDimensionsItem(HMENU menu);

class TMoreDimensionsDlg : public TDialog {
public:
    TMoreDimensionsDlg(TWindowsObject* AParent, int* AChoice);

    void SetupWindow() override;
    void Ok(TMessage& msg) override;
    void HandleListMsg(TMessage& msg);

    TListBox* List;
    // Where the dialog leaves the dimension index chosen, or -1.
    int* Choice;

    DECLARE_RESPONSE_TABLE(TMoreDimensionsDlg);
};

#endif
