// A folder of the fuzz target's own in $TMPDIR (else /tmp), for the files its inputs become.
#ifndef SCRATCH_H
#define SCRATCH_H

#include <stdlib.h>

#include <cstdlib>
#include <string>

inline std::string makeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/plmr-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

#endif
