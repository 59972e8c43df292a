// What the rest of the platform needs from KERNEL: the program's module, the
// names of modules, the module folder and the ANSI text conversion (plmr_internal/ansi.h).
#pragma once

#include <windows.h>

#include <plmr_internal/ansi.h>

#include <QString>

#include <string>
#include <vector>

namespace plmr::kernel {

// Called once by the entry point with argv[0]: registers the program's own
// module and remembers where the program lives (its file, argv[0] only where
// that cannot be read). The module's name is the one the build embedded, else
// its file's. Returns its handle.
HINSTANCE registerProgramModule(const char* argv0);
// The program's module (registered on first use if the entry point did not).
HINSTANCE programModule();

// Lower-case file name without extension ("pelmora", "bwcc", "pdf"); empty
// for an unknown handle.
std::string moduleName(HINSTANCE hinst);

// The folder of the running program's executable, in the file system's bytes:
// a folder's name need not be UTF-8.
std::string programFolder();

// Called once by the entry point when the program's WinMain has returned:
// if the program still owns the system clipboard and no clipboard manager is
// there to take the text, starts the clipboard keeper (pelmora-clipboard,
// beside the program), which offers the text until another program takes
// the clipboard.
void keepClipboardAfterExit();

// The folder modules and drivers load from: a test's choice (hooks.h), else
// <folder of the executable>/../lib/pelmora. Nothing in the environment
// moves it, so no setting can make the program load code from elsewhere. A
// relative folder loads nothing.
std::string moduleDirectory();

// What the profile functions hand back, as the original does: text cut to size - 1 bytes and
// terminated; a list of names, each ended by a zero and the list by one more, cut to size - 2
// when it does not fit. Each returns the bytes copied, without the terminating zeros.
int copyProfileText(const std::string& text, char* buffer, int size);
int copyProfileList(const std::vector<std::string>& names, char* buffer, int size);

} // namespace plmr::kernel
