#include "tview.h"

#include "nlist.h"

#include <plmrids.h>

RESPONSE_TABLE(TVIEWDlg, TDialog)
ON_CHILD_NOTIFY(IDOK, Ok)
ON_CHILD_NOTIFY(IDCANCEL, Cancel)
ON_CHILD_NOTIFY(ID_HELP, HELP)
ON_CHILD_NOTIFY(ID_PRINT, PRINT)
ON_CHILD_NOTIFY(ID_COPY, COPY)
END_RESPONSE_TABLE

// A subclass sets the counters, the help values and the title; until then the dialog has one
// page, no help file and no title.
TVIEWDlg::TVIEWDlg(TWindowsObject* AParent, const char* AName)
    : TDialog(AParent, AName), page(1), initial_page(1), routing_pages(1), number_pages(1),
      help_topic(0), help_file{}, PageText{} {
    LBoxID_VIEW = new TNewListBox(this, ID_LISTBOX);
    Page_ID = new TStatic(this, ID_TITLE, 0);
}

TVIEWDlg::~TVIEWDlg() {
    delete LBoxID_VIEW;
    delete Page_ID;
}

void TVIEWDlg::SetupWindow() {}

void TVIEWDlg::Ok(TMessage& Msg) {
    if (isClick(Msg))
        TDialog::Ok(Msg);
}

void TVIEWDlg::Cancel(TMessage& Msg) {
    if (isClick(Msg))
        TDialog::Cancel(Msg);
}

void TVIEWDlg::HELP(TMessage& Msg) {
    if (isClick(Msg))
        WinHelp(HWindow, help_file, HELP_CONTEXT, DWORD(std::int32_t(help_topic)));
}

void TVIEWDlg::PRINT(TMessage& Msg) {
    if (isClick(Msg))
        LBoxID_VIEW->Print(HWindow);
}

void TVIEWDlg::COPY(TMessage& Msg) {
    if (isClick(Msg))
        LBoxID_VIEW->Copy(HWindow);
}

void TVIEWDlg::NEXT(TMessage& Msg) {
    if (!isClick(Msg))
        return;
    page = page < number_pages ? std::int16_t(page + 1) : std::int16_t(1);
}

void TVIEWDlg::LAST(TMessage& Msg) {
    if (!isClick(Msg))
        return;
    page = page > 1 ? std::int16_t(page - 1) : number_pages;
}
