// The viewer's window, driven as the user drives it.
#include "help_fixture.h"
#include "helpwindow.h"
#include "topicview.h"

#include <plmr_testing/pdfwords.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#include <sys/stat.h>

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

// A topic may name any file as an image: none is read, so a FIFO nobody writes, a device
// that never ends and a file too big to hold cost nothing, shown or printed.
TEST_F(HelpWindowTest, TopicImagesReadNoFile) {
    const QString fifo = path("fifo.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = path("huge.png");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(4) << 30));
    }
    HelpFile file = sampleFile();
    file.topics[2].text = QStringLiteral("# Mass Constants\n\n![fifo](%1) ![zero](/dev/zero) "
                                         "![huge](%2) ![beside](fifo.png)\n\nThe electron.\n")
                              .arg(fifo, huge);
    ASSERT_TRUE(file.save(goodPath(), nullptr));

    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
    ASSERT_EQ(topic(), "mass");
    m_window.resize(600, 400);
    EXPECT_FALSE(m_window.grab().isNull());
    // Printed as the window's Print prints it, into a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("topic.pdf"));
    browser()->print(&printer);
    EXPECT_GT(QFileInfo(path("topic.pdf")).size(), 0);
    EXPECT_NE(browser()->toPlainText().indexOf("The electron."), -1);
}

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

// A request taken now and shown once the event loop runs again, after its answer has gone.
TEST_F(HelpWindowTest, ARequestHandledLaterIsShownByTheEventLoop) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 256});
    m_window.handleLater(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
    EXPECT_EQ(topic(), "distance");
    QApplication::processEvents();
    EXPECT_EQ(topic(), "mass");
    action("&Back")->trigger();
    EXPECT_EQ(topic(), "distance");
}

// Printed, a topic carries its title as the PDF's, and a heading never stays at the foot of a
// page apart from what it heads, wherever the text before it ends.
TEST_F(HelpWindowTest, PrintedTopicsKeepHeadingsWithTheirTextAndCarryTheTitle) {
    const std::string pdf = QFile::encodeName(path("topic.pdf")).toStdString();
    int headingsOnTopOfAPage = 0;
    for (int lines = 30; lines < 80; ++lines) {
        SCOPED_TRACE(lines);
        HelpFile file = sampleFile();
        QString text = "# Mass Constants\n\n";
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("Line %1 of the text.\n\n").arg(i);
        file.topics[2].text = text + "## See also\n\n[Distance](distance.md)\n";
        ASSERT_TRUE(file.save(goodPath(), nullptr));
        m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(QString::fromStdString(pdf));
        m_window.printTo(printer);

        bool seen = false;
        for (const plmr::testing::PdfPage& page : plmr::testing::pdfWordBoxes(pdf)) {
            for (std::size_t i = 0; i + 1 < page.words.size(); ++i) {
                if (page.words[i].text != "See" || page.words[i + 1].text != "also")
                    continue;
                seen = true;
                // Below it, more than the page's number.
                const double bottom = page.words[i + 1].yMax;
                EXPECT_TRUE(std::any_of(page.words.begin(), page.words.end(),
                                        [&](const auto& word) {
                                            return word.yMin > bottom &&
                                                   word.text.find_first_not_of("0123456789") !=
                                                       std::string::npos;
                                        }))
                    << "\"See also\" is the last line of its page";
                headingsOnTopOfAPage += i == 0;
            }
        }
        ASSERT_TRUE(seen);
        // Each page ends with its number.
        const std::vector<plmr::testing::PdfPage> pages = plmr::testing::pdfWordBoxes(pdf);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto lowest =
                std::max_element(pages[i].words.begin(), pages[i].words.end(),
                                 [](const auto& a, const auto& b) { return a.yMax < b.yMax; });
            ASSERT_NE(lowest, pages[i].words.end());
            EXPECT_EQ(lowest->text, std::to_string(i + 1));
        }
        EXPECT_NE(
            plmr::testing::toolOutput({"pdfinfo", pdf}).find("Title:           Mass Constants\n"),
            std::string::npos);
    }
    // Somewhere the heading did fall at a page's foot, and went over to the next.
    EXPECT_GT(headingsOnTopOfAPage, 0);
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

// A search that finds nothing says so in place of the page, rather than leaving the last
// topic beside an empty list; Back returns to that topic.
TEST_F(HelpWindowTest, ASearchWithNoResultSaysSoAndClearsThePage) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 256});
    m_window.findChild<QLineEdit*>()->setText("phlogiston");
    const QString message = m_window.state().value("message").toString();
    EXPECT_EQ(message.toStdString(), "No topic contains \"phlogiston\".");
    EXPECT_EQ(browser()->toPlainText().indexOf("Astronomical"), -1);
    EXPECT_NE(browser()->toPlainText().indexOf(message), -1);
    EXPECT_FALSE(action("&Print...")->isEnabled());
    action("&Back")->trigger();
    EXPECT_EQ(topic(), "distance");

    // Clearing the field is no search: the page stays.
    m_window.findChild<QLineEdit*>()->clear();
    EXPECT_EQ(topic(), "distance");
    // Nor does a later request with the same words in the field lose its topic.
    m_window.findChild<QLineEdit*>()->setText("phlogiston");
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 262});
    EXPECT_EQ(topic(), "mass");
}

// Escape closes the viewer, wherever the focus is in it.
TEST_F(HelpWindowTest, EscapeClosesTheViewer) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Context, QString(), 256});
    for (QWidget* focus : {static_cast<QWidget*>(browser()),
                           static_cast<QWidget*>(m_window.findChild<QLineEdit*>())}) {
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        focus->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(m_window.isVisible()) << focus->metaObject()->className();
    }
}

TEST_F(HelpWindowTest, TurningToSearchPutsTheCursorInItsField) {
    m_window.handle(goodPath(), {HelpRequest::Kind::Contents, QString(), 0});
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    auto* tabs = m_window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), m_window.findChild<QLineEdit*>());
}

// A long topic with its matches far down: a search result opens there, with the first match
// selected and every match marked, and Find Next goes through them and round again.
TEST_F(HelpWindowTest, SearchResultOpensAtItsFirstMatchAndFindNextGoesOn) {
    HelpFile file = sampleFile();
    QString text = "# Conversion Tables\n\n| Unit | per 1 metre |\n|---|---|\n";
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("| unit %1 | %1 |\n").arg(i);
    // The first with a mark of the compiler's inside, which search and copying pass over.
    text += QString::fromUtf8("| Ång\u2060ström | 1E+10 |\n| ångström per second | 1E+10 |\n");
    file.topics.push_back({"tables", "Conversion Tables", text});
    file.contexts.push_back({272, int(file.topics.size()) - 1});
    ASSERT_TRUE(file.save(path("TABLES.HLP"), nullptr));
    m_window.resize(860, 620);
    m_window.show();
    m_window.handle(path("TABLES.HLP"), {HelpRequest::Kind::Contents, QString(), 0});
    EXPECT_FALSE(action("Find &Next")->isEnabled());

    auto* field = m_window.findChild<QLineEdit*>();
    field->setText("angstrom");
    emit field->returnPressed();
    ASSERT_EQ(topic(), "tables");
    auto* page = m_window.findChild<TopicView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->matchCount(), 2);
    EXPECT_EQ(page->currentMatch().selectedText(), QString::fromUtf8("Ång\u2060ström"));
    EXPECT_EQ(page->extraSelections().size(), 2);
    // Scrolled down to it: the match lies inside the page as shown.
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    auto isShown = [&] { return page->viewport()->rect().contains(page->cursorRect()); };
    EXPECT_TRUE(isShown());

    // Copied, the match is the text as written, without the compiler's marks.
    page->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Ångström"));

    ASSERT_TRUE(action("Find &Next")->isEnabled());
    const int first = page->currentMatch().selectionStart();
    action("Find &Next")->trigger();
    EXPECT_GT(page->currentMatch().selectionStart(), first);
    EXPECT_EQ(page->currentMatch().selectedText(), QString::fromUtf8("ångström"));
    EXPECT_TRUE(isShown());
    action("Find &Next")->trigger();
    EXPECT_EQ(page->currentMatch().selectionStart(), first);

    // A topic reached another way shows no marks.
    action("&Contents")->trigger();
    EXPECT_EQ(page->matchCount(), 0);
    EXPECT_TRUE(page->extraSelections().isEmpty());
    EXPECT_FALSE(action("Find &Next")->isEnabled());
}

} // namespace
