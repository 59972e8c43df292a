#include "driver_fixture.h"

#include <regex>

#include <sys/stat.h>

namespace {

using PdfDriver = DriverTest;

int pageCount(const std::string& info) {
    std::smatch m;
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// Prints pages of lines; an empty page is an empty list.
void print(HDC dc, const char* document,
           std::initializer_list<std::initializer_list<const char*>> pages) {
    ASSERT_GT(Escape(dc, STARTDOC, int(std::strlen(document)), document, nullptr), 0);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    for (const auto& lines : pages) {
        int y = 0;
        for (const char* line : lines) {
            TextOut(dc, 100, y, line, int(std::strlen(line)));
            y += tm.tmHeight + tm.tmExternalLeading;
        }
        EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    }
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
}

TEST_F(PdfDriver, WritesTheTextOnItsPages) {
    const std::string file = path("out.pdf");
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    print(dc, "VORNA 1.0", {{"1 m = 100 cm", "1 m = 39.37 in"}, {"1 m = 3.281 ft \xB5"}});
    DeleteDC(dc);
    const std::string info = run("pdfinfo", file);
    EXPECT_EQ(pageCount(info), 2) << "the last NEWFRAME starts no blank page\n" << info;
    EXPECT_NE(info.find("VORNA 1.0"), std::string::npos) << "the document name is its title";
    const std::string text = run("pdftotext", file);
    for (const char* line : {"1 m = 100 cm", "1 m = 39.37 in", "1 m = 3.281 ft \xC2\xB5"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    EXPECT_LT(text.find("39.37"), text.find("3.281"));
    EXPECT_NE(text.find('\f'), std::string::npos) << "a page break between the pages";
}

TEST_F(PdfDriver, AnEmptyPageIsStillAPage) {
    const std::string file = path("blank.pdf");
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    print(dc, "doc", {{"first"}, {}, {"third"}});
    DeleteDC(dc);
    EXPECT_EQ(pageCount(run("pdfinfo", file)), 3);
}

TEST_F(PdfDriver, PageOfTheLocaleAt300Dpi) {
    const std::string file = path("size.pdf");
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    POINT page{0, 0};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    const bool a4 = page.x == 2480 && page.y == 3508;
    const bool letter = page.x == 2550 && page.y == 3300;
    EXPECT_TRUE(a4 || letter) << page.x << " x " << page.y;
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    print(dc, "doc", {{"x"}});
    DeleteDC(dc);
    const std::string info = run("pdfinfo", file);
    EXPECT_NE(info.find(a4 ? "595 x 842 pts" : "612 x 792 pts"), std::string::npos) << info;
}

TEST_F(PdfDriver, DefaultFontIsFixedPitchTenPoints) {
    const HDC dc = CreateDC("PDF", "Pelmora PDF", path("f.pdf").c_str(), nullptr);
    ASSERT_NE(dc, 0);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    // 10 points at 300 dpi are 42 pixels of em; the cell is a little more.
    EXPECT_GE(tm.tmHeight, 42);
    EXPECT_LE(tm.tmHeight, 52);
    EXPECT_EQ(tm.tmDigitizedAspectY, 300);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "MMMM", 4)));
    DeleteDC(dc);
}

TEST_F(PdfDriver, PortThatCannotBeWrittenFailsStartDoc) {
    const struct {
        std::string port;
        const char* covers;
    } rows[] = {
        {path("no-such-folder/out.pdf"), "a missing folder"},
        {m_dir.string(), "a folder"},
        {"", "no port"},
        {"/dev/null", "a device"},
        {path("fifo"), "a pipe"},
    };
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        const HDC dc = CreateDC("PDF", "Pelmora PDF", row.port.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        EXPECT_LE(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
        EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1)) << "drawing outside a document does nothing";
        DeleteDC(dc);
    }
    EXPECT_FALSE(std::filesystem::exists(path("no-such-folder")));
}

TEST_F(PdfDriver, AnAbortedDocumentLeavesNoFile) {
    const std::string file = path("aborted.pdf");
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    ASSERT_GT(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
    TextOut(dc, 0, 0, "dropped", 7);
    EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0) << "the document is gone";
    EXPECT_GT(Escape(dc, STARTDOC, 3, "doc", nullptr), 0) << "another one can start";
    TextOut(dc, 0, 0, "second", 6);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    EXPECT_NE(run("pdftotext", file).find("second"), std::string::npos);
}

TEST_F(PdfDriver, DocumentLeftOpenIsFinishedWithTheDC) {
    const std::string file = path("open.pdf");
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    ASSERT_GT(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
    TextOut(dc, 0, 0, "kept", 4);
    DeleteDC(dc);
    EXPECT_NE(run("pdftotext", file).find("kept"), std::string::npos);
}

} // namespace
