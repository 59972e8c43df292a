#include "viewerserver.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <atomic>
#include <memory>

namespace plmr::help {

namespace {

// A request line longer than this is not from WinHelp.
constexpr qint64 MaxRequest = 64 * 1024;
// How often listening is tried while the name is being freed.
constexpr int ListenAttempts = 20;

QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

void answer(QLocalSocket* socket, const QJsonObject& object) {
    socket->write(line(object));
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace

// Lives on the channel's thread: takes connections, reads their request and
// answers it there, handing the request to the window's thread.
class ChannelListener : public QObject {
public:
    explicit ChannelListener(ViewerServer* owner) : m_owner(owner) {}

    bool listen() {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, [this] { takeConnections(); });
        bool newSecret = false;
        for (int attempt = 0; attempt < ListenAttempts; ++attempt) {
            const ViewerAddress address = prepareViewerAddress(newSecret);
            if (!address.isValid())
                return false;
            // No other options: with them Qt moves the new socket over an existing one, so a
            // second viewer would take the place of a live first one.
            m_server->setSocketOptions(address.abstract ? QLocalServer::AbstractNamespaceOption
                                                        : QLocalServer::NoOptions);
            if (m_server->listen(address.name))
                return true;
            // A socket file left by a viewer that died answers nobody; take its place, but
            // never that of a viewer that still answers. One that hangs is ended, so that no
            // viewer is left that requests cannot reach. A name another user took is left to
            // them: a new secret gives another.
            const ViewerReply reply = askViewer(address, {HelpRequest::Kind::Ping, QString(), 0});
            if (reply.answer)
                return false;
            newSecret = reply.foreign;
            if (reply.silentViewer)
                endSilentViewer(address, reply.silentViewer);
            else if (!address.abstract)
                QLocalServer::removeServer(address.name);
            QThread::msleep(20);
        }
        return false;
    }

private:
    void takeConnections() {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // The abstract namespace lets anyone connect: only this user may ask.
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    }

    void serve(QLocalSocket* socket) {
        // A viewer that has taken a quit shows nothing more: a request closed unanswered
        // makes its caller start another viewer.
        if (m_quitting) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > MaxRequest)
                socket->disconnectFromServer();
            return;
        }
        const std::optional<HelpRequest> request =
            HelpRequest::decode(socket->readLine(MaxRequest));
        if (!request) {
            answer(socket, {{QStringLiteral("error"), QStringLiteral("malformed request")}});
            return;
        }
        if (request->kind == HelpRequest::Kind::Query) {
            // The window's state waits for the requests before it; a caller that gave up
            // waiting by then is not worth a look at the window (its text may be long).
            auto waiting = std::make_shared<std::atomic_bool>(true);
            connect(socket, &QLocalSocket::disconnected, this, [waiting] { *waiting = false; });
            const QPointer<QLocalSocket> asker(socket);
            ViewerServer* owner = m_owner;
            QMetaObject::invokeMethod(
                owner,
                [this, owner, asker, waiting] {
                    if (!*waiting)
                        return;
                    const QJsonObject state = owner->m_state();
                    QMetaObject::invokeMethod(
                        this,
                        [asker, state] {
                            if (asker)
                                answer(asker, state);
                        },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
            return;
        }
        answer(socket, {{QStringLiteral("taken"), true},
                        {QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())}});
        if (request->kind == HelpRequest::Kind::Quit) {
            // Frees the name at once, for the viewer a later request starts; connections
            // still waiting to be taken are refused with it.
            m_quitting = true;
            m_server->close();
        }
        if (request->kind != HelpRequest::Kind::Ping) {
            ViewerServer* owner = m_owner;
            const HelpRequest taken = *request;
            QMetaObject::invokeMethod(
                owner, [owner, taken] { owner->take(taken); }, Qt::QueuedConnection);
        }
    }

    ViewerServer* m_owner;
    QLocalServer* m_server = nullptr;
    bool m_quitting = false;
};

ViewerServer::ViewerServer(std::function<void(const HelpRequest&)> show,
                           std::function<QJsonObject()> state, QObject* parent)
    : QObject(parent), m_show(std::move(show)), m_state(std::move(state)),
      m_listener(new ChannelListener(this)) {
    m_listener->moveToThread(&m_thread);
    m_thread.start();
}

ViewerServer::~ViewerServer() {
    QMetaObject::invokeMethod(
        m_listener, [this] { delete m_listener; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool ViewerServer::listen() {
    bool listening = false;
    QMetaObject::invokeMethod(
        m_listener, [this, &listening] { listening = m_listener->listen(); },
        Qt::BlockingQueuedConnection);
    return listening;
}

void ViewerServer::take(const HelpRequest& request) {
    if (request.kind == HelpRequest::Kind::Quit)
        emit quitRequested();
    else
        m_show(request);
}

} // namespace plmr::help
