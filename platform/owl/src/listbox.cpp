#include "owl/listbox.h"

TListBox::TListBox(TWindowsObject* AParent, int AnId, int X, int Y, int W, int H, TModule* AModule)
    : TControl(AParent, AnId, nullptr, X, Y, W, H, AModule) {
    Attr.Style =
        WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
}

TListBox::TListBox(TWindowsObject* AParent, int ResourceId, TModule* AModule)
    : TControl(AParent, ResourceId, AModule) {}

LPSTR TListBox::GetClassName() {
    return const_cast<LPSTR>("LISTBOX");
}

// Without a window every operation fails as the control does on an error.
int TListBox::AddString(LPCSTR AString) {
    return HWindow ? int(SendMessage(HWindow, LB_ADDSTRING, 0, LPARAM(AString))) : LB_ERR;
}

int TListBox::InsertString(LPCSTR AString, int Index) {
    return HWindow ? int(SendMessage(HWindow, LB_INSERTSTRING, WPARAM(Index), LPARAM(AString)))
                   : LB_ERR;
}

int TListBox::DeleteString(int Index) {
    return HWindow ? int(SendMessage(HWindow, LB_DELETESTRING, WPARAM(Index), 0)) : LB_ERR;
}

void TListBox::ClearList() {
    if (HWindow)
        SendMessage(HWindow, LB_RESETCONTENT, 0, 0);
}

int TListBox::GetCount() {
    return HWindow ? int(SendMessage(HWindow, LB_GETCOUNT, 0, 0)) : LB_ERR;
}

int TListBox::GetString(LPSTR AString, int Index) {
    return HWindow ? int(SendMessage(HWindow, LB_GETTEXT, WPARAM(Index), LPARAM(AString))) : LB_ERR;
}

int TListBox::GetStringLen(int Index) {
    return HWindow ? int(SendMessage(HWindow, LB_GETTEXTLEN, WPARAM(Index), 0)) : LB_ERR;
}

int TListBox::GetSelIndex() {
    return HWindow ? int(SendMessage(HWindow, LB_GETCURSEL, 0, 0)) : LB_ERR;
}

int TListBox::SetSelIndex(int Index) {
    return HWindow ? int(SendMessage(HWindow, LB_SETCURSEL, WPARAM(Index), 0)) : LB_ERR;
}
