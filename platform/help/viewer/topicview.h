// The viewer's page: a topic laid out so that a value breaks only where the page is too narrow
// for it, and only between its digit groups, with the matches of a search marked.
#pragma once

#include "topicsearch.h"

#include <QTextBrowser>
#include <QVector>

class QTextTable;

class QPrinter;

namespace plmr::help {

// The long values of one table, or of the text outside tables, whose digit groups break
// together: only a table too narrow for its values whole lets them break, and other tables keep
// theirs whole, their other columns wrapping instead.
struct ValueBreaks {
    QTextTable* table = nullptr; // nullptr: outside tables
    // Where the compiler allowed its values to break; each holds a soft hyphen while they may
    // and a word joiner while they may not, so positions never move.
    QVector<int> places;
    bool allowed = true;
    // How wide its values need the page, whole.
    qreal unbrokenWidth = 0;
};

class TopicView : public QTextBrowser {
    Q_OBJECT

public:
    explicit TopicView(QWidget* parent = nullptr);

    // Shows the topic's Markdown, as the help compiler marked it.
    void showTopic(const QString& markdown);
    // Shows a message in place of a topic.
    void showMessage(const QString& html);

    // Marks where the words of the query stand on the page and scrolls to the first of them,
    // which becomes the current match. False when the page has none.
    bool markMatches(const QString& query);
    // Makes the next match current (after the last, the first again); false when none.
    bool findNext();
    int matchCount() const { return int(m_matches.size()); }
    // The current match, as a selection on the page.
    QTextCursor currentMatch() const { return textCursor(); }

    // Prints the page, with the page numbers and the range of pages asked for: values whole
    // where the paper's width allows, and no heading left at the foot of a page apart from
    // what follows it.
    void printPage(QPrinter* printer) const;

    // The narrowest page the viewer gives a topic: enough for every constants page with its
    // long values broken between digit groups.
    int minimumPageWidth() const;

    // Help topics hold no images (the compiler refuses them), but a file handed to the viewer
    // may name any file as one: a FIFO, a device, a huge file. Every resource the page or a
    // printed copy of it asks for is a blank pixel, since Qt reads an image it is answered
    // nothing for straight from its file.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // What is copied is the text as written, without the compiler's marks.
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Drops the matches and break places of the page shown so far.
    void forgetPage();
    void fitValues();
    // The page's values, by the table that holds them, all kept whole.
    QVector<ValueBreaks> wholeValues(QTextDocument* page) const;
    // Moves each heading that would end a page of the paginated document to the next.
    static void keepHeadingsWithTheirText(QTextDocument* pages);
    void showCurrentMatch();

    // Where the compiler allowed a long value to break, in the order of the page.
    QVector<int> m_groupBreaks;
    QVector<ValueBreaks> m_values;
    bool m_fitting = false;
    QVector<TextRange> m_matches;
    int m_currentMatch = -1;
};

} // namespace plmr::help
