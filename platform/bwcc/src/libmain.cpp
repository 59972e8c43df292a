// The module's start and exit entries: the custom controls exist only while
// the module is loaded.
#include "bwcc.h"

#include <initializer_list>

namespace plmr::bwcc {

namespace {
HINSTANCE g_instance = 0;
}

HINSTANCE moduleInstance() {
    return g_instance;
}

} // namespace plmr::bwcc

using namespace plmr::bwcc;

extern "C" int LibMain(HINSTANCE hInstance) {
    g_instance = hInstance;
    if (registerDialogClass(hInstance) && registerButtonClass(hInstance) &&
        registerShadeClass(hInstance))
        return 1;
    for (const char* name : {dialogClass, buttonClass, shadeClass})
        UnregisterClass(name, hInstance);
    g_instance = 0;
    return 0;
}

extern "C" int WEP(int) {
    for (const char* name : {dialogClass, buttonClass, shadeClass})
        UnregisterClass(name, g_instance);
    g_instance = 0;
    return 1;
}
