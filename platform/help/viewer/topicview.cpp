#include "topicview.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <memory>

namespace plmr::help {

namespace {

// Qt's table layout rounds its column widths up and can overrun the width it was given by a
// pixel or two; laid out this much narrower than the page, a table that fits shows no
// horizontal scroll bar.
constexpr int RoundingRoom = 4;

// In digit widths: the widest table of the constants pages, with its values broken between
// their digit groups.
constexpr int MinimumPageDigits = 53;

// Between a table cell's text and its border, in pixels.
constexpr qreal CellPadding = 3;

// Lets the values of a group break between their digit groups, or keeps them whole.
void markBreaks(QTextCursor& cursor, ValueBreaks& values, bool allowed) {
    values.allowed = allowed;
    for (int at : values.places) {
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(allowed ? ShownGroupBreakMark : NoBreakMark));
    }
}

// How wide the page must be for the values of a group as they stand, as the page's ideal width
// counts it: to its table's right edge within its border and spacing, or to the end of the
// widest line a value holding one of them overran; 0 for text that fits its lines.
qreal neededWidth(QTextDocument* page, const ValueBreaks& values) {
    QAbstractTextDocumentLayout* layout = page->documentLayout();
    if (values.table) {
        const QTextTableFormat format = values.table->format();
        return layout->frameBoundingRect(values.table).right() - format.border() -
               format.cellSpacing();
    }
    qreal right = 0;
    for (int at : values.places) {
        const QTextBlock block = page->findBlock(at);
        const qreal left = layout->blockBoundingRect(block).left();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (line.naturalTextWidth() > line.width())
                right = std::max(right, left + line.x() + line.naturalTextWidth());
        }
    }
    return right;
}

// Values stay whole wherever the page is wide enough for them; a table too narrow for its
// values whole lets them break between their digit groups.
void fitValuesTo(QTextDocument* page, QVector<ValueBreaks>& groups, qreal room) {
    QTextCursor cursor(page);
    cursor.beginEditBlock();
    for (ValueBreaks& values : groups) {
        if (values.allowed && values.unbrokenWidth <= room)
            markBreaks(cursor, values, false);
    }
    cursor.endEditBlock();
    page->idealWidth(); // the page laid out as it now stands, whole
    QVector<ValueBreaks*> tooWide;
    for (ValueBreaks& values : groups) {
        if (values.allowed)
            continue;
        const qreal needed = neededWidth(page, values);
        if (needed > room) {
            values.unbrokenWidth = needed;
            tooWide << &values;
        }
    }
    if (tooWide.isEmpty())
        return;
    cursor.beginEditBlock();
    for (ValueBreaks* values : tooWide)
        markBreaks(cursor, *values, true);
    cursor.endEditBlock();
}

// A selection of the range on the page.
QTextCursor selectionOf(QTextDocument* document, const TextRange& range) {
    QTextCursor cursor(document);
    cursor.setPosition(range.start);
    cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

TopicView::TopicView(QWidget* parent) : QTextBrowser(parent) {
    // A line breaks only where the text allows it: a value never breaks at an arbitrary digit
    // because its column came out too narrow.
    setWordWrapMode(QTextOption::WordWrap);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setMinimumWidth(minimumPageWidth());
}

QVariant TopicView::loadResource(int, const QUrl&) {
    static const QByteArray blank = [] {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::transparent);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixel.save(&buffer, "PNG");
        return png;
    }();
    return blank;
}

int TopicView::minimumPageWidth() const {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return fontMetrics().horizontalAdvance(QLatin1Char('0')) * MinimumPageDigits + scrollBar +
           2 * frameWidth();
}

void TopicView::forgetPage() {
    m_matches.clear();
    m_currentMatch = -1;
    m_groupBreaks.clear();
    m_values.clear();
    setExtraSelections({});
}

void TopicView::showTopic(const QString& markdown) {
    // The new page may bring a scroll bar and so a resize, before its breaks are found.
    forgetPage();
    // Filled apart from the view and then handed to it: a document the view lays out as it is
    // filled lays its tables out again after every row it gains.
    auto* page = new QTextDocument(this);
    page->setUndoRedoEnabled(false);
    page->setDefaultFont(document()->defaultFont());
    page->setDocumentMargin(document()->documentMargin());
    page->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // Room between a cell's text and its border, which Qt's Markdown tables leave without.
    for (QTextFrame* frame : page->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(CellPadding);
            table->setFormat(format);
        }
    }
    const QString text = page->toRawText();
    for (int at = text.indexOf(GroupBreakMark); at >= 0; at = text.indexOf(GroupBreakMark, at + 1))
        m_groupBreaks << at;
    // Values start whole, which costs nothing before the page is laid out; fitValues breaks
    // them only where the page proves too narrow.
    m_values = wholeValues(page);
    // The view deletes its own first document itself; the pages handed to it are ours, and
    // go later, since a page may be replaced in answer to a click on one of its own links.
    QTextDocument* shown = document()->parent() == this ? document() : nullptr;
    setDocument(page);
    if (shown)
        shown->deleteLater();
    // Qt would lay out what the first frame shows and the rest later, its scroll bars meanwhile
    // sized for part of the page; the whole page costs little more.
    page->idealWidth();
    fitValues();
}

void TopicView::showMessage(const QString& html) {
    forgetPage();
    setHtml(html);
}

void TopicView::resizeEvent(QResizeEvent* event) {
    // Setting the width lays the page out again even when it is the same: a change of height
    // alone needs none.
    const int width = qMax(1, viewport()->width() - RoundingRoom);
    if (width != lineWrapColumnOrWidth())
        setLineWrapColumnOrWidth(width);
    QTextBrowser::resizeEvent(event);
    fitValues();
}

void TopicView::fitValues() {
    // Changing the breaks lays the page out again, which may show or hide a scroll bar.
    if (m_values.isEmpty() || m_fitting)
        return;
    m_fitting = true;
    fitValuesTo(document(), m_values, viewport()->width());
    m_fitting = false;
}

QVector<ValueBreaks> TopicView::wholeValues(QTextDocument* page) const {
    QVector<ValueBreaks> groups;
    QTextCursor cursor(page);
    for (int at : m_groupBreaks) {
        cursor.setPosition(at);
        QTextTable* table = cursor.currentTable();
        if (groups.isEmpty() || groups.last().table != table)
            groups.push_back({table, {}, true, 0});
        groups.last().places << at;
    }
    cursor.beginEditBlock();
    for (ValueBreaks& values : groups)
        markBreaks(cursor, values, false);
    cursor.endEditBlock();
    return groups;
}

void TopicView::printPage(QPrinter* printer) const {
    // Laid out in pages of the paper's printable area as the screen measures it, within
    // margins of 2 cm, and painted scaled to the paper.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    const qreal screenDpiX = logicalDpiX();
    const qreal screenDpiY = logicalDpiY();
    const qreal margin = 2 / 2.54 * screenDpiY;
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(margin);
    copy->rootFrame()->setFrameFormat(frame);
    const QSizeF pageSize(printer->width() * screenDpiX / printer->logicalDpiX(),
                          printer->height() * screenDpiY / printer->logicalDpiY());
    copy->setPageSize(pageSize);
    QVector<ValueBreaks> values = wholeValues(copy.get());
    fitValuesTo(copy.get(), values, pageSize.width());
    keepHeadingsWithTheirText(copy.get());

    QPainter painter(printer);
    if (!painter.isActive())
        return;
    const QTransform toPaper = QTransform::fromScale(printer->logicalDpiX() / screenDpiX,
                                                     printer->logicalDpiY() / screenDpiY);
    painter.setTransform(toPaper);
    painter.setFont(copy->defaultFont());
    const int pages = copy->pageCount();
    const int first = printer->fromPage() > 0 ? std::min(printer->fromPage(), pages) : 1;
    const int last = printer->toPage() > 0 ? std::min(printer->toPage(), pages) : pages;
    // Where the printer cannot make copies itself, each is printed in turn.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    bool started = false;
    for (int round = 0; round < copies; ++round) {
        for (int page = first; page <= last; ++page) {
            if (started)
                printer->newPage();
            started = true;
            const QRectF area(QPointF(0, (page - 1) * pageSize.height()), pageSize);
            painter.save();
            painter.translate(0, -area.top());
            painter.setClipRect(area);
            context.clip = area;
            copy->documentLayout()->draw(&painter, context);
            painter.restore();
            // The page's number in the corner of its foot margin, as Qt prints one, in the
            // printer's own units, which its fonts are measured in.
            painter.save();
            painter.resetTransform();
            const QRectF foot(0, pageSize.height() - margin, pageSize.width() - margin, margin / 2);
            painter.drawText(toPaper.mapRect(foot), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(page));
            painter.restore();
        }
    }
}

void TopicView::keepHeadingsWithTheirText(QTextDocument* pages) {
    // A heading the page's foot parts from what it heads begins the next page. Each move only
    // pushes later text down, so one pass from the top finds them all.
    QAbstractTextDocumentLayout* layout = pages->documentLayout();
    const qreal pageHeight = pages->pageSize().height();
    const qreal footMargin = pages->rootFrame()->frameFormat().bottomMargin();
    // The page of a block's first line: where the line ends, with the page's foot margin below
    // it, tells which page it is printed on.
    auto pageOf = [&](const QTextBlock& block) {
        const QTextLayout* lines = block.layout();
        const QRectF at = layout->blockBoundingRect(block);
        qreal bottom = at.bottom();
        if (lines->lineCount() > 0) {
            const QTextLine line = lines->lineAt(0);
            bottom = at.top() - lines->boundingRect().top() + line.y() + line.height();
        }
        return int((bottom + footMargin) / pageHeight);
    };
    for (QTextBlock block = pages->begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() == 0 || !next.isValid())
            continue;
        if (pageOf(block) < pageOf(next)) {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).mergeBlockFormat(format);
        }
    }
}

QMimeData* TopicView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(withoutBreakMarks(textCursor().selection().toPlainText()));
    return data;
}

bool TopicView::markMatches(const QString& query) {
    m_matches = TopicSearch::matches(document()->toRawText(), query);
    QList<QTextEdit::ExtraSelection> marks;
    for (const TextRange& match : m_matches) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = selectionOf(document(), match);
        mark.format.setBackground(QColor(255, 230, 120));
        marks << mark;
    }
    setExtraSelections(marks);
    m_currentMatch = m_matches.isEmpty() ? -1 : 0;
    showCurrentMatch();
    return m_currentMatch >= 0;
}

bool TopicView::findNext() {
    if (m_matches.isEmpty())
        return false;
    m_currentMatch = (m_currentMatch + 1) % int(m_matches.size());
    showCurrentMatch();
    return true;
}

void TopicView::showCurrentMatch() {
    if (m_currentMatch < 0)
        return;
    const QTextCursor cursor = selectionOf(document(), m_matches[m_currentMatch]);
    setTextCursor(cursor);
    // A third of the way down the page, where the eye looks first, rather than at its edge.
    const QRect at = cursorRect(cursor);
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + at.top() - viewport()->height() / 3);
}

} // namespace plmr::help
