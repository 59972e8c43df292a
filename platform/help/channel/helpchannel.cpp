#include "helpchannel.h"

#include "file/filepath.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>

#include <csignal>

#include <sys/socket.h>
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

void connectTo(QLocalSocket& socket, const ViewerAddress& address) {
    socket.setSocketOptions(address.abstract ? QLocalSocket::AbstractNamespaceOption
                                             : QLocalSocket::NoOptions);
    socket.connectToServer(address.name);
}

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
    QLocalSocket socket;
    connectTo(socket, address);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {};
    qint64 viewer = 0;
    if (!peerIsThisUser(socket.socketDescriptor(), &viewer))
        return {std::nullopt, 0, true};
    socket.write(request.encode());
    socket.flush();
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime()))) {
            // A viewer that closed the connection unanswered has ended, or is ending: it does
            // not hang.
            if (socket.state() != QLocalSocket::ConnectedState)
                return {};
            return {std::nullopt, viewer, false};
        }
        answer += socket.readAll();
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
        QLocalServer::removeServer(address.name);
}

void endSilentViewer(qint64 pid) {
    endSilentViewer(viewerAddress(), pid);
}

} // namespace plmr::help
