// The main of a fuzz target whose code needs the platform's Qt application: the application is
// made first, then libFuzzer (or, without it, the replay of the inputs) runs inside it.
#include "replay.h"

#include <plmr_testing/kernel.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#ifdef PELMORA_LIBFUZZER
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                   int (*callback)(const std::uint8_t*, std::size_t));
#endif

int main(int argc, char** argv) {
    return plmr::testing::runWithApplication(argc, argv, [&] {
#ifdef PELMORA_LIBFUZZER
        return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
#else
        return replayInputs(argc, argv);
#endif
    });
}
