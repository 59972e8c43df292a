// A frame as the program makes it, on a screen of a known size, with help requests recorded
// instead of starting the viewer.
#pragma once

#include "program_fixture.h"

#include <plmr_testing/help.h>
#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <plmrfrme.h>

#include <vector>

// The unit tables, as the program makes them before its entry point, from the staged file: made
// once for the whole test program, whichever of its files include this.
inline const bool frameTablesMade = (Pwv = new PelmoraClass("plmr.dat"), true);

class FrameTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        showFrame();
    }
    void TearDown() override {
        plmr::testing::stopRecordingWinHelp();
        ProgramTest::TearDown();
    }

    void showFrame() {
        plmr::testing::setScreenSize(1024, 768);
        plmr::testing::clearRecordedWinHelpCalls();
        plmr::testing::recordWinHelp();
        frame = show(new TPlmrFrmeWnd(const_cast<char*>("PELMORA Windows Conversion")));
        ASSERT_NE(frame, nullptr);
    }

    // The open unit selection windows, oldest first.
    std::vector<TPlmrBwnd*> unitWindows() const {
        std::vector<TPlmrBwnd*> windows;
        for (TWindowsObject* child : frame->Children())
            if (auto* window = dynamic_cast<TPlmrBwnd*>(child); window && window->HWindow)
                windows.push_back(window);
        return windows;
    }

    bool choose(UINT command) { return plmr::testing::chooseMenuItem(frame->HWindow, command); }

    TPlmrFrmeWnd* frame = nullptr;
};
