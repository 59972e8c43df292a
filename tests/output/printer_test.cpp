#include "output_fixture.h"

#include <plmr_testing/pdfwords.h>
#include <printer.h>

#include <string>
#include <vector>

namespace {

using PrinterTest = OutputTest;

// The recorded TEXT lines of each page, in order; a page ends at NEWFRAME.
struct Page {
    std::vector<std::string> texts;
};
std::vector<Page> pagesOf(const std::vector<std::string>& log) {
    std::vector<Page> pages(1);
    for (const std::string& line : log) {
        if (line == "NEWFRAME")
            pages.emplace_back();
        else if (line.rfind("TEXT ", 0) == 0)
            pages.back().texts.push_back(line);
    }
    return pages;
}

TEST_F(PrinterTest, StatesFromTheConfiguration) {
    struct Case {
        const char* name;
        std::string winIni;
        Printer::PRINTER_ERRORS state;
        std::string printedTo = {}; // the port's file, where it is not print.log
    };
    const std::string log = path("print.log");
    const std::string longPort = path(std::string(150, 'p') + ".log");
    const Case cases[] = {
        {"no device entry", "[windows]\nload=\n", Printer::NO_PRINTER_AVAILABLE},
        {"no windows section", "[other]\ndevice=Recorder,RECORD," + log + "\n",
         Printer::NO_PRINTER_AVAILABLE},
        {"an empty entry", "[windows]\ndevice=\n", Printer::NO_DEFAULT_PRINTER},
        {"no port", "[windows]\ndevice=Recorder,RECORD\n", Printer::NO_PRINTER_AVAILABLE},
        {"no port after a trailing comma", "[windows]\ndevice=Recorder,RECORD,\n",
         Printer::NO_PRINTER_AVAILABLE},
        {"two commas and a word", "[windows]\ndevice=,,word\n", Printer::NO_PRINTER_AVAILABLE},
        {"only commas", "[windows]\ndevice=,,,\n", Printer::NO_PRINTER_AVAILABLE},
        {"a missing driver", "[windows]\ndevice=Recorder,NOSUCH," + log + "\n",
         Printer::NO_DEVICE_DRIVER},
        {"a port the driver cannot open",
         "[windows]\ndevice=Recorder,RECORD," + path("no-folder/print.log") + "\n",
         Printer::PRINTER_BUSY},
        {"a complete entry", "[windows]\ndevice=Recorder,RECORD," + log + "\n", Printer::NO_ERRORS},
        {"a port path longer than the original's 100-byte entry",
         "[windows]\ndevice=Recorder,RECORD," + longPort + "\n", Printer::NO_ERRORS, longPort},
        {"an entry too long to hold whole",
         "[windows]\ndevice=Recorder,RECORD," + path(std::string(600, 'p')) + "\n",
         Printer::NO_PRINTER_AVAILABLE},
        {"runs of commas count as one", "[windows]\ndevice=,Recorder,,RECORD,,," + log + ",x\n",
         Printer::NO_ERRORS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(log);
        writeWinIni(c.winIni);
        {
            Printer printer(0, "VORNA 1.0");
            EXPECT_EQ(printer.errors, c.state);
            EXPECT_EQ(!printer, int(c.state));
            EXPECT_EQ(static_cast<void*>(printer) != nullptr, c.state == Printer::NO_ERRORS);
            printer.X(0);
            printer.Y(0);
            printer << "line";
        }
        const std::string printed = readFile(c.printedTo.empty() ? log : c.printedTo);
        if (c.state == Printer::NO_ERRORS)
            EXPECT_NE(printed.find("TEXT 0 0 \"line\""), std::string::npos) << printed;
        else
            EXPECT_EQ(printed, "");
    }
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(PrinterTest, ThreeLinesOneSpacingApartThenTheDocumentEnds) {
    const std::string log = useRecorder();
    {
        Printer printer(0, "VORNA 1.0");
        ASSERT_EQ(!printer, 0);
        EXPECT_EQ(printer.LineSpacing(), 50);
        printer.X(0);
        printer.Y(0);
        printer << "one"
                << "two";
        printer << "three";
        EXPECT_EQ(printer.y, 150);
    }
    EXPECT_EQ(readFile(log), "GETPHYSPAGESIZE 2550 3300\n"
                             "STARTDOC \"VORNA 1.0\"\n"
                             "TEXT 0 0 \"one\"\n"
                             "TEXT 0 50 \"two\"\n"
                             "TEXT 0 100 \"three\"\n"
                             "NEWFRAME\n"
                             "ENDDOC\n");
}

TEST_F(PrinterTest, PageLengthFromThePageAndTheLine) {
    struct Case {
        const char* settings;
        int pageLength;
    };
    const Case cases[] = {
        {"", 61}, // 3,300 / 50 - 5
        {"page height=1000\nline height=40\n", 20},
        {"page height=1000\nline height=30\n", 28}, // 33.3 truncated
        {"page height=100\nline height=50\n", -3},
    };
    const std::string log = useRecorder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::ofstream(log + ".settings") << c.settings;
        Printer printer(0, "VORNA 1.0");
        ASSERT_EQ(!printer, 0);
        EXPECT_EQ(printer.page_length, c.pageLength);
    }
}

TEST_F(PrinterTest, ADriverThatMakesNoDeviceLeavesNoLineToDivideBy) {
    plmr::testing::setModuleDirectory(OUTPUT_TEST_MODULES);
    writeWinIni("[windows]\ndevice=Nothing,NODEVICE," + path("print.log") + "\n");
    Printer printer(0, "VORNA 1.0");
    ASSERT_NE(printer.printer_device, nullptr);
    EXPECT_EQ(printer.LineSpacing(), 0);
    EXPECT_EQ(printer.page_length, Printer::DEFAULT_PAGE_LENGTH);
    EXPECT_EQ(printer.errors, Printer::PRINTER_BUSY) << "no device starts no document";
}

TEST_F(PrinterTest, PagesBreakAfterPageLengthPlusOneLinesAndStartAtTheTop) {
    const std::string log = useRecorder();
    {
        Printer printer(0, "VORNA 1.0");
        ASSERT_EQ(printer.page_length, 61);
        printer.X(0);
        printer.Y(0);
        for (int i = 0; i < 62 + 63 + 10; ++i)
            printer << ("line " + std::to_string(i)).c_str();
    }
    const std::vector<std::string> recorded = linesOf(readFile(log));
    const std::vector<Page> pages = pagesOf(recorded);
    ASSERT_EQ(pages.size(), 4u) << "three pages and what follows the last NEWFRAME";
    EXPECT_EQ(pages[0].texts.size(), 62u);
    EXPECT_EQ(pages[1].texts.size(), 63u);
    EXPECT_EQ(pages[2].texts.size(), 10u);
    EXPECT_TRUE(pages[3].texts.empty());
    EXPECT_EQ(recorded.back(), "ENDDOC");
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(pages[p].texts.front().rfind("TEXT 0 0 ", 0), 0u) << pages[p].texts.front();
        EXPECT_EQ(pages[p].texts[1].rfind("TEXT 0 50 ", 0), 0u) << pages[p].texts[1];
    }
    EXPECT_EQ(pages[1].texts.front(), "TEXT 0 0 \"line 62\"");
    EXPECT_EQ(pages[2].texts.front(), "TEXT 0 0 \"line 125\"");
}

TEST_F(PrinterTest, EveryLineOfAPrintoutOfManyPagesLiesInsideTheMargins) {
    // Lines as wide as the longest result line with its indent, one word each, numbered.
    const std::string pdf = path("out.pdf");
    writeWinIni("[windows]\ndevice=PDF,PDF," + pdf + "\n");
    constexpr int lines = 200;
    {
        Printer printer(0, "VORNA 1.0");
        ASSERT_EQ(!printer, 0);
        printer.X(0);
        printer.Y(0);
        for (int i = 0; i < lines; ++i) {
            std::string line = "        " + std::to_string(i);
            line.resize(113, 'W');
            printer << line.c_str();
        }
    }
    const auto pages = plmr::testing::pdfWordBoxes(pdf);
    EXPECT_GE(pages.size(), 3u);
    for (const auto& word : plmr::testing::wordsOutsideTheMargins(pages))
        ADD_FAILURE() << word.text << " lies outside the margins: " << word.xMin << ", "
                      << word.yMin << " to " << word.xMax << ", " << word.yMax;
    int line = 0;
    for (const auto& page : pages)
        for (const auto& word : page.words) {
            std::string expected = std::to_string(line++);
            expected.resize(105, 'W');
            EXPECT_EQ(word.text, expected);
        }
    EXPECT_EQ(line, lines) << "every line, whole";
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(PrinterTest, ADocumentWithoutLinesEndsWithoutABlankPage) {
    const std::string log = useRecorder();
    { Printer printer(0, "VORNA 1.0"); }
    EXPECT_EQ(readFile(log), "GETPHYSPAGESIZE 2550 3300\nSTARTDOC \"VORNA 1.0\"\nENDDOC\n");
}

TEST_F(PrinterTest, ALongApplicationNameIsCut) {
    const std::string log = useRecorder();
    const std::string name(50, 'n');
    { Printer printer(0, name.c_str()); }
    EXPECT_NE(readFile(log).find("STARTDOC \"" + name.substr(0, 39) + "\"\n"), std::string::npos)
        << readFile(log);
}

TEST_F(PrinterTest, WithoutAPrinterLinesLeaveThePositionAlone) {
    writeWinIni("[windows]\ndevice=\n");
    Printer printer(0, "VORNA 1.0");
    ASSERT_EQ(!printer, int(Printer::NO_DEFAULT_PRINTER));
    EXPECT_EQ(printer.LineSpacing(), 0);
    printer.X(3);
    printer.Y(7);
    printer << "a"
            << "b";
    EXPECT_EQ(printer.x, 3);
    EXPECT_EQ(printer.y, 7);
    EXPECT_EQ(printer.printer_used, 0);
}

} // namespace
