// PLMRSESS: what the program remembers between runs, in its own profile pelmora.ini, as a
// Windows 3.x program kept its .ini: the frame's place, size and state, each open unit window
// (its dimension, place, size, state, stacking order, scroll position and checked unit) and the
// input field's text. A missing file, or one whose entries do not fit the tables of this run,
// restores what fits and nothing else, without a word.
#ifndef PLMRSESS_H
#define PLMRSESS_H

#include <plmrids.h>

class TPlmrFrmeWnd;

constexpr const char* SESSION_FILE = "pelmora.ini";
// The command-line option that starts without the remembered session.
constexpr const char* NO_RESTORE_OPTION = "--no-restore";

// CM_RESTORESESSION (plmrids.h) is posted by the frame to itself to open the remembered unit
// windows once it is shown, when the client's size on the screen is known.

// Called once the frame's window and its client exist, before the frame is shown: its place,
// state and input field, and the command that brings the unit windows later.
void RestoreSession(TPlmrFrmeWnd* frame);
// The answer to CM_RESTORESESSION.
void RestoreSessionWindows(TPlmrFrmeWnd* frame);
// Called when the frame has agreed to close, while its windows still exist.
void SaveSession(TPlmrFrmeWnd* frame);

#endif
