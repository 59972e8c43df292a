// pelmora-clipboard: keeps the text Pelmora left on the clipboard when it
// ended, until another program takes the clipboard.
//   pelmora-clipboard OWNER      (the text on standard input)
// OWNER is the X window that owns the clipboard for Pelmora; the keeper takes
// the clipboard over only while that window still holds it, or nobody does
// (Pelmora ended before the keeper was ready), so it never replaces what
// another program copied meanwhile. When it holds the clipboard it writes one
// byte to standard output and closes it, so that Pelmora ends only once the
// text is safe.
//
// Written with Qt's clipboard rather than by hand on xcb: the keeper then
// offers the text exactly as Pelmora did (the same targets, UTF-8 and the
// older text types, large transfers in pieces), and takes part in the
// clipboard protocol as every other Qt program does.
#include "commandline.h"
#include "displayguard.h"
#include "selection.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QGuiApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

const plmr::CommandSyntax KEEPER{
    "pelmora-clipboard",
    {"OWNER-WINDOW < TEXT"},
    "Keeps the text Pelmora leaves on the X clipboard when it ends, until another program\n"
    "takes the clipboard. Pelmora starts it; it is not meant to be run by hand.",
    {},
    1,
    1,
    "OWNER-WINDOW is the number of the X window that holds the clipboard for Pelmora. The\n"
    "keeper writes one byte to standard output once it holds the text.\n"
    "\n"
    "Exit status: 0 when another program has taken the clipboard, 1 when the keeper could not\n"
    "take it, 2 when the command line is wrong."};

// All of standard input, or false when it fails or holds more than the keeper takes.
bool readText(std::string* text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (text->size() + std::size_t(n) > plmr::x11::maxKeptText)
            return false;
        text->append(buffer, std::size_t(n));
    }
}

// Tells Pelmora that the clipboard is held, and lets go of the channel.
void reportHeld() {
    const char held = '1';
    while (write(STDOUT_FILENO, &held, 1) < 0 && errno == EINTR) {
    }
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
}

// Ends the keeper as soon as the server tells it that it no longer owns the
// clipboard, whoever took it and however: a program that first gives the
// clipboard up to nobody and then takes it leaves the toolkit's own view of
// the clipboard unchanged, but each step ends the keeper's hold.
class EndsWhenCleared : public QAbstractNativeEventFilter {
public:
    explicit EndsWhenCleared(xcb_atom_t clipboard) : m_clipboard(clipboard) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_SELECTION_CLEAR &&
            reinterpret_cast<const xcb_selection_clear_event_t*>(event)->selection == m_clipboard)
            QCoreApplication::quit();
        return false;
    }

private:
    const xcb_atom_t m_clipboard;
};

} // namespace

int main(int argc, char** argv) {
    const plmr::CommandLine line = plmr::parseCommandLine(KEEPER, argc, argv);
    if (line.done)
        return line.status;
    const std::string& window = line.operands.front();
    char* end = nullptr;
    const unsigned long owner = std::strtoul(window.c_str(), &end, 10);
    if (window.empty() || window[0] < '0' || window[0] > '9' || *end || owner == 0 ||
        owner > 0xFFFFFFFFul) {
        std::cerr << KEEPER.program << ": OWNER-WINDOW must be a window's number\n"
                  << plmr::usageText(KEEPER);
        return plmr::EXIT_USAGE;
    }
    std::string text;
    if (!readText(&text) || text.empty())
        return 1;

    // The clipboard it takes over is an X selection.
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!plmr::startup::displayNamed(KEEPER.program))
        return 1;
    plmr::startup::DisplayOpening opening(KEEPER.program);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    opening.opened();
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return 1;
    if (const xcb_window_t now = plmr::x11::selectionOwner(connection, "CLIPBOARD");
        now != owner && now != XCB_NONE)
        return 1;

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text.data(), int(text.size())));
    if (!plmr::x11::isOwnWindow(connection, plmr::x11::selectionOwner(connection, "CLIPBOARD")))
        return 1;
    // The text lives on in the clipboard's copy only.
    std::string().swap(text);
    EndsWhenCleared endsWhenCleared(plmr::x11::selectionAtom(connection, "CLIPBOARD"));
    application.installNativeEventFilter(&endsWhenCleared);
    reportHeld();

    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard]() {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return application.exec();
}
