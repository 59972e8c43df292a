// What every test of the program's windows starts from: an application object for the test
// program's module (which carries the program's resources), message boxes recorded instead of
// shown, and no window left over from an earlier test.
#pragma once

#include <plmr_testing/applicationtest.h>
#include <plmrids.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

class ProgramTest : public plmr::testing::ApplicationTest {
protected:
    // Each test starts from a configuration folder of its own, empty: no session of the user's,
    // nor of another test, is restored into its frame, and none is written over theirs.
    ProgramTest() : ApplicationTest("PELMORA Windows Conversion") {
        char folder[] = "/tmp/pelmora-config-XXXXXX";
        if (mkdtemp(folder))
            configFolder = folder;
        setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    }
    ~ProgramTest() override {
        std::error_code ec;
        std::filesystem::remove_all(configFolder, ec);
    }
    void TearDown() override {
        ApplicationTest::TearDown();
        plmr::testing::setScreenSize(0, 0);
    }

    // Creates the window of a top-level object, made the application's main window so that
    // the application disposes of it.
    template <class Window> Window* show(Window* window) {
        app->MainWindow = window;
        if (!app->MakeWindow(window)) {
            app->MainWindow = nullptr;
            return nullptr;
        }
        ShowWindow(window->HWindow, SW_SHOW);
        return window;
    }

    std::string configFolder;
};

// A window's rectangle in the client coordinates of another window.
struct Placement {
    int x, y, w, h;
    bool operator==(const Placement& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

inline Placement placementIn(HWND window, HWND reference) {
    RECT r;
    GetWindowRect(window, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(reference, &topLeft);
    return {topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top};
}

inline std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "(" << p.x << ", " << p.y << ", " << p.w << " x " << p.h << ")";
}

// Lets the window system deliver what is pending (a new window's first exposure, for one).
inline void processPendingEvents() {
    MSG msg;
    PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
}

inline std::string windowText(HWND hwnd) {
    char text[256];
    GetWindowText(hwnd, text, sizeof(text));
    return text;
}
