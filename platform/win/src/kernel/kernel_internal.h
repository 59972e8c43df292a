// What the rest of the platform needs from KERNEL: the program's module, the
// names of modules, the module folder and the ANSI text conversion.
#pragma once

#include <windows.h>

#include <QByteArray>
#include <QString>

#include <string>

namespace plmr::kernel {

// Called once by the entry point with argv[0]: registers the program's own
// module and remembers where the program lives. Returns its handle.
HINSTANCE registerProgramModule(const char* argv0);
// The program's module (registered on first use if the entry point did not).
HINSTANCE programModule();

// Lower-case file name without extension ("pelmora", "bwcc", "pdf"); empty
// for an unknown handle.
std::string moduleName(HINSTANCE hinst);

// The folder modules and drivers load from: a test's choice (hooks.h), else
// $PELMORA_MODULE_DIR, else <folder of the executable>/../lib/pelmora. A
// relative folder loads nothing.
std::string moduleDirectory();

// Text through the API is in the Windows ANSI code page (windows-1252).
// A negative length means zero-terminated.
QString fromAnsi(const char* text, int length = -1);
QByteArray toAnsi(const QString& text);

} // namespace plmr::kernel
