// Arbitrary text handed to the result dialog's list as a page. The dialog is the program's
// "VIEW" template, made once and kept open without a modal loop, as a modeless dialog is.
// Whatever the text, the list ends with one item per line feed plus one, each item exactly
// the bytes between two line feeds, and nothing before the page is lost.
#include "fuzzcheck.h"

#include <nlist.h>
#include <owl.h>
#include <plmr_testing/kernel.h>
#include <tview.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int LIST_ID = 323;
const char* const BEFORE = "the line before the page";

// The dialog's own set-up, without the paging a conversion view adds.
class TPageView : public TVIEWDlg {
public:
    explicit TPageView(TWindowsObject* parent) : TVIEWDlg(parent, "VIEW") {}
    void SetupWindow() override { TDialog::SetupWindow(); }
};

TPageView* view = nullptr;
HWND list = 0;

void openView() {
    plmr::testing::setModuleDirectory(PELMORA_FUZZ_MODULES);
    if (unsigned(LoadLibrary("bwcc.dll")) < 32u)
        std::abort();
    static TApplication app("PELMORA Windows Conversion", GetModuleHandle(nullptr), 0, nullptr,
                            SW_SHOW);
    auto* owner = app.MakeWindow(new TWindow(nullptr, "owner"));
    view = static_cast<TPageView*>(app.MakeWindow(new TPageView(owner)));
    if (!view || !view->LBoxID_VIEW || !view->LBoxID_VIEW->HWindow)
        std::abort();
    list = GetDlgItem(view->HWindow, LIST_ID);
    if (list != view->LBoxID_VIEW->HWindow)
        std::abort();
}

std::string item(int i) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0);
    FUZZ_CHECK(length >= 0);
    std::vector<char> text(std::size_t(length) + 1, '\x7f');
    FUZZ_CHECK(SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text.data())) == length);
    FUZZ_CHECK(text[std::size_t(length)] == '\0');
    return std::string(text.data(), std::size_t(length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!view)
        openView();
    // AddPage reads a zero-terminated string: the page is the bytes before the first zero.
    const std::string page(reinterpret_cast<const char*>(data), size);
    const std::string text = page.c_str();
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    // The list's indexes are 16-bit: a page of more lines is beyond what it can address.
    if (lines.size() > 30000)
        return 0;

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_ADDSTRING, 0, LPARAM(BEFORE));
    FUZZ_CHECK(view->LBoxID_VIEW->AddPage(page.c_str()) == 1);
    FUZZ_CHECK(SendMessage(list, LB_GETCOUNT, 0, 0) == LRESULT(lines.size() + 1));
    FUZZ_CHECK(item(0) == BEFORE);
    for (std::size_t i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(item(int(i + 1)) == lines[i]);
    return 0;
}
