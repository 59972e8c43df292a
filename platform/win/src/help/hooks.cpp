// Where WinHelp finds its viewer and help files, unless a test says (hooks.h).
#include "hooks.h"

#include "help_internal.h"
#include "kernel/kernel_internal.h"

#include <QDir>

namespace plmr::hooks {

Help& help() {
    static Help table;
    return table;
}

} // namespace plmr::hooks

namespace plmr::help {

QString helpDataFolder() {
    if (!hooks::help().dataFolder.isEmpty())
        return hooks::help().dataFolder;
    return QDir::cleanPath(kernel::programFolder() + QStringLiteral("/../") +
                           QStringLiteral(PELMORA_DATA_SUBDIR));
}

QString helpViewerProgram() {
    if (!hooks::help().viewerProgram.isEmpty())
        return hooks::help().viewerProgram;
    return kernel::programFolder() + QStringLiteral("/pelmora-help");
}

} // namespace plmr::help
