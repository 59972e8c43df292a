// The hooks of WinHelp: what a test may steer, in one table that is empty in
// the product, so WinHelp behaves as it always does. Only the test library
// (platform/testing, linked by test programs alone) fills it, behind the
// functions of plmr_testing/help.h.
//
// The table is reached through plmr::hooks::help(), exported by the platform
// library as its other internals are: the test library links to the platform,
// never the reverse, so nothing that ships holds a function of plmr::testing.
#pragma once

#include <windows.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace plmr::hooks {

struct Help {
    // The viewer program and the folder of help files, when not empty (the
    // file system's bytes).
    std::string viewerProgram;
    std::string dataFolder;
    // When set, WinHelp starts and tells no viewer: it hands its call here,
    // with the file as the caller named it, the file found (empty when none)
    // and the arguments the viewer would be started with.
    std::function<void(HWND hwnd, const QString& file, UINT command, DWORD data,
                       const QString& resolvedPath, const QStringList& arguments)>
        winHelp;
    // Told the process id of each viewer WinHelp starts.
    std::function<void(qint64 pid)> viewerStarted;
};

Help& help();

} // namespace plmr::hooks
