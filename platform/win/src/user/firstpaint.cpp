#include "firstpaint.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace plmr::user {

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// After the first paint event has been handled, Qt flushes the frame to the screen before
// the event loop runs a zero timer: that moment is the first painted frame, measured the
// same way as for the bare Qt baseline.
class FirstPaintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("first-paint %lld\n", monotonicNanoseconds());
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void reportFirstPaintIfAsked(QApplication& application) {
    if (!std::getenv("PELMORA_FIRST_PAINT"))
        return;
    application.installEventFilter(new FirstPaintFilter(&application));
}

} // namespace plmr::user
