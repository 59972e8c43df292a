// Where WinHelp finds its viewer and help files, unless a test says (hooks.h).
#include "hooks.h"

#include "help_internal.h"

#include <QDir>
#include <QFileInfo>

namespace plmr::hooks {

Help& help() {
    static Help table;
    return table;
}

} // namespace plmr::hooks

namespace {

QString executableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}

} // namespace

namespace plmr::help {

QString helpDataFolder() {
    if (!hooks::help().dataFolder.isEmpty())
        return hooks::help().dataFolder;
    return QDir::cleanPath(executableFolder() + QStringLiteral("/../") +
                           QStringLiteral(PELMORA_DATA_SUBDIR));
}

QString helpViewerProgram() {
    if (!hooks::help().viewerProgram.isEmpty())
        return hooks::help().viewerProgram;
    return executableFolder() + QStringLiteral("/pelmora-help");
}

} // namespace plmr::help
