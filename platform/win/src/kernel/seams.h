// The state behind the testing seams of KERNEL (plmr_testing/kernel.h).
#pragma once

#include <optional>
#include <string>

namespace plmr::kernel {

struct Seams {
    std::string moduleDirectory;
    std::string winIniPath;
    bool failNextGlobalAlloc = false;
    // When set, stands for the system's default printer ("" = none).
    std::optional<std::string> defaultPrinter;
};

Seams& seams();

} // namespace plmr::kernel
