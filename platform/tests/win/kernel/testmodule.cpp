// A module for the loader's tests: it logs its start and exit entries to the
// file named by $PLMR_TEST_MODULE_LOG.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

void note(const char* what, int value) {
    if (const char* log = std::getenv("PLMR_TEST_MODULE_LOG")) {
        if (std::FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s %d\n", what, value);
            std::fclose(f);
        }
    }
}

HINSTANCE started = 0;

} // namespace

extern "C" int LibMain(HINSTANCE hInstance) {
    started = hInstance;
    note("LibMain", hInstance);
    return std::getenv("PLMR_TEST_MODULE_REFUSE") ? 0 : 1;
}

extern "C" int WEP(int exitType) {
    note("WEP", exitType);
    return 1;
}

extern "C" int StartedWith() {
    return started;
}
