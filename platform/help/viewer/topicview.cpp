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
    // them only when the page proves too narrow.
    m_groupBreaksAllowed = true;
    setGroupBreaks(page, false);
    m_unbrokenWidth = 0;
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

// Values stay whole while the page is wide enough for every one of them; a narrower page lets
// the long ones break between their digit groups.
void TopicView::fitValues() {
    // Changing the breaks lays the page out again, which may show or hide a scroll bar.
    if (m_groupBreaks.isEmpty() || m_fitting)
        return;
    m_fitting = true;
    const int room = viewport()->width();
    if (m_groupBreaksAllowed && m_unbrokenWidth <= room)
        allowGroupBreaks(false);
    if (!m_groupBreaksAllowed) {
        const qreal needed = document()->idealWidth();
        if (needed > room) {
            m_unbrokenWidth = needed;
            allowGroupBreaks(true);
        }
    }
    m_fitting = false;
}

void TopicView::allowGroupBreaks(bool allowed) {
    setGroupBreaks(document(), allowed);
}

void TopicView::setGroupBreaks(QTextDocument* page, bool allowed) {
    if (allowed == m_groupBreaksAllowed)
        return;
    m_groupBreaksAllowed = allowed;
    setGroupBreaksOf(page, allowed);
}

void TopicView::setGroupBreaksOf(QTextDocument* page, bool allowed) const {
    QTextCursor cursor(page);
    cursor.beginEditBlock();
    for (int at : m_groupBreaks) {
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(allowed ? ShownGroupBreakMark : NoBreakMark));
    }
    cursor.endEditBlock();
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
    if (!m_groupBreaks.isEmpty()) {
        if (m_groupBreaksAllowed)
            setGroupBreaksOf(copy.get(), false);
        if (copy->idealWidth() > pageSize.width())
            setGroupBreaksOf(copy.get(), true);
    }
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
