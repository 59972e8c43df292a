#include "help_internal.h"
#include "hooks.h"

#include "channel/helpchannel.h"
#include "kernel/kernel_internal.h"

#include <QDir>
#include <QProcess>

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

QStringList viewerArguments(UINT command, DWORD data, const QString& file) {
    QStringList arguments;
    if (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP)
        arguments << QStringLiteral("--context") << QString::number(data);
    else
        arguments << QStringLiteral("--contents");
    arguments << QStringLiteral("--") << file;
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

    const QString resolved = plmr::help::findHelpFile(name, plmr::help::helpDataFolder());
    // A file that is not found is still named to the viewer, which says so.
    const QString file = resolved.isEmpty() ? QDir::current().absoluteFilePath(name) : resolved;
    const QStringList arguments = plmr::help::viewerArguments(wCommand, dwData, file);
    if (const auto hook = plmr::hooks::help().winHelp) {
        hook(hWnd, name, wCommand, dwData, resolved, arguments);
        return TRUE;
    }

    const HelpRequest request{*kind, file, *kind == HelpRequest::Kind::Context ? dwData : 0};
    const plmr::help::ViewerReply reply = plmr::help::askViewer(request);
    if (reply.answer)
        return TRUE;
    // A viewer that hangs is replaced, so the next command finds one that answers, and
    // HELP_QUIT reaches every viewer there is.
    if (reply.silentViewer)
        plmr::help::endSilentViewer(reply.silentViewer);
    // No shell: the program and each argument go to the system as they are.
    // The viewer outlives the caller, so it must not hold the caller's
    // standard channels either: a pipe closed behind it would kill it.
    QProcess viewer;
    viewer.setProgram(plmr::help::helpViewerProgram());
    viewer.setArguments(arguments);
    viewer.setStandardInputFile(QProcess::nullDevice());
    viewer.setStandardOutputFile(QProcess::nullDevice());
    viewer.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!viewer.startDetached(&pid))
        return FALSE;
    if (const auto hook = plmr::hooks::help().viewerStarted)
        hook(pid);
    return TRUE;
}
