// The hooks of KERNEL: what a test may steer, in one table that is empty in the
// product, so KERNEL behaves as it always does. Only the test library
// (platform/testing, linked by test programs alone) fills it, behind the
// functions of plmr_testing/kernel.h; KERNEL only reads it.
//
// The table is reached through plmr::hooks::kernel(), exported by the platform
// library as its other internals are (modules and drivers use those too): the
// test library links to the platform, never the reverse, so nothing that ships
// holds a function of plmr::testing, only this table, which holds nothing until
// a test fills it.
#pragma once

#include <optional>
#include <string>

namespace plmr::hooks {

struct Kernel {
    // Modules and drivers load from here when it is not empty.
    std::string moduleDirectory;
    // The profile functions use this file as win.ini when it is not empty.
    std::string winIniPath;
    // The next GlobalAlloc fails as if memory ran out, and clears this.
    bool failNextGlobalAlloc = false;
    // When set, stands for the system's default printer queue ("" = none).
    std::optional<std::string> defaultPrinter;
};

Kernel& kernel();

} // namespace plmr::hooks
