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
// A zero-filled block for the platform's own use: the testing seam's failure
// is meant for the program's allocations, so it does not apply here.
HGLOBAL allocateBlock(DWORD size);
// Frees a block whatever its state (for the clipboard's own blocks).
void destroyBlock(HGLOBAL hglb);

} // namespace plmr::kernel
