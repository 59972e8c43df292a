// KERNEL: modules, global memory and profile strings. Constant values are
// those of the 16-bit API.
#pragma once

#include "windef.h"

// ---------------------------------------------------------------- modules

// Loads a module from the program's module folder only, matching its file
// name without regard to case. Returns a handle of 32 or more, or an error
// code below 32: 2 when no such file is there (or the name has a directory
// part), 11 when the file is not a module or its start entry refuses.
HINSTANCE LoadLibrary(LPCSTR lpszLibFileName);
void FreeLibrary(HINSTANCE hinst);
FARPROC GetProcAddress(HINSTANCE hinst, LPCSTR lpszProcName);
HMODULE GetModuleHandle(LPCSTR lpszModuleName);
int GetModuleFileName(HINSTANCE hinst, LPSTR lpszFileName, int cbFileName);

// The entries a loadable module may export (extern "C"): LibMain runs when it
// is loaded (non-zero = success), WEP when it is unloaded.
#define PLMR_MODULE_START_ENTRY "LibMain"
#define PLMR_MODULE_EXIT_ENTRY "WEP"
#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0

// ---------------------------------------------------------- global memory

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
// Returns null for a bad handle; each lock must be matched by an unlock.
void* GlobalLock(HGLOBAL hglb);
// TRUE while the block stays locked, FALSE once it is unlocked.
BOOL GlobalUnlock(HGLOBAL hglb);
DWORD GlobalSize(HGLOBAL hglb);
// Returns 0 on success, the handle when it cannot be freed (a bad handle, a
// locked block, or a block that belongs to the clipboard).
HGLOBAL GlobalFree(HGLOBAL hglb);
HGLOBAL GlobalReAlloc(HGLOBAL hglb, DWORD cbNewSize, UINT fuAlloc);

// -------------------------------------------------------- profile strings

// win.ini: $PELMORA_WIN_INI, else $XDG_CONFIG_HOME/pelmora/win.ini, else
// ~/.config/pelmora/win.ini. Names of sections and keys match without regard
// to case. A null key copies every key of the section, each terminated by a
// zero, with one more zero at the end.
int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                     LPSTR lpszReturnBuffer, int cbReturnBuffer);
UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
// A null value removes the key; a null key removes the section.
BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString);

// A program's own profile: a file name without a folder is in the user's
// configuration folder ($XDG_CONFIG_HOME/pelmora, else ~/.config/pelmora).
// Only a regular file is read, never through a link. Writes are held until
// WritePrivateProfileString(NULL, NULL, NULL, file) flushes them (or another
// file is written): the file is then replaced whole, so it holds either all
// of them or none. A link or anything but a regular file at the name is never
// replaced: writes to it return FALSE.
int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                            LPSTR lpszReturnBuffer, int cbReturnBuffer, LPCSTR lpszFile);
UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFile);
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                               LPCSTR lpszFile);
// Milliseconds since the system started.
DWORD GetTickCount();
