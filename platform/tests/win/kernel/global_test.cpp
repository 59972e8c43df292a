#include <windows.h>

#include <plmr_testing/kernel.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, ZeroFilledBlockOfTheSizeAsked) {
    for (DWORD size : {DWORD(1), DWORD(6600), DWORD(70000)}) {
        SCOPED_TRACE(size);
        const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        ASSERT_NE(h, 0);
        EXPECT_EQ(GlobalSize(h), size) << "sizes are not cut to 16 bits";
        auto* p = static_cast<unsigned char*>(GlobalLock(h));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[size - 1], 0);
        std::memset(p, 0xAB, size);
        EXPECT_FALSE(GlobalUnlock(h));
        EXPECT_EQ(GlobalFree(h), 0);
    }
}

TEST(GlobalMemory, LocksNestAndALockedBlockIsNotFreed) {
    const HGLOBAL h = GlobalAlloc(GHND, 16);
    void* first = GlobalLock(h);
    void* second = GlobalLock(h);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_EQ(GlobalFree(h), h) << "a locked block stays";
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST(GlobalMemory, StaleAndZeroHandlesFail) {
    const HGLOBAL h = GlobalAlloc(GHND, 8);
    ASSERT_EQ(GlobalFree(h), 0);
    for (HGLOBAL bad : {h, HGLOBAL(0)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFree(bad), bad);
        EXPECT_EQ(GlobalReAlloc(bad, 16, GMEM_MOVEABLE), 0);
    }
}

TEST(GlobalMemory, ReAllocKeepsTheContentsAndZeroesTheGrowth) {
    const HGLOBAL h = GlobalAlloc(GHND, 4);
    std::memcpy(GlobalLock(h), "abc", 4);
    EXPECT_EQ(GlobalReAlloc(h, 100, GMEM_MOVEABLE), 0) << "a locked block cannot move";
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 100, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 100u);
    const auto* p = static_cast<const char*>(GlobalLock(h));
    EXPECT_STREQ(p, "abc");
    EXPECT_EQ(p[99], 0);
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 2, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 2u);
    GlobalFree(h);
}

TEST(GlobalMemory, SizeZeroHasNothingToLock) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST(GlobalMemory, FailureSeamFailsOnlyTheNextAllocation) {
    plmr::testing::failNextGlobalAlloc();
    EXPECT_EQ(GlobalAlloc(GHND, 10), 0);
    const HGLOBAL h = GlobalAlloc(GHND, 10);
    EXPECT_NE(h, 0);
    GlobalFree(h);
}

TEST(GlobalMemory, ImpossibleSizeFails) {
    EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFFu), 0);
}

} // namespace
