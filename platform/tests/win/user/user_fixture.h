// What the USER tests share: a clean window system and keyboard per test, and a window
// class that records the messages its windows receive.
#pragma once

#include <windows.h>

#include "kernel/kernel_internal.h"
#include "plmr_testing/user.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& received() {
    static std::vector<Received> log;
    return log;
}

inline LRESULT recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received().push_back({hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The messages of the given kinds, in order.
inline std::vector<Received> receivedOf(std::initializer_list<UINT> kinds) {
    std::vector<Received> out;
    for (const Received& r : received())
        for (UINT k : kinds)
            if (r.msg == k)
                out.push_back(r);
    return out;
}

// Lets go of every modifier. Qt keeps the keyboard's state from the last key the window
// system reported, and a key event sent with modifiers leaves them held for whatever asks
// GetKeyState next. The release goes to a widget of its own, since the key may have closed
// its window; Qt Test's events are marked as the window system's.
inline void releaseModifiers() {
    QWidget keyboard;
    QTest::keyRelease(&keyboard, Qt::Key_Control, Qt::NoModifier);
}

inline HINSTANCE program() {
    return plmr::kernel::programModule();
}

class UserTest : public ::testing::Test {
protected:
    static constexpr const char* recorderClass = "Recorder";

    void SetUp() override {
        received().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = recordingProc;
        wc.hInstance = program();
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = recorderClass;
        RegisterClass(&wc);
    }

    void TearDown() override {
        releaseModifiers();
        plmr::testing::destroyAllWindows();
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::setScreenSize(0, 0);
        received().clear();
    }

    HWND topLevel(int width = 400, int height = 300, DWORD style = WS_OVERLAPPEDWINDOW) {
        return CreateWindow(recorderClass, "Top", style, 10, 10, width, height, 0, 0, program(),
                            nullptr);
    }

    HWND child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w,
               int h, int id) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(id),
                            program(), nullptr);
    }

    static void processEvents() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
