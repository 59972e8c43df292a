// A dialog of the test module's "CONTROLS" template with bwcc.dll loaded,
// recording the commands its controls send.
#pragma once

#include <windows.h>

#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace bwcctest {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF LightGrey = RGB(192, 192, 192);
constexpr COLORREF DarkGrey = RGB(128, 128, 128);

struct Command {
    WPARAM id;
    HWND control;
    int code;
    bool operator==(const Command& o) const {
        return id == o.id && control == o.control && code == o.code;
    }
};

inline std::vector<Command>& commands() {
    static std::vector<Command> recorded;
    return recorded;
}

inline BOOL recordCommands(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COMMAND)
        return FALSE;
    commands().push_back({wParam, HWND(LOWORD(lParam)), int(HIWORD(lParam))});
    return TRUE;
}

inline HINSTANCE loadControls() {
    plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
    return LoadLibrary("bwcc.dll");
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_bwcc = loadControls();
        ASSERT_GE(m_bwcc, 32) << "bwcc.dll did not load";
        commands().clear();
        m_dialog = CreateDialog(GetModuleHandle(nullptr), "CONTROLS", 0, recordCommands);
        ASSERT_NE(m_dialog, 0);
        ShowWindow(m_dialog, SW_SHOW);
        UpdateWindow(m_dialog);
        // Only the active window's controls take the focus; the activation
        // arrives as an event, which looking at the queue lets through.
        SetActiveWindow(m_dialog);
        MSG msg;
        PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
        commands().clear();
    }

    void TearDown() override {
        plmr::testing::destroyAllWindows();
        if (m_bwcc >= 32)
            FreeLibrary(m_bwcc);
        plmr::testing::setModuleDirectory("");
    }

    HWND item(int id) const { return GetDlgItem(m_dialog, id); }

    // Where a control's top-left pixel lies in a picture of the dialog.
    // From the corner of the dialog's client area, which is what a grab of the dialog shows.
    POINT offsetInDialog(HWND control) const {
        RECT c;
        GetWindowRect(control, &c);
        POINT d{0, 0};
        ClientToScreen(m_dialog, &d);
        return POINT{c.left - d.x, c.top - d.y};
    }

    HINSTANCE m_bwcc = 0;
    HWND m_dialog = 0;
};

} // namespace bwcctest
