// The clipboard on the system's clipboard. Text goes out as Unicode, so
// other programs read it; line feeds stay as they are.
#include "global.h"
#include "kernel_internal.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>

namespace plmr::kernel {

namespace {

struct ClipboardState {
    bool open = false;
    HWND openedBy = 0;
    HWND owner = 0;
    HGLOBAL textBlock = 0; // the CF_TEXT block the clipboard holds
    QString publishedText; // what it put on the system clipboard
    // Emptied while open, with nothing set since: the system clipboard is
    // cleared only at the close, so that new text replaces the old in one
    // step and the selection is never given away in between (a keeper that
    // held it would see nobody take it over).
    bool emptied = false;
};

ClipboardState& state() {
    static ClipboardState s;
    return s;
}

QClipboard* systemClipboard() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

void dropTextBlock() {
    ClipboardState& s = state();
    if (s.textBlock)
        destroyBlock(s.textBlock);
    s.textBlock = 0;
    s.publishedText.clear();
}

// The text of a block: up to its first zero byte, or all of it when it has none.
QString blockText(const GlobalBlock& b) {
    const char* data = b.bytes.data();
    const std::size_t length = b.bytes.empty() ? 0 : strnlen(data, b.bytes.size());
    return fromAnsi(data, int(length));
}

// The block for the text the system clipboard holds now. Text another
// program put there since becomes a new block of the clipboard's own.
HGLOBAL currentTextBlock() {
    ClipboardState& s = state();
    QClipboard* system = systemClipboard();
    if (!system)
        return s.textBlock;
    const QString now = system->text();
    if (s.textBlock && now == s.publishedText)
        return s.textBlock;
    dropTextBlock();
    if (now.isEmpty())
        return 0;
    QByteArray ansi = toAnsi(now);
    const HGLOBAL h = allocateBlock(DWORD(ansi.size() + 1));
    GlobalBlock* b = blockFromHandle(h);
    if (!b)
        return 0;
    std::memcpy(b->bytes.data(), ansi.constData(), std::size_t(ansi.size()));
    b->ownedByClipboard = true;
    s.textBlock = h;
    s.publishedText = now;
    return h;
}

} // namespace

} // namespace plmr::kernel

using namespace plmr::kernel;

BOOL OpenClipboard(HWND hwnd) {
    ClipboardState& s = state();
    if (s.open && s.openedBy != hwnd)
        return FALSE;
    s.open = true;
    s.openedBy = hwnd;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& s = state();
    if (!s.open)
        return FALSE;
    if (s.emptied)
        if (QClipboard* system = systemClipboard())
            system->clear();
    s.emptied = false;
    s.open = false;
    s.openedBy = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& s = state();
    if (!s.open)
        return FALSE;
    dropTextBlock();
    s.owner = s.openedBy;
    s.emptied = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hData) {
    ClipboardState& s = state();
    GlobalBlock* b = blockFromHandle(hData);
    // Only text is kept; a refused block stays the caller's to free.
    if (!s.open || uFormat != CF_TEXT || !b || b->ownedByClipboard)
        return 0;
    dropTextBlock();
    s.emptied = false;
    b->ownedByClipboard = true;
    s.textBlock = hData;
    s.publishedText = blockText(*b);
    if (QClipboard* system = systemClipboard())
        system->setText(s.publishedText);
    return hData;
}

HANDLE GetClipboardData(UINT uFormat) {
    if (!state().open || uFormat != CF_TEXT || state().emptied)
        return 0;
    return currentTextBlock();
}

BOOL IsClipboardFormatAvailable(UINT uFormat) {
    if (uFormat != CF_TEXT)
        return FALSE;
    const ClipboardState& s = state();
    if (s.emptied)
        return FALSE;
    QClipboard* system = systemClipboard();
    if (!system)
        return s.textBlock != 0;
    const QString now = system->text();
    return (s.textBlock && now == s.publishedText) || !now.isEmpty();
}

HWND GetClipboardOwner() {
    return state().owner;
}

HWND GetOpenClipboardWindow() {
    return state().open ? state().openedBy : 0;
}
