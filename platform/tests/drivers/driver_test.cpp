#include "driver_fixture.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace {

using Drivers = DriverTest;

using DeviceMode = int (*)(HWND, HINSTANCE, LPSTR, LPSTR);

TEST_F(Drivers, EachExportsDeviceModeWithTheOriginalArguments) {
    plmr::testing::answerDriverSetups(IDCANCEL);
    plmr::testing::clearDriverSetupCalls();
    for (const char* file : {"PDF.DRV", "system.drv", "Record.Drv"}) {
        SCOPED_TRACE(file);
        const HINSTANCE driver = LoadLibrary(file);
        ASSERT_GE(driver, 32);
        const auto setup = reinterpret_cast<DeviceMode>(GetProcAddress(driver, "DEVICEMODE"));
        ASSERT_NE(setup, nullptr);
        char device[] = "Office Laser";
        char port[] = "/tmp/x.pdf";
        EXPECT_EQ(setup(0x4321, driver, device, port), IDCANCEL);
        FreeLibrary(driver);
    }
    plmr::testing::answerDriverSetups(IDOK);
    const HINSTANCE pdf = LoadLibrary("PDF.DRV");
    char device[] = "d";
    char port[] = "p";
    EXPECT_EQ(reinterpret_cast<DeviceMode>(GetProcAddress(pdf, "DEVICEMODE"))(0, pdf, device, port),
              IDOK);
    FreeLibrary(pdf);
    plmr::testing::stopAnsweringDriverSetups();

    const auto& calls = plmr::testing::driverSetupCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].parent, 0x4321);
    EXPECT_EQ(calls[0].device, "Office Laser");
    EXPECT_EQ(calls[0].port, "/tmp/x.pdf");
    EXPECT_EQ(calls[3].device, "d");
}

TEST_F(Drivers, PrinterDCHoldsItsDriverUntilDeleted) {
    EXPECT_EQ(GetModuleHandle("RECORD"), 0);
    const HDC dc = CreateDC("RECORD", "Recorder", path("log").c_str(), nullptr);
    ASSERT_NE(dc, 0);
    EXPECT_NE(GetModuleHandle("RECORD"), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetModuleHandle("RECORD"), 0);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_LT(Escape(dc, STARTDOC, 1, "d", nullptr), 0) << "a deleted DC is stale";
}

TEST_F(Drivers, MissingDriverOrDeviceFailsCreateDC) {
    EXPECT_EQ(CreateDC("NOSUCH", "x", "y", nullptr), 0);
    EXPECT_EQ(CreateDC("", "x", "y", nullptr), 0);
    EXPECT_EQ(CreateDC(nullptr, "x", "y", nullptr), 0);
    EXPECT_EQ(CreateDC("../drivers/PDF", "x", "y", nullptr), 0);
    EXPECT_EQ(GetModuleHandle("NOSUCH"), 0);
}

TEST_F(Drivers, FreshMachinePrintsThroughTheBuiltInEntry) {
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::filesystem::path home = m_dir / std::string(60, 'h');
    std::filesystem::create_directories(home / "Documents");
    setenv("HOME", home.c_str(), 1);
    plmr::testing::setWinIniPath(path("absent.ini"));
    plmr::testing::setDefaultPrinter("");

    char entry[100];
    GetProfileString("windows", "device", ",,,", entry, sizeof entry);
    const std::string text = entry;
    const auto first = text.find(','), second = text.find(',', first + 1);
    ASSERT_NE(second, std::string::npos) << text;
    const std::string device = text.substr(0, first);
    const std::string driver = text.substr(first + 1, second - first - 1);
    const std::string port = text.substr(second + 1);

    EXPECT_EQ(port, "~/Documents/") << "the whole entry fits in the program's buffer";
    const HINSTANCE module = LoadLibrary((driver + ".DRV").c_str());
    ASSERT_GE(module, 32);
    EXPECT_NE(GetProcAddress(module, "DEVICEMODE"), nullptr);
    FreeLibrary(module);
    // Each printout is a file of its own, named by the time it was printed.
    for (const char* line : {"        1 m = 100 cm", "        1 m = 39.37 in"}) {
        const HDC dc = CreateDC(driver.c_str(), device.c_str(), port.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        ASSERT_GT(Escape(dc, STARTDOC, 9, "VORNA 1.0", nullptr), 0);
        TextOut(dc, 0, 0, line, int(std::strlen(line)));
        Escape(dc, NEWFRAME, 0, nullptr, nullptr);
        EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(dc);
    }
    std::vector<std::string> printed;
    for (const auto& file : std::filesystem::directory_iterator(home / "Documents"))
        printed.push_back(file.path().filename().string());
    std::sort(printed.begin(), printed.end());
    ASSERT_EQ(printed.size(), 2u);
    const std::regex name(R"(Pelmora \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d( \(2\))?\.pdf)");
    for (const std::string& file : printed)
        EXPECT_TRUE(std::regex_match(file, name)) << file;
    const std::string both = run("pdftotext", (home / "Documents" / printed[0]).string()) +
                             run("pdftotext", (home / "Documents" / printed[1]).string());
    EXPECT_NE(both.find("1 m = 100 cm"), std::string::npos);
    EXPECT_NE(both.find("1 m = 39.37 in"), std::string::npos);
    setenv("HOME", savedHome.c_str(), 1);
    plmr::testing::setWinIniPath("");
    plmr::testing::resetDefaultPrinter();
}

} // namespace
