// The bare Qt program Pelmora's start-up is measured against: the same window layout built
// with plain widgets (a menu bar of four menus, a 38-pixel strip with a label and a line edit,
// an MDI area and a 22-pixel strip), quitting once its first frame is on the screen.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>

namespace {

// Nanoseconds of the system-wide monotonic clock, which the harness that started us reads too.
long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// After the first paint event has been handled, the frame is flushed to the screen before the
// event loop runs a zero timer; that moment is reported as the first painted frame.
class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("first-paint %lld\n", monotonicNanoseconds());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

QWidget* strip(int height) {
    auto* bar = new QWidget;
    bar->setFixedHeight(height);
    bar->setAutoFillBackground(true);
    return bar;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);

    QMainWindow window;
    window.setWindowTitle("Baseline");
    for (const char* title : {"&File", "&Units", "&Window", "&Help"})
        window.menuBar()->addMenu(title)->addAction("Item");

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* tools = strip(38);
    auto* row = new QHBoxLayout(tools);
    row->addWidget(new QLabel("Length"));
    row->addWidget(new QLineEdit("1"));
    column->addWidget(tools);
    column->addWidget(new QMdiArea, 1);
    column->addWidget(strip(22));

    window.setCentralWidget(central);
    window.resize(640, 480);
    window.show();
    return app.exec();
}
