// Arbitrary bytes as the "device" entry of win.ini's [windows] section, read by the printer as
// "type,driver,port". No driver can be found (modules load from an empty folder), so every
// entry ends in one of the first three states, which follow from the entry as the profile gives
// it: nothing, fewer than three fields between commas (or more than the printer's buffer holds),
// or three.
#include "fuzzcheck.h"
#include "scratch.h"

#include <plmr_testing/kernel.h>
#include <printer.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The printer reads the entry into 512 bytes; one that fills them may have been cut, and a cut
// entry names another port, so it is no usable printer.
constexpr std::size_t ENTRY_ROOM = 511;

std::string folder;

int fieldsBetweenCommas(const std::string& entry) {
    int fields = 0;
    bool inField = false;
    for (char c : entry) {
        if (c != ',' && !inField)
            ++fields;
        inField = c != ',';
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = makeScratchFolder();
    plmr::testing::setModuleDirectory(folder);
    plmr::testing::setWinIniPath(folder + "/win.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (folder.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    std::string value(reinterpret_cast<const char*>(data), size);
    // One line of the file; a path could reach a driver outside the empty folder.
    if (value.find_first_of("\n/") != std::string::npos)
        return 0;
    {
        std::FILE* f = std::fopen((folder + "/win.ini").c_str(), "wb");
        if (!f)
            std::abort();
        std::fprintf(f, "[windows]\ndevice=");
        std::fwrite(value.data(), 1, value.size(), f);
        std::fprintf(f, "\n");
        std::fclose(f);
    }
    char whole[8192];
    GetProfileString("windows", "device", ",,,", whole, sizeof whole);
    const std::string entry = whole;

    Printer printer(0, "FUZZ");
    int expected = Printer::NO_DEVICE_DRIVER;
    if (entry.size() >= ENTRY_ROOM)
        expected = Printer::NO_PRINTER_AVAILABLE;
    else if (entry.empty())
        expected = Printer::NO_DEFAULT_PRINTER;
    else if (fieldsBetweenCommas(entry) < 3)
        expected = Printer::NO_PRINTER_AVAILABLE;
    FUZZ_CHECK((!printer) == expected);
    FUZZ_CHECK(printer.printer_type == nullptr && printer.printer_driver == nullptr &&
               printer.printer_port == nullptr);
    // Printing on a printer that could not start prints nothing and goes on.
    printer << "line";
    FUZZ_CHECK(printer.printer_used == 0);
    return 0;
}
