// Takes the requests of later WinHelp calls, so one viewer window serves them all.
//
// The channel has a thread of its own: a request is taken and answered there
// at once, and shown on the window's thread afterwards, so a caller never
// waits while the window lays a long topic out.
#pragma once

#include "channel/helpchannel.h"

#include <QObject>
#include <QThread>

#include <functional>

namespace plmr::help {

class ChannelListener;

class ViewerServer : public QObject {
    Q_OBJECT

public:
    // show is called for each request to show a topic or the contents, state
    // for what the window shows (the answer to a query); both on this object's
    // thread, in the order the requests came.
    ViewerServer(std::function<void(const HelpRequest&)> show, std::function<QJsonObject()> state,
                 QObject* parent = nullptr);
    ~ViewerServer() override;
    // Listens at the address of this user, display and session; false when
    // another viewer already does, or there is no channel to be had.
    bool listen();

signals:
    void quitRequested();

private:
    friend class ChannelListener;
    void take(const HelpRequest& request);

    std::function<void(const HelpRequest&)> m_show;
    std::function<QJsonObject()> m_state;
    QThread m_thread;
    ChannelListener* m_listener;
};

} // namespace plmr::help
