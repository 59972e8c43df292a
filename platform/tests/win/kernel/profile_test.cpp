#include <windows.h>

#include <plmr_testing/kernel.h>
#include <plmr_testing/textfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = plmr::testing::freshTestFolder("plmr-profile");
        m_ini = (m_dir / "win.ini").string();
        plmr::testing::setWinIniPath(m_ini);
        plmr::testing::setDefaultPrinter("");
    }
    void TearDown() override {
        plmr::testing::setWinIniPath("");
        plmr::testing::resetDefaultPrinter();
        fs::remove_all(m_dir);
    }
    void write(const std::string& text) { std::ofstream(m_ini, std::ios::binary) << text; }
    std::string read() const { return plmr::testing::readFile(m_ini); }
    static std::string get(const char* section, const char* key, const char* fallback = "DEF") {
        char buffer[200];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        const int n = GetProfileString(section, key, fallback, buffer, sizeof buffer);
        EXPECT_EQ(n, int(std::strlen(buffer))) << "the result is the length copied";
        return buffer;
    }

    fs::path m_dir;
    std::string m_ini;
};

TEST_F(ProfileTest, ReadsValuesAsWritten) {
    write("; a comment\n"
          "[windows]\n"
          "device=Office Laser,PDF,/tmp/out.pdf\n"
          "Spaced =  a  b  \n"
          "empty=\n"
          "load\n"
          "=orphan\n"
          "twice=first\n"
          "TWICE=second\n"
          "[Other]\r\n"
          "device=other\r\n"
          "[broken\n"
          "lost=yes\n"
          "[windows]\n"
          "later=merged\n");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
        const char* covers;
    } rows[] = {
        {"windows", "device", "Office Laser,PDF,/tmp/out.pdf", "spaces and commas inside kept"},
        {"WINDOWS", "DEVICE", "Office Laser,PDF,/tmp/out.pdf", "names without regard to case"},
        {"windows", "spaced", "a  b", "only the layout around the value goes"},
        {"windows", "empty", "", "an empty value is a value, not the default"},
        {"windows", "load", "DEF", "a line without '=' is absent"},
        {"windows", "", "DEF", "a line without a key is absent"},
        {"windows", "twice", "first", "the first of two equal keys counts"},
        {"other", "device", "other", "carriage returns are not part of the value"},
        {"broken", "lost", "DEF", "a broken section header"},
        {"windows", "lost", "DEF", "keys after a broken header belong nowhere"},
        {"windows", "later", "merged", "a section given twice is one section"},
        {"missing", "device", "DEF", "a missing section gives the default"},
        {"windows", "missing", "DEF", "a missing key gives the default"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        EXPECT_EQ(get(row.section, row.key), row.expected);
    }
    EXPECT_EQ(get("windows", "missing", nullptr), "") << "a null default is empty";
}

TEST_F(ProfileTest, CopiesAtMostTheBufferLessOne) {
    write("[windows]\ndevice=abcdefghij\n");
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer, 5), 4);
    EXPECT_EQ(std::string(buffer), "abcd");
    EXPECT_EQ(buffer[5], '#');
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("windows", "device", "", nullptr, 8), 0);
}

TEST_F(ProfileTest, NullKeyListsTheKeys) {
    write("[windows]\nDevice=x\nload=\nrun=y\n");
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    const int n = GetProfileString("windows", nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, std::size_t(n)), std::string("Device\0load\0run\0", 16));
    EXPECT_EQ(buffer[n], '\0');
}

TEST_F(ProfileTest, NumbersFromTheStartOfTheValue) {
    write("[s]\nplain=42\ntail=17 lines\nword=abc\nnegative=-3\nempty=\n");
    EXPECT_EQ(GetProfileInt("s", "plain", 9), 42u);
    EXPECT_EQ(GetProfileInt("s", "tail", 9), 17u);
    EXPECT_EQ(GetProfileInt("s", "word", 9), 0u);
    EXPECT_EQ(GetProfileInt("s", "negative", 9), UINT(-3));
    EXPECT_EQ(GetProfileInt("s", "empty", 9), 0u);
    EXPECT_EQ(GetProfileInt("s", "missing", 9), 9u);
}

TEST_F(ProfileTest, BuiltInDeviceOnlyWithoutAFile) {
    ASSERT_FALSE(fs::exists(m_ini));
    const std::string pdf = get("windows", "device", ",,,");
    EXPECT_EQ(pdf.rfind("PDF,PDF,", 0), 0u) << pdf;
    EXPECT_EQ(pdf.substr(pdf.size() - 12), "/Pelmora.pdf");
    EXPECT_EQ(get("Windows", "Device", ",,,"), pdf);
    EXPECT_EQ(get("windows", "load"), "DEF") << "nothing else is built in";

    plmr::testing::setDefaultPrinter("Office_Laser");
    EXPECT_EQ(get("windows", "device", ",,,"), "Office_Laser,SYSTEM,CUPS");
    plmr::testing::setDefaultPrinter(std::string(90, 'q'));
    EXPECT_EQ(get("windows", "device", ",,,"), pdf) << "a queue too long for the entry";
    plmr::testing::setDefaultPrinter("a,b");
    EXPECT_EQ(get("windows", "device", ",,,"), pdf) << "a queue the entry cannot hold";

    write("[windows]\nload=\n");
    EXPECT_EQ(get("windows", "device", ",,,"), ",,,") << "an existing file is taken as it stands";
    write("");
    EXPECT_EQ(get("windows", "device", ",,,"), ",,,") << "even an empty one";
}

TEST_F(ProfileTest, BuiltInPdfGoesToTheDocumentsFolderWhenThereIsOne) {
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    // A short home, so that its absolute path fits the entry.
    const fs::path home = fs::temp_directory_path() / ("plh" + std::to_string(::getpid()));
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(get("windows", "device", ",,,"), "PDF,PDF," + (home / "Pelmora.pdf").string())
        << "no documents folder yet";
    fs::create_directories(home / "Documents");
    EXPECT_EQ(get("windows", "device", ",,,"),
              "PDF,PDF," + (home / "Documents" / "Pelmora.pdf").string());

    // The program reads the entry into 100 bytes: a longer path goes from "~/".
    const fs::path deep = m_dir / std::string(80, 'h');
    fs::create_directories(deep / "Documents");
    setenv("HOME", deep.c_str(), 1);
    EXPECT_EQ(get("windows", "device", ",,,"), "PDF,PDF,~/Documents/Pelmora.pdf");
    setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(home);
}

TEST_F(ProfileTest, WritesKeysAndRemovesThem) {
    write("[windows]\ndevice=old\nload=\n");
    EXPECT_TRUE(WriteProfileString("Windows", "DEVICE", "new one"));
    EXPECT_TRUE(WriteProfileString("pelmora", "last", "1"));
    EXPECT_EQ(get("windows", "device"), "new one");
    EXPECT_EQ(get("PELMORA", "last"), "1");
    EXPECT_TRUE(WriteProfileString("windows", "load", nullptr));
    EXPECT_EQ(get("windows", "load"), "DEF");
    EXPECT_TRUE(WriteProfileString("pelmora", nullptr, nullptr));
    EXPECT_EQ(get("pelmora", "last"), "DEF");
    EXPECT_EQ(read(), "[windows]\ndevice=new one\n");
    EXPECT_FALSE(WriteProfileString(nullptr, "k", "v"));
}

TEST_F(ProfileTest, WritingKeepsTheRestOfTheFile) {
    write("; my printers\n"
          "[Windows]\n"
          "Device = old\n"
          "load=\n"
          "\n"
          "; other things\n"
          "[other]\r\n"
          "k=v\r\n"
          "not a key line\n");
    EXPECT_TRUE(WriteProfileString("windows", "device", "new"));
    EXPECT_TRUE(WriteProfileString("windows", "run", "prog"));
    EXPECT_TRUE(WriteProfileString("other", "added", "yes"));
    EXPECT_TRUE(WriteProfileString("fresh", "a", "1"));
    EXPECT_TRUE(WriteProfileString("other", "k", nullptr));
    EXPECT_EQ(read(), "; my printers\n"
                      "[Windows]\n"
                      "Device=new\n"
                      "load=\n"
                      "run=prog\n"
                      "\n"
                      "; other things\n"
                      "[other]\r\n"
                      "added=yes\r\n"
                      "not a key line\n"
                      "[fresh]\n"
                      "a=1\n");
    EXPECT_TRUE(WriteProfileString("WINDOWS", nullptr, nullptr));
    EXPECT_EQ(read(), "; my printers\n[other]\r\nadded=yes\r\nnot a key line\n[fresh]\na=1\n");

    const std::string before = read();
    for (const char* value : {"a\n[evil]\nk=v", "a\rb"})
        EXPECT_FALSE(WriteProfileString("windows", "device", value)) << "a line break";
    EXPECT_FALSE(WriteProfileString("win\ndows", "device", "x"));
    EXPECT_FALSE(WriteProfileString("windows", "dev\nice", "x"));
    EXPECT_EQ(read(), before);
}

TEST_F(ProfileTest, WritingCreatesTheFileAndItsFolder) {
    const fs::path nested = m_dir / "a" / "b" / "win.ini";
    plmr::testing::setWinIniPath(nested.string());
    EXPECT_TRUE(WriteProfileString("windows", "device", "d,PDF,p"));
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(get("windows", "device"), "d,PDF,p");
}

TEST_F(ProfileTest, WritingThroughALinkKeepsTheLink) {
    const fs::path real = m_dir / "kept" / "real.ini";
    fs::create_directories(real.parent_path());
    std::ofstream(real) << "[windows]\ndevice=old\n";
    fs::create_symlink(real, m_ini);
    EXPECT_TRUE(WriteProfileString("windows", "device", "new"));
    EXPECT_TRUE(fs::is_symlink(m_ini));
    EXPECT_EQ(plmr::testing::readFile(real.string()), "[windows]\ndevice=new\n");
}

TEST_F(ProfileTest, AFailedWriteLeavesNothingBehind) {
    // A folder where win.ini should be: the new file cannot take its place.
    fs::create_directory(m_ini);
    EXPECT_FALSE(WriteProfileString("windows", "device", "d,PDF,p"));
    EXPECT_TRUE(fs::is_directory(m_ini));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
        << "no half-written file beside it";
}

TEST_F(ProfileTest, OnlyARegularFileOfAWinIniSizeIsRead) {
    const std::string device = "device=Office Laser,PDF,/tmp/out.pdf\n";
    ASSERT_EQ(mkfifo((m_dir / "fifo.ini").c_str(), 0600), 0);
    fs::create_directory(m_dir / "folder.ini");
    // Past the bound, however the file begins: a win.ini is never that big.
    {
        std::ofstream big(m_dir / "big.ini", std::ios::binary);
        big << "[windows]\n" << device;
    }
    fs::resize_file(m_dir / "big.ini", std::uintmax_t(17) << 20);
    fs::create_symlink("/dev/zero", m_dir / "zero.ini");
    std::ofstream(m_dir / "real.ini") << "[windows]\n" << device;
    fs::create_symlink(m_dir / "real.ini", m_dir / "link.ini");
    const struct {
        const char* file;
        bool read;
        const char* covers;
    } rows[] = {
        {"fifo.ini", false, "a pipe nobody writes to"},
        {"folder.ini", false, "a folder"},
        {"zero.ini", false, "a link to a device without end"},
        {"big.ini", false, "a regular file too big for a win.ini"},
        {"link.ini", true, "a link to a regular file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        plmr::testing::setWinIniPath((m_dir / row.file).string());
        EXPECT_EQ(get("windows", "device", ",,,"),
                  row.read ? "Office Laser,PDF,/tmp/out.pdf" : ",,,")
            << "no file is not the built-in printer";
        EXPECT_EQ(GetProfileInt("windows", "missing", 7), 7u);
    }
    // Writing would replace what is there: it is left alone instead.
    for (const char* file : {"fifo.ini", "folder.ini", "big.ini"}) {
        SCOPED_TRACE(file);
        plmr::testing::setWinIniPath((m_dir / file).string());
        EXPECT_FALSE(WriteProfileString("windows", "device", "d,PDF,p"));
    }
    EXPECT_TRUE(fs::is_fifo(m_dir / "fifo.ini"));
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.ini"));
    EXPECT_EQ(fs::file_size(m_dir / "big.ini"), std::uintmax_t(17) << 20);
    EXPECT_FALSE(fs::exists(m_dir / "fifo.ini.new")) << "nothing written beside them";
}

TEST_F(ProfileTest, AByteOrderMarkIsSkippedAndKept) {
    const std::string mark = "\xEF\xBB\xBF";
    write(mark + "[windows]\r\ndevice=Results,PDF,/tmp/r.pdf\r\n");
    EXPECT_EQ(get("windows", "device"), "Results,PDF,/tmp/r.pdf");
    EXPECT_TRUE(WriteProfileString("windows", "load", "x"));
    EXPECT_EQ(read(), mark + "[windows]\r\ndevice=Results,PDF,/tmp/r.pdf\r\nload=x\r\n");

    write("[windows]\n" + mark + "device=x\n");
    EXPECT_EQ(get("windows", "device"), "DEF") << "only at the start of the file is it a mark";
}

TEST_F(ProfileTest, ManySectionsAndKeysKeepTheirRules) {
    std::string text;
    for (int s = 0; s < 2000; ++s) {
        text += "[section" + std::to_string(s) + "]\n";
        for (int k = 0; k < 20; ++k)
            text += "key" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\n";
    }
    text += "[SECTION7]\nKEY3=later\nadded=yes\n";
    write(text);
    EXPECT_EQ(get("section0", "key0"), "0");
    EXPECT_EQ(get("Section1999", "Key19"), "199919");
    EXPECT_EQ(get("section7", "key3"), "703") << "the first of two equal keys counts";
    EXPECT_EQ(get("section7", "added"), "yes") << "a section given twice is one section";
    EXPECT_EQ(get("section2000", "key0"), "DEF");
    EXPECT_TRUE(WriteProfileString("section1000", "key5", "new"));
    EXPECT_EQ(get("section1000", "key5"), "new");
    EXPECT_EQ(read().size(), text.size() - std::string("100005").size() + 3);
}

TEST_F(ProfileTest, TheDocumentedExamplesNameTheirPrinterWhole) {
    // Each example of win.ini in the README and the help, copied as it stands.
    int examples = 0;
    for (const char* document : {"README.md", "data/help/using-pelmora.md"}) {
        SCOPED_TRACE(document);
        std::istringstream text(
            plmr::testing::readFile(PELMORA_SOURCE_DIR "/" + std::string(document)));
        std::string block;
        bool inBlock = false;
        for (std::string line; std::getline(text, line);) {
            if (line.rfind("```", 0) == 0) {
                if (inBlock && block.find("[windows]") != std::string::npos) {
                    SCOPED_TRACE(block);
                    ++examples;
                    write(block);
                    const std::string device = get("windows", "device");
                    EXPECT_EQ(device.find(';'), std::string::npos) << device;
                    EXPECT_NE(device.back(), ' ') << device;
                    EXPECT_EQ(std::count(device.begin(), device.end(), ','), 2) << device;
                }
                inBlock = !inBlock;
                block.clear();
            } else if (inBlock) {
                block += line + '\n';
            }
        }
    }
    EXPECT_GE(examples, 4);
}

TEST_F(ProfileTest, WritingMakesItsNewFileAfreshNotThroughALink) {
    write("[windows]\ndevice=old\n");
    std::ofstream(m_dir / "victim.txt") << "the victim's own text";
    fs::create_symlink(m_dir / "victim.txt", m_ini + ".new");
    EXPECT_TRUE(WriteProfileString("windows", "device", "new"));
    EXPECT_EQ(read(), "[windows]\ndevice=new\n");
    EXPECT_EQ(plmr::testing::readFile((m_dir / "victim.txt").string()), "the victim's own text");
    EXPECT_FALSE(fs::exists(m_ini + ".new"));
}

TEST_F(ProfileTest, FileFromTheEnvironment) {
    plmr::testing::setWinIniPath("");
    const std::string envFile = (m_dir / "env.ini").string();
    std::ofstream(envFile) << "[windows]\ndevice=from env\n";
    setenv("PELMORA_WIN_INI", envFile.c_str(), 1);
    EXPECT_EQ(get("windows", "device"), "from env");
    unsetenv("PELMORA_WIN_INI");

    const std::string xdg = (m_dir / "xdg").string();
    fs::create_directories(xdg + "/pelmora");
    std::ofstream(xdg + "/pelmora/win.ini") << "[windows]\ndevice=from xdg\n";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    EXPECT_EQ(get("windows", "device"), "from xdg");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
