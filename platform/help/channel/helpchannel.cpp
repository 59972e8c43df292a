#include "helpchannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>

#include <csignal>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::help {

namespace {

struct KindName {
    HelpRequest::Kind kind;
    const char* name;
};
constexpr KindName KindNames[] = {
    {HelpRequest::Kind::Context, "context"},
    {HelpRequest::Kind::Contents, "contents"},
    {HelpRequest::Kind::Quit, "quit"},
    {HelpRequest::Kind::Query, "query"},
};

} // namespace

QByteArray HelpRequest::encode() const {
    QJsonObject object;
    for (const KindName& entry : KindNames) {
        if (entry.kind == kind)
            object.insert(QStringLiteral("request"), QString::fromLatin1(entry.name));
    }
    object.insert(QStringLiteral("file"), file);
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
    request.file = object.value(QStringLiteral("file")).toString();
    request.context = std::uint32_t(context);
    return request;
}

namespace {

QString fallbackSocketFolder() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("pelmora-help-%1").arg(getuid()));
}

// A folder nobody else can read, write or replace: in a folder others can
// write to, another user could plant a socket for us to talk to.
bool isPrivateFolder(const QString& folder) {
    struct stat info {};
    if (!QDir::isAbsolutePath(folder) || ::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 0777) == 0700;
}

// The process that listens on the connected socket, when it is this user's; 0 otherwise.
qint64 ownPeer(const QLocalSocket& socket) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != getuid())
        return 0;
    return peer.pid;
}

} // namespace

QString viewerSocketName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QDir(runtime).filePath(QStringLiteral("pelmora-help"));
    return QDir(fallbackSocketFolder()).filePath(QStringLiteral("socket"));
}

bool socketFolderIsPrivate() {
    return isPrivateFolder(QFileInfo(viewerSocketName()).path());
}

bool prepareSocketFolder() {
    const QString folder = QFileInfo(viewerSocketName()).path();
    if (folder == fallbackSocketFolder() && !QFileInfo::exists(folder))
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return socketFolderIsPrivate();
}

ViewerReply askViewer(const HelpRequest& request, int timeoutMs) {
    if (!socketFolderIsPrivate())
        return {};
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(viewerSocketName());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {};
    const qint64 viewer = ownPeer(socket);
    if (viewer == 0)
        return {};
    socket.write(request.encode());
    socket.flush();
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime()))) {
            // A viewer that closed the connection unanswered has ended, or is ending: it does
            // not hang.
            if (socket.state() != QLocalSocket::ConnectedState)
                return {};
            return {std::nullopt, viewer};
        }
        answer += socket.readAll();
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer.left(answer.indexOf('\n')));
    if (!document.isObject())
        return {};
    return {document.object(), 0};
}

std::optional<QJsonObject> sendToViewer(const HelpRequest& request, int timeoutMs) {
    return askViewer(request, timeoutMs).answer;
}

void endSilentViewer(qint64 pid) {
    // A stopped process takes no other signal, and one that hangs may ignore them.
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
    QLocalServer::removeServer(viewerSocketName());
}

} // namespace plmr::help
