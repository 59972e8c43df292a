// The viewer is started as QProcess::startDetached would, but from the file
// system's bytes: QProcess takes its program and arguments as text, which
// cannot name every file.
#include "help_internal.h"

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plmr::help {

namespace {

bool readAll(int fd, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

// From here on only what is safe between fork and exec: the caller may have
// threads whose locks the child inherits held.
[[noreturn]] void execDetached(const char* program, char* const* argv, int report) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &standard, nullptr);
    // A pipe closed behind it would end it: no standard channel of the caller's,
    // and none of its other files either (they close at the exec, the report
    // pipe with them).
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    if (::close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    ::execv(program, argv);
    const int error = errno;
    (void)::write(report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

qint64 startDetachedProgram(const QByteArray& program, const QByteArrayList& arguments) {
    std::vector<QByteArray> storage{program};
    for (const QByteArray& argument : arguments)
        storage.push_back(argument);
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child reports the grandchild's process id, then the grandchild the
    // error of an exec that failed; a successful exec closes the pipe unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return 0;
    }
    if (child == 0) {
        ::close(report[0]);
        // The viewer's parent is the system's, which collects it when it ends.
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            execDetached(storage.front().constData(), argv.data(), report[1]);
        (void)::write(report[1], &grandchild, sizeof grandchild);
        ::_exit(0);
    }
    ::close(report[1]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_t started = -1;
    int error = 0;
    const bool named = readAll(report[0], &started, sizeof started);
    const bool failed = named && readAll(report[0], &error, sizeof error);
    ::close(report[0]);
    return named && !failed && started > 0 ? qint64(started) : 0;
}

} // namespace plmr::help
