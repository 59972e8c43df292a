#include "view_fixture.h"

#include <plmr_testing/filesizelimit.h>
#include <plmr_testing/pdfwords.h>
#include <plmrcalc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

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
    const std::string text = plmr::testing::toolOutput({"pdftotext", "-layout", pdf, "-"});
    std::size_t from = 0;
    for (const char* item : {"metre", "kilometre", "centimetre"}) {
        const std::size_t at = text.find(item, from);
        ASSERT_NE(at, std::string::npos) << item << " missing or out of order in:\n" << text;
        from = at + std::strlen(item);
    }
    EXPECT_NE(text.find("100.000 centimetre"), std::string::npos) << text;
}

// A unit table of one dimension whose two units have names of 37 characters, the longest
// the file's name field holds.
std::string longestNamesTable() {
    const std::string first = "Btu (IT) inch per hour square foot \xB0"
                              "F";
    const std::string second = "calorie (th) per second centimetre \xB0"
                               "C";
    return "1\n" + std::string("Thermal Conductivity").append(7, ' ') + "2\n" + first + "1\n" +
           second + "1\n";
}

TEST_F(PagedListTest, TheLongestLinesPrintInsideTheMarginsOfThePage) {
    std::ofstream(path("long.dat"), std::ios::binary) << longestNamesTable();
    PelmoraClass tables(path("long.dat").c_str());
    tables.Set(0);
    tables.SetConversion(1);
    // The widest number: the largest single-precision value, negative.
    tables.Convert(-3.40282347e38f);
    std::vector<std::string> items;
    for (int n = 0; n < MAX_CONVERSIONS; ++n) {
        char line[CONVERSION_LINE_SIZE];
        tables.Conversion(line, n % 2);
        items.emplace_back(line);
    }
    ASSERT_EQ(items[0].size(), 105u) << items[0];
    ASSERT_EQ(items[0].substr(0, 14), "-3.402823E+38 ");

    const std::string pdf = path("out.pdf");
    writeWinIni("[windows]\ndevice=PDF,PDF," + pdf + "\n");
    auto* view = new TFilledView(owner, items);
    runModal(view, [&](HWND dlg) { EXPECT_EQ(view->LBoxID_VIEW->Print(dlg), 1); });
    const auto pages = plmr::testing::pdfWordBoxes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const auto& word : plmr::testing::wordsOutsideTheMargins(pages))
        ADD_FAILURE() << word.text << " lies outside the margins: " << word.xMin << ", "
                      << word.yMin << " to " << word.xMax << ", " << word.yMax;
    // Every word of every line, in order: nothing cut, nothing wrapped.
    std::vector<std::string> expected, printed;
    for (const std::string& item : items) {
        std::istringstream words(item);
        for (std::string word; words >> word;) {
            const std::size_t degree = word.find('\xB0');
            expected.push_back(degree == std::string::npos
                                   ? word
                                   : word.substr(0, degree) + "\xC2\xB0" + word.substr(degree + 1));
        }
    }
    for (const auto& word : pages[0].words)
        printed.push_back(word.text);
    EXPECT_EQ(printed, expected);
}

TEST_F(PagedListTest, APortThatCannotBeWrittenIsReportedByTheDriverAndNotConfirmed) {
    namespace fs = std::filesystem;
    std::ofstream(path("victim.txt")) << "the victim's own text";
    fs::create_symlink(path("victim.txt"), path("link.pdf"));
    fs::create_symlink(path("made-by-print.txt"), path("dangling.pdf"));
    const struct {
        std::string port;
        bool writesFail;
        const char* reason;
        const char* covers;
    } rows[] = {
        {path("link.pdf"), false, "symbolic link", "a link to another file"},
        {path("dangling.pdf"), false, "symbolic link", "a link to no file"},
        {path("out.pdf"), true, std::strerror(EFBIG), "a file that cannot be written"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        plmr::testing::clearRecordedMessageBoxes();
        writeWinIni("[windows]\ndevice=PDF,PDF," + row.port + "\n");
        auto* view = new TFilledView(owner, {"   1.000 metre =    1.000 metre"});
        runModal(view, [&](HWND dlg) {
            std::optional<plmr::testing::FileSizeLimit> limit;
            if (row.writesFail)
                limit.emplace(1);
            EXPECT_EQ(view->LBoxID_VIEW->Print(dlg), 0) << "the printer is busy";
        });
        const auto& boxes = plmr::testing::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << "no \"Sent To Printer\"";
        EXPECT_EQ(boxes[0].caption, "PDF Printer");
        EXPECT_NE(boxes[0].text.find(row.port), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(row.reason), std::string::npos) << boxes[0].text;
    }
    EXPECT_EQ(readFile(path("victim.txt")), "the victim's own text");
    EXPECT_FALSE(fs::exists(path("made-by-print.txt")));
    EXPECT_FALSE(fs::exists(path("out.pdf")));
}

TEST_F(PagedListTest, AFailureAtTheDocumentsEndIsReportedAfterTheConfirmation) {
    // Print confirms before it ends the document, so a write that fails only then is told
    // by the driver's box after the confirmation.
    const std::string pdf = path("out.pdf");
    writeWinIni("[windows]\ndevice=PDF,PDF," + pdf + "\n");
    std::optional<plmr::testing::FileSizeLimit> limit;
    plmr::testing::recordMessageBoxes([&](const plmr::testing::MessageBoxCall& box) {
        if (box.caption == "PRINT")
            limit.emplace(1);
        return IDOK;
    });
    auto* view = new TFilledView(owner, {"a", "b"});
    runModal(view, [&](HWND dlg) { EXPECT_EQ(view->LBoxID_VIEW->Print(dlg), 1); });
    limit.reset();
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "2 Fields Sent To Printer");
    EXPECT_EQ(boxes[1].caption, "PDF Printer");
    EXPECT_NE(boxes[1].text.find(pdf), std::string::npos) << boxes[1].text;
    EXPECT_NE(boxes[1].text.find(std::strerror(EFBIG)), std::string::npos) << boxes[1].text;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "no partial file";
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
            EXPECT_EQ(listLines(GetDlgItem(dlg, ID_LISTBOX)), c.items);
        });
    }
}

} // namespace
