#include "owl/edit.h"

TEdit::TEdit(TWindowsObject* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
             WORD ATextLen, BOOL Multiline, TModule* AModule)
    : TStatic(AParent, AnId, AText, X, Y, W, H, ATextLen, AModule) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (Multiline)
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
}

TEdit::TEdit(TWindowsObject* AParent, int ResourceId, WORD ATextLen, TModule* AModule)
    : TStatic(AParent, ResourceId, ATextLen, AModule) {}

LPSTR TEdit::GetClassName() {
    return const_cast<LPSTR>("EDIT");
}

void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    // TextLen counts the terminator; the user may type one character less.
    if (TextLen > 0)
        SendMessage(HWindow, EM_LIMITTEXT, WPARAM(TextLen - 1), 0);
}
