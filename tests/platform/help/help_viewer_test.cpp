// The viewer: its history, its search, what it shows for each request
// (topics, and the messages for a missing or damaged file and an unknown
// context), and its window driven as the user drives it.
#include "helpwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalSocket>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

#include <vector>

using namespace plmr::help;

namespace {

// History: each row is a sequence of steps and the topic current after each.
struct HistoryStep {
    char action; // 'v' visit, 'b' back, 'f' forward
    int topic;   // for visits
    int expectedCurrent;
    int expectedResult; // what back/forward returned (-1: no step)
};

struct HistoryCase {
    const char* name;
    std::vector<HistoryStep> steps;
};

const HistoryCase HistoryCases[] = {
    {"back and forward retrace the visits",
     {{'v', 1, 1, 0},
      {'v', 2, 2, 0},
      {'v', 3, 3, 0},
      {'b', 0, 2, 2},
      {'b', 0, 1, 1},
      {'f', 0, 2, 2},
      {'f', 0, 3, 3}}},
    {"no step before the first topic or after the last",
     {{'b', 0, -1, -1}, {'v', 4, 4, 0}, {'b', 0, 4, -1}, {'f', 0, 4, -1}}},
    {"a visit after going back drops what lay ahead",
     {{'v', 1, 1, 0},
      {'v', 2, 2, 0},
      {'b', 0, 1, 1},
      {'v', 5, 5, 0},
      {'f', 0, 5, -1},
      {'b', 0, 1, 1}}},
    {"showing the current topic again adds no step",
     {{'v', 1, 1, 0}, {'v', 1, 1, 0}, {'v', 2, 2, 0}, {'b', 0, 1, 1}, {'b', 0, 1, -1}}},
};

TEST(HelpHistoryTest, Steps) {
    for (const HistoryCase& c : HistoryCases) {
        SCOPED_TRACE(c.name);
        History history;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const HistoryStep& step = c.steps[i];
            if (step.action == 'v')
                history.visit(step.topic);
            else
                EXPECT_EQ(step.action == 'b' ? history.back() : history.forward(),
                          step.expectedResult);
            EXPECT_EQ(history.current(), step.expectedCurrent);
        }
    }
}

HelpFile sampleFile() {
    HelpFile file;
    file.topics = {
        {"contents", "Contents", "# Contents\n\n- [Distance](distance.md)\n- [Mass](mass.md)\n"},
        {"distance", "Distance Constants",
         "# Distance Constants\n\n| Quantity | Value |\n|---|---|\n| Astronomical unit | "
         "149 597 870 700 m |\n\nSee [Mass](mass.md) and [the web](https://example.org/).\n"},
        {"mass", "Mass Constants",
         "# Mass Constants\n\nThe **electron** mass; the distance to nowhere.\n"},
    };
    file.contexts = {{0, 0}, {256, 1}, {262, 2}};
    return file;
}

struct SearchCase {
    const char* query;
    std::vector<int> expected;
};

TEST(HelpSearchTest, FindsTopicsHoldingEveryWord) {
    const TopicSearch search(sampleFile());
    const SearchCase cases[] = {
        {"astronomical", {1}},      // inside a table cell
        {"ELECTRON", {2}},          // case ignored, emphasis is not part of the word
        {"distance", {1, 0, 2}},    // title matches first, then file order
        {"electron distance", {2}}, // every word must be there
        {"electron unit", {}},      // words from different topics
        {"  ", {}},                 // nothing asked, nothing found
        {"**electron**", {}},       // Markdown marks are not text
        {"example.org", {}},        // link targets are not text either
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.query);
        const QVector<int> found = search.find(QString::fromUtf8(c.query));
        EXPECT_EQ(std::vector<int>(found.begin(), found.end()), c.expected);
    }
}

class HelpSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sampleFile().save(goodPath(), &error)) << error.toStdString();
        QFile damaged(m_dir.filePath("DAMAGED.HLP"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(sampleFile().serialize().left(60));
    }
    QString goodPath() const { return m_dir.filePath("PLMRHELP.HLP"); }
    QString path(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

struct RequestCase {
    const char* name;
    const char* file;
    HelpRequest::Kind kind;
    std::uint32_t context;
    const char* topicId; // nullptr: a message is shown
    const char* message;
};

const RequestCase RequestCases[] = {
    {"context of a topic", "PLMRHELP.HLP", HelpRequest::Kind::Context, 256, "distance", ""},
    {"context 0 is the contents", "PLMRHELP.HLP", HelpRequest::Kind::Context, 0, "contents", ""},
    {"contents", "PLMRHELP.HLP", HelpRequest::Kind::Contents, 0, "contents", ""},
    {"unknown context", "PLMRHELP.HLP", HelpRequest::Kind::Context, 265, nullptr,
     "The help file \"PLMRHELP.HLP\" has no topic for context number 265."},
    {"largest context number", "PLMRHELP.HLP", HelpRequest::Kind::Context, 4294967295u, nullptr,
     "has no topic for context number 4294967295."},
    {"missing file", "NOWHERE.HLP", HelpRequest::Kind::Context, 256, nullptr,
     "The help file \"NOWHERE.HLP\" cannot be found."},
    {"damaged file", "DAMAGED.HLP", HelpRequest::Kind::Contents, 0, nullptr,
     "The help file \"DAMAGED.HLP\" is damaged or is not a Pelmora help file."},
};

TEST_F(HelpSessionTest, SessionResolvesRequests) {
    for (const RequestCase& c : RequestCases) {
        SCOPED_TRACE(c.name);
        HelpSession session;
        const Presentation display = session.open(path(c.file), {c.kind, QString(), c.context});
        if (c.topicId) {
            ASSERT_GE(display.topic, 0);
            EXPECT_EQ(session.file().topics[display.topic].id.toStdString(), c.topicId);
            EXPECT_TRUE(display.message.isEmpty());
        } else {
            EXPECT_EQ(display.topic, -1);
            EXPECT_NE(display.message.toStdString().find(c.message), std::string::npos)
                << display.message.toStdString();
        }
    }
}

TEST_F(HelpSessionTest, ContentsWithoutContextZeroIsTheFirstTopic) {
    HelpFile file = sampleFile();
    file.contexts = {{256, 1}, {262, 2}};
    ASSERT_TRUE(file.save(path("NOZERO.HLP"), nullptr));
    HelpSession session;
    EXPECT_EQ(session.open(path("NOZERO.HLP"), {HelpRequest::Kind::Contents, QString(), 0}).topic,
              0);
}

TEST_F(HelpSessionTest, DumpTopicPrintsTheTopicOrTheMessage) {
    struct {
        QStringList arguments;
        int status;
        const char* output;
    } cases[] = {
        {{"--context", "262", "--", goodPath()},
         0,
         "mass\nMass Constants\nMass Constants\nThe electron mass"},
        {{"--contents", "--", goodPath()}, 0, "contents\nContents\n"},
        {{"--context", "999", "--", goodPath()}, 1, "has no topic for context number 999."},
        {{"--", path("-rf")}, 1, "The help file \"-rf\" cannot be found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess viewer;
        viewer.start(PELMORA_HELP_VIEWER, QStringList{"--dump-topic"} + c.arguments);
        ASSERT_TRUE(viewer.waitForFinished(30000));
        EXPECT_EQ(viewer.exitCode(), c.status);
        const std::string output = viewer.readAllStandardOutput().toStdString();
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
    }
}

class HelpWindowTest : public HelpSessionTest {
protected:
    QAction* action(const char* text) {
        for (QAction* a : m_window.findChildren<QAction*>()) {
            if (a->text() == QLatin1String(text))
                return a;
        }
        ADD_FAILURE() << "no action " << text;
        return nullptr;
    }
    std::string topic() const { return m_window.state().value("topic").toString().toStdString(); }
    QTextBrowser* browser() { return m_window.findChild<QTextBrowser*>(); }
    void click(const char* href) { emit browser()->anchorClicked(QUrl(QString::fromUtf8(href))); }

    HelpWindow m_window;
};

TEST_F(HelpWindowTest, LinksBackForwardAndContents) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 256});
    EXPECT_EQ(topic(), "distance");
    EXPECT_EQ(m_window.windowTitle().toStdString(), "Pelmora Help - Distance Constants");
    EXPECT_NE(browser()->toPlainText().indexOf("149 597 870 700 m"), -1);
    EXPECT_FALSE(action("&Back")->isEnabled());

    click("mass.md");
    EXPECT_EQ(topic(), "mass");
    ASSERT_TRUE(action("&Back")->isEnabled());
    action("&Back")->trigger();
    EXPECT_EQ(topic(), "distance");
    ASSERT_TRUE(action("&Forward")->isEnabled());
    action("&Forward")->trigger();
    EXPECT_EQ(topic(), "mass");

    action("&Contents")->trigger();
    EXPECT_EQ(topic(), "contents");
    action("&Back")->trigger();
    EXPECT_EQ(topic(), "mass");
}

TEST_F(HelpWindowTest, LaterRequestsForTheFileKeepTheWayBack) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 256});
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
    ASSERT_TRUE(action("&Back")->isEnabled());
    action("&Back")->trigger();
    EXPECT_EQ(topic(), "distance");

    // Another file has other topics: nothing to go back to.
    HelpFile other = sampleFile();
    other.topics.removeLast();
    other.contexts.removeLast();
    ASSERT_TRUE(other.save(path("OTHER.HLP"), nullptr));
    m_window.handle(path("OTHER.HLP"), {HelpRequest::Kind::Context, QString(), 256});
    EXPECT_EQ(topic(), "distance");
    EXPECT_FALSE(action("&Back")->isEnabled());
}

TEST_F(HelpWindowTest, PrintAsksForThePrinter) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 256});
    ASSERT_TRUE(action("&Print...")->isEnabled());
    QString dialogTitle;
    // Looks until the dialog is up, however long it takes to open.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    closer.start(10);
    action("&Print...")->trigger();
    EXPECT_EQ(dialogTitle.toStdString(), "Print Topic");
}

TEST_F(HelpWindowTest, LinkToNoTopicKeepsTheTopic) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
    for (const char* href : {"gone.md", "Mass.md", "../mass.md", "file:///etc/passwd"}) {
        SCOPED_TRACE(href);
        click(href);
        EXPECT_EQ(topic(), "mass");
    }
}

TEST_F(HelpWindowTest, MessageStaysInTheWindowAndBackReturnsToTheTopic) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 999});
    const QJsonObject state = m_window.state();
    EXPECT_TRUE(state.value("topic").toString().isEmpty());
    EXPECT_NE(state.value("message").toString().indexOf("context number 999"), -1);
    EXPECT_NE(browser()->toPlainText().indexOf("context number 999"), -1);
    // The file is sound, so its contents remain at hand.
    EXPECT_EQ(m_window.findChild<QListWidget*>()->count(), 3);
    ASSERT_TRUE(action("&Contents")->isEnabled());
    action("&Contents")->trigger();
    EXPECT_EQ(topic(), "contents");
}

TEST_F(HelpWindowTest, MissingFileLeavesNothingToBrowse) {
    m_window.handle(path("NOWHERE.HLP"), {HelpRequest::Kind::Context, QString(), 256});
    EXPECT_NE(m_window.state().value("message").toString().indexOf("cannot be found"), -1);
    EXPECT_FALSE(action("&Contents")->isEnabled());
    EXPECT_FALSE(action("&Back")->isEnabled());
    EXPECT_FALSE(action("&Print...")->isEnabled());
    EXPECT_EQ(m_window.findChild<QListWidget*>()->count(), 0);
}

TEST_F(HelpWindowTest, SearchResultsOpenTopics) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Contents, QString(), 0});
    m_window.findChild<QLineEdit*>()->setText("astronomical");
    QListWidget* results = nullptr;
    for (QListWidget* list : m_window.findChildren<QListWidget*>()) {
        if (list->parentWidget() == m_window.findChild<QLineEdit*>()->parentWidget())
            results = list;
    }
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text().toStdString(), "Distance Constants");
    emit results->itemActivated(results->item(0));
    EXPECT_EQ(topic(), "distance");
}

// The viewer as a process of its own, talked to through its socket.
class ViewerProcessTest : public HelpSessionTest {
protected:
    void SetUp() override {
        HelpSessionTest::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override {
        if (m_viewer.state() != QProcess::NotRunning) {
            m_viewer.kill();
            m_viewer.waitForFinished(10000);
        }
    }
    void start(const QStringList& arguments) {
        m_viewer.start(PELMORA_HELP_VIEWER, arguments);
        ASSERT_TRUE(m_viewer.waitForStarted(10000));
    }
    // The answer to one raw line, once the viewer listens.
    QJsonObject ask(const QByteArray& line) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            QLocalSocket socket;
            socket.connectToServer(viewerSocketName());
            if (socket.waitForConnected(1000)) {
                socket.write(line);
                QByteArray answer;
                while (!answer.contains('\n') && socket.waitForReadyRead(5000))
                    answer += socket.readAll();
                return QJsonDocument::fromJson(answer.trimmed()).object();
            }
            QThread::msleep(50);
        }
        ADD_FAILURE() << "the viewer does not answer";
        return {};
    }
    std::string shownTopic() {
        return ask(HelpRequest{HelpRequest::Kind::Query, QString(), 0}.encode())
            .value("topic")
            .toString()
            .toStdString();
    }

    QTemporaryDir m_runtime;
    QProcess m_viewer;
};

TEST_F(ViewerProcessTest, OneViewerServesLaterRequestsAndQuits) {
    // A socket file left by a viewer that died does not keep the next one out.
    QFile stale(viewerSocketName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");

    QProcess second;
    second.start(PELMORA_HELP_VIEWER, {"--context", "262", "--", goodPath()});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shownTopic(), "mass");
    const QJsonObject state = ask(HelpRequest{HelpRequest::Kind::Query, QString(), 0}.encode());
    EXPECT_EQ(state.value("pid").toInteger(), m_viewer.processId());

    for (const char* line :
         {"garbage\n", "{\"request\":\"format\"}\n", "{\"request\":\"context\",\"context\":-5}\n",
          "{\"request\":\"context\",\"context\":4294967296}\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ask(line).value("error").toString().toStdString(), "malformed request");
    }
    EXPECT_EQ(shownTopic(), "mass");

    ask(HelpRequest{HelpRequest::Kind::Quit, QString(), 0}.encode());
    ASSERT_TRUE(m_viewer.waitForFinished(20000));
    EXPECT_EQ(m_viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_viewer.exitCode(), 0);
}

// Without $XDG_RUNTIME_DIR the socket goes in a folder of the user's own in
// the temporary folder; one that others may write to is not used.
TEST_F(ViewerProcessTest, FallbackSocketFolderMustBePrivate) {
    QTemporaryDir temp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString folder = QFileInfo(viewerSocketName()).path();
    ASSERT_TRUE(folder.startsWith(temp.path())) << folder.toStdString();

    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");
    // Group and other bits of Qt's permission flags.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions(0));
    ask(HelpRequest{HelpRequest::Kind::Quit, QString(), 0}.encode());
    ASSERT_TRUE(m_viewer.waitForFinished(20000));

    QFile::remove(viewerSocketName());
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
    start({"--context", "256", "--", goodPath()});
    QThread::msleep(500);
    EXPECT_EQ(m_viewer.state(), QProcess::Running); // it shows the topic, on its own
    EXPECT_FALSE(sendToViewer({HelpRequest::Kind::Query, QString(), 0}, 1000).has_value());
    EXPECT_FALSE(QFileInfo::exists(viewerSocketName()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
