// Global memory. Blocks are handles; their size is not limited to 16 bits.
#include "global.h"

#include "handles.h"
#include "hooks.h"

#include <memory>
#include <new>

namespace plmr::kernel {

namespace {

// More than any block this program asks for; a larger request fails as
// running out of memory does.
constexpr DWORD LargestBlock = 0x40000000;

HandleTable<GlobalBlock>& blocks() {
    static HandleTable<GlobalBlock> table;
    return table;
}

} // namespace

GlobalBlock* blockFromHandle(HGLOBAL hglb) {
    return blocks().lookup(hglb);
}

void destroyBlock(HGLOBAL hglb) {
    if (GlobalBlock* b = blockFromHandle(hglb); b && b->locks > 0) {
        b->retired = true;
        return;
    }
    blocks().remove(hglb);
}

HGLOBAL allocateBlock(DWORD size) {
    if (size > LargestBlock)
        return 0;
    try {
        auto block = std::make_unique<GlobalBlock>();
        // Every block starts zero-filled, whether or not GMEM_ZEROINIT asks.
        block->bytes.assign(size, '\0');
        return blocks().add(std::move(block));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

} // namespace plmr::kernel

using namespace plmr::kernel;

HGLOBAL GlobalAlloc(UINT, DWORD cbAlloc) {
    if (plmr::hooks::kernel().failNextGlobalAlloc) {
        plmr::hooks::kernel().failNextGlobalAlloc = false;
        return 0;
    }
    return allocateBlock(cbAlloc);
}

void* GlobalLock(HGLOBAL hglb) {
    GlobalBlock* b = blockFromHandle(hglb);
    // A block of size 0 has no memory to lock, like a discarded block.
    if (!b || b->bytes.empty())
        return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hglb) {
    GlobalBlock* b = blockFromHandle(hglb);
    if (!b)
        return FALSE;
    if (b->locks > 0)
        --b->locks;
    if (b->locks > 0)
        return TRUE;
    if (b->retired)
        destroyBlock(hglb);
    return FALSE;
}

DWORD GlobalSize(HGLOBAL hglb) {
    const GlobalBlock* b = blockFromHandle(hglb);
    return b ? DWORD(b->bytes.size()) : 0;
}

HGLOBAL GlobalFree(HGLOBAL hglb) {
    const GlobalBlock* b = blockFromHandle(hglb);
    // A locked block is still in use, and the clipboard's blocks are its own:
    // freeing either would leave a pointer to freed memory.
    if (!b || b->locks > 0 || b->ownedByClipboard)
        return hglb;
    destroyBlock(hglb);
    return 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL hglb, DWORD cbNewSize, UINT fuAlloc) {
    GlobalBlock* b = blockFromHandle(hglb);
    if (!b)
        return 0;
    if (fuAlloc & GMEM_MODIFY)
        return hglb;
    // A locked block cannot move: its pointer is in use.
    if (b->locks > 0 || b->ownedByClipboard || cbNewSize > LargestBlock)
        return 0;
    try {
        b->bytes.resize(cbNewSize, '\0');
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return hglb;
}
