#include <windows.h>

#include <plmr_testing/kernel.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include <cstring>
#include <string>

namespace {

constexpr HWND Writer = 0x4001; // the clipboard takes any value as a window
constexpr HWND Other = 0x4002;

HGLOBAL textBlock(const char* text, std::size_t size = 0) {
    if (size == 0)
        size = std::strlen(text) + 1;
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(size));
    std::memcpy(GlobalLock(h), text, std::min(size, std::strlen(text) + 1));
    GlobalUnlock(h);
    return h;
}

std::string blockText(HGLOBAL h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string text = p ? std::string(p, strnlen(p, GlobalSize(h))) : "<null>";
    GlobalUnlock(h);
    return text;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        while (CloseClipboard()) {
        }
        ASSERT_TRUE(OpenClipboard(Writer));
        EmptyClipboard();
        CloseClipboard();
    }
    void TearDown() override {
        while (CloseClipboard()) {
        }
    }
};

TEST_F(ClipboardTest, TextReachesTheSystemClipboardAsUnicode) {
    const struct {
        const char* ansi;
        const char* utf8;
        const char* covers;
    } rows[] = {
        {"a\nb\nc\n", "a\nb\nc\n", "line feeds kept, no carriage returns added"},
        {"1 m = 100 cm\n", "1 m = 100 cm\n", "plain ASCII"},
        {"\xB5m \xB0\x43 \x80 \xE9", "\xC2\xB5m \xC2\xB0\x43 \xE2\x82\xAC \xC3\xA9",
         "windows-1252: micro, degree, euro, e acute"},
        {"", "", "an empty text"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        ASSERT_TRUE(OpenClipboard(Writer));
        ASSERT_TRUE(EmptyClipboard());
        const HGLOBAL h = textBlock(row.ansi);
        EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
        EXPECT_TRUE(CloseClipboard());
        EXPECT_EQ(plmr::testing::systemClipboardText(), row.utf8);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        ASSERT_TRUE(OpenClipboard(Other));
        EXPECT_EQ(GetClipboardData(CF_TEXT), h) << "the same block comes back";
        EXPECT_EQ(blockText(GetClipboardData(CF_TEXT)), row.ansi);
        CloseClipboard();
    }
}

TEST_F(ClipboardTest, TextOfAnotherProgramIsReadInTheCodePage) {
    plmr::testing::setSystemClipboardText(
        "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD \xF0\x9F\x98\x80\n");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(Writer));
    const HGLOBAL h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, 0);
    EXPECT_EQ(blockText(h), "caf\xE9 \x80 ? ?\n")
        << "each character the code page lacks is one '?'";
    EXPECT_EQ(GlobalFree(h), h) << "the clipboard's block is not the reader's to free";
    CloseClipboard();
}

TEST_F(ClipboardTest, ALockedBlockOutlivesItsText) {
    plmr::testing::setSystemClipboardText("one");
    ASSERT_TRUE(OpenClipboard(Writer));
    const HGLOBAL h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, 0);
    const char* locked = static_cast<const char*>(GlobalLock(h));
    ASSERT_NE(locked, nullptr);
    plmr::testing::setSystemClipboardText("two");
    const HGLOBAL later = GetClipboardData(CF_TEXT);
    EXPECT_NE(later, h);
    EXPECT_EQ(blockText(later), "two");
    EXPECT_EQ(GlobalSize(h), 4u) << "the locked block is still there";
    EXPECT_EQ(std::string(locked), "one");
    EXPECT_EQ(GlobalFree(h), h) << "and still not the reader's to free";
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalSize(h), 0u) << "the last unlock frees it";
    CloseClipboard();
}

TEST_F(ClipboardTest, FailureSeamIsLeftForTheProgram) {
    plmr::testing::setSystemClipboardText("from another program");
    ASSERT_TRUE(OpenClipboard(Writer));
    plmr::testing::failNextGlobalAlloc();
    EXPECT_NE(GetClipboardData(CF_TEXT), 0) << "the clipboard's own block is not the program's";
    EXPECT_EQ(GlobalAlloc(GHND, 8), 0) << "the program's next allocation still fails";
    CloseClipboard();
}

TEST_F(ClipboardTest, OpenedByOneWindowAtATime) {
    ASSERT_TRUE(OpenClipboard(Writer));
    EXPECT_FALSE(OpenClipboard(Other));
    EXPECT_TRUE(OpenClipboard(Writer)) << "the window that holds it may open it again";
    EXPECT_EQ(GetOpenClipboardWindow(), Writer);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard()) << "closing twice closes once";
    EXPECT_TRUE(OpenClipboard(Other));
    CloseClipboard();
}

TEST_F(ClipboardTest, EmptyMakesTheOpenerTheOwner) {
    ASSERT_TRUE(OpenClipboard(Other));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), Other);
    CloseClipboard();
    EXPECT_FALSE(EmptyClipboard()) << "not open";
}

TEST_F(ClipboardTest, SetIsRefusedUnlessOpen) {
    const HGLOBAL h = textBlock("refused");
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), 0);
    EXPECT_NE(plmr::testing::systemClipboardText(), "refused");
    EXPECT_EQ(GlobalFree(h), 0) << "a refused block stays the caller's";

    ASSERT_TRUE(OpenClipboard(Writer));
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), 0) << "a stale block";
    EXPECT_EQ(SetClipboardData(CF_BITMAP, textBlock("x")), 0) << "only text is kept";
    CloseClipboard();
}

TEST_F(ClipboardTest, TheClipboardTakesTheBlock) {
    ASSERT_TRUE(OpenClipboard(Writer));
    EmptyClipboard();
    const HGLOBAL first = textBlock("first");
    ASSERT_EQ(SetClipboardData(CF_TEXT, first), first);
    EXPECT_EQ(GlobalFree(first), first) << "the block is the clipboard's now";
    const HGLOBAL second = textBlock("second");
    ASSERT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_EQ(GlobalSize(first), 0u) << "replaced text frees the old block";
    EmptyClipboard();
    EXPECT_EQ(GlobalSize(second), 0u) << "emptying frees the block";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    CloseClipboard();
}

TEST_F(ClipboardTest, BlockWithoutZeroGivesAllItsBytes) {
    ASSERT_TRUE(OpenClipboard(Writer));
    EmptyClipboard();
    const HGLOBAL h = GlobalAlloc(GHND, 3);
    std::memcpy(GlobalLock(h), "xyz", 3);
    GlobalUnlock(h);
    ASSERT_EQ(SetClipboardData(CF_TEXT, h), h);
    CloseClipboard();
    EXPECT_EQ(plmr::testing::systemClipboardText(), "xyz");
}

TEST_F(ClipboardTest, DataNeedsAnOpenClipboard) {
    ASSERT_TRUE(OpenClipboard(Writer));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, textBlock("kept"));
    CloseClipboard();
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "availability needs no opening";
}

// New text replaces the old in one step: the system clipboard is never given up in between,
// so a program that held it sees it taken over. Emptying alone empties it at the close.
TEST_F(ClipboardTest, NewTextReplacesTheOldInOneStepAndEmptyingAloneEmptiesAtTheClose) {
    ASSERT_TRUE(OpenClipboard(Writer));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, textBlock("old"));
    CloseClipboard();
    QClipboard* system = QGuiApplication::clipboard();
    QStringList seen;
    const auto watch =
        QObject::connect(system, &QClipboard::dataChanged, [&] { seen << system->text(); });

    ASSERT_TRUE(OpenClipboard(Writer));
    EmptyClipboard();
    EXPECT_EQ(plmr::testing::systemClipboardText(), "old") << "not given up before the new text";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "but empty to its opener";
    SetClipboardData(CF_TEXT, textBlock("new"));
    CloseClipboard();
    EXPECT_EQ(seen, QStringList{"new"});

    seen.clear();
    ASSERT_TRUE(OpenClipboard(Writer));
    EmptyClipboard();
    EXPECT_TRUE(seen.isEmpty());
    CloseClipboard();
    EXPECT_EQ(seen, QStringList{QString()});
    EXPECT_EQ(plmr::testing::systemClipboardText(), "");
    QObject::disconnect(watch);
}

} // namespace
