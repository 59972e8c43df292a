#include "nlist.h"

#include <clip.h>
#include <printer.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr std::size_t CLIPBOARD_TEXT_SIZE = 6600;
constexpr std::size_t ITEM_SIZE = 200;
constexpr const char* INDENT = "        ";
constexpr int TOP_MARGIN_LINES = 4;
constexpr const char* PRINTER_APP_NAME = "VORNA 1.0";

// Appends text to the zero-terminated contents of buffer, stopping at its end.
void appendCut(char* buffer, std::size_t size, const char* text) {
    const std::size_t used = std::strlen(buffer);
    const std::size_t room = size - 1 - used;
    const std::size_t length = strnlen(text, room);
    std::memcpy(buffer + used, text, length);
    buffer[used + length] = '\0';
}

} // namespace

TNewListBox::TNewListBox(TWindowsObject* AParent, int ResourceId, TModule* AModule)
    : TListBox(AParent, ResourceId, AModule) {}

void TNewListBox::readItem(int i, char* item, std::size_t size) {
    item[0] = '\0';
    const int length = GetStringLen(i);
    if (length < 0)
        return;
    std::vector<char> whole(std::size_t(length) + 1, '\0');
    if (GetString(whole.data(), i) < 0)
        return;
    appendCut(item, size, whole.data());
}

int TNewListBox::AddPage(const char* string) {
    std::string rest(string);
    for (std::size_t end; (end = rest.find('\n')) != std::string::npos;) {
        AddString(rest.substr(0, end).c_str());
        rest.erase(0, end + 1);
    }
    AddString(rest.c_str());
    return 1;
}

int TNewListBox::Copy(unsigned dialogWindow) {
    std::unique_ptr<char[]> text(new (std::nothrow) char[CLIPBOARD_TEXT_SIZE]);
    if (!text)
        return 0;
    text[0] = '\0';
    Clipboard clipboard{HWND(dialogWindow)};
    const int end = GetCount();
    if (end < 0)
        return 0;

    char item[ITEM_SIZE];
    for (int i = 0; i < end; ++i) {
        readItem(i, item, sizeof item);
        appendCut(text.get(), CLIPBOARD_TEXT_SIZE, item);
        appendCut(text.get(), CLIPBOARD_TEXT_SIZE, "\n");
    }
    // An empty list still gives one line feed.
    if (end == 0)
        appendCut(text.get(), CLIPBOARD_TEXT_SIZE, "\n");
    clipboard.copyText(text.get());

    // The clipboard stays open while the confirmation is on the screen.
    std::snprintf(text.get(), CLIPBOARD_TEXT_SIZE, "%u Fields Sent To Clipboard", unsigned(end));
    MessageBox(HWND(dialogWindow), text.get(), "COPY", MB_OK);
    return 1;
}

int TNewListBox::Print(unsigned dialogWindow) {
    Printer printer(dialogWindow, PRINTER_APP_NAME);
    if (!printer)
        return 0;
    printer.X(0);
    printer.Y(0);
    for (int i = 0; i < TOP_MARGIN_LINES; ++i)
        printer << INDENT;

    const int end = GetCount();
    unsigned printed = 0;
    char item[ITEM_SIZE];
    char line[ITEM_SIZE];
    for (int i = 0; i < end; ++i) {
        std::strcpy(line, INDENT);
        readItem(i, item, sizeof item);
        appendCut(line, sizeof line, item);
        printer << line;
        ++printed;
    }

    char confirmation[40];
    std::snprintf(confirmation, sizeof confirmation, "%u Fields Sent To Printer", printed);
    MessageBox(HWND(dialogWindow), confirmation, "PRINT", MB_OK);
    return 1;
}
