// The help engine's entry: WinHelp shows a topic of a help file in the help
// viewer, a program of its own that outlives the caller.
#pragma once

#include "windef.h"

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_SETCONTENTS 0x0005
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_FORCEFILE 0x0009
#define HELP_KEY 0x0101
#define HELP_COMMAND 0x0102
#define HELP_PARTIALKEY 0x0105
#define HELP_MULTIKEY 0x0201
#define HELP_SETWINPOS 0x0203

// HELP_CONTEXT and HELP_CONTEXTPOPUP show the topic of context number
// dwData; HELP_CONTENTS and HELP_FORCEFILE show the contents; HELP_QUIT
// closes the viewer. The file is looked for without regard to letter case in
// the current directory, then in the program's data folder. TRUE when the
// viewer took the request; a missing file or context is the viewer's to
// report. The commands that pass a pointer in dwData are not available.
BOOL WinHelp(HWND hWnd, LPCSTR lpszHelpFile, UINT wCommand, DWORD dwData);
