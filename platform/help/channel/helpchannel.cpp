#include "helpchannel.h"

#include "file/filepath.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace plmr::help {

namespace {

struct KindName {
    HelpRequest::Kind kind;
    const char* name;
};
constexpr KindName KindNames[] = {
    {HelpRequest::Kind::Context, "context"}, {HelpRequest::Kind::Contents, "contents"},
    {HelpRequest::Kind::Quit, "quit"},       {HelpRequest::Kind::Query, "query"},
    {HelpRequest::Kind::Ping, "ping"},
};

} // namespace

QByteArray HelpRequest::encode() const {
    QJsonObject object;
    for (const KindName& entry : KindNames) {
        if (entry.kind == kind)
            object.insert(QStringLiteral("request"), QString::fromLatin1(entry.name));
    }
    // As the system's bytes, which JSON's text cannot carry when they are not UTF-8.
    object.insert(QStringLiteral("file"),
                  QString::fromLatin1(pathToBytes(file).toPercentEncoding("/")));
    object.insert(QStringLiteral("context"), qint64(context));
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<HelpRequest> HelpRequest::decode(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    HelpRequest request;
    const QString name = object.value(QStringLiteral("request")).toString();
    bool known = false;
    for (const KindName& entry : KindNames) {
        if (name == QLatin1String(entry.name)) {
            request.kind = entry.kind;
            known = true;
        }
    }
    const qint64 context = object.value(QStringLiteral("context")).toInteger(-1);
    if (!known || context < 0 || context > 0xffffffffll)
        return std::nullopt;
    request.file = pathFromBytes(QByteArray::fromPercentEncoding(
        object.value(QStringLiteral("file")).toString().toLatin1()));
    request.context = std::uint32_t(context);
    return request;
}

namespace {

// The caller's end of the channel is a plain local socket, not QLocalSocket: Qt's network
// library and what it loads (Kerberos, libproxy) would cost every start of the program for
// a channel that only Help uses. The viewer still listens with QLocalServer, which names
// its sockets the same way.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Connects before the deadline; a viewer whose queue is full is waited for.
    bool connect(const ViewerAddress& address, const QDeadlineTimer& deadline) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(address.name);
        const std::size_t offset = address.abstract ? 1 : 0;
        if (name.isEmpty() || offset + std::size_t(name.size()) >= sizeof addr.sun_path)
            return false;
        std::memcpy(addr.sun_path + offset, name.constData(), std::size_t(name.size()));
        // An abstract name is exactly its bytes; a path ends at its terminating zero.
        const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + offset +
                                         std::size_t(name.size()) + (address.abstract ? 0 : 1));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return false;
        for (;;) {
            if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), size) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN || deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
    }

    bool send(const QByteArray& bytes, const QDeadlineTimer& deadline) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent,
                                     std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else if (n < 0 && errno == EAGAIN) {
                if (!wait(POLLOUT, deadline))
                    return false;
            } else
                return false;
        }
        return true;
    }

    enum class Read { Data, Closed, TimedOut };
    // Adds what has come to answer, waiting for it until the deadline.
    Read read(QByteArray* answer, const QDeadlineTimer& deadline) {
        for (;;) {
            char buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                answer->append(buffer, qsizetype(n));
                return Read::Data;
            }
            if (n == 0)
                return Read::Closed;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                return Read::Closed;
            if (!wait(POLLIN, deadline))
                return Read::TimedOut;
        }
    }

    int descriptor() const { return m_fd; }

private:
    bool wait(short events, const QDeadlineTimer& deadline) {
        for (;;) {
            if (deadline.hasExpired())
                return false;
            pollfd entry{m_fd, events, 0};
            const int ready = ::poll(&entry, 1, int(deadline.remainingTime()));
            if (ready > 0)
                return true;
            if (ready == 0)
                return false;
            if (errno != EINTR)
                return false;
        }
    }

    int m_fd = -1;
};

} // namespace

bool peerIsThisUser(qintptr socketDescriptor, qint64* pid) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != getuid())
        return false;
    if (pid)
        *pid = peer.pid;
    return true;
}

ViewerReply askViewer(const ViewerAddress& address, const HelpRequest& request, int timeoutMs) {
    if (!address.isValid())
        return {};
    const QDeadlineTimer deadline(timeoutMs);
    Connection socket;
    if (!socket.connect(address, deadline))
        return {};
    qint64 viewer = 0;
    if (!peerIsThisUser(socket.descriptor(), &viewer))
        return {std::nullopt, 0, true};
    if (!socket.send(request.encode(), deadline))
        return {};
    QByteArray answer;
    while (!answer.contains('\n')) {
        switch (socket.read(&answer, deadline)) {
        case Connection::Read::Data:
            break;
        // A viewer that closed the connection unanswered has ended, or is ending: it does
        // not hang.
        case Connection::Read::Closed:
            return {};
        case Connection::Read::TimedOut:
            return {std::nullopt, viewer, false};
        }
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer.left(answer.indexOf('\n')));
    if (!document.isObject())
        return {};
    return {document.object(), 0, false};
}

ViewerReply askViewer(const HelpRequest& request, int timeoutMs) {
    return askViewer(viewerAddress(), request, timeoutMs);
}

std::optional<QJsonObject> sendToViewer(const HelpRequest& request, int timeoutMs) {
    return askViewer(request, timeoutMs).answer;
}

void endSilentViewer(const ViewerAddress& address, qint64 pid) {
    // A stopped process takes no other signal, and one that hangs may ignore them.
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
    // An abstract name goes with the last process that holds it.
    if (address.isValid() && !address.abstract)
        ::unlink(QFile::encodeName(address.name).constData());
}

void endSilentViewer(qint64 pid) {
    endSilentViewer(viewerAddress(), pid);
}

} // namespace plmr::help
