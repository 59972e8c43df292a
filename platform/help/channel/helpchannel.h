// The channel between WinHelp and the running viewer: a local socket of one
// user, display and session, one JSON request line per connection, answered
// by one line.
#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace plmr::help {

struct HelpRequest {
    // Ping asks only whether a viewer takes requests: its channel answers it
    // at once, whatever its window is doing.
    enum class Kind { Context, Contents, Quit, Query, Ping };
    Kind kind = Kind::Contents;
    QString file;
    std::uint32_t context = 0;

    QByteArray encode() const;
    static std::optional<HelpRequest> decode(const QByteArray& line);
};

// Where the viewer of this user, display and session listens. The name holds
// the display (Wayland socket, X display, platform) and the login session, so
// a request never turns a viewer on another screen.
//
// It is a socket in $XDG_RUNTIME_DIR when that is a folder of the user's alone
// (owned by the user, mode 0700, not a link). Otherwise it is an abstract
// socket (no file, so no name in a shared folder that another user could take
// first) whose name mixes in a secret kept in the user's own state folder; a
// viewer that finds the name taken by another user draws a new secret.
struct ViewerAddress {
    QString name; // empty where there is no channel
    bool abstract = false;
    bool isValid() const { return !name.isEmpty(); }
};
// The address a caller talks to; none when no viewer can listen there (no
// private runtime folder and no secret yet).
ViewerAddress viewerAddress();
// The address a viewer listens at, making the secret where it needs one. With
// replaceSecret, a new secret replaces the old. None when the user has no
// state folder of their own.
ViewerAddress prepareViewerAddress(bool replaceSecret = false);

// How long a viewer may take to take a request before it is taken for hung:
// its channel answers at once, so only a stopped or hung viewer comes near.
constexpr int AnswerTimeoutMs = 500;

struct ViewerReply {
    std::optional<QJsonObject> answer;
    // A viewer of this user's that took the request and did not answer in
    // time: it keeps the socket's name, so it is ended before another starts.
    qint64 silentViewer = 0;
    // A socket at the address that is not this user's (only an abstract name
    // can be another user's).
    bool foreign = false;
};

// Sends the request to the viewer at address and waits at most timeoutMs in
// all for its answer. Nothing is sent to a socket of another user's.
ViewerReply askViewer(const ViewerAddress& address, const HelpRequest& request,
                      int timeoutMs = AnswerTimeoutMs);
// The same, to the viewer of this user, display and session.
ViewerReply askViewer(const HelpRequest& request, int timeoutMs = AnswerTimeoutMs);
// The answer alone: nullopt when no viewer answers.
std::optional<QJsonObject> sendToViewer(const HelpRequest& request,
                                        int timeoutMs = AnswerTimeoutMs);
// Ends a viewer that did not answer, and frees the socket's name for the one
// that replaces it.
void endSilentViewer(const ViewerAddress& address, qint64 pid);
void endSilentViewer(qint64 pid);

// Whether the process at the other end of a connected local socket is this
// user's; the abstract namespace has no file permissions to keep others out.
bool peerIsThisUser(qintptr socketDescriptor, qint64* pid = nullptr);

} // namespace plmr::help
