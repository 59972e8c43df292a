#include "help_internal.h"
#include "hooks.h"

#include "channel/helpchannel.h"
#include "file/filepath.h"
#include "kernel/kernel_internal.h"

#include <QFile>

#include <optional>

using plmr::help::HelpRequest;

namespace {

// The request a command makes, or nullopt for a command the viewer does not take.
std::optional<HelpRequest::Kind> requestKind(UINT command) {
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        return HelpRequest::Kind::Context;
    case HELP_CONTENTS:
    case HELP_FORCEFILE:
        return HelpRequest::Kind::Contents;
    case HELP_QUIT:
        return HelpRequest::Kind::Quit;
    default:
        return std::nullopt;
    }
}

} // namespace

namespace plmr::help {

QByteArrayList viewerArguments(UINT command, DWORD data, const QByteArray& file) {
    QByteArrayList arguments;
    if (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP)
        arguments << "--context" << QByteArray::number(data);
    else
        arguments << "--contents";
    arguments << "--" << file;
    return arguments;
}

} // namespace plmr::help

BOOL WinHelp(HWND hWnd, LPCSTR lpszHelpFile, UINT wCommand, DWORD dwData) {
    const std::optional<HelpRequest::Kind> kind = requestKind(wCommand);
    if (!kind)
        return FALSE;
    const QString name = plmr::kernel::fromAnsi(lpszHelpFile);
    if (*kind == HelpRequest::Kind::Quit) {
        if (const auto hook = plmr::hooks::help().winHelp) {
            hook(hWnd, name, wCommand, dwData, QString(), QStringList());
            return TRUE;
        }
        const plmr::help::ViewerReply reply =
            plmr::help::askViewer({HelpRequest::Kind::Quit, QString(), 0});
        if (reply.silentViewer)
            plmr::help::endSilentViewer(reply.silentViewer);
        return TRUE;
    }
    if (name.isEmpty())
        return FALSE;

    const QByteArray resolved = plmr::help::findHelpFile(name, plmr::help::helpDataFolder());
    // A file that is not found is still named to the viewer, which says so.
    const QByteArray file =
        resolved.isEmpty() ? plmr::help::inCurrentFolder(QFile::encodeName(name)) : resolved;
    const QByteArrayList arguments = plmr::help::viewerArguments(wCommand, dwData, file);
    if (const auto hook = plmr::hooks::help().winHelp) {
        QStringList shown;
        for (const QByteArray& argument : arguments)
            shown << QFile::decodeName(argument);
        hook(hWnd, name, wCommand, dwData, QFile::decodeName(resolved), shown);
        return TRUE;
    }

    const HelpRequest request{*kind, plmr::help::pathFromBytes(file),
                              *kind == HelpRequest::Kind::Context ? dwData : 0};
    const plmr::help::ViewerReply reply = plmr::help::askViewer(request);
    if (reply.answer)
        return TRUE;
    // A viewer that hangs is replaced, so the next command finds one that answers, and
    // HELP_QUIT reaches every viewer there is.
    if (reply.silentViewer)
        plmr::help::endSilentViewer(reply.silentViewer);
    // No shell: the program and each argument go to the system as they are.
    const qint64 pid = plmr::help::startDetachedProgram(plmr::help::helpViewerProgram(), arguments);
    if (pid == 0)
        return FALSE;
    if (const auto hook = plmr::hooks::help().viewerStarted)
        hook(pid);
    return TRUE;
}
