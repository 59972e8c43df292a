#include "viewerserver.h"

#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>

namespace plmr::help {

namespace {

// A request line longer than this is not from WinHelp.
constexpr qint64 MaxRequest = 64 * 1024;

} // namespace

ViewerServer::ViewerServer(std::function<QJsonObject(const HelpRequest&)> handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool ViewerServer::listen() {
    if (!prepareSocketFolder())
        return false;
    const QString name = viewerSocketName();
    // No socket options: with them Qt moves the new socket over an existing
    // one, so a second viewer would take the place of a live first one.
    if (m_server->listen(name))
        return true;
    // A socket file left by a viewer that died answers nobody; take its place,
    // but never that of a viewer that still answers. One that hangs is ended,
    // so that no viewer is left that requests cannot reach.
    const ViewerReply reply = askViewer({HelpRequest::Kind::Query, QString(), 0});
    if (reply.answer)
        return false;
    if (reply.silentViewer)
        endSilentViewer(reply.silentViewer);
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void ViewerServer::serve(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxRequest)
            socket->disconnectFromServer();
        return;
    }
    const std::optional<HelpRequest> request = HelpRequest::decode(socket->readLine(MaxRequest));
    QJsonObject answer;
    if (!request) {
        answer.insert(QStringLiteral("error"), QStringLiteral("malformed request"));
    } else {
        answer = m_handler(*request);
    }
    socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    socket->flush();
    socket->disconnectFromServer();
    if (request && request->kind == HelpRequest::Kind::Quit)
        emit quitRequested();
}

} // namespace plmr::help
