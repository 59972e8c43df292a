#include "clip.h"

#include <cstring>
#include <new>

Clipboard::Clipboard(HWND hwnd)
    : hWindow(hwnd), clipboard_open(1), string(nullptr), m_opened(OpenClipboard(hwnd)) {}

Clipboard::~Clipboard() {
    close();
}

int Clipboard::copyText(const char* text) {
    return putText(text, Contents::Replace);
}

int Clipboard::addText(const char* text) {
    return putText(text, Contents::Keep);
}

int Clipboard::putText(const char* text, Contents contents) {
    if (!clipboard_open || !m_opened)
        return 0;
    if (contents == Contents::Replace)
        EmptyClipboard();
    const DWORD size = DWORD(std::strlen(text) + 1);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block) {
        reportError();
        return 0;
    }
    if (void* bytes = GlobalLock(block)) {
        std::memcpy(bytes, text, size);
        GlobalUnlock(block);
    }
    const HANDLE placed = SetClipboardData(CF_TEXT, block);
    // A block the clipboard refuses stays ours.
    if (!placed)
        GlobalFree(block);
    return placed;
}

char* Clipboard::pasteText() {
    if (!clipboard_open || !m_opened)
        return nullptr;
    const HANDLE block = GetClipboardData(CF_TEXT);
    if (!block)
        return nullptr;
    delete[] string;
    string = nullptr;
    const DWORD size = GlobalSize(block);
    string = new (std::nothrow) char[std::size_t(size) + 1];
    if (!string) {
        reportError();
        return nullptr;
    }
    std::size_t length = 0;
    if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
        length = strnlen(bytes, size);
        std::memcpy(string, bytes, length);
        GlobalUnlock(block);
    }
    string[length] = '\0';
    return string;
}

int Clipboard::hasText() {
    return IsClipboardFormatAvailable(CF_TEXT);
}

void Clipboard::close() {
    if (!clipboard_open)
        return;
    clipboard_open = 0;
    if (m_opened)
        CloseClipboard();
    m_opened = false;
    delete[] string;
    string = nullptr;
}

void Clipboard::reportError() {
    close();
    MessageBox(hWindow, "Couldn't allocate sufficient memory for the clipboard operation.",
               "Memory failure", MB_OK | MB_ICONEXCLAMATION);
}
