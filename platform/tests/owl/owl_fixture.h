// What every class-library test starts from: an application object for the
// test program's module, message boxes recorded instead of shown, and no
// window left over from an earlier test.
#pragma once

#include <plmr_testing/applicationtest.h>

#include <string>

class OwlTest : public plmr::testing::ApplicationTest {
protected:
    OwlTest() : ApplicationTest("OwlTest") {}

    // A class name no earlier test has registered.
    static std::string freshClassName(const char* stem) {
        static int serial = 0;
        return std::string(stem) + std::to_string(++serial);
    }
};

// Ends a modal dialog that did not end on the input a test gave it, so that
// a dialog that takes no input fails the test instead of hanging it.
inline void endIfStillRunning(HWND dialog, bool ended) {
    if (!ended) {
        ADD_FAILURE() << "the modal dialog did not end on the test's input";
        EndDialog(dialog, -99);
    }
}

// Sets a flag when the object is deleted, so a test can see that the
// library disposed of it.
struct DeletionProbe {
    bool* deleted;
    ~DeletionProbe() {
        if (deleted)
            *deleted = true;
    }
};
