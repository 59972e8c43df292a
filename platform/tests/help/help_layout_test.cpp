// Every constants page of the shipped help file, laid out by the viewer at its default size
// and at its smallest: no line starts or ends inside a value (a value, its power of ten and
// its unit), except that at the smallest size a long value may break between its digit groups
// where the compiler allows it; and no page needs a horizontal scroll bar.
#include "helpwindow.h"
#include "topicview.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <utility>

using namespace plmr::help;

namespace {

enum class ViewerSize { Default, Smallest };

// Characters that stand inside a value: digits, its decimal point, group separators, the
// marks, and the "×" and superscripts of its power of ten.
bool isValueCharacter(QChar c) {
    return c.isDigit() || c == QLatin1Char('.') || c.category() == QChar::Number_Other ||
           c == QChar(0x207b) || c == QChar(0x00d7) || c == QChar(0x00a0) || c == QChar(0x202f) ||
           c == GroupBreakMark || c == NoBreakMark || c == ShownGroupBreakMark;
}

// A unit as the pages write one after a value.
bool startsWithUnit(const QString& text) {
    static const QRegularExpression unit(QString::fromUtf8(
        "^(?:[kcmµh]?(?:m|g|s|Pa|b|L)|d|h|min|K|°C|%|Da|u|au|pc|bar)(?:[²³]|[/·(]\\S*)?"
        "(?=[\\s,;.)]|$)"));
    return unit.match(text).hasMatch();
}

// Why the line break at `at` of the block's text falls inside a value, or nothing.
std::string breakInsideValue(const QString& text, int at, ViewerSize size) {
    if (at > 0 && text[at - 1] == ShownGroupBreakMark)
        return size == ViewerSize::Smallest ? std::string() : "a group break at the default size";
    QString before = text.left(at);
    const bool atBlank = before.endsWith(QLatin1Char(' '));
    while (before.endsWith(QLatin1Char(' ')))
        before.chop(1);
    const QString after = text.mid(at);
    if (before.isEmpty() || after.isEmpty())
        return {};
    const QChar last = before.back();
    if (!atBlank && isValueCharacter(last) && isValueCharacter(after[0]))
        return "inside a number";
    // A number, not a symbol with a power (π a² b).
    const QString lastWord = before.split(QRegularExpression(QStringLiteral("\\s"))).last();
    if (lastWord[0].isDigit() && isValueCharacter(last) && startsWithUnit(after))
        return "between a value and its unit";
    static const QRegularExpression timesTen(QString::fromUtf8("^(?:× )?10[⁻⁰¹²³⁴⁵⁶⁷⁸⁹]"));
    if ((last == QChar(0x00d7) || after[0] == QChar(0x00d7)) && timesTen.match(after).hasMatch())
        return "at the times sign of a power of ten";
    return {};
}

class HelpLayoutTest : public ::testing::Test {
protected:
    void show(ViewerSize size) {
        m_window.show();
        if (size == ViewerSize::Smallest) {
            m_window.resize(m_window.minimumSizeHint());
            // The page as narrow as the splitter lets it be.
            m_window.findChild<QSplitter*>()->setSizes({100000, 0});
        }
        QApplication::processEvents();
    }

    TopicView* page() { return m_window.findChild<TopicView*>(); }

    void open(std::uint32_t context) {
        m_window.handle(PLMR_HELP_FILE, {HelpRequest::Kind::Context, QString(), context});
        QApplication::processEvents();
        ASSERT_FALSE(m_window.state().value("topic").toString().isEmpty()) << context;
    }

    // Every line break of every block of the page that falls inside a value; a value broken
    // between its groups ends its line with a hyphen, so it reads on.
    void expectNoValueBroken(ViewerSize size) {
        QTextDocument* document = page()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 1; i < layout->lineCount(); ++i) {
                const int at = layout->lineAt(i).textStart();
                if (at > 0 && block.text()[at - 1] == ShownGroupBreakMark) {
                    const QTextLine broken = layout->lineAt(i - 1);
                    const qreal markWidth =
                        broken.x() + broken.naturalTextWidth() - broken.cursorToX(at - 1);
                    const QFontMetricsF metrics(block.charFormat().font());
                    EXPECT_GE(markWidth, metrics.horizontalAdvance(QLatin1Char('-')) * 0.8)
                        << withoutBreakMarks(block.text().left(at)).toStdString();
                    ++m_shownBreaks;
                }
                const std::string why = breakInsideValue(block.text(), at, size);
                EXPECT_TRUE(why.empty())
                    << why << ": "
                    << withoutBreakMarks(block.text().left(at)).right(30).toStdString() << " / "
                    << withoutBreakMarks(block.text().mid(at)).left(30).toStdString();
            }
        }
    }

    // The left and right ends of the text of a table cell's lines.
    static std::pair<qreal, qreal> textExtent(QTextDocument* document, const QTextTableCell& cell) {
        qreal left = 1e9;
        qreal right = -1e9;
        for (QTextBlock block = cell.firstCursorPosition().block();
             block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
            const QRectF at = document->documentLayout()->blockBoundingRect(block);
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                left = std::min(left, at.left() + line.x());
                right = std::max(right, at.left() + line.x() + line.naturalTextWidth());
            }
        }
        return {left, right};
    }

    // No cell's text comes nearer than 2 pixels to a border: between the texts of two cells side
    // by side lie at least those 2 pixels on each side, the two borders and the space between.
    void expectCellTextClearOfBorders() {
        QTextDocument* document = page()->document();
        for (QTextFrame* frame : document->rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table)
                continue;
            const QTextTableFormat format = table->format();
            const qreal least = 2 * 2 + 2 * format.border() + format.cellSpacing();
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column + 1 < table->columns(); ++column) {
                    const qreal right = textExtent(document, table->cellAt(row, column)).second;
                    const qreal left = textExtent(document, table->cellAt(row, column + 1)).first;
                    EXPECT_GE(left - right, least)
                        << "row " << row << ", column " << column << ": "
                        << withoutBreakMarks(
                               table->cellAt(row, column).firstCursorPosition().block().text())
                               .toStdString();
                }
            }
        }
    }

    // Every constants page, laid out at the window's present size: no value broken, as the
    // size allows, no text against a cell's border, and no horizontal scroll bar.
    void expectConstantsPagesFit(ViewerSize size) {
        for (std::uint32_t context = 256; context <= 264; ++context) {
            SCOPED_TRACE(context);
            open(context);
            expectNoValueBroken(size);
            expectCellTextClearOfBorders();
            EXPECT_EQ(page()->horizontalScrollBar()->maximum(), 0);
        }
    }

    HelpWindow m_window;
    int m_shownBreaks = 0; // values found broken between groups
};

TEST_F(HelpLayoutTest, ConstantsPagesKeepValuesWholeAtTheDefaultSize) {
    show(ViewerSize::Default);
    expectConstantsPagesFit(ViewerSize::Default);
    EXPECT_EQ(m_shownBreaks, 0);
    // Nor wider.
    m_window.resize(1200, 620);
    expectConstantsPagesFit(ViewerSize::Default);
    EXPECT_EQ(m_shownBreaks, 0);
}

// A window 640 pixels wide leaves the page its narrowest: the long values break, between
// their groups and with a hyphen at the end of the line.
TEST_F(HelpLayoutTest, ConstantsPagesAt640PixelsBreakValuesOnlyBetweenGroupsWithAMark) {
    show(ViewerSize::Default);
    m_window.resize(640, 620);
    QApplication::processEvents();
    expectConstantsPagesFit(ViewerSize::Smallest);
    EXPECT_GT(m_shownBreaks, 0);

    // Only a table too narrow for its values whole breaks them: in the first table of lengths
    // the other columns wrap, and the values that broke there stay whole.
    open(256);
    int whole = 0;
    for (QTextBlock block = page()->document()->begin(); block.isValid(); block = block.next()) {
        QString digits = withoutBreakMarks(block.text());
        digits.remove(QRegularExpression(QStringLiteral("[\\s\u00a0\u202f]")));
        if (digits.startsWith(QStringLiteral("2.8179403262")) ||
            digits.startsWith(QStringLiteral("5.29177210903"))) {
            EXPECT_EQ(block.layout()->lineCount(), 1) << digits.toStdString();
            ++whole;
        }
    }
    EXPECT_EQ(whole, 2);
}

TEST_F(HelpLayoutTest, ConstantsPagesBreakValuesOnlyBetweenGroupsAtTheSmallestSize) {
    show(ViewerSize::Smallest);
    ASSERT_LE(page()->width(), page()->minimumPageWidth());
    expectConstantsPagesFit(ViewerSize::Smallest);
}

// Between the two, at widths a user drags the window to, each cell wraps elsewhere.
TEST_F(HelpLayoutTest, ConstantsPagesBreakValuesOnlyBetweenGroupsAtWidthsBetween) {
    show(ViewerSize::Smallest);
    const QSize smallest = m_window.size();
    for (int wider = 5; wider < 240; wider += 23) {
        m_window.resize(smallest.width() + wider, 620);
        QApplication::processEvents();
        SCOPED_TRACE("page width " + std::to_string(page()->viewport()->width()));
        expectConstantsPagesFit(ViewerSize::Smallest);
    }
}

// The guide, the contents and the tables too fit the default page without a scroll bar.
TEST_F(HelpLayoutTest, EveryTopicFitsTheDefaultWidth) {
    show(ViewerSize::Default);
    for (std::uint32_t context : {0u, 265u, 272u}) {
        SCOPED_TRACE(context);
        open(context);
        EXPECT_EQ(page()->horizontalScrollBar()->maximum(), 0);
    }
}

// Widened again, the page shows its values whole again.
TEST_F(HelpLayoutTest, ValuesJoinAgainWhenThePageWidens) {
    show(ViewerSize::Smallest);
    open(256);
    QString text = page()->document()->toRawText();
    EXPECT_TRUE(text.contains(ShownGroupBreakMark));
    m_window.resize(860, 620);
    m_window.findChild<QSplitter*>()->setSizes({220, 640});
    QApplication::processEvents();
    text = page()->document()->toRawText();
    EXPECT_FALSE(text.contains(ShownGroupBreakMark));
    expectNoValueBroken(ViewerSize::Default);
}

} // namespace
