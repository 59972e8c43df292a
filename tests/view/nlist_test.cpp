#include "view_fixture.h"

#include <cstdio>
#include <cstring>

namespace {

using PagedListTest = ViewTest;

// The lines of a recorded print-out, without the page query.
std::vector<std::string> recordedLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("GETPHYSPAGESIZE", 0) != 0)
            lines.push_back(line);
    return lines;
}

std::string textLine(int y, const std::string& text) {
    return "TEXT 0 " + std::to_string(y) + " \"" + text + "\"";
}

TEST_F(PagedListTest, CopyJoinsTheItemsWithLineFeeds) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::string text;
        const char* confirmation;
    };
    const std::string long199(199, 'x');
    const std::vector<std::string> many(40, std::string(250, 'y'));
    std::string manyJoined;
    for (int i = 0; i < 40; ++i)
        manyJoined += std::string(199, 'y') + "\n";
    manyJoined.resize(6599);
    const Case cases[] = {
        {"three items", {"a", "b", "c"}, "a\nb\nc\n", "3 Fields Sent To Clipboard"},
        {"an empty list", {}, "\n", "0 Fields Sent To Clipboard"},
        {"empty items", {"", ""}, "\n\n", "2 Fields Sent To Clipboard"},
        {"an item longer than the item buffer",
         {std::string(250, 'x'), "z"},
         long199 + "\nz\n",
         "2 Fields Sent To Clipboard"},
        {"more than the text buffer holds", many, manyJoined, "40 Fields Sent To Clipboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plmr::testing::clearRecordedMessageBoxes();
        HWND openWhileConfirming = 0;
        plmr::testing::recordMessageBoxes([&](const plmr::testing::MessageBoxCall&) {
            openWhileConfirming = GetOpenClipboardWindow();
            return IDOK;
        });
        auto* view = new TFilledView(owner, c.items);
        runModal(view, [&](HWND dlg) {
            EXPECT_EQ(view->LBoxID_VIEW->Copy(dlg), 1);
            EXPECT_EQ(GetOpenClipboardWindow(), 0);
            EXPECT_EQ(openWhileConfirming, dlg) << "the clipboard is open under the box";
            const auto& boxes = plmr::testing::recordedMessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].owner, dlg);
            EXPECT_EQ(boxes[0].text, c.confirmation);
            EXPECT_EQ(boxes[0].caption, "COPY");
            EXPECT_EQ(boxes[0].style, UINT(MB_OK));
        });
        EXPECT_EQ(plmr::testing::systemClipboardText(), c.text);
    }
}

TEST_F(PagedListTest, CopyConfirmsEvenWhenTheClipboardRanOutOfMemory) {
    plmr::testing::setSystemClipboardText("before");
    auto* view = new TFilledView(owner, {"a"});
    runModal(view, [&](HWND dlg) {
        plmr::testing::failNextGlobalAlloc();
        EXPECT_EQ(view->LBoxID_VIEW->Copy(dlg), 1);
    });
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Memory failure");
    EXPECT_EQ(boxes[1].text, "1 Fields Sent To Clipboard");
    EXPECT_EQ(plmr::testing::systemClipboardText(), "") << "emptied before the failure";
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
}

TEST_F(PagedListTest, PrintPutsFourBlankLinesThenTheIndentedItems) {
    const std::string blank(8, ' ');
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::vector<std::string> printed; // after the four blank lines
        const char* confirmation;
    };
    const Case cases[] = {
        {"three items",
         {"a", "b", "c"},
         {textLine(200, blank + "a"), textLine(250, blank + "b"), textLine(300, blank + "c")},
         "3 Fields Sent To Printer"},
        {"an empty list", {}, {}, "0 Fields Sent To Printer"},
        {"an item longer than the line buffer",
         {std::string(250, 'x')},
         {textLine(200, blank + std::string(191, 'x'))},
         "1 Fields Sent To Printer"},
    };
    const std::string log = useRecorder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plmr::testing::clearRecordedMessageBoxes();
        std::string printedWhileConfirming;
        plmr::testing::recordMessageBoxes([&](const plmr::testing::MessageBoxCall&) {
            printedWhileConfirming = readFile(log);
            return IDOK;
        });
        auto* view = new TFilledView(owner, c.items);
        runModal(view, [&](HWND dlg) {
            EXPECT_EQ(view->LBoxID_VIEW->Print(dlg), 1);
            const auto& boxes = plmr::testing::recordedMessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].owner, dlg);
            EXPECT_EQ(boxes[0].text, c.confirmation);
            EXPECT_EQ(boxes[0].caption, "PRINT");
            EXPECT_EQ(boxes[0].style, UINT(MB_OK));
        });
        std::vector<std::string> expected = {"STARTDOC \"VORNA 1.0\"", textLine(0, blank),
                                             textLine(50, blank), textLine(100, blank),
                                             textLine(150, blank)};
        expected.insert(expected.end(), c.printed.begin(), c.printed.end());
        EXPECT_EQ(recordedLines(printedWhileConfirming), expected)
            << "the document is still open under the box";
        expected.insert(expected.end(), {"NEWFRAME", "ENDDOC"});
        EXPECT_EQ(recordedLines(readFile(log)), expected);
    }
}

TEST_F(PagedListTest, PrintWithoutAPrinterDoesNothing) {
    writeWinIni("[windows]\nload=\n");
    auto* view = new TFilledView(owner, {"a"});
    runModal(view, [&](HWND dlg) { EXPECT_EQ(view->LBoxID_VIEW->Print(dlg), 0); });
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(PagedListTest, PrintThroughThePdfDriver) {
    const std::string pdf = path("out.pdf");
    writeWinIni("[windows]\ndevice=PDF,PDF," + pdf + "\n");
    const std::vector<std::string> items = {"   1.000 metre =    1.000 metre",
                                            "   1.000 metre =    0.001 kilometre",
                                            "   1.000 metre =  100.000 centimetre"};
    auto* view = new TFilledView(owner, items);
    runModal(view, [&](HWND dlg) { EXPECT_EQ(view->LBoxID_VIEW->Print(dlg), 1); });
    std::string text;
    if (std::FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            text.append(buffer, n);
        pclose(p);
    }
    std::size_t from = 0;
    for (const char* item : {"metre", "kilometre", "centimetre"}) {
        const std::size_t at = text.find(item, from);
        ASSERT_NE(at, std::string::npos) << item << " missing or out of order in:\n" << text;
        from = at + std::strlen(item);
    }
    EXPECT_NE(text.find("100.000 centimetre"), std::string::npos) << text;
}

TEST_F(PagedListTest, AddPageMakesOneItemPerLineFeed) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"two lines", "x\ny", {"old", "x", "y"}},
        {"a closing line feed", "x\n", {"old", "x", ""}},
        {"an empty text", "", {"old", ""}},
        {"carriage returns stay", "a\r\nb", {"old", "a\r", "b"}},
        {"empty lines", "\n\n", {"old", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = new TFilledView(owner, {"old"});
        runModal(view, [&](HWND dlg) {
            EXPECT_EQ(view->LBoxID_VIEW->AddPage(c.text), 1);
            EXPECT_EQ(listLines(GetDlgItem(dlg, 323)), c.items);
        });
    }
}

} // namespace
