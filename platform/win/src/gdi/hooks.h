// The hooks of GDI: what a test may steer, in one table that is empty in the
// product, so GDI behaves as it always does. Only the test library
// (platform/testing, linked by test programs alone) fills it, behind the
// functions of plmr_testing/gdi.h.
//
// The table is reached through plmr::hooks::gdi(), exported by the platform
// library as its other internals are: the test library links to the platform,
// never the reverse, so nothing that ships holds a function of plmr::testing.
#pragma once

#include <windows.h>

#include <functional>

namespace plmr::hooks {

struct Gdi {
    // When set, a driver's set-up dialog is not shown: this answers it
    // (IDOK or IDCANCEL) in its place.
    std::function<int(HWND parent, const char* device, const char* port)> driverSetup;
};

Gdi& gdi();

} // namespace plmr::hooks
