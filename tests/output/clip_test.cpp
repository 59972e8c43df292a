#include "output_fixture.h"

#include <clip.h>

#include <cstring>
#include <string>

namespace {

class ClipboardTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        window = makeWindow();
        ASSERT_NE(window, 0);
        plmr::testing::setSystemClipboardText("before");
    }
    void TearDown() override {
        while (GetOpenClipboardWindow())
            CloseClipboard();
        OutputTest::TearDown();
    }
    HWND window = 0;
};

TEST_F(ClipboardTest, CopiedTextReachesTheSystemClipboard) {
    struct Case {
        const char* name;
        std::string text;
        std::string utf8; // as another program reads it
    };
    const Case cases[] = {
        {"lines", "a\nb\nc\n", "a\nb\nc\n"},
        {"an empty text", "", ""},
        {"a character of the ANSI code page", "caf\xE9", "caf\xC3\xA9"},
        {"more than 16 bits of size", std::string(70000, 'x'), std::string(70000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Clipboard clipboard(window);
            EXPECT_EQ(GetOpenClipboardWindow(), window);
            EXPECT_NE(clipboard.copyText(c.text.c_str()), 0);
            EXPECT_TRUE(clipboard.hasText());
        }
        EXPECT_EQ(GetOpenClipboardWindow(), 0) << "the clipboard was left open";
        EXPECT_EQ(plmr::testing::systemClipboardText(), c.utf8);
        Clipboard reader(window);
        const char* pasted = reader.pasteText();
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(std::string(pasted), c.text);
    }
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(ClipboardTest, TextFromAnotherProgramIsPasted) {
    plmr::testing::setSystemClipboardText("from elsewhere\n2");
    Clipboard clipboard(window);
    EXPECT_TRUE(clipboard.hasText());
    const char* first = clipboard.pasteText();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "from elsewhere\n2");
    plmr::testing::setSystemClipboardText("later");
    const char* second = clipboard.pasteText();
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second, "later");
}

TEST_F(ClipboardTest, PasteWithoutTextGivesNothing) {
    OpenClipboard(window);
    EmptyClipboard();
    CloseClipboard();
    Clipboard clipboard(window);
    EXPECT_FALSE(clipboard.hasText());
    EXPECT_EQ(clipboard.pasteText(), nullptr);
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(ClipboardTest, ABlockWithoutAZeroByteIsPastedWholeAndTerminated) {
    OpenClipboard(window);
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(block), "abcde", 5);
    GlobalUnlock(block);
    ASSERT_NE(SetClipboardData(CF_TEXT, block), 0);
    CloseClipboard();
    Clipboard clipboard(window);
    const char* pasted = clipboard.pasteText();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(std::string(pasted), "abcde");
}

TEST_F(ClipboardTest, MemoryFailureLeavesTheClipboardEmptyAndClosedWithOneBox) {
    {
        Clipboard clipboard(window);
        plmr::testing::failNextGlobalAlloc();
        EXPECT_EQ(clipboard.copyText("lost"), 0);
        EXPECT_EQ(clipboard.clipboard_open, 0);
        EXPECT_EQ(GetOpenClipboardWindow(), 0);
        EXPECT_FALSE(clipboard.hasText()) << "the clipboard was emptied before the failure";
    }
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_EQ(boxes[0].text, "Couldn't allocate sufficient memory for the clipboard operation.");
    EXPECT_EQ(boxes[0].caption, "Memory failure");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(plmr::testing::systemClipboardText(), "");
}

TEST_F(ClipboardTest, CloseTwiceClosesOnce) {
    const HWND other = makeWindow();
    Clipboard clipboard(window);
    clipboard.close();
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    ASSERT_TRUE(OpenClipboard(other));
    clipboard.close();
    EXPECT_EQ(GetOpenClipboardWindow(), other) << "the second close closed another's clipboard";
    EXPECT_EQ(clipboard.copyText("after close"), 0);
    EXPECT_EQ(clipboard.pasteText(), nullptr);
    CloseClipboard();
    EXPECT_EQ(plmr::testing::systemClipboardText(), "before");
}

TEST_F(ClipboardTest, AClipboardHeldByAnotherWindowIsLeftAlone) {
    const HWND other = makeWindow();
    ASSERT_TRUE(OpenClipboard(other));
    {
        Clipboard clipboard(window);
        EXPECT_EQ(clipboard.copyText("mine"), 0);
    }
    EXPECT_EQ(GetOpenClipboardWindow(), other);
    CloseClipboard();
    EXPECT_EQ(plmr::testing::systemClipboardText(), "before");
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(ClipboardTest, AddTextReplacesTheTextWithoutEmptying) {
    Clipboard clipboard(window);
    ASSERT_NE(clipboard.copyText("one"), 0);
    EXPECT_NE(clipboard.addText("two"), 0);
    clipboard.close();
    EXPECT_EQ(plmr::testing::systemClipboardText(), "two");
}

} // namespace
