// The viewer's one window: contents and search on the left, the topic on the
// right, and Contents, Back, Forward, Print and Find Next on the tool bar.
#pragma once

#include "helpsession.h"
#include "history.h"
#include "topicsearch.h"

#include <QJsonObject>
#include <QMainWindow>

#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QTabWidget;
class QUrl;

namespace plmr::help {

class TopicView;

class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    HelpWindow();

    // Opens the request's file and shows what it asks for.
    void handle(const QString& path, const HelpRequest& request);
    // The same, once control is back in the event loop: the channel answers a request as soon
    // as it has read it, and the page is laid out after the answer has gone.
    void handleLater(const QString& path, const HelpRequest& request);
    // Prints the topic shown, with its title as the document's (a PDF's title).
    void printTo(QPrinter& printer);
    // What the window shows now: file, topic id and title, or the message.
    QJsonObject state() const;

private:
    void createActions();
    void createPanels();
    void showTopic(int topic);
    void showMessage(const QString& message);
    void goBack();
    void goForward();
    void followLink(const QUrl& url);
    int linkedTopic(const QUrl& url) const;
    static bool isWebLink(const QUrl& url);
    QString linkDescription(const QUrl& url) const;
    // Lists the topics holding the words of the search field; -1 when nothing is asked.
    int fillSearchResults();
    // The search as typed: one that finds nothing says so in place of the page.
    void runSearch();
    static bool sameTopics(const QVector<Topic>& a, const QVector<Topic>& b);
    // Opens the topic of a search result at the first place that matches.
    void showSearchResult(QListWidgetItem* item);
    void print();
    void fillContents();
    QStringList topicIds() const;
    void updateActions();

    HelpSession m_session;
    History m_history;
    std::unique_ptr<TopicSearch> m_search;
    QVector<Topic> m_indexedTopics; // what m_search was made from, or is to be
    QString m_message;

    QAction* m_contentsAction = nullptr;
    QAction* m_backAction = nullptr;
    QAction* m_forwardAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_findNextAction = nullptr;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contentsList = nullptr;
    QLineEdit* m_searchField = nullptr;
    QListWidget* m_searchResults = nullptr;
    TopicView* m_browser = nullptr;
};

} // namespace plmr::help
