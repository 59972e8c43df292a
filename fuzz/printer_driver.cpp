// Arbitrary bytes as the "device" entry of win.ini's [windows] section, taken by the printer
// through the real driver loader and CreateDC into the real PDF driver, the one driver in its
// module folder. Every port is a file name in a scratch folder (an entry with a slash is
// skipped), the current folder while it prints and the home folder. An entry whose driver is
// PDF prints, or fails to start its document when the port cannot be a file; any other driver
// is no driver. A printout is a PDF file under the port's name, or a new PDF file in the folder
// the port names ("." and ".." too), and nothing else is written; a document that cannot start
// says so in one message box (recorded, not shown).
#include "fuzzcheck.h"
#include "scratch.h"

#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>
#include <printer.h>

#include <stdlib.h>
#include <strings.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// As printer_device: the printer's buffer holds 511 characters of the entry.
constexpr std::size_t ENTRY_ROOM = 511;

fs::path folder;

// The entry's runs of characters between commas, as the printer takes them.
std::vector<std::string> fields(const std::string& entry) {
    std::vector<std::string> found;
    std::string run;
    for (char c : entry + ',') {
        if (c != ',') {
            run += c;
        } else if (!run.empty()) {
            found.push_back(run);
            run.clear();
        }
    }
    return found;
}

std::set<std::string> entries(const fs::path& in = folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(in))
        names.insert(e.path().filename().string());
    return names;
}

bool isPdf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[5] = {};
    in.read(magic, 4);
    return std::string(magic) == "%PDF";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = makeScratchFolder();
    fs::create_directory(folder / "modules");
    fs::create_symlink(fs::path(PELMORA_FUZZ_MODULES) / "PDF.DRV", folder / "modules" / "PDF.DRV");
    setenv("HOME", folder.c_str(), 1);
    plmr::testing::setModuleDirectory((folder / "modules").string());
    plmr::testing::setWinIniPath((folder / "win.ini").string());
    plmr::testing::recordMessageBoxes();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (folder.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    const std::string value(reinterpret_cast<const char*>(data), size);
    if (value.find_first_of(std::string("\n/\0", 3)) != std::string::npos)
        return 0;
    {
        std::ofstream ini(folder / "win.ini", std::ios::binary | std::ios::trunc);
        ini << "[windows]\ndevice=" << value << "\n";
    }
    const std::set<std::string> before = entries();
    // A port that is a folder gets a file of its own in it.
    std::set<std::string> beforeInPort;
    std::error_code notFolder;
    fs::path portFolder;
    char whole[8192];
    GetProfileString("windows", "device", ",,,", whole, sizeof whole);
    const std::string entry = whole;
    const std::vector<std::string> parts = fields(entry);
    const bool complete = !entry.empty() && entry.size() < ENTRY_ROOM && parts.size() >= 3;
    const bool pdf = complete && strcasecmp(parts[1].c_str(), "PDF") == 0;
    if (pdf && fs::is_directory(folder / parts[2], notFolder)) {
        portFolder = fs::canonical(folder / parts[2]);
        beforeInPort = entries(portFolder);
    }

    plmr::testing::clearRecordedMessageBoxes();
    int state = 0;
    {
        // In the scratch folder while it prints; the fuzzer reads its inputs from where it was.
        struct InFolder {
            fs::path previous = fs::current_path();
            InFolder() { fs::current_path(folder); }
            ~InFolder() { fs::current_path(previous); }
        } inFolder;
        Printer printer(0, "FUZZ");
        state = !printer;
        if (!complete)
            FUZZ_CHECK(state == Printer::NO_DEFAULT_PRINTER ||
                       state == Printer::NO_PRINTER_AVAILABLE);
        else if (!pdf)
            FUZZ_CHECK(state == Printer::NO_DEVICE_DRIVER);
        else
            FUZZ_CHECK(state == Printer::NO_ERRORS || state == Printer::PRINTER_BUSY);
        printer << "1 m = 100 cm"
                << "1 m = 1000 mm";
    }

    FUZZ_CHECK(plmr::testing::recordedMessageBoxes().size() ==
               (state == Printer::PRINTER_BUSY ? 1u : 0u));
    std::set<std::string> after = entries();
    if (state == Printer::NO_ERRORS && !portFolder.empty()) {
        std::set<std::string> made = entries(portFolder);
        for (const std::string& name : beforeInPort)
            made.erase(name);
        FUZZ_CHECK(made.size() == 1 && made.begin()->rfind("Pelmora ", 0) == 0 &&
                   isPdf(portFolder / *made.begin()));
        fs::remove(portFolder / *made.begin());
        after.erase(*made.begin());
    } else if (state == Printer::NO_ERRORS) {
        const fs::path port = folder / parts[2];
        FUZZ_CHECK(fs::is_regular_file(port) && isPdf(port));
        after.erase(parts[2]);
        fs::remove(port);
    }
    // The printer writes the port's file and no other.
    after.insert("win.ini");
    FUZZ_CHECK(after == before);
    return 0;
}
