// What WinHelp needs from its surroundings.
#pragma once

#include <QString>
#include <QStringList>

#include "windows.h"

namespace plmr::help {

// The help file name as WinHelp finds it: a name without a directory part is
// looked for in the current directory, then in dataFolder; a name with one in
// that directory only. Letter case is ignored where the exact name is absent.
// Empty when no file matches.
QString findHelpFile(const QString& name, const QString& dataFolder);

// <folder of the executable>/../share/pelmora, unless a test points elsewhere.
QString helpDataFolder();
// The viewer program: pelmora-help beside the executable, unless a test
// points elsewhere.
QString helpViewerProgram();

// The arguments the viewer is started with for a request (never a shell
// command line: the file name is an argument of its own, after "--").
QStringList viewerArguments(UINT command, DWORD data, const QString& file);

} // namespace plmr::help
