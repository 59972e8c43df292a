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

QString viewerSocketName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("pelmora-help"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("pelmora-help-%1").arg(getuid()));
}

std::optional<QJsonObject> sendToViewer(const HelpRequest& request, int timeoutMs) {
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
