// The Windows 3.x API as Pelmora uses it, on Qt 6. This is the one header the
// program includes; each area has a header of its own beside it.
#pragma once

#include "win/windef.h"
#include "win/winbase.h"
#include "win/winuser.h"
#include "win/wingdi.h"
#include "win/winclip.h"
#include "win/winhelp.h"
