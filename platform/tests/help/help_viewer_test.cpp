// What the viewer shows: its history, its search, and what each request
// brings (a topic, or the message for a missing or damaged file and an
// unknown context).
#include "help_fixture.h"
#include "helpsession.h"
#include "history.h"
#include "topicsearch.h"

#include <QProcess>

#include <vector>

using namespace plmr::help;

namespace {

using HelpSessionTest = HelpFolderTest;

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

HelpFile readerFile() {
    HelpFile file;
    file.topics = {
        {"tables", "Conversion Tables",
         "# Conversion Tables\n\n| Unit | per 1 metre |\n|---|---|\n| \u00c5ngstr\u00f6m | 1E+10 "
         "|\n"},
        {"distance", "Distance Constants",
         // As the compiler writes it: narrow no-break spaces with group breaks, word joiners.
         "# Distance Constants\n\nThe equator: 6\u202f378\u202f137\u2060 m; the parsec "
         "3.085\u202f\u200b677\u202f\u200b581 m.\n"},
        {"decomposed", "Decomposed",
         "# Decomposed\n\nA\u030angstro\u0308m, written with combining marks.\n"},
    };
    file.contexts = {{0, 0}};
    return file;
}

struct FoldCase {
    const char* query;
    std::vector<int> topics;
};

// Letters match without their accents or case, and digits across the blanks and marks that
// group them; the query's own accents go the same way.
TEST(HelpSearchTest, MatchesAsAReaderReads) {
    const TopicSearch search(readerFile());
    const FoldCase cases[] = {
        {"angstrom", {0, 2}}, {"ÅNGSTRÖM", {0, 2}}, {"ängström", {0, 2}}, {"6378137", {1}},
        {"6 378 137", {1}},   {"3.085677581", {1}}, {"378137 m", {1}},    {"63781370", {}},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.query);
        const QVector<int> found = search.find(QString::fromUtf8(c.query));
        EXPECT_EQ(std::vector<int>(found.begin(), found.end()), c.topics);
    }
}

struct RangeCase {
    const char* text;
    const char* query;
    std::vector<const char*> matched; // the text each match covers, in order
};

TEST(HelpSearchTest, MatchesCoverTheirWholeOriginal) {
    const RangeCase cases[] = {
        {"Length: \u00c5ngstr\u00f6m, then \u00e5ngstr\u00f6m.",
         "angstrom",
         {"\u00c5ngstr\u00f6m", "\u00e5ngstr\u00f6m"}},
        {"A\u030angstro\u0308m", "angstrom", {"A\u030angstro\u0308m"}},
        {"is 6\u202f378\u202f137\u2060 m", "6378137", {"6\u202f378\u202f137"}},
        {"3.085\u202f\u200b677 m and 677", "677", {"677", "677"}},
        // A number asked for as the page shows it is one word, whatever blank groups it.
        {"1.616\u202f255 m and 6\u202f378\u202f137\u2060 m", "6 378 137", {"6\u202f378\u202f137"}},
        {"1.616\u202f255 m and 6\u202f378\u202f137\u2060 m",
         "6\u00a0378\u2009137",
         {"6\u202f378\u202f137"}},
        {"6 378 137 m", "6\u202f378 m", {"6 378", "m"}},
        {"metre and centimetre", "metre centi", {"metre", "centi", "metre"}},
        {"nothing here", "angstrom", {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QVector<TextRange> found = TopicSearch::matches(text, QString::fromUtf8(c.query));
        ASSERT_EQ(size_t(found.size()), c.matched.size());
        for (size_t i = 0; i < c.matched.size(); ++i)
            EXPECT_EQ(text.mid(found[i].start, found[i].length).toStdString(), c.matched[i]);
    }
}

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

// A dump is a check from the command line, where there may be no display at all.
TEST_F(HelpSessionTest, DumpTopicNeedsNoDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(PELMORA_HELP_VIEWER, {"--dump-topic", "--context", "256", "--", goodPath()});
    ASSERT_TRUE(viewer.waitForFinished(30000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0) << viewer.readAllStandardError().toStdString();
    EXPECT_NE(viewer.readAllStandardOutput().indexOf("Distance Constants"), -1);
}

} // namespace
