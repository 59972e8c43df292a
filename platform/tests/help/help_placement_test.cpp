// Where the viewer's window opens: centred at first, then where it was left,
// and on the screen even when that place no longer is.
#include "windowplace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace plmr::help;

namespace {

struct CentredCase {
    const char* what;
    QRect available;
    QSize preferred;
    QRect expected;
};

const CentredCase centredCases[] = {
    {"fits: centred", {0, 0, 1280, 1024}, {860, 620}, {210, 202, 860, 620}},
    {"a screen lower than the window: nine tenths of its height",
     {0, 0, 1024, 600},
     {860, 620},
     {82, 30, 860, 540}},
    {"narrow and low: nine tenths both ways", {0, 0, 640, 480}, {860, 620}, {32, 24, 576, 432}},
    {"an area beside a panel: centred in that area",
     {100, 30, 1180, 994},
     {860, 620},
     {260, 217, 860, 620}},
};

TEST(HelpPlacement, CentredInTheAvailableArea) {
    for (const CentredCase& c : centredCases) {
        const QRect r = centredIn(c.available, c.preferred);
        EXPECT_EQ(r, c.expected) << c.what;
        EXPECT_TRUE(c.available.contains(r)) << c.what;
    }
}

class HelpPlacementSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        m_home = qgetenv("HOME");
        m_xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void TearDown() override {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_xdg);
    }
    std::string path(const char* name) const {
        return QFile::encodeName(m_config.filePath(QString::fromUtf8(name))).toStdString();
    }
    std::string iniPath() const { return path("pelmora/help.ini"); }

    QTemporaryDir m_config;
    QByteArray m_home;
    QByteArray m_xdg;
};

TEST_F(HelpPlacementSettings, TheFirstOpeningIsCentredWhollyOnTheScreen) {
    QWidget window;
    restorePlacement(window, QSize(860, 620));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.geometry(), centredIn(available, QSize(860, 620)));
    EXPECT_TRUE(available.contains(window.geometry()));
}

TEST_F(HelpPlacementSettings, ReopensWhereItWasLeft) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect left(available.x() + 30, available.y() + 40, available.width() / 2,
                     available.height() / 2);
    {
        QWidget window;
        window.setGeometry(left);
        window.show();
        savePlacement(window);
    }
    QWidget again;
    restorePlacement(again, QSize(860, 620));
    EXPECT_EQ(again.geometry().size(), left.size());
    EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
}

TEST_F(HelpPlacementSettings, APlaceOffTheScreenComesBackOntoIt) {
    // Left on a larger screen, far right and below what this one shows.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QWidget window;
        window.setGeometry(available.right() + 500, available.bottom() + 400, 400, 300);
        window.show();
        savePlacement(window);
    }
    QWidget again;
    restorePlacement(again, QSize(860, 620));
    EXPECT_TRUE(available.contains(again.frameGeometry()))
        << again.frameGeometry().x() << "," << again.frameGeometry().y();
}

TEST_F(HelpPlacementSettings, AnUnreadableSavedPlaceIsIgnored) {
    ASSERT_TRUE(QDir(m_config.path()).mkpath("pelmora"));
    for (const char* saved : {"[viewer]\ngeometry=not a geometry\n", "[viewer]\ngeometry=AAAA\n",
                              "[viewer]\ngeometry=@ByteArray(\\x1\\xd9\\xd0)\n"}) {
        SCOPED_TRACE(saved);
        std::ofstream(iniPath()) << saved;
        QWidget window;
        restorePlacement(window, QSize(860, 620));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(window.geometry(), centredIn(available, QSize(860, 620)));
    }
}

// The place is written as the program's other settings are: the file replaced whole, its
// other lines kept, and a home folder without .config given one.
TEST_F(HelpPlacementSettings, SavingKeepsTheFilesOtherSettings) {
    ASSERT_TRUE(QDir(m_config.path()).mkpath("pelmora"));
    std::ofstream(iniPath()) << "; mine\n[other]\nkey=value\n";
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    savePlacement(window);
    std::ifstream in(iniPath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("; mine\n[other]\nkey=value\n", 0), 0u) << text;
    EXPECT_NE(text.find("[viewer]\ngeometry="), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(iniPath() + ".new"));

    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir(m_config.path()).mkpath("home"));
    qputenv("HOME", QByteArray::fromStdString(path("home")));
    savePlacement(window);
    EXPECT_TRUE(std::filesystem::is_regular_file(path("home/.config/pelmora/help.ini")));
}

// Whatever stands at help.ini that is not a regular file is neither read (no hang on a pipe or
// a device) nor written through or replaced; without a home or config folder nothing is made.
TEST_F(HelpPlacementSettings, OnlyARegularFileIsReadOrWritten) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        std::function<bool()> unchanged;
    };
    const std::string victim = path("victim.txt");
    const std::string absent = path("absent.txt");
    const std::vector<Case> cases = {
        {"a link to a file",
         [&](const std::string& ini) {
             std::ofstream(victim) << "the victim's own text";
             fs::create_symlink(victim, ini);
         },
         [&] {
             std::ifstream in(victim);
             std::string text;
             std::getline(in, text);
             return fs::is_symlink(iniPath()) && text == "the victim's own text";
         }},
        {"a dangling link", [&](const std::string& ini) { fs::create_symlink(absent, ini); },
         [&] { return fs::is_symlink(iniPath()) && !fs::exists(absent); }},
        {"a FIFO", [&](const std::string& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); },
         [&] { return fs::is_fifo(iniPath()); }},
        {"a device", [&](const std::string& ini) { fs::create_symlink("/dev/zero", ini); },
         [&] { return fs::is_symlink(iniPath()) && fs::is_character_file("/dev/zero"); }},
        {"a folder", [&](const std::string& ini) { fs::create_directory(ini); },
         [&] { return fs::is_directory(iniPath()) && fs::is_empty(iniPath()); }},
    };
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("pelmora"));
        fs::remove(victim);
        fs::create_directory(path("pelmora"));
        c.plant(iniPath());
        QWidget again;
        restorePlacement(again, QSize(860, 620));
        EXPECT_EQ(again.geometry(), centredIn(available, QSize(860, 620)));
        savePlacement(window);
        EXPECT_TRUE(c.unchanged());
        EXPECT_FALSE(fs::exists(iniPath() + ".new"));
    }

    // No home, or a config folder that is not there: no place kept, and nothing made.
    fs::remove_all(path("pelmora"));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(path("no-config")));
    savePlacement(window);
    EXPECT_FALSE(fs::exists(path("no-config")));
    qunsetenv("XDG_CONFIG_HOME");
    for (const std::string& home : {path("no-home"), std::string(), std::string("relative")}) {
        SCOPED_TRACE(home);
        qputenv("HOME", QByteArray::fromStdString(home));
        savePlacement(window);
        QWidget again;
        restorePlacement(again, QSize(860, 620));
        EXPECT_EQ(again.geometry(), centredIn(available, QSize(860, 620)));
    }
    EXPECT_FALSE(fs::exists(path("no-home")));
    EXPECT_FALSE(fs::exists("relative"));
}

} // namespace
