// The bare Qt program Pelmora is measured against: the frame's layout built with plain
// widgets, at the frame's size (1163 x 930): a menu bar of the frame's four menus, a 38-pixel
// strip with a label and a line edit, an MDI area and a 22-pixel strip. It runs until it is
// stopped; the benchmarks see its frames on the X server, as they see the program's.
//
// bench_baseline [--windows N]: with N, the MDI area holds N windows of twenty radio buttons
// each, as many as a unit window has, the last one's first button focused; choosing one opens
// a modal dialog of twenty lines, as the program's result dialog, and Window > Close All
// closes every window.
// bench_baseline --topic FILE.md: instead, a text browser showing the Markdown file, as the
// help viewer shows a topic, parsed apart from the view and handed over; F5 shows it again.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int RADIO_BUTTONS = 20;

QWidget* strip(int height) {
    auto* bar = new QWidget;
    bar->setFixedHeight(height);
    bar->setAutoFillBackground(true);
    return bar;
}

void showResult(QWidget* owner, const QString& unit) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("View - Print - Copy"));
    auto* column = new QVBoxLayout(&dialog);
    auto* lines = new QListWidget;
    for (int i = 0; i < RADIO_BUTTONS; ++i)
        lines->addItem(QStringLiteral("%1 %2 = %3").arg(i + 1).arg(unit).arg(i * 0.0254));
    column->addWidget(lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    column->addWidget(buttons);
    dialog.resize(420, 300);
    dialog.exec();
}

QWidget* unitWindow(QWidget* owner) {
    auto* units = new QWidget;
    auto* grid = new QVBoxLayout(units);
    for (int i = 0; i < RADIO_BUTTONS; ++i) {
        auto* button = new QRadioButton(QStringLiteral("unit %1").arg(i + 1));
        QObject::connect(button, &QRadioButton::clicked, owner,
                         [owner, button] { showResult(owner, button->text()); });
        grid->addWidget(button);
    }
    return units;
}

class FocusOnActivation : public QObject {
public:
    explicit FocusOnActivation(QWidget* target) : m_target(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && m_target) {
            m_target->setFocus();
            m_target = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_target;
};

void showTopic(QTextBrowser& browser, const QString& markdown) {
    auto* document = new QTextDocument(&browser);
    document->setMarkdown(markdown);
    // The browser frees a document of its own making; one of ours goes here.
    const QPointer<QTextDocument> old = browser.document();
    browser.setDocument(document);
    if (old && old->parent() == &browser)
        delete old;
}

int topic(QApplication& app, const char* file) {
    QFile source(QString::fromLocal8Bit(file));
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    const QString markdown = QString::fromUtf8(source.readAll());
    QTextBrowser browser;
    browser.setWindowTitle("Baseline Help");
    showTopic(browser, markdown);
    QShortcut again(Qt::Key_F5, &browser, [&] { showTopic(browser, markdown); });
    browser.resize(800, 600);
    browser.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int windows = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--windows") == 0)
            windows = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--topic") == 0)
            return topic(app, argv[i + 1]);
    }

    QMainWindow window;
    window.setWindowTitle("Baseline");
    auto* area = new QMdiArea;
    for (const char* title : {"&Convert", "C&onstants", "&Window", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        if (std::strcmp(title, "&Window") == 0)
            menu->addAction("C&lose All", area, &QMdiArea::closeAllSubWindows);
        else
            menu->addAction("Item");
    }

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* tools = strip(38);
    auto* row = new QHBoxLayout(tools);
    row->addWidget(new QLabel("Length"));
    row->addWidget(new QLineEdit("1"));
    column->addWidget(tools);
    column->addWidget(area, 1);
    column->addWidget(strip(22));
    QWidget* last = nullptr;
    for (int i = 0; i < windows; ++i) {
        last = unitWindow(&window);
        QMdiSubWindow* sub = area->addSubWindow(last);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(QStringLiteral("Length"));
        sub->setGeometry(20 * (i % 10), 20 * (i % 10), 400, 640);
        sub->show();
    }
    // The last window's first button takes the focus once the frame is active, as a unit
    // window's does after a Tab from the input field.
    FocusOnActivation focus(last ? last->findChild<QRadioButton*>() : nullptr);
    window.installEventFilter(&focus);

    window.setCentralWidget(central);
    window.resize(1163, 930);
    window.show();
    return app.exec();
}
