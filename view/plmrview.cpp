#include "plmrview.h"

#include "nlist.h"

#include <plmrcalc.h>
#include <plmrids.h>

#include <cstring>

RESPONSE_TABLE(ViewUnitsDlg, TVIEWDlg)
ON_CHILD_NOTIFY(ID_NEXTPAGE, Next)
ON_CHILD_NOTIFY(ID_LASTPAGE, Last)
END_RESPONSE_TABLE

ViewUnitsDlg::ViewUnitsDlg(TWindowsObject* AParent, const char* AName) : TVIEWDlg(AParent, AName) {
    std::strcpy(help_file, "plmrhelp.hlp");
    help_topic = 0;
    initial_page = routing_pages = number_pages = page = 1;
}

ViewUnitsDlg::~ViewUnitsDlg() = default;

void ViewUnitsDlg::SetupWindow() {
    TDialog::SetupWindow();
    std::strcpy(PageText, "Unit Conversion Information");
    Page_ID->SetText(PageText);
    LBoxID_VIEW->ClearList();
    const int n = Pwv->NumberOfConversions();
    for (int i = 0; i < n; ++i) {
        char line[CONVERSION_LINE_SIZE];
        Pwv->Conversion(line, i);
        LBoxID_VIEW->InsertString(line, i);
    }
}

// Every notification of the page buttons rebuilds the page, also those the page step ignores.
void ViewUnitsDlg::Next(TMessage& Msg) {
    NEXT(Msg);
    SetupWindow();
}

void ViewUnitsDlg::Last(TMessage& Msg) {
    LAST(Msg);
    SetupWindow();
}
