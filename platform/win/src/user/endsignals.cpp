// A signal handler may do almost nothing, so it only writes a byte to a pipe;
// the loop reads it and closes the program from there, between messages.
#include "endsignals.h"

#include "user_internal.h"
#include "window.h"
#include "windows.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace plmr::user {

namespace {

int signalPipe[2] = {-1, -1};

void onEndSignal(int) {
    // The code the handler interrupted may be about to read errno.
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing can be done here if the pipe is full: a close is on its way.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// Modal loops end first (a dialog is cancelled, a message box closed), each
// in its own turn of the loop, so that no window is destroyed under a loop
// that still runs; then the top-level windows without an owner are closed.
// Until one exists (a start-up message box was open), this tries again.
void closeProgram() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (const HWND hwnd = handleFromWidget(modal))
            SendMessage(topLevelOf(hwnd), WM_CLOSE, 0, 0);
        else if (auto* box = qobject_cast<QDialog*>(modal))
            box->reject();
        else
            modal->close();
        QTimer::singleShot(10, qApp, closeProgram);
        return;
    }
    std::vector<HWND> tops;
    forEachWindow([&tops](Window& w) {
        if (!w.isChild() && !w.owner && !w.destroying && (w.style & WS_VISIBLE))
            tops.push_back(w.hwnd);
    });
    if (tops.empty()) {
        QTimer::singleShot(20, qApp, closeProgram);
        return;
    }
    for (const HWND hwnd : tops)
        if (IsWindow(hwnd))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
}

} // namespace

void closeOnEndSignals(QApplication& application) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        static bool closing = false;
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (closing)
            return;
        closing = true;
        closeProgram();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace plmr::user
