// Starting a GUI program where there may be no display: Qt aborts when it cannot open its
// platform (status 134, a core where cores are kept). These say so in one line instead, and
// the program ends with status 1.
#ifndef PLMR_STARTUP_DISPLAYGUARD_H
#define PLMR_STARTUP_DISPLAYGUARD_H

#include <string>

namespace plmr::startup {

// False, with "PROGRAM: no display to open (why)" on standard error, where the environment
// names no display for the platform Qt would open; true where one may be there.
bool displayNamed(const char* program);

// While it lives, messages Qt gives are held back, and a fatal one (the platform could not be
// opened: a display that is named but does not answer) becomes one line of the same kind
// and exit status 1. opened() ends that and gives the held messages their way.
class DisplayOpening {
public:
    explicit DisplayOpening(const char* program);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    void opened();
};

} // namespace plmr::startup

#endif
