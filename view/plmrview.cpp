#include "plmrview.h"

#include "nlist.h"

#include <plmrcalc.h>
#include <plmrids.h>

#include <algorithm>
#include <cstring>

namespace {

// The list scrolls across to the end of its longest line, measured in the list's own font: a
// line longer than the list is wide would otherwise end out of reach.
void ScrollToLongestLine(HWND list) {
    const HDC dc = GetDC(list);
    const HGDIOBJ font = SelectObject(dc, HGDIOBJ(SendMessage(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    const int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char line[CONVERSION_LINE_SIZE];
        if (SendMessage(list, LB_GETTEXTLEN, i, 0) >= LRESULT(sizeof line))
            continue;
        SendMessage(list, LB_GETTEXT, i, LPARAM(line));
        widest = std::max(widest, int(LOWORD(GetTextExtent(dc, line, int(std::strlen(line))))));
    }
    if (font)
        SelectObject(dc, font);
    ReleaseDC(list, dc);
    SendMessage(list, LB_SETHORIZONTALEXTENT, WPARAM(widest), 0);
}

} // namespace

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
    ScrollToLongestLine(LBoxID_VIEW->HWindow);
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
