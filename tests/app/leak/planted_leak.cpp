// Built only for the sanitizer run: the program's frame with a handler of its own that leaks
// 777 bytes on purpose, reached as every handler of the program is, from a message the
// application's loop takes inside the toolkit's. LeakSanitizer must report that leak with this
// file in its stack (expect_leak.py): a suppression that matched any frame of the loop, or a
// whole library, would hide every leak of the program.
#include <owl.h>
#include <plmrcalc.h>

#include "plmrfrme.h"

#include <cstring>

namespace {

constexpr UINT WM_PLANT = WM_USER + 77;
constexpr std::size_t PLANTED_BYTES = 777;

const bool tablesMade = (Pwv = new PelmoraClass("plmr.dat"), true);

// Where the leaked block was: cleared, so that nothing points to it when the program ends.
char* volatile planted = nullptr;

class TLeakyFrame : public TPlmrFrmeWnd {
public:
    explicit TLeakyFrame(char* title) : TPlmrFrmeWnd(title) {}

    void SetupWindow() override {
        TPlmrFrmeWnd::SetupWindow();
        PostMessage(HWindow, WM_PLANT, 0, 0);
    }

    void WMPlant(TMessage&) {
        planted = new char[PLANTED_BYTES];
        std::memset(planted, 'L', PLANTED_BYTES);
        planted = nullptr;
        PostMessage(HWindow, WM_CLOSE, 0, 0);
    }

    DECLARE_RESPONSE_TABLE(TLeakyFrame);
};

RESPONSE_TABLE(TLeakyFrame, TPlmrFrmeWnd)
ON_MESSAGE(WM_PLANT, WMPlant)
END_RESPONSE_TABLE

class TLeakyApp : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override { MainWindow = new TLeakyFrame(Name); }
};

} // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    TLeakyApp app(const_cast<char*>("PELMORA Windows Conversion"), hInstance, hPrevInstance,
                  lpCmdLine, nCmdShow);
    app.Run();
    return app.Status;
}
