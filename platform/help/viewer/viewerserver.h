// Takes the requests of later WinHelp calls, so one viewer window serves them all.
#pragma once

#include "channel/helpchannel.h"

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace plmr::help {

class ViewerServer : public QObject {
    Q_OBJECT

public:
    // handler answers each request with the JSON object sent back.
    explicit ViewerServer(std::function<QJsonObject(const HelpRequest&)> handler,
                          QObject* parent = nullptr);
    // Listens on the user's socket; false when another viewer already does.
    bool listen();

signals:
    void quitRequested();

private:
    void serve(QLocalSocket* socket);

    std::function<QJsonObject(const HelpRequest&)> m_handler;
    QLocalServer* m_server;
};

} // namespace plmr::help
