#include "output_fixture.h"

#include <dll.h>
#include <plmr_testing/gdi.h>
#include <printdll.h>

#include <string>

namespace {

using DriverLibraryTest = OutputTest;

TEST_F(DriverLibraryTest, AMissingFileIsNoDriver) {
    DLL dll(0, "NOSUCH.DRV");
    EXPECT_LT(dll.hdll, 32);
    EXPECT_EQ(!dll, int(DLL::NO_DEVICE_DRIVER));
    EXPECT_EQ(static_cast<void*>(dll), nullptr);
    EXPECT_EQ(dll.GetProcAddress("DEVICEMODE"), nullptr);
}

TEST_F(DriverLibraryTest, PrinterDriverStates) {
    struct Case {
        const char* name;
        const char* moduleFolder;
        const char* file;
        DLL::ERROR_STATE state;
    };
    const Case cases[] = {
        {"a printer driver", PELMORA_TEST_MODULES, "RECORD.DRV", DLL::NO_ERRORS},
        {"letter case of the file name", PELMORA_TEST_MODULES, "record.drv", DLL::NO_ERRORS},
        {"no such file", PELMORA_TEST_MODULES, "NOSUCH.DRV", DLL::DEVICE_DRIVER_FILE_ERROR},
        {"a module without DEVICEMODE", OUTPUT_TEST_MODULES, "NODEVM.DRV",
         DLL::DEVICE_DRIVER_FILE_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plmr::testing::setModuleDirectory(c.moduleFolder);
        {
            PrinterDLL driver(0, c.file, "Recorder", "out.log");
            EXPECT_EQ(driver.errors, c.state);
            EXPECT_EQ(!driver, int(c.state));
            EXPECT_EQ(driver.printer_function != nullptr, c.state == DLL::NO_ERRORS);
            if (std::string(c.file) == "NODEVM.DRV") {
                EXPECT_NE(GetModuleHandle(c.file), 0) << "the module did load";
            }
        }
        EXPECT_EQ(GetModuleHandle(c.file), 0) << "the library outlived its loader";
    }
}

TEST_F(DriverLibraryTest, SetupCallsTheDriverWithParentDeviceAndPort) {
    const HWND window = makeWindow();
    plmr::testing::clearDriverSetupCalls();
    plmr::testing::answerDriverSetups(IDOK);
    PrinterDLL driver(window, "RECORD.DRV", "Recorder", "out.log");
    ASSERT_EQ(!driver, 0);
    EXPECT_EQ(driver.Setup(), IDOK);
    plmr::testing::stopAnsweringDriverSetups();
    ASSERT_EQ(plmr::testing::driverSetupCalls().size(), 1u);
    const auto& call = plmr::testing::driverSetupCalls()[0];
    EXPECT_EQ(call.parent, window);
    EXPECT_EQ(call.device, "Recorder");
    EXPECT_EQ(call.port, "out.log");
}

TEST_F(DriverLibraryTest, SetupWithoutADriverCallsNothing) {
    plmr::testing::clearDriverSetupCalls();
    plmr::testing::answerDriverSetups(IDOK);
    PrinterDLL missing(0, "NOSUCH.DRV", "Recorder", "out.log");
    EXPECT_EQ(missing.Setup(), 0);
    plmr::testing::setModuleDirectory(OUTPUT_TEST_MODULES);
    PrinterDLL notADriver(0, "NODEVM.DRV", "Recorder", "out.log");
    EXPECT_EQ(notADriver.Setup(), 0);
    plmr::testing::stopAnsweringDriverSetups();
    EXPECT_TRUE(plmr::testing::driverSetupCalls().empty());
}

TEST_F(DriverLibraryTest, NamesAreCutToTheirFields) {
    const std::string device(50, 'd');
    const std::string port(30, 'p');
    const std::string file = std::string(30, 'f') + ".DRV";
    PrinterDLL driver(0, file.c_str(), device.c_str(), port.c_str());
    EXPECT_EQ(std::string(driver.name), file.substr(0, 19));
    EXPECT_EQ(std::string(driver.printer_type), device.substr(0, 39));
    EXPECT_EQ(std::string(driver.printer_port), port.substr(0, 19));
}

} // namespace
