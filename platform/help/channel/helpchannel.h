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

// The socket lives in $XDG_RUNTIME_DIR (private to the user) when there is
// one, else in a folder of the user's own in the temporary folder.
QString viewerSocketName();
// Whether that folder is the user's alone; makes it first where needed.
bool socketFolderIsPrivate();
bool prepareSocketFolder();

// Sends the request to the running viewer and returns its answer, or nullopt
// when no viewer answers within timeoutMs (or the socket's folder is not
// private).
std::optional<QJsonObject> sendToViewer(const HelpRequest& request, int timeoutMs = 3000);

} // namespace plmr::help
