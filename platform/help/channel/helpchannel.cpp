#include "helpchannel.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>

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

} // namespace

QString viewerSocketName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("pelmora-help"));
    return QDir(fallbackSocketFolder()).filePath(QStringLiteral("socket"));
}

bool socketFolderIsPrivate() {
    const QFileInfo folder(QFileInfo(viewerSocketName()).path());
    if (folder.filePath() != fallbackSocketFolder())
        return true;
    // In a folder everyone can write to, only a folder of our own, closed to
    // others, keeps other users from planting a socket for us to talk to.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == getuid() &&
           !(folder.permissions() & others);
}

bool prepareSocketFolder() {
    const QString folder = QFileInfo(viewerSocketName()).path();
    if (folder == fallbackSocketFolder() && !QFileInfo::exists(folder))
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return socketFolderIsPrivate();
}

std::optional<QJsonObject> sendToViewer(const HelpRequest& request, int timeoutMs) {
    if (!socketFolderIsPrivate())
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(viewerSocketName());
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    socket.write(request.encode());
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return std::nullopt;
        answer += socket.readAll();
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer.left(answer.indexOf('\n')));
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace plmr::help
