#include "driver_fixture.h"

#include <plmr_internal/device.h>

#include <plmr_testing/filesizelimit.h>
#include <plmr_testing/pdfwords.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Sets LC_ALL, LC_PAPER and LANG (null: unset) while it lives.
class PaperLocale {
public:
    PaperLocale(const char* all, const char* paper, const char* lang) {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        set(0, all);
        set(1, paper);
        set(2, lang);
    }
    ~PaperLocale() {
        for (std::size_t i = 0; i < m_saved.size(); ++i)
            set(i, m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_PAPER", "LANG"};
    static void set(std::size_t i, const char* value) {
        if (value)
            setenv(Names[i], value, 1);
        else
            unsetenv(Names[i]);
    }
    std::vector<std::optional<std::string>> m_saved;
};

constexpr POINT A4Pixels{2480, 3508};
constexpr POINT LetterPixels{2550, 3300};

TEST_F(PdfDriver, PaperIsTheLocalesLetterOrA4) {
    const struct {
        const char* all;
        const char* paper;
        const char* lang;
        POINT page;
        const char* covers;
    } rows[] = {
        {nullptr, "en_US.UTF-8", nullptr, LetterPixels, "LC_PAPER alone"},
        {nullptr, "en_GB.UTF-8", "en_US.UTF-8", A4Pixels, "LC_PAPER before LANG"},
        {nullptr, nullptr, "en_CA.UTF-8", LetterPixels, "Canada uses Letter"},
        {nullptr, nullptr, "fr_CA", LetterPixels, "whatever the language"},
        {nullptr, "es_MX.UTF-8", "de_DE.UTF-8", LetterPixels, "Mexico"},
        {nullptr, "fil_PH", nullptr, LetterPixels, "the Philippines"},
        {nullptr, "es_ES.UTF-8@euro", "en_US", A4Pixels, "a modifier"},
        {"de_DE.UTF-8", "en_US.UTF-8", nullptr, A4Pixels, "LC_ALL before the others"},
        {"", "es_CO.UTF-8", nullptr, LetterPixels, "an empty variable is not set"},
        {nullptr, nullptr, "C.UTF-8", A4Pixels, "the C locale"},
        {nullptr, nullptr, nullptr, A4Pixels, "no locale at all"},
        {nullptr, nullptr, "en_USA", A4Pixels, "no country of that name"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        const PaperLocale locale(row.all, row.paper, row.lang);
        const HDC dc = CreateDC("PDF", "Pelmora PDF", path("paper.pdf").c_str(), nullptr);
        ASSERT_NE(dc, 0);
        POINT page{0, 0};
        EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
        EXPECT_EQ(page.x, row.page.x);
        EXPECT_EQ(page.y, row.page.y);
        DeleteDC(dc);
    }
}

TEST_F(PdfDriver, PageOfTheLocaleAt300Dpi) {
    const std::string file = path("size.pdf");
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    POINT page{0, 0};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    const bool a4 = page.x == A4Pixels.x && page.y == A4Pixels.y;
    const bool letter = page.x == LetterPixels.x && page.y == LetterPixels.y;
    EXPECT_TRUE(a4 || letter) << page.x << " x " << page.y;
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    print(dc, "doc", {{"x"}});
    DeleteDC(dc);
    const std::string info = run("pdfinfo", file);
    EXPECT_NE(info.find(a4 ? "595 x 842 pts" : "612 x 792 pts"), std::string::npos) << info;
}

TEST_F(PdfDriver, DefaultFontIsFixedPitchOfAtMostTenPoints) {
    const HDC dc = CreateDC("PDF", "Pelmora PDF", path("f.pdf").c_str(), nullptr);
    ASSERT_NE(dc, 0);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    // 10 points at 300 dpi are 42 pixels of em; the longest line needs about 8.
    EXPECT_GE(tm.tmHeight, 32);
    EXPECT_LE(tm.tmHeight, 52);
    EXPECT_EQ(tm.tmDigitizedAspectY, 300);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "MMMM", 4)));
    DeleteDC(dc);
}

TEST_F(PdfDriver, TheLongestLineFitsInsideTheMarginsOfA4AndLetter) {
    // The longest result line: the indent, two numbers of 13 characters and two unit names
    // of 37, one of them of the widest letters.
    const std::string first = "Btu (IT) inch per hour square foot \xB0"
                              "F";
    const std::string second = std::string(36, 'W') + "\xB0";
    const std::string line = "        -3.402823E+38 " + first + " = -3.402823E+38 " + second;
    ASSERT_EQ(line.size(), std::size_t(plmr::gdi::DefaultFontColumns));
    const struct {
        const char* locale;
        POINT pixels;
        double width, height; // points
    } pages[] = {
        {"de_DE.UTF-8", A4Pixels, 595.28, 841.89},
        {"en_US.UTF-8", LetterPixels, 612, 792},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.locale);
        const PaperLocale locale(nullptr, page.locale, nullptr);
        const std::string file = path("fit.pdf");
        const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        POINT size{0, 0}, offset{-1, -1};
        EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 0);
        EXPECT_EQ(size.x, page.pixels.x);
        EXPECT_EQ(size.y, page.pixels.y);
        EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
        EXPECT_EQ(offset.x, 75);
        EXPECT_EQ(offset.y, 50);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), page.pixels.x - 150);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), page.pixels.y - 100);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        ASSERT_GT(Escape(dc, STARTDOC, 3, "fit", nullptr), 0);
        // At the top of the printable area and as low as a line goes in it.
        TextOut(dc, 0, 0, line.c_str(), int(line.size()));
        TextOut(dc, 0, GetDeviceCaps(dc, VERTRES) - tm.tmHeight, line.c_str(), int(line.size()));
        EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(dc);

        const auto printed = plmr::testing::pdfWordBoxes(file);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_NEAR(printed[0].width, page.width, 0.5);
        EXPECT_NEAR(printed[0].height, page.height, 0.5);
        for (const auto& word : plmr::testing::wordsOutsideTheMargins(printed))
            ADD_FAILURE() << word.text << " lies outside the margins: " << word.xMin << ", "
                          << word.yMin << " to " << word.xMax << ", " << word.yMax;
        std::string text;
        for (const auto& word : printed[0].words)
            text += word.text + ' ';
        const std::string words = "-3.402823E+38 Btu (IT) inch per hour square foot \xC2\xB0"
                                  "F = "
                                  "-3.402823E+38 " +
                                  std::string(36, 'W') + "\xC2\xB0 ";
        EXPECT_EQ(text, words + words) << "nothing cut, nothing wrapped";
    }
}

// One error box of the PDF driver that names the file and the reason.
void expectOneErrorBox(const std::string& file, const std::string& reason) {
    expectDriverErrorBox("PDF Printer", file, reason);
}

// The names in a folder.
std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PdfDriver, PortThatCannotBeWrittenFailsStartDocAndSaysWhy) {
    struct Row {
        std::string port;
        const char* reason;
        const char* covers;
    };
    std::vector<Row> rows = {
        {path("no-such-folder/out.pdf"), "No such file or directory", "a missing folder"},
        {path("no-such-folder/"), "No such file or directory", "a missing folder as the port"},
        {path("plain.pdf/"), "Not a directory", "a file named as a folder"},
        {"", "No file is named", "no port"},
        {"/dev/null", "not a file", "a device"},
        {path("fifo"), "not a file", "a pipe"},
    };
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    std::ofstream(path("plain.pdf")) << "kept";
    // Root may write any file, so a file the user may not write is tried by others only.
    if (geteuid() != 0) {
        std::ofstream(path("read-only.pdf")) << "kept";
        std::filesystem::permissions(path("read-only.pdf"), std::filesystem::perms::owner_read);
        rows.push_back(
            {path("read-only.pdf"), "Permission denied", "a file the user may not write"});
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        plmr::testing::clearRecordedMessageBoxes();
        const HDC dc = CreateDC("PDF", "Pelmora PDF", row.port.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        EXPECT_LE(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
        expectOneErrorBox(row.port, row.reason);
        EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1)) << "drawing outside a document does nothing";
        DeleteDC(dc);
        EXPECT_EQ(plmr::testing::recordedMessageBoxes().size(), 1u) << "one box for one failure";
    }
    EXPECT_FALSE(std::filesystem::exists(path("no-such-folder")));
    std::vector<std::string> left = {"fifo", "plain.pdf"};
    if (geteuid() != 0) {
        EXPECT_EQ(readFile(path("read-only.pdf")), "kept");
        left.push_back("read-only.pdf");
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folderNames(m_dir), left) << "no file left beside them";
}

TEST_F(PdfDriver, ALinkAtThePortIsNotFollowed) {
    namespace fs = std::filesystem;
    std::ofstream(path("victim.txt")) << "the victim's own text";
    fs::create_symlink(path("victim.txt"), path("link.pdf"));
    fs::create_symlink(path("created-by-print.txt"), path("dangling.pdf"));
    for (const char* link : {"link.pdf", "dangling.pdf"}) {
        SCOPED_TRACE(link);
        plmr::testing::clearRecordedMessageBoxes();
        const HDC dc = CreateDC("PDF", "Pelmora PDF", path(link).c_str(), nullptr);
        ASSERT_NE(dc, 0);
        EXPECT_LE(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
        TextOut(dc, 0, 0, "x", 1);
        Escape(dc, ENDDOC, 0, nullptr, nullptr);
        DeleteDC(dc);
        expectOneErrorBox(path(link), "symbolic link");
        EXPECT_TRUE(fs::is_symlink(path(link))) << "the link stays a link";
    }
    EXPECT_EQ(readFile(path("victim.txt")), "the victim's own text");
    EXPECT_FALSE(fs::exists(path("created-by-print.txt")));
    EXPECT_EQ(folderNames(m_dir),
              (std::vector<std::string>{"dangling.pdf", "link.pdf", "victim.txt"}));
}

TEST_F(PdfDriver, EachPrintReplacesThePortAndLeavesNothingBeside) {
    const std::string file = path("out.pdf");
    std::ofstream(file) << "an older printout";
    for (const char* text : {"first run", "second run"}) {
        const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        print(dc, "doc", {{text}});
        DeleteDC(dc);
        EXPECT_NE(run("pdftotext", file).find(text), std::string::npos);
        EXPECT_EQ(folderNames(m_dir), std::vector<std::string>{"out.pdf"});
    }
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0666 & ~mask))
        << "made as any new file is";
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(PdfDriver, AWriteThatFailsLeavesThePortAsItWasAndSaysWhy) {
    enum class Limit { BeforeStartDoc, AfterStartDoc, BeforeEndDoc };
    const struct {
        Limit limit;
        int failing; // the escape that returns the failure
        const char* covers;
    } rows[] = {
        {Limit::BeforeStartDoc, STARTDOC, "the document's beginning"},
        {Limit::AfterStartDoc, NEWFRAME, "a page, once the next is drawn"},
        {Limit::BeforeEndDoc, ENDDOC, "the document's end"},
    };
    const std::string file = path("out.pdf");
    const std::string reason = std::strerror(EFBIG);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        std::ofstream(file, std::ios::trunc) << "an older printout";
        plmr::testing::clearRecordedMessageBoxes();
        const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        std::map<int, int> results;
        {
            std::optional<plmr::testing::FileSizeLimit> limit;
            if (row.limit == Limit::BeforeStartDoc)
                limit.emplace(1);
            results[STARTDOC] = Escape(dc, STARTDOC, 3, "doc", nullptr);
            if (row.limit == Limit::AfterStartDoc)
                limit.emplace(1);
            for (const char* page : {"first page", "second page"}) {
                TextOut(dc, 0, 0, page, int(std::strlen(page)));
                const int result = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
                if (!results.count(NEWFRAME) || result <= 0)
                    results[NEWFRAME] = result;
            }
            if (row.limit == Limit::BeforeEndDoc)
                limit.emplace(1);
            results[ENDDOC] = Escape(dc, ENDDOC, 0, nullptr, nullptr);
        }
        DeleteDC(dc);
        // The escapes before the failing one succeed; it and those after it fail.
        bool failed = false;
        for (const int escape : {STARTDOC, NEWFRAME, ENDDOC}) {
            SCOPED_TRACE(escape);
            failed = failed || escape == row.failing;
            if (failed)
                EXPECT_LT(results[escape], 0);
            else
                EXPECT_GT(results[escape], 0);
        }
        expectOneErrorBox(file, reason);
        EXPECT_EQ(readFile(file), "an older printout");
        EXPECT_EQ(folderNames(m_dir), std::vector<std::string>{"out.pdf"}) << "no partial file";
    }
}

TEST_F(PdfDriver, AFullDiskLeavesNoFileAndSaysWhy) {
    const std::filesystem::path disk = m_dir / "small-disk";
    std::filesystem::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        const std::filesystem::path& disk;
        ~Unmount() { umount2(disk.c_str(), MNT_DETACH); }
    } unmount{disk};
    // Leave a few blocks free: the document's beginning fits, the rest does not.
    std::ofstream((disk / "filler").string()) << std::string(12 * 1024, 'f');
    const std::string file = (disk / "out.pdf").string();
    const HDC dc = CreateDC("PDF", "Pelmora PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    ASSERT_GT(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
    for (int y = 0; y < 3000; y += 50)
        TextOut(dc, 0, y, "        1 m = 100 cm, 39.37 in, 3.281 ft", 40);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    expectOneErrorBox(file, std::strerror(ENOSPC));
    EXPECT_EQ(folderNames(disk), std::vector<std::string>{"filler"}) << "no partial file";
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

// Prints one page with that line on the port.
void printAt(const std::string& port, const char* line) {
    const HDC dc = CreateDC("PDF", "Pelmora PDF", port.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    print(dc, "doc", {{line}});
    DeleteDC(dc);
}

// The name a printout made at `at` takes in a folder port.
std::string printoutName(std::time_t at, const char* suffix = "") {
    std::tm local{};
    localtime_r(&at, &local);
    char name[64];
    std::strftime(name, sizeof name, "Pelmora %Y-%m-%d %H.%M.%S", &local);
    return name + std::string(suffix) + ".pdf";
}

TEST_F(PdfDriver, AFolderAsThePortGetsANewFileForEachPrintout) {
    const std::filesystem::path folder = m_dir / "Documents";
    std::filesystem::create_directory(folder);
    // The names of this second and the next few are taken already: those files stay.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> planted;
    for (std::time_t at = now; at < now + 5; ++at) {
        planted.push_back(printoutName(at));
        std::ofstream((folder / planted.back()).string()) << "an older printout";
    }
    const std::time_t before = std::time(nullptr);
    printAt(folder.string() + "/", "first run");
    printAt(folder.string(), "second run");
    const std::time_t after = std::time(nullptr);
    ASSERT_LT(after, now + 5) << "the machine took too long to print";
    for (const std::string& name : planted)
        EXPECT_EQ(readFile((folder / name).string()), "an older printout") << name;
    std::vector<std::string> made;
    for (const std::string& name : folderNames(folder))
        if (std::find(planted.begin(), planted.end(), name) == planted.end())
            made.push_back(name);
    ASSERT_EQ(made.size(), 2u);
    // Each run's own time, with a number since that name was taken.
    std::string texts;
    for (const std::string& name : made) {
        bool named = false;
        for (std::time_t at = before; at <= after; ++at)
            named = named || name == printoutName(at, " (2)") || name == printoutName(at, " (3)");
        EXPECT_TRUE(named) << name;
        texts += run("pdftotext", (folder / name).string());
    }
    EXPECT_NE(texts.find("first run"), std::string::npos);
    EXPECT_NE(texts.find("second run"), std::string::npos);
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(PdfDriver, AFilePrintedOverKeepsItsPermissionsAndOwner) {
    const std::string file = path("out.pdf");
    for (const mode_t mode : {0600, 0640, 0604, 0666}) {
        SCOPED_TRACE(mode);
        std::ofstream(file, std::ios::trunc) << "an older printout";
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        // Root may give the file away: it stays with whoever had it.
        const bool root = geteuid() == 0;
        if (root) {
            ASSERT_EQ(chown(file.c_str(), 4242, 4343), 0);
        }
        printAt(file, "printed over");
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        if (root) {
            EXPECT_EQ(st.st_uid, 4242u);
            EXPECT_EQ(st.st_gid, 4343u);
        }
        EXPECT_NE(run("pdftotext", file).find("printed over"), std::string::npos);
    }
    // A new file is made as any new file is: under the user's umask.
    const mode_t mask = umask(027);
    printAt(path("new.pdf"), "new");
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(path("new.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(folderNames(m_dir), (std::vector<std::string>{"new.pdf", "out.pdf"}));
}

TEST_F(PdfDriver, WhatAnEarlierRunLeftBesideThePortIsRemovedAndNothingElse) {
    namespace fs = std::filesystem;
    const std::string port = path("out.pdf");
    const std::string left = ".out.pdf.pelmora-print-0123abcd.tmp";
    std::vector<std::string> kept = {
        ".out.pdf.pelmora-print-0123ABCD.tmp", // not our digits
        ".out.pdf.pelmora-print-0123abc.tmp",  // seven digits
        ".out.pdf.pelmora-print-0123abcd.tmp~",
        "out.pdf.pelmora-print-0123abcd.tmp",    // not hidden
        ".other.pdf.pelmora-print-0123abcd.tmp", // another port's
        ".out.pdf.pelmora-print-89abcdef.tmp",   // a link, below
        ".out.pdf.pelmora-print-fedcba98.tmp",   // a folder, below
        ".out.pdf.pelmora-print-00000000.tmp",   // still being written, below
    };
    std::ofstream(path(left.c_str())) << "a killed run's printout";
    for (std::size_t i = 0; i < 5; ++i)
        std::ofstream(path(kept[i].c_str())) << "someone's own file";
    std::ofstream(path("victim.txt")) << "the victim's own text";
    fs::create_symlink(path("victim.txt"), path(kept[5].c_str()));
    fs::create_directory(path(kept[6].c_str()));
    std::ofstream(path(kept[7].c_str())) << "another run's printout, in progress";
    // Held as a running Pelmora holds the file it writes.
    const int writing = open(path(kept[7].c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writing, LOCK_EX), 0);
    if (geteuid() == 0) {
        kept.push_back(".out.pdf.pelmora-print-11111111.tmp"); // another user's
        std::ofstream(path(kept.back().c_str())) << "another user's printout";
        ASSERT_EQ(chown(path(kept.back().c_str()).c_str(), 4242, 4242), 0);
    }

    printAt(port, "printed");
    close(writing);
    EXPECT_FALSE(fs::exists(path(left.c_str()))) << "the killed run's file is gone";
    std::vector<std::string> expected = kept;
    expected.push_back("out.pdf");
    expected.push_back("victim.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderNames(m_dir), expected);
    EXPECT_EQ(readFile(path("victim.txt")), "the victim's own text");
    EXPECT_NE(run("pdftotext", port).find("printed"), std::string::npos);
}

} // namespace
