// The platform's main: makes the Qt application and the program's module, runs the program's
// WinMain and returns its status. A program's entry point calls it.
#ifndef PLMR_USER_PLATFORMMAIN_H
#define PLMR_USER_PLATFORMMAIN_H

#include <functional>

namespace plmr::user {

// applicationMade, when given, runs once the application exists (its display is open).
int platformMain(int& argc, char** argv, const std::function<void()>& applicationMade = {});

} // namespace plmr::user

#endif
