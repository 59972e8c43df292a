// Global memory blocks, as the clipboard reaches them.
#pragma once

#include <windows.h>

#include <vector>

namespace plmr::kernel {

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
    bool ownedByClipboard = false; // then only the clipboard frees it
};

GlobalBlock* blockFromHandle(HGLOBAL hglb);
// Frees a block whatever its state (for the clipboard's own blocks).
void destroyBlock(HGLOBAL hglb);

} // namespace plmr::kernel
