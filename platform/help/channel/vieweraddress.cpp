// Where the viewer of this user, display and session listens.
#include "helpchannel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::help {

namespace {

constexpr int SecretBytes = 16;
// The audit system's value for a process outside any login session.
constexpr const char* NoAuditSession = "4294967295";

// A folder nobody else can read, write or replace: in a folder others can
// write to, another user could plant a socket for us to talk to.
bool isPrivateFolder(const QByteArray& folder) {
    struct stat info {};
    if (!folder.startsWith('/') || ::lstat(folder.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 0777) == 0700;
}

bool exists(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

QByteArray readSmallFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    char buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? QByteArray(buffer, n).trimmed() : QByteArray();
}

// The login session: the one the session manager names, else the kernel's
// audit session, which every process of a login inherits, setsid or not.
QByteArray loginSession() {
    const QByteArray named = qgetenv("XDG_SESSION_ID");
    if (!named.isEmpty())
        return named;
    const QByteArray audit = readSmallFile("/proc/self/sessionid");
    return audit == NoAuditSession ? QByteArray() : audit;
}

// What tells one screen and session from another. The viewer is started with the caller's
// environment, so both arrive at the same key.
QByteArray displayKey() {
    QByteArray key;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"})
        key += QByteArray(name) + '=' + qgetenv(name) + '\n';
    return key + "session=" + loginSession() + '\n';
}

QByteArray digest(const QByteArray& bytes, int hexDigits) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(hexDigits);
}

// The user's own state folder ($XDG_STATE_HOME, else ~/.local/state), made
// where missing but only inside an existing home of the user's; empty when
// there is none.
QByteArray stateFolder(bool create) {
    const QByteArray home = qgetenv("HOME");
    struct stat info {};
    if (!home.startsWith('/') || ::stat(home.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid())
        return QByteArray();
    QByteArray state = qgetenv("XDG_STATE_HOME");
    if (!state.startsWith('/'))
        state = home + "/.local/state";
    const QByteArray folder = state + "/pelmora";
    if (create && !exists(folder)) {
        // Missing folders are made below the home only; a state folder named
        // elsewhere must be there already.
        if (state.startsWith(home + '/')) {
            for (qsizetype slash = state.indexOf('/', home.size() + 1); slash > 0;
                 slash = state.indexOf('/', slash + 1))
                ::mkdir(state.left(slash).constData(), 0700);
            ::mkdir(state.constData(), 0700);
        }
        ::mkdir(folder.constData(), 0700);
    }
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid() || (info.st_mode & 0022) != 0)
        return QByteArray();
    return folder;
}

// The secret, read only from a regular file of the user's that nobody else
// can read; empty when there is none.
QByteArray readSecret(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    struct stat info {};
    QByteArray secret;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
        (info.st_mode & 0077) == 0) {
        char buffer[2 * SecretBytes + 1];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 2 * SecretBytes)
            secret = QByteArray(buffer, n);
    }
    ::close(fd);
    return secret;
}

// Writes a new secret whole beside path and moves it there: over an old one
// when replacing, else only where none is yet, so that of two viewers making
// one at once both end with the same.
QByteArray writeSecret(const QByteArray& path, bool replace) {
    QByteArray random(SecretBytes, '\0');
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QByteArray secret = random.toHex();
    QByteArray temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const bool written =
        ::write(fd, secret.constData(), std::size_t(secret.size())) == ssize_t(secret.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    bool placed = false;
    if (written)
        placed = replace ? ::rename(temporary.constData(), path.constData()) == 0
                         : ::link(temporary.constData(), path.constData()) == 0;
    ::unlink(temporary.constData());
    if (!placed && !replace)
        return readSecret(path);
    return placed ? secret : QByteArray();
}

ViewerAddress abstractAddress(const QByteArray& secret) {
    if (secret.isEmpty())
        return {};
    return {QStringLiteral("pelmora-help-") +
                QString::fromLatin1(digest(secret + '\n' + displayKey(), 32)),
            true};
}

ViewerAddress runtimeAddress() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!isPrivateFolder(runtime))
        return {};
    return {QFile::decodeName(runtime) + QStringLiteral("/pelmora-help-") +
                QString::fromLatin1(digest(displayKey(), 16)),
            false};
}

} // namespace

ViewerAddress viewerAddress() {
    const ViewerAddress runtime = runtimeAddress();
    if (runtime.isValid())
        return runtime;
    const QByteArray folder = stateFolder(false);
    return folder.isEmpty() ? ViewerAddress()
                            : abstractAddress(readSecret(folder + "/help-channel"));
}

ViewerAddress prepareViewerAddress(bool replaceSecret) {
    const ViewerAddress runtime = runtimeAddress();
    if (runtime.isValid())
        return runtime;
    const QByteArray folder = stateFolder(true);
    if (folder.isEmpty())
        return {};
    const QByteArray path = folder + "/help-channel";
    QByteArray secret = replaceSecret ? QByteArray() : readSecret(path);
    if (secret.isEmpty())
        secret = writeSecret(path, replaceSecret || exists(path));
    return abstractAddress(secret);
}

} // namespace plmr::help
