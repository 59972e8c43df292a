// What WinHelp needs from its surroundings.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include "windows.h"

namespace plmr::help {

// Paths are the file system's bytes here: a folder's name need not be UTF-8.

// The help file name as WinHelp finds it: a name without a directory part is
// looked for in the current directory, then in dataFolder; a name with one in
// that directory only. Letter case is ignored where the exact name is absent.
// Empty when no file matches.
QByteArray findHelpFile(const QString& name, const QByteArray& dataFolder);
// path, taken from the current directory when relative.
QByteArray inCurrentFolder(const QByteArray& path);

// <folder of the executable>/../share/pelmora, unless a test points elsewhere.
QByteArray helpDataFolder();
// The viewer program: pelmora-help beside the executable, unless a test
// points elsewhere.
QByteArray helpViewerProgram();

// The arguments the viewer is started with for a request (never a shell
// command line: the file name is an argument of its own, after "--").
QByteArrayList viewerArguments(UINT command, DWORD data, const QByteArray& file);

// Starts program with arguments as a process of its own that outlives the
// caller, holding none of its files; its process id, or 0 when it cannot be run.
qint64 startDetachedProgram(const QByteArray& program, const QByteArrayList& arguments);

} // namespace plmr::help
