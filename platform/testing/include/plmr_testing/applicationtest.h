// What a test of class-library windows starts from: an application object for
// the test program's module, message boxes recorded instead of shown, and no
// window left over from an earlier test. For tests that link plmrowl and
// plmrtestwinmain.
#pragma once

#include <owl.h>
#include <plmr_testing/user.h>
#include <plmr_testing/winmain.h>

#include <gtest/gtest.h>

#include <memory>

namespace plmr::testing {

class ApplicationTest : public ::testing::Test {
protected:
    explicit ApplicationTest(const char* applicationName) : m_applicationName(applicationName) {}

    void SetUp() override {
        app =
            std::make_unique<TApplication>(m_applicationName, g_testInstance, 0, nullptr, SW_SHOW);
        clearRecordedMessageBoxes();
        recordMessageBoxes();
    }
    void TearDown() override {
        stopRecordingMessageBoxes();
        app.reset();
        destroyAllWindows();
    }

    std::unique_ptr<TApplication> app;

private:
    const char* m_applicationName;
};

} // namespace plmr::testing
