// The channel between WinHelp and the running viewer: a local socket private
// to the user, one JSON request line per connection, answered by one line.
#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace plmr::help {

struct HelpRequest {
    enum class Kind { Context, Contents, Quit, Query };
    Kind kind = Kind::Contents;
    QString file;
    std::uint32_t context = 0;

    QByteArray encode() const;
    static std::optional<HelpRequest> decode(const QByteArray& line);
};

// The socket lives in $XDG_RUNTIME_DIR when that is a folder of the user's
// alone (owned by the user, mode 0700, not a link), else in a folder of the
// user's own in the temporary folder.
QString viewerSocketName();
// Whether that folder is the user's alone; makes it first where needed.
bool socketFolderIsPrivate();
bool prepareSocketFolder();

// How long a viewer may take to answer before it is taken for hung: WinHelp
// waits for it on the caller's one thread.
constexpr int AnswerTimeoutMs = 500;

struct ViewerReply {
    std::optional<QJsonObject> answer;
    // A viewer of this user's that took the request and did not answer in
    // time: it keeps the socket's name, so it is ended before another starts.
    qint64 silentViewer = 0;
};

// Sends the request to the running viewer and waits at most timeoutMs in all
// for its answer. Nothing is sent where the socket's folder is not private or
// the socket is another user's.
ViewerReply askViewer(const HelpRequest& request, int timeoutMs = AnswerTimeoutMs);
// The answer alone: nullopt when no viewer answers.
std::optional<QJsonObject> sendToViewer(const HelpRequest& request,
                                        int timeoutMs = AnswerTimeoutMs);
// Ends a viewer that did not answer, and frees the socket's name for the one
// that replaces it.
void endSilentViewer(qint64 pid);

} // namespace plmr::help
