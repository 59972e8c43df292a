#include "helpwindow.h"

#include "topicview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace plmr::help {

namespace {

const QString AppTitle = QStringLiteral("Pelmora Help");

} // namespace

HelpWindow::HelpWindow() {
    createActions();
    createPanels();
    setWindowTitle(AppTitle);
    resize(860, 620);
    updateActions();
}

void HelpWindow::createActions() {
    QToolBar* toolBar = addToolBar(QStringLiteral("Navigation"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_contentsAction = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                          QStringLiteral("&Contents"));
    m_backAction =
        toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    m_forwardAction = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                         QStringLiteral("&Forward"));
    m_printAction = toolBar->addAction(QStringLiteral("&Print..."));
    m_findNextAction = toolBar->addAction(QStringLiteral("Find &Next"));
    m_findNextAction->setShortcut(QKeySequence::FindNext);
    m_backAction->setShortcut(QKeySequence::Back);
    m_forwardAction->setShortcut(QKeySequence::Forward);
    m_printAction->setShortcut(QKeySequence::Print);
    connect(m_contentsAction, &QAction::triggered, this, [this] {
        m_tabs->setCurrentIndex(0);
        showTopic(m_session.contentsTopic());
    });
    connect(m_backAction, &QAction::triggered, this, &HelpWindow::goBack);
    connect(m_forwardAction, &QAction::triggered, this, &HelpWindow::goForward);
    connect(m_printAction, &QAction::triggered, this, &HelpWindow::print);
    connect(m_findNextAction, &QAction::triggered, this, [this] { m_browser->findNext(); });
    // Escape closes the viewer, as it closes a dialog.
    auto* closeAction = new QAction(QStringLiteral("Close"), this);
    closeAction->setShortcut(Qt::Key_Escape);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);
}

void HelpWindow::createPanels() {
    m_contentsList = new QListWidget;
    connect(m_contentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    connect(m_contentsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });

    auto* searchPanel = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPanel);
    m_searchField = new QLineEdit;
    m_searchField->setPlaceholderText(QStringLiteral("Words to find"));
    m_searchField->setClearButtonEnabled(true);
    m_searchResults = new QListWidget;
    searchLayout->addWidget(m_searchField);
    searchLayout->addWidget(m_searchResults);
    connect(m_searchField, &QLineEdit::textChanged, this, &HelpWindow::runSearch);
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] {
        if (m_searchResults->count() > 0)
            showSearchResult(m_searchResults->item(0));
    });
    connect(m_searchResults, &QListWidget::itemActivated, this, &HelpWindow::showSearchResult);
    connect(m_searchResults, &QListWidget::itemClicked, this, &HelpWindow::showSearchResult);

    m_tabs = new QTabWidget;
    m_tabs->addTab(m_contentsList, QStringLiteral("C&ontents"));
    m_tabs->addTab(searchPanel, QStringLiteral("&Search"));
    // Whoever turns to Search (Alt+S, a click on the tab) means to type the words next.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, searchPanel] {
        if (m_tabs->currentWidget() == searchPanel)
            m_searchField->setFocus(Qt::TabFocusReason);
    });

    m_browser = new TopicView;
    // Links are ours to follow: topics by id, web addresses in the browser.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, QOverload<const QUrl&>::of(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) { statusBar()->showMessage(linkDescription(url)); });

    auto* splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({220, 640});
    // However the splitter is dragged, the page keeps room for its tables.
    splitter->setCollapsible(1, false);
    setCentralWidget(splitter);
    statusBar();
}

void HelpWindow::handle(const QString& path, const HelpRequest& request) {
    const QStringList shownIds = topicIds();
    const QString shownPath = m_session.path();
    const Presentation display = m_session.open(path, request);
    // Later requests for the same file keep the way back; another file, or
    // this one rebuilt with other topics, starts afresh.
    if (path != shownPath || topicIds() != shownIds)
        m_history.clear();
    // The index is the costliest part of a request: it is made when a search first needs it,
    // and again only for another file or a changed one.
    if (!m_session.isOpen() || !sameTopics(m_session.file().topics, m_indexedTopics)) {
        m_search.reset();
        m_indexedTopics = m_session.isOpen() ? m_session.file().topics : QVector<Topic>();
    }
    fillContents();
    fillSearchResults();
    if (display.topic >= 0)
        showTopic(display.topic);
    else
        showMessage(display.message);
}

void HelpWindow::handleLater(const QString& path, const HelpRequest& request) {
    QMetaObject::invokeMethod(
        this, [this, path, request] { handle(path, request); }, Qt::QueuedConnection);
}

QStringList HelpWindow::topicIds() const {
    QStringList ids;
    for (const Topic& topic : m_session.file().topics)
        ids << topic.id;
    return ids;
}

void HelpWindow::fillContents() {
    m_contentsList->clear();
    if (!m_session.isOpen())
        return;
    const QVector<Topic>& topics = m_session.file().topics;
    for (int i = 0; i < topics.size(); ++i) {
        auto* item = new QListWidgetItem(topics[i].title, m_contentsList);
        item->setData(Qt::UserRole, i);
    }
}

void HelpWindow::showTopic(int topic) {
    if (!m_session.isOpen() || topic < 0 || topic >= m_session.file().topics.size())
        return;
    const Topic& shown = m_session.file().topics[topic];
    m_message.clear();
    m_browser->showTopic(shown.text);
    m_history.visit(topic);
    m_contentsList->setCurrentRow(topic);
    setWindowTitle(QStringLiteral("%1 - %2").arg(AppTitle, shown.title));
    updateActions();
}

void HelpWindow::showMessage(const QString& message) {
    m_message = message;
    m_browser->showMessage(QStringLiteral("<h2>%1</h2><p>%2</p>")
                               .arg(AppTitle.toHtmlEscaped(), message.toHtmlEscaped()));
    setWindowTitle(AppTitle);
    statusBar()->showMessage(message);
    updateActions();
}

void HelpWindow::goBack() {
    // After a message, Back returns to the topic that was shown before it.
    const int topic = m_message.isEmpty() ? m_history.back() : m_history.current();
    showTopic(topic);
}

void HelpWindow::goForward() {
    showTopic(m_history.forward());
}

int HelpWindow::linkedTopic(const QUrl& url) const {
    static const QRegularExpression topicFile(QStringLiteral("^([a-z0-9-]+)\\.md$"));
    const QRegularExpressionMatch match = topicFile.match(url.toString());
    return match.hasMatch() ? m_session.file().topicForId(match.captured(1)) : -1;
}

bool HelpWindow::isWebLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString HelpWindow::linkDescription(const QUrl& url) const {
    if (url.isEmpty() || isWebLink(url))
        return url.toString();
    const int topic = linkedTopic(url);
    return topic < 0 ? QString() : m_session.file().topics[topic].title;
}

void HelpWindow::followLink(const QUrl& url) {
    if (isWebLink(url)) {
        QDesktopServices::openUrl(url);
        return;
    }
    const int topic = linkedTopic(url);
    if (topic < 0) {
        statusBar()->showMessage(
            QStringLiteral("This help file has no topic \"%1\".").arg(url.toString()));
        return;
    }
    showTopic(topic);
}

bool HelpWindow::sameTopics(const QVector<Topic>& a, const QVector<Topic>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Topic& x, const Topic& y) {
        return x.id == y.id && x.title == y.title && x.text == y.text;
    });
}

int HelpWindow::fillSearchResults() {
    m_searchResults->clear();
    const QString query = m_searchField->text();
    if (!m_session.isOpen() || query.trimmed().isEmpty())
        return -1;
    if (!m_search)
        m_search = std::make_unique<TopicSearch>(m_session.file());
    const QVector<Topic>& topics = m_session.file().topics;
    const QVector<int> found = m_search->find(query);
    for (int topic : found) {
        auto* item = new QListWidgetItem(topics[topic].title, m_searchResults);
        item->setData(Qt::UserRole, topic);
    }
    return int(found.size());
}

void HelpWindow::runSearch() {
    // A page left in view beside an empty list would read as what was found.
    if (fillSearchResults() == 0)
        showMessage(
            QStringLiteral("No topic contains \"%1\".").arg(m_searchField->text().trimmed()));
}

void HelpWindow::showSearchResult(QListWidgetItem* item) {
    showTopic(item->data(Qt::UserRole).toInt());
    m_browser->markMatches(m_searchField->text());
    updateActions();
}

void HelpWindow::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Topic"));
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

void HelpWindow::printTo(QPrinter& printer) {
    if (m_message.isEmpty() && m_history.current() >= 0)
        printer.setDocName(m_session.file().topics[m_history.current()].title);
    m_browser->printPage(&printer);
}

void HelpWindow::updateActions() {
    const bool showingTopic = m_message.isEmpty() && m_history.current() >= 0;
    m_contentsAction->setEnabled(m_session.contentsTopic() >= 0 && m_session.isOpen());
    m_backAction->setEnabled(m_history.canGoBack() || (!showingTopic && m_history.current() >= 0));
    m_forwardAction->setEnabled(showingTopic && m_history.canGoForward());
    m_printAction->setEnabled(showingTopic);
    m_findNextAction->setEnabled(showingTopic && m_browser->matchCount() > 0);
}

QJsonObject HelpWindow::state() const {
    QJsonObject state;
    state.insert(QStringLiteral("file"), m_session.path());
    state.insert(QStringLiteral("pid"), qint64(QCoreApplication::applicationPid()));
    state.insert(QStringLiteral("visible"), isVisible());
    QJsonArray history;
    for (int step : m_history.topics())
        history.append(m_session.file().topics[step].id);
    state.insert(QStringLiteral("history"), history);
    state.insert(QStringLiteral("historyPosition"), m_history.position());
    if (!m_message.isEmpty() || m_history.current() < 0) {
        state.insert(QStringLiteral("message"), m_message);
        return state;
    }
    const Topic& topic = m_session.file().topics[m_history.current()];
    state.insert(QStringLiteral("topic"), topic.id);
    state.insert(QStringLiteral("title"), topic.title);
    state.insert(QStringLiteral("text"), withoutBreakMarks(m_browser->toPlainText()));
    return state;
}

} // namespace plmr::help
