// Tests that run inside the platform's entry point, as a program does: the
// platform's main makes the application and the module, then calls the
// WinMain of plmrtestwinmain, which runs GoogleTest.
#pragma once

#include <windows.h>

// The test program's module, as WinMain received it.
extern HINSTANCE g_testInstance;
