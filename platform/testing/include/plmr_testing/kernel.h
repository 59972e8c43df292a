// Seams for KERNEL: where modules and win.ini are found, allocation failure,
// the system's clipboard and default printer as another program sees them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace plmr::testing {

// Modules and drivers load from dir; "" restores the usual folder.
void setModuleDirectory(const std::string& dir);
// The profile functions use path as win.ini; "" restores the usual choice.
void setWinIniPath(const std::string& path);
// The next GlobalAlloc (only the next) fails as if memory ran out.
void failNextGlobalAlloc();
// The system's default printer as the built-in "device" entry sees it: a
// queue name, or "" for none. resetDefaultPrinter asks the system again.
void setDefaultPrinter(const std::string& queue);
void resetDefaultPrinter();

// The system clipboard's text as another program reads it (UTF-8), and
// text put there by another program.
std::string systemClipboardText();
void setSystemClipboardText(const std::string& utf8);

// Runs body inside the Qt application the platform needs (made here when
// none exists), for test programs with a main of their own.
int runWithApplication(int argc, char** argv, const std::function<int()>& body);

} // namespace plmr::testing
