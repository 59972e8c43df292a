// The clipboard after the program ends. Windows keeps the clipboard's data in
// the system, so people copy, close the program, then paste. X keeps only the
// name of the client that owns the clipboard, and the text goes when that
// client does, unless a clipboard manager takes it: Qt hands it to one as it
// closes its connection (the freedesktop CLIPBOARD_MANAGER protocol and its
// SAVE_TARGETS). Where no manager runs, the clipboard keeper, a small program
// beside this one, takes the text over and offers it until another program
// takes the clipboard.
#include "kernel_internal.h"

#include "selection.h"

#include <QClipboard>
#include <QGuiApplication>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace plmr::kernel {

namespace {

// How long the program waits, at most, for the keeper to say it holds the
// clipboard; a keeper that cannot start says nothing and ends.
constexpr int keeperStartMilliseconds = 5000;

struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0)
            close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0)
            close(write);
        write = -1;
    }
};

bool writeAll(int fd, const QByteArray& bytes) {
    // A keeper that ended early closes the pipe; that must not end the program.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data += n;
        left -= n;
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return left == 0;
}

// Starts the keeper detached, in a session of its own and with none of the
// program's files open, handing it the text through its standard input.
// Returns once the keeper holds the clipboard, or has failed.
void startKeeper(const QByteArray& text, xcb_window_t owner) {
    const std::string program = programFolder() + "/pelmora-clipboard";
    Pipe input;
    Pipe held;
    if (!input.open() || !held.open())
        return;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, held.write, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigfillset(&signalSet);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string ownerArgument = std::to_string(owner);
    char* arguments[] = {const_cast<char*>(program.c_str()),
                         const_cast<char*>(ownerArgument.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    input.closeRead();
    held.closeWrite();
    if (spawned != 0)
        return;

    const bool handedOver = writeAll(input.write, text);
    input.closeWrite();
    // Its one byte, or the end of the channel when it gives up.
    pollfd answer{held.read, POLLIN, 0};
    while (handedOver && poll(&answer, 1, keeperStartMilliseconds) < 0 && errno == EINTR) {
    }
    // A keeper that gave up has ended: collect it now rather than leave it to
    // whoever adopts it.
    waitpid(pid, nullptr, WNOHANG);
}

} // namespace

void keepClipboardAfterExit() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_window_t owner = x11::selectionOwner(connection, "CLIPBOARD");
    if (!x11::isOwnWindow(connection, owner) ||
        x11::selectionOwner(connection, "CLIPBOARD_MANAGER") != XCB_NONE)
        return;
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    if (text.isEmpty() || std::size_t(text.size()) > x11::maxKeptText)
        return;
    startKeeper(text, owner);
}

} // namespace plmr::kernel
