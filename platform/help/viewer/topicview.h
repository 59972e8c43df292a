// The viewer's page: a topic laid out so that a value breaks only where the page is too narrow
// for it, and only between its digit groups, with the matches of a search marked.
#pragma once

#include "topicsearch.h"

#include <QTextBrowser>
#include <QVector>

class QPrinter;

namespace plmr::help {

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
    void allowGroupBreaks(bool allowed);
    // Lets the values of page break between their groups, or keeps them whole.
    void setGroupBreaks(QTextDocument* page, bool allowed);
    // Marks the breaks of a copy of the page as allowed or not.
    void setGroupBreaksOf(QTextDocument* page, bool allowed) const;
    // Moves each heading that would end a page of the paginated document to the next.
    static void keepHeadingsWithTheirText(QTextDocument* pages);
    void showCurrentMatch();

    // Where the compiler allowed a long value to break; each holds a soft hyphen while
    // breaks are allowed and a word joiner while they are not, so positions never move.
    QVector<int> m_groupBreaks;
    bool m_groupBreaksAllowed = true;
    // How wide the page must be to show every value unbroken.
    qreal m_unbrokenWidth = 0;
    bool m_fitting = false;
    QVector<TextRange> m_matches;
    int m_currentMatch = -1;
};

} // namespace plmr::help
