/*
 * Offers the dimensions past the menu's own through an added menu item and a list dialog, with
 * lastDimension bounding both, so that the item appears only when the list would have a row.
 */
#include "plmrmore.h"

#include <plmrcalc.h>

#include <algorithm>

namespace {

// The Convert popup is the menu's first.
constexpr int CONVERT_MENU_POSITION = 0;

// One past the last usable index, not the index itself: with 25 dimensions the list holds 22, 23
// and 24.
int lastDimension() {
    return std::min<int>(Pwv->number_of_dimensions, MAX_DIMENSIONS);
}

} // namespace

void AddMoreDimensionsItem(HMENU menu) {
    const HMENU convert = menu ? GetSubMenu(menu, CONVERT_MENU_POSITION) : 0;
    if (!convert || lastDimension() <= MENU_DIMENSIONS)
        return;
    AppendMenu(convert, MF_SEPARATOR, 0, nullptr);
    AppendMenu(convert, MF_STRING, CM_MOREDIMENSIONS, "M&ore Dimensions...");
}

RESPONSE_TABLE(TMoreDimensionsDlg, TDialog)
ON_CHILD_NOTIFY(ID_MOREDIMENSIONSLIST, HandleListMsg)
END_RESPONSE_TABLE

TMoreDimensionsDlg::TMoreDimensionsDlg(TWindowsObject* AParent, int* AChoice)
    : TDialog(AParent, "MOREDIMENSIONS"), Choice(AChoice) {
    *Choice = -1;
    List = new TListBox(this, ID_MOREDIMENSIONSLIST);
}

void TMoreDimensionsDlg::SetupWindow() {
    // Creates the list's window, which AddString needs.
    TDialog::SetupWindow();
    for (int d = MENU_DIMENSIONS; d < lastDimension(); d++)
        List->AddString(Pwv->Name(d));
    List->SetSelIndex(0);
    SetFocus(List->HWindow);
}

void TMoreDimensionsDlg::Ok(TMessage& msg) {
    // Row 3 stands for dimension 25; with no row selected, Choice keeps its -1. It is written
    // before the base call closes the dialog.
    const int index = List->GetSelIndex();
    if (index >= 0)
        *Choice = MENU_DIMENSIONS + index;
    TDialog::Ok(msg);
}

// A double click on a name chooses it, as OK does.
void TMoreDimensionsDlg::HandleListMsg(TMessage& msg) {
    if (msg.LP.Hi == LBN_DBLCLK)
        Ok(msg);
}
