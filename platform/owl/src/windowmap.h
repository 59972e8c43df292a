// Which object owns which window, and the window procedures through which
// the system's messages reach the objects.
#pragma once

#include <windows.h>

class TWindowsObject;

namespace plmr::owl {

TWindowsObject* objectOfWindow(HWND hwnd);
void mapWindow(HWND hwnd, TWindowsObject* object);
void unmapWindow(HWND hwnd);

// The object whose window is being created: the first message for a window
// that no object owns yet binds that window to it (messages arrive inside
// CreateWindow, before it returns the handle).
class PendingCreation {
public:
    explicit PendingCreation(TWindowsObject* object);
    ~PendingCreation();
    PendingCreation(const PendingCreation&) = delete;
    PendingCreation& operator=(const PendingCreation&) = delete;

private:
    TWindowsObject* m_previous;
};

// The procedure of every window class the library registers.
LRESULT standardWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The dialog procedure of every TDialog; WM_INITDIALOG carries the object.
BOOL standardDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace plmr::owl
