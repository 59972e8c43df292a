// The viewer's window, driven as the user drives it.
#include "help_fixture.h"
#include "helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QTextBrowser>
#include <QTimer>

using namespace plmr::help;

namespace {

class HelpWindowTest : public HelpFolderTest {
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

    // Enter in the field opens the best match.
    m_window.findChild<QLineEdit*>()->setText("electron");
    emit m_window.findChild<QLineEdit*>()->returnPressed();
    EXPECT_EQ(topic(), "mass");
}

} // namespace
