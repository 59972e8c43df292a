// WinHelp: the calls it records, how it finds the help file, and the real
// viewer started once, showing the topic asked for, reused for later
// requests and closed by HELP_QUIT.
#include <windows.h>

#include <plmr_testing/help.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using plmr::testing::WinHelpCall;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test starts in a folder of its own, with a data folder beside it.
class WinHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = QDir::currentPath();
        QDir().mkpath(m_dir.filePath("cwd"));
        QDir().mkpath(m_dir.filePath("data"));
        ASSERT_TRUE(QDir::setCurrent(m_dir.filePath("cwd")));
        plmr::testing::setHelpDataFolder(data("").toStdString());
        plmr::testing::clearRecordedWinHelpCalls();
        plmr::testing::recordWinHelp();
    }
    void TearDown() override {
        plmr::testing::stopRecordingWinHelp();
        plmr::testing::clearRecordedWinHelpCalls();
        plmr::testing::setHelpDataFolder("");
        plmr::testing::setHelpViewerProgram("");
        QDir::setCurrent(m_previous);
    }
    QString cwd(const QString& name) const { return m_dir.filePath("cwd/" + name); }
    QString data(const QString& name) const { return m_dir.filePath("data/" + name); }

    QTemporaryDir m_dir;
    QString m_previous;
};

struct RecordCase {
    const char* name;
    UINT command;
    DWORD data;
    std::vector<std::string> arguments; // before "--" and the file
};

TEST_F(WinHelpTest, CallsAreRecordedWithTheirArguments) {
    writeFile(cwd("PLMRHELP.HLP"), "x");
    const std::string found = cwd("PLMRHELP.HLP").toStdString();
    const RecordCase cases[] = {
        {"context", HELP_CONTEXT, 272, {"--context", "272"}},
        {"context 0", HELP_CONTEXT, 0, {"--context", "0"}},
        {"largest context", HELP_CONTEXT, 0xffffffffu, {"--context", "4294967295"}},
        {"pop-up context", HELP_CONTEXTPOPUP, 256, {"--context", "256"}},
        {"contents", HELP_CONTENTS, 99, {"--contents"}},
        {"force file", HELP_FORCEFILE, 0, {"--contents"}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        plmr::testing::clearRecordedWinHelpCalls();
        EXPECT_EQ(WinHelp(0x1234, "PLMRHELP.HLP", c.command, c.data), TRUE);
        const auto& calls = plmr::testing::recordedWinHelpCalls();
        ASSERT_EQ(calls.size(), 1u);
        const WinHelpCall& call = calls[0];
        EXPECT_EQ(call.hwnd, 0x1234);
        EXPECT_EQ(call.file, "PLMRHELP.HLP");
        EXPECT_EQ(call.command, c.command);
        EXPECT_EQ(call.data, c.data);
        EXPECT_EQ(call.resolvedPath, found);
        std::vector<std::string> expected = c.arguments;
        expected.push_back("--");
        expected.push_back(found);
        EXPECT_EQ(call.viewerArguments, expected);
    }
}

TEST_F(WinHelpTest, QuitIsRecordedWithoutAFile) {
    EXPECT_EQ(WinHelp(0x20, "PLMRHELP.HLP", HELP_QUIT, 0), TRUE);
    const auto& calls = plmr::testing::recordedWinHelpCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].command, HELP_QUIT);
    EXPECT_TRUE(calls[0].viewerArguments.empty());
}

TEST_F(WinHelpTest, CommandsItCannotServeFail) {
    writeFile(cwd("PLMRHELP.HLP"), "x");
    for (UINT command : {UINT(HELP_HELPONHELP), UINT(HELP_SETINDEX), UINT(HELP_KEY),
                         UINT(HELP_COMMAND), UINT(HELP_PARTIALKEY), UINT(HELP_MULTIKEY),
                         UINT(HELP_SETWINPOS), UINT(0), UINT(0x7777)}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(WinHelp(0, "PLMRHELP.HLP", command, 0), FALSE);
    }
    EXPECT_EQ(WinHelp(0, nullptr, HELP_CONTEXT, 256), FALSE);
    EXPECT_EQ(WinHelp(0, "", HELP_CONTENTS, 0), FALSE);
    EXPECT_TRUE(plmr::testing::recordedWinHelpCalls().empty());
}

struct LookupCase {
    const char* name;
    std::vector<const char*> inCwd;
    std::vector<const char*> inData;
    const char* asked;
    const char* expected; // "cwd/NAME", "data/NAME", or "" for not found
};

const LookupCase LookupCases[] = {
    {"exact name in the current directory",
     {"PLMRHELP.HLP"},
     {},
     "PLMRHELP.HLP",
     "cwd/PLMRHELP.HLP"},
    {"lower-case name asked, upper-case file",
     {"PLMRHELP.HLP"},
     {},
     "plmrhelp.hlp",
     "cwd/PLMRHELP.HLP"},
    {"mixed case on both sides", {"PlmrHelp.Hlp"}, {}, "pLMRHELP.hlp", "cwd/PlmrHelp.Hlp"},
    {"data folder when the current directory has none",
     {},
     {"PLMRHELP.HLP"},
     "plmrhelp.hlp",
     "data/PLMRHELP.HLP"},
    {"current directory before the data folder",
     {"plmrhelp.hlp"},
     {"PLMRHELP.HLP"},
     "PLMRHELP.HLP",
     "cwd/plmrhelp.hlp"},
    {"exact name before another case",
     {"plmrhelp.hlp", "PLMRHELP.HLP"},
     {},
     "plmrhelp.hlp",
     "cwd/plmrhelp.hlp"},
    {"of two other cases the same one always",
     {"plmrhelp.hlp", "PLMRHELP.HLP"},
     {},
     "PlmrHelp.hlp",
     "cwd/PLMRHELP.HLP"},
    {"nowhere", {"OTHER.HLP"}, {"PLMRHELP.HL"}, "PLMRHELP.HLP", ""},
    {"a folder of that name is not a file", {"PLMRHELP.HLP/"}, {}, "plmrhelp.hlp", ""},
    {"windows-1252 name", {"AIDE\xc3\x89.HLP"}, {}, "aide\xe9.hlp", "cwd/AIDE\xc3\x89.HLP"},
    // Past twelve letters only the name as given, in upper and in lower case are tried.
    {"long name in upper case",
     {"PELMORAHELPFILE.HLP"},
     {},
     "PelmoraHelpFile.hlp",
     "cwd/PELMORAHELPFILE.HLP"},
    {"long name in mixed case", {"PelmoraHelpFile.HLP"}, {}, "pelmorahelpfile.hlp", ""},
};

TEST_F(WinHelpTest, FileIsFoundWithoutRegardToCase) {
    for (const LookupCase& c : LookupCases) {
        SCOPED_TRACE(c.name);
        // The current directory itself stays: only what is in it goes.
        for (const char* folder : {"cwd", "data"}) {
            QDir dir(m_dir.filePath(folder));
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
                QFileInfo(dir.filePath(entry)).isDir()
                    ? QDir(dir.filePath(entry)).removeRecursively()
                    : QFile::remove(dir.filePath(entry));
            }
        }
        for (const char* name : c.inCwd) {
            const QString file = QString::fromUtf8(name);
            if (file.endsWith('/'))
                QDir().mkpath(cwd(file));
            else
                writeFile(cwd(file), "x");
        }
        for (const char* name : c.inData)
            writeFile(data(QString::fromUtf8(name)), "x");
        plmr::testing::clearRecordedWinHelpCalls();
        ASSERT_EQ(WinHelp(0, c.asked, HELP_CONTEXT, 256), TRUE);
        ASSERT_EQ(plmr::testing::recordedWinHelpCalls().size(), 1u);
        const std::string expected =
            *c.expected ? m_dir.filePath(QString::fromUtf8(c.expected)).toStdString() : "";
        EXPECT_EQ(plmr::testing::recordedWinHelpCalls()[0].resolvedPath, expected);
    }
}

// A file that is not found is still named to the viewer (which says so), as a
// path in the current directory, and as one argument however it looks.
TEST_F(WinHelpTest, FileNotFoundIsPassedAsOneArgument) {
    for (const char* name : {"NOHELP.HLP", "-rf", "a b; touch pwned", "$(touch pwned).hlp"}) {
        SCOPED_TRACE(name);
        plmr::testing::clearRecordedWinHelpCalls();
        ASSERT_EQ(WinHelp(0, name, HELP_CONTEXT, 1), TRUE);
        const WinHelpCall& call = plmr::testing::recordedWinHelpCalls().at(0);
        EXPECT_EQ(call.resolvedPath, "");
        const std::vector<std::string> expected{"--context", "1", "--",
                                                cwd(QString::fromUtf8(name)).toStdString()};
        EXPECT_EQ(call.viewerArguments, expected);
    }
}

// The real viewer, under the offscreen platform.
class WinHelpViewerTest : public WinHelpTest {
protected:
    void SetUp() override {
        WinHelpTest::SetUp();
        plmr::testing::stopRecordingWinHelp();
        plmr::testing::setHelpViewerProgram(PELMORA_HELP_VIEWER);
        // The viewer's socket lives here, apart from any viewer of the user's.
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        compileHelp();
    }
    void TearDown() override {
        // No viewer outlives its test.
        const long long pid = plmr::testing::queryHelpViewer().pid;
        WinHelp(0, "", HELP_QUIT, 0);
        QElapsedTimer timer;
        timer.start();
        while (processAlive(pid) && timer.elapsed() < 20000)
            QThread::msleep(50);
        WinHelpTest::TearDown();
    }

    void compileHelp() {
        writeFile(m_dir.filePath("src/contexts.map"), "0 contents\n256 distance\n265 using\n");
        writeFile(m_dir.filePath("src/contents.md"), "# Contents\n\n[Distance](distance.md)\n");
        writeFile(m_dir.filePath("src/distance.md"),
                  "# Distance Constants\n\n| Quantity | Value |\n|---|---|\n| Parsec | "
                  "3.085 677 581 × 10¹⁶ m |\n");
        writeFile(m_dir.filePath("src/using.md"), "# Using Pelmora\n\nType a number.\n");
        QProcess compiler;
        compiler.start(
            PLMR_HC, {"--map", m_dir.filePath("src/contexts.map"), "--out", data("PLMRHELP.HLP")});
        ASSERT_TRUE(compiler.waitForFinished(30000));
        ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();
    }

    // The viewer answers once its window is up; give it the time a loaded machine needs.
    plmr::testing::HelpViewerState waitForViewer(const std::string& topic,
                                                 const std::string& message = "",
                                                 int timeoutMs = 20000) {
        QElapsedTimer timer;
        timer.start();
        plmr::testing::HelpViewerState state;
        while (timer.elapsed() < timeoutMs) {
            state = plmr::testing::queryHelpViewer();
            if (state.running && state.topicId == topic &&
                state.message.find(message) != std::string::npos)
                break;
            QThread::msleep(50);
        }
        return state;
    }

    static bool processAlive(long long pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

    QTemporaryDir m_runtime;
};

TEST_F(WinHelpViewerTest, ShowsTheTopicReusesOneWindowAndQuits) {
    EXPECT_FALSE(plmr::testing::queryHelpViewer().running);

    ASSERT_EQ(WinHelp(0x40, "plmrhelp.hlp", HELP_CONTEXT, 256), TRUE);
    const long long started = plmr::testing::lastStartedHelpViewer();
    ASSERT_GT(started, 0);
    plmr::testing::HelpViewerState state = waitForViewer("distance");
    ASSERT_TRUE(state.running);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.pid, started);
    EXPECT_EQ(state.topicId, "distance");
    EXPECT_EQ(state.title, "Distance Constants");
    EXPECT_NE(state.text.find("3.085 677 581 × 10¹⁶ m"), std::string::npos) << state.text;
    EXPECT_EQ(state.file, data("PLMRHELP.HLP").toStdString());

    // Later requests go to the same viewer: no second process.
    struct {
        UINT command;
        DWORD data;
        const char* file;
        std::string topic;
        std::string message;
    } later[] = {
        {HELP_CONTEXT, 265, "PLMRHELP.HLP", "using", ""},
        {HELP_CONTENTS, 0, "PlmrHelp.Hlp", "contents", ""},
        {HELP_CONTEXT, 272, "PLMRHELP.HLP", "", "has no topic for context number 272."},
        {HELP_CONTEXT, 256, "$(touch pwned).hlp", "",
         "The help file \"$(touch pwned).hlp\" cannot be found."},
        {HELP_CONTEXT, 256, "PLMRHELP.HLP", "distance", ""},
    };
    for (const auto& request : later) {
        SCOPED_TRACE(request.file + std::string(" ") + std::to_string(request.data));
        ASSERT_EQ(WinHelp(0x40, request.file, request.command, request.data), TRUE);
        state = waitForViewer(request.topic, request.message);
        EXPECT_EQ(state.pid, started);
        EXPECT_EQ(state.topicId, request.topic);
        EXPECT_NE(state.message.find(request.message), std::string::npos) << state.message;
    }
    EXPECT_EQ(plmr::testing::lastStartedHelpViewer(), started);
    EXPECT_FALSE(QFile::exists(cwd("pwned")));

    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_QUIT, 0), TRUE);
    QElapsedTimer timer;
    timer.start();
    while (processAlive(started) && timer.elapsed() < 20000)
        QThread::msleep(50);
    EXPECT_FALSE(processAlive(started));
    EXPECT_FALSE(plmr::testing::queryHelpViewer().running);
}

// The viewer holds none of the caller's files: a pipe the caller keeps open (not closed at an
// exec) would otherwise stay open as long as the viewer runs.
std::string linkTarget(const QString& path) {
    char target[256];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

TEST_F(WinHelpViewerTest, ViewerHoldsNoneOfTheCallersFiles) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const std::string held = linkTarget(QString("/proc/self/fd/%1").arg(pipe[1]));
    ASSERT_EQ(held.rfind("pipe:", 0), 0u) << held;
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 256), TRUE);
    const long long viewer = waitForViewer("distance").pid;
    ::close(pipe[0]);
    ::close(pipe[1]);
    ASSERT_GT(viewer, 0);
    const QDir fds(QString("/proc/%1/fd").arg(viewer));
    const QStringList open = fds.entryList(QDir::Files | QDir::System);
    EXPECT_FALSE(open.isEmpty());
    for (const QString& fd : open)
        EXPECT_NE(linkTarget(fds.filePath(fd)), held) << fd.toStdString();
}

// The program asks for help and exits; the viewer stays.
TEST_F(WinHelpViewerTest, ViewerOutlivesTheCaller) {
    QProcess caller;
    caller.setWorkingDirectory(m_dir.filePath("cwd"));
    caller.start(QStringLiteral("/proc/self/exe"),
                 {"--call-winhelp", data("PLMRHELP.HLP"), "265", data("")});
    ASSERT_TRUE(caller.waitForFinished(30000));
    ASSERT_EQ(caller.exitCode(), 0);
    const plmr::testing::HelpViewerState state = waitForViewer("using");
    ASSERT_TRUE(state.running);
    EXPECT_EQ(state.topicId, "using");
    EXPECT_TRUE(processAlive(state.pid));
}

TEST_F(WinHelpViewerTest, QuitWithoutAViewerStartsNone) {
    // An earlier test of this process may have started (and quit) a viewer.
    const long long before = plmr::testing::lastStartedHelpViewer();
    ASSERT_EQ(WinHelp(0, "PLMRHELP.HLP", HELP_QUIT, 0), TRUE);
    EXPECT_EQ(plmr::testing::lastStartedHelpViewer(), before);
    EXPECT_FALSE(plmr::testing::queryHelpViewer().running);
}

// A request that comes while a viewer quits is shown, by a viewer that stays.
TEST_F(WinHelpViewerTest, RequestRightAfterQuitIsShown) {
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 256), TRUE);
    const long long quitting = waitForViewer("distance").pid;
    ASSERT_GT(quitting, 0);
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_QUIT, 0), TRUE);
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 265), TRUE);
    const plmr::testing::HelpViewerState state = waitForViewer("using");
    EXPECT_TRUE(state.running);
    EXPECT_NE(state.pid, quitting);
}

// A viewer that takes requests and answers none: one showing a topic, then stopped. It is
// killed however the test ends.
class HungViewerTest : public WinHelpViewerTest {
protected:
    void SetUp() override {
        WinHelpViewerTest::SetUp();
        ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 256), TRUE);
        m_hung = waitForViewer("distance").pid;
        ASSERT_GT(m_hung, 0);
        ASSERT_EQ(::kill(pid_t(m_hung), SIGSTOP), 0);
        // The signal stops one thread first, which stops the others when it runs: until then
        // the channel's thread may still take a request.
        ASSERT_TRUE(allThreadsStopped());
    }
    void TearDown() override {
        if (m_hung > 0)
            ::kill(pid_t(m_hung), SIGKILL);
        WinHelpViewerTest::TearDown();
    }
    bool allThreadsStopped() const {
        const QDir tasks(QString("/proc/%1/task").arg(m_hung));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            bool stopped = !threads.isEmpty();
            for (const QString& task : threads) {
                QFile stat(tasks.filePath(task + "/stat"));
                // A thread that ended meanwhile stops nothing.
                if (!stat.open(QIODevice::ReadOnly))
                    continue;
                // The state follows the command's name, which may hold spaces and brackets.
                const QByteArray line = stat.readAll();
                stopped = stopped && line.mid(line.lastIndexOf(')') + 2, 1) == "T";
            }
            if (stopped)
                return true;
            QThread::msleep(10);
        }
        return false;
    }
    bool hungViewerEnds() const {
        QElapsedTimer timer;
        timer.start();
        while (processAlive(m_hung) && timer.elapsed() < 20000)
            QThread::msleep(50);
        return !processAlive(m_hung);
    }

    long long m_hung = 0;
};

// The hung viewer is ended, and one new viewer shows the topic and answers the commands after.
TEST_F(HungViewerTest, IsReplacedOnce) {
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 265), TRUE);
    const long long replacement = plmr::testing::lastStartedHelpViewer();
    EXPECT_NE(replacement, m_hung);
    plmr::testing::HelpViewerState state = waitForViewer("using");
    EXPECT_EQ(state.pid, replacement);
    EXPECT_TRUE(hungViewerEnds());

    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 256), TRUE);
    state = waitForViewer("distance");
    EXPECT_EQ(state.pid, replacement);
    EXPECT_EQ(plmr::testing::lastStartedHelpViewer(), replacement);
}

TEST_F(HungViewerTest, IsEndedByQuit) {
    const long long before = plmr::testing::lastStartedHelpViewer();
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_QUIT, 0), TRUE);
    EXPECT_TRUE(hungViewerEnds());
    EXPECT_EQ(plmr::testing::lastStartedHelpViewer(), before);
    EXPECT_FALSE(plmr::testing::queryHelpViewer().running);
}

#ifdef PLMR_HELP_FILE
// Help never waits for the viewer to lay a topic out: requests that come while it lays out
// Conversion Tables are taken at once by the same viewer, which is never taken for hung and
// replaced, and keeps every step in its history.
TEST_F(WinHelpViewerTest, RequestsWhileLayingOutKeepTheViewerAndItsHistory) {
    plmr::testing::setHelpDataFolder(QFileInfo(PLMR_HELP_FILE).path().toStdString());
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 265), TRUE);
    const long long started = plmr::testing::lastStartedHelpViewer();
    ASSERT_EQ(waitForViewer("using-pelmora").pid, started);
    // The second request comes while the viewer lays the tables out.
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 272), TRUE);
    ASSERT_EQ(WinHelp(0x40, "PLMRHELP.HLP", HELP_CONTEXT, 265), TRUE);
    const std::vector<std::string> expected{"using-pelmora", "conversion-tables", "using-pelmora"};
    // Laying the tables out takes a while under the sanitizers.
    const plmr::testing::HelpViewerState state = waitForViewer("using-pelmora", "", 90000);
    EXPECT_EQ(state.pid, started);
    EXPECT_EQ(plmr::testing::lastStartedHelpViewer(), started);
    EXPECT_EQ(state.history, expected);
    EXPECT_EQ(state.historyPosition, int(expected.size()) - 1);
    EXPECT_TRUE(processAlive(started));
}
#endif

TEST_F(WinHelpViewerTest, MissingViewerProgramFails) {
    plmr::testing::setHelpViewerProgram(m_dir.filePath("no-such-viewer").toStdString());
    EXPECT_EQ(WinHelp(0, "PLMRHELP.HLP", HELP_CONTEXT, 256), FALSE);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // As a caller for ViewerOutlivesTheCaller: --call-winhelp FILE CONTEXT DATA-FOLDER.
    if (argc == 5 && std::string(argv[1]) == "--call-winhelp") {
        plmr::testing::setHelpViewerProgram(PELMORA_HELP_VIEWER);
        plmr::testing::setHelpDataFolder(argv[4]);
        return WinHelp(0, argv[2], HELP_CONTEXT, DWORD(std::stoul(argv[3]))) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
