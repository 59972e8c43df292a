// Where WinHelp finds its viewer and help files, unless a test says (hooks.h).
#include "hooks.h"

#include "help_internal.h"
#include "kernel/kernel_internal.h"

#include <filesystem>

namespace plmr::hooks {

Help& help() {
    static Help table;
    return table;
}

} // namespace plmr::hooks

namespace plmr::help {

QByteArray helpDataFolder() {
    if (!hooks::help().dataFolder.empty())
        return QByteArray::fromStdString(hooks::help().dataFolder);
    return QByteArray::fromStdString(
        (std::filesystem::path(kernel::programFolder()) / ".." / PELMORA_DATA_SUBDIR)
            .lexically_normal()
            .string());
}

QByteArray helpViewerProgram() {
    if (!hooks::help().viewerProgram.empty())
        return QByteArray::fromStdString(hooks::help().viewerProgram);
    return QByteArray::fromStdString(kernel::programFolder() + "/pelmora-help");
}

} // namespace plmr::help
