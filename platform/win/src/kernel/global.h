// Global memory blocks, as the clipboard reaches them.
#pragma once

#include <windows.h>

#include <vector>

namespace plmr::kernel {

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
    bool ownedByClipboard = false; // then only the clipboard frees it
    // Let go by the clipboard while locked: freed when the last lock goes.
    bool retired = false;
};

GlobalBlock* blockFromHandle(HGLOBAL hglb);
// A zero-filled block for the platform's own use: a test's failing allocation
// is meant for the program's allocations, so it does not apply here.
HGLOBAL allocateBlock(DWORD size);
// Frees a block whatever its state (for the clipboard's own blocks); a
// locked one lives on until it is unlocked, so its pointer stays valid.
void destroyBlock(HGLOBAL hglb);

} // namespace plmr::kernel
