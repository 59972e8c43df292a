// The help compiler, run as the build runs it, on small topic sets written
// by each test: a sound set compiles and reads back; each fault of the
// sources fails with FILE:LINE and leaves no help file behind.
#include "file/helpfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>

#include <map>
#include <set>
#include <string>

using plmr::help::HelpFile;

namespace {

using Files = std::map<std::string, std::string>;

struct CompilerRun {
    int status = -1;
    std::string errors;
};

class HelpCompilerTest : public ::testing::Test {
protected:
    void write(const Files& files) {
        for (const auto& [name, text] : files) {
            const QString path = m_dir.filePath(QString::fromStdString(name));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.data(), qint64(text.size()));
        }
    }

    CompilerRun compile(const QStringList& topicDirs = {}) {
        QStringList arguments{"--map", path("src/contexts.map"), "--out", output()};
        for (const QString& dir : topicDirs)
            arguments << "--topic-dir" << path(dir);
        QProcess process;
        process.start(PLMR_HC, arguments);
        process.waitForFinished(30000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardError().toStdString()};
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString output() const { return path("out/PLMRHELP.HLP"); }
    std::string sourcePath(const char* name) const {
        return path(QString("src/") + name).toStdString();
    }

    QTemporaryDir m_dir;
};

const Files GoodSet = {
    {"src/contexts.map", "# Topics.\n0 contents\n\n256 distance\n272 conversion-tables\n"},
    {"src/contents.md",
     "# Contents\n\n- [Distance](distance.md)\n- [Tables](conversion-tables.md)\n"
     "- [Web](https://example.org/units)\n"},
    {"src/distance.md",
     "# Distance Constants\n\n| Quantity | Value |\n|---|---|\n"
     "| Light year | 9.460 730 472 580 8 × 10¹⁵ m |\n\nBack to [the **contents**](contents.md).\n"},
    {"gen/conversion-tables.md", "# Conversion Tables\n\n## Length\n\nOne metre.\n"},
};

TEST_F(HelpCompilerTest, GoodSetCompilesAndReadsBack) {
    QDir().mkpath(path("out"));
    write(GoodSet);
    const CompilerRun run = compile({"src", "gen"});
    ASSERT_EQ(run.status, 0) << run.errors;

    HelpFile file;
    ASSERT_EQ(HelpFile::load(output(), &file), HelpFile::Status::Ok);
    ASSERT_EQ(file.topics.size(), 3);
    const struct {
        std::uint32_t context;
        const char* id;
        const char* title;
    } expected[] = {{0, "contents", "Contents"},
                    {256, "distance", "Distance Constants"},
                    {272, "conversion-tables", "Conversion Tables"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const int topic = file.topicForContext(e.context);
        ASSERT_GE(topic, 0);
        EXPECT_EQ(file.topics[topic].id.toStdString(), e.id);
        EXPECT_EQ(file.topics[topic].title.toStdString(), e.title);
    }
    // Topics keep the map's order, which is the order of the viewer's contents.
    EXPECT_EQ(file.topics[1].id, "distance");
    EXPECT_TRUE(plmr::help::withoutBreakMarks(file.topics[1].text)
                    .contains(QString::fromUtf8("9.460 730 472 580 8 × 10¹⁵ m")));
}

// Where a line may break inside text, read as the start of a line and after a word: a table
// cell is a line of its own, a sentence is not.
std::set<int> breakOpportunities(const QString& text) {
    std::set<int> breaks;
    for (const QString& before : {QString(), QStringLiteral("about ")}) {
        const QString line = before + text + QStringLiteral(" and");
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
        for (int at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
            const int inText = at - int(before.size());
            if (inText > 0 && inText < text.size())
                breaks.insert(inText);
        }
    }
    return breaks;
}

// A value as the help's pages write it: digit groups joined by narrow no-break spaces, the
// "×" of a power of ten between no-break spaces, and a plain blank before the unit.
QString typeset(const char* plain) {
    QString text = QString::fromUtf8(plain);
    static const QRegularExpression groupBlank(QStringLiteral("(?<=\\d) (?=\\d)"));
    text.replace(groupBlank, QString(QChar(0x202f)));
    text.replace(QString::fromUtf8(" × "), QString::fromUtf8("\u00a0×\u00a0"));
    return text;
}

struct QuantityCase {
    const char* value;
    int groupBreaks; // places where the value may break, between its digit groups
};

// A value, its power of ten and its unit read as one word; a value of eight digits or more may
// break after each of its group separators, and nowhere else. Only marks are added.
TEST_F(HelpCompilerTest, QuantitiesBreakOnlyBetweenTheDigitGroupsOfLongValues) {
    const QuantityCase cases[] = {
        {"3.085 677 581 491 367 × 10¹⁶ m", 4},
        {"2.418 884 326 5857 × 10⁻¹⁷ s", 3},
        {"5.391 247 × 10⁻⁴⁴ s", 0},
        {"6 378 137 m", 0},
        {"149 597 870 700 m", 3},
        {"13 595.1 kg/m³", 0},
        {"6.674 30 × 10⁻¹¹ m³/(kg·s²)", 0},
        {"8.314 462 618... J/(mol·K)", 2},
        {"10⁻²⁸ m²", 0},
        {"1.5E-05 kgf/cm²", 0},
        {"−0.0000061", 0},
        {"4 °C", 0},
        {"29 %", 0},
    };
    QString topic = QStringLiteral("# Values\n\n| Quantity | Value |\n| --- | --- |\n");
    for (const QuantityCase& c : cases)
        topic += QStringLiteral("| q | %1 |\n").arg(typeset(c.value));
    for (const QuantityCase& c : cases)
        topic += QStringLiteral("\nIt is %1 in a sentence.\n").arg(typeset(c.value));
    QDir().mkpath(path("out"));
    write({{"src/contexts.map", "1 values\n"}, {"src/values.md", topic.toStdString()}});
    const CompilerRun run = compile();
    ASSERT_EQ(run.status, 0) << run.errors;
    HelpFile file;
    ASSERT_EQ(HelpFile::load(output(), &file), HelpFile::Status::Ok);
    const QString compiled = file.topics[0].text;
    EXPECT_EQ(plmr::help::withoutBreakMarks(compiled), topic);

    static const QRegularExpression cell(QStringLiteral("^\\| q \\| (.*) \\|$|^It is (.*) in a"),
                                         QRegularExpression::MultilineOption);
    std::vector<QString> shown;
    for (auto it = cell.globalMatch(compiled); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown.push_back(match.captured(1) + match.captured(2));
    }
    ASSERT_EQ(shown.size(), 2 * std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i) {
        const QuantityCase& c = cases[i % std::size(cases)];
        const QString& value = shown[i];
        SCOPED_TRACE(std::string(c.value) +
                     (i < std::size(cases) ? " in a cell" : " in a sentence"));
        EXPECT_EQ(plmr::help::withoutBreakMarks(value), typeset(c.value));
        EXPECT_EQ(value.count(plmr::help::GroupBreakMark), c.groupBreaks);
        for (int at : breakOpportunities(value))
            EXPECT_EQ(value[at - 1], plmr::help::GroupBreakMark)
                << "a break after " << value.left(at).toStdString();
    }
}

// Code, and the targets of links, are shown as written.
TEST_F(HelpCompilerTest, CodeAndLinkTargetsAreNotMarked) {
    const std::string topic = "# Code\n\n```\n 2.50000 metre =  250.000 centimetre\n```\n\n"
                              "Type `1.5 m` or see [3.5 km](https://example.org/3.5%20km).\n";
    QDir().mkpath(path("out"));
    write({{"src/contexts.map", "1 code\n"}, {"src/code.md", topic}});
    const CompilerRun run = compile();
    ASSERT_EQ(run.status, 0) << run.errors;
    HelpFile file;
    ASSERT_EQ(HelpFile::load(output(), &file), HelpFile::Status::Ok);
    const QString compiled = file.topics[0].text;
    EXPECT_TRUE(compiled.contains(QStringLiteral("\n 2.50000 metre =  250.000 centimetre\n")));
    EXPECT_TRUE(compiled.contains(QStringLiteral("`1.5 m`")));
    EXPECT_TRUE(compiled.contains(QStringLiteral("(https://example.org/3.5%20km)")));
    // The link's text is text.
    EXPECT_FALSE(compiled.contains(QStringLiteral("[3.5 km]")));
}

struct FaultCase {
    const char* name;
    Files changes;       // written over the good set ("" removes nothing; see removals)
    const char* removed; // a file of the good set to delete, or nullptr
    const char* file;    // the file the error names, under the test folder
    int line;
    const char* words; // part of the message
};

const FaultCase FaultCases[] = {
    {"broken link named in the text before",
     {{"src/distance.md", "# Distance\n\nThe file a.md is gone:\n[A](a.md)\n"}},
     nullptr,
     "src/distance.md",
     4,
     "broken link 'a.md'"},
    {"broken link",
     {{"src/distance.md", "# Distance\n\nSee\n[Area](area.md).\n"}},
     nullptr,
     "src/distance.md",
     4,
     "broken link 'area.md'"},
    {"link to an upper-case file name",
     {{"src/distance.md", "# Distance\n\n[C](Contents.md)\n"}},
     nullptr,
     "src/distance.md",
     3,
     "broken link 'Contents.md'"},
    {"link to a section",
     {{"src/distance.md", "# Distance\n\n[C](contents.md#top)\n"}},
     nullptr,
     "src/distance.md",
     3,
     "section"},
    {"link by reference to a missing topic",
     {{"src/distance.md", "# Distance\n\nSee [it][r].\n\n[r]: gone.md\n"}},
     nullptr,
     "src/distance.md",
     5,
     "broken link 'gone.md'"},
    {"mail link",
     {{"src/distance.md", "# Distance\n\n[Mail](mailto:someone@example.org)\n"}},
     nullptr,
     "src/distance.md",
     3,
     "only topics and http(s)"},
    {"image",
     {{"src/distance.md", "# Distance\n\n![Ruler](ruler.png)\n"}},
     nullptr,
     "src/distance.md",
     3,
     "images are not supported"},
    {"duplicate context number",
     {{"src/contexts.map", "0 contents\n256 distance\n\n256 conversion-tables\n"}},
     nullptr,
     "src/contexts.map",
     4,
     "duplicate context number 256 (first on line 2)"},
    {"duplicate topic id in the map",
     {{"src/contexts.map", "0 contents\n256 distance\n257 distance\n272 conversion-tables\n"}},
     nullptr,
     "src/contexts.map",
     3,
     "duplicate topic id 'distance'"},
    {"same topic in two folders",
     {{"gen/distance.md", "# Distance again\n"}},
     nullptr,
     "gen/distance.md",
     1,
     "duplicate topic id 'distance'"},
    {"topic in the map without a file",
     {},
     "gen/conversion-tables.md",
     "src/contexts.map",
     5,
     "topic 'conversion-tables' has no file"},
    {"file not in the map",
     {{"src/notes.md", "# Notes\n"}},
     nullptr,
     "src/notes.md",
     1,
     "not in the context map"},
    {"map line without a topic",
     {{"src/contexts.map", "0 contents\n256\n"}},
     nullptr,
     "src/contexts.map",
     2,
     "expected '<context number> <topic id>'"},
    {"negative context number",
     {{"src/contexts.map", "0 contents\n-1 distance\n"}},
     nullptr,
     "src/contexts.map",
     2,
     "not a context number"},
    {"context number beyond 32 bits",
     {{"src/contexts.map", "0 contents\n4294967296 distance\n"}},
     nullptr,
     "src/contexts.map",
     2,
     "not a context number"},
    {"upper-case topic id",
     {{"src/contexts.map", "0 Contents\n"}},
     nullptr,
     "src/contexts.map",
     1,
     "not a topic id"},
    {"topic without a title line",
     {{"src/distance.md", "Distance\n========\n"}},
     nullptr,
     "src/distance.md",
     1,
     "first line must be '# <Title>'"},
    {"topic with an empty title",
     {{"src/distance.md", "# \n\ntext\n"}},
     nullptr,
     "src/distance.md",
     1,
     "first line must be '# <Title>'"},
    {"topic not in UTF-8",
     {{"src/distance.md", "# Distance\n\n10 \xb5m\n"}},
     nullptr,
     "src/distance.md",
     1,
     "not UTF-8"},
};

TEST_F(HelpCompilerTest, FaultsFailWithTheirPlace) {
    for (const FaultCase& c : FaultCases) {
        SCOPED_TRACE(c.name);
        QDir(path(".")).removeRecursively();
        QDir().mkpath(path("out"));
        write(GoodSet);
        write(c.changes);
        if (c.removed) {
            ASSERT_TRUE(QFile::remove(path(c.removed)));
        }
        // A help file from an earlier good build must not survive a failed one.
        QFile stale(output());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
        stale.close();

        const CompilerRun run = compile({"src", "gen"});
        EXPECT_EQ(run.status, 1);
        const std::string place = path(c.file).toStdString() + ":" + std::to_string(c.line) + ": ";
        EXPECT_NE(run.errors.find(place), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.words), std::string::npos) << run.errors;
        EXPECT_FALSE(QFile::exists(output()));
    }
}

TEST_F(HelpCompilerTest, EveryFaultIsReportedInOneRun) {
    QDir().mkpath(path("out"));
    write(GoodSet);
    write({{"src/contents.md", "# Contents\n\n[A](a.md) and [B](b.md)\n"},
           {"src/extra.md", "# Extra\n"}});
    const CompilerRun run = compile({"src", "gen"});
    EXPECT_EQ(run.status, 1);
    for (const char* words : {"broken link 'a.md'", "broken link 'b.md'", "topic 'extra' is not"})
        EXPECT_NE(run.errors.find(words), std::string::npos) << words << "\n" << run.errors;
}

TEST_F(HelpCompilerTest, WrongUsageIsNotTakenForSuccess) {
    QProcess process;
    process.start(PLMR_HC, {"--map", path("src/contexts.map")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
}

} // namespace
