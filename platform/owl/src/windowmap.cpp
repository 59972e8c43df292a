#include "windowmap.h"

#include "owl/dialog.h"
#include "owl/windowsobject.h"

#include <unordered_map>

namespace plmr::owl {

namespace {

std::unordered_map<HWND, TWindowsObject*>& windowObjects() {
    static std::unordered_map<HWND, TWindowsObject*> objects;
    return objects;
}

TWindowsObject* g_pendingCreation = nullptr;

TWindowsObject* claimWindow(HWND hwnd) {
    if (TWindowsObject* object = objectOfWindow(hwnd))
        return object;
    TWindowsObject* object = g_pendingCreation;
    if (!object)
        return nullptr;
    g_pendingCreation = nullptr;
    mapWindow(hwnd, object);
    object->HWindow = hwnd;
    return object;
}

} // namespace

TWindowsObject* objectOfWindow(HWND hwnd) {
    if (hwnd == 0)
        return nullptr;
    auto it = windowObjects().find(hwnd);
    return it == windowObjects().end() ? nullptr : it->second;
}

void mapWindow(HWND hwnd, TWindowsObject* object) {
    if (hwnd != 0)
        windowObjects()[hwnd] = object;
}

void unmapWindow(HWND hwnd) {
    windowObjects().erase(hwnd);
}

PendingCreation::PendingCreation(TWindowsObject* object) : m_previous(g_pendingCreation) {
    g_pendingCreation = object;
}

PendingCreation::~PendingCreation() {
    g_pendingCreation = m_previous;
}

LRESULT standardWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = claimWindow(hwnd);
    if (!object)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // The object may delete itself while it handles the message (closing a
    // window deletes its object), so nothing of it is touched afterwards.
    TMessage message(hwnd, msg, wParam, lParam);
    object->HandleMessage(message);
    return message.Result;
}

BOOL standardDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<TDialog*>(lParam);
        if (!dialog)
            return FALSE;
        mapWindow(hwnd, dialog);
        dialog->HWindow = hwnd;
        dialog->SetupWindow();
        return TRUE;
    }
    auto* dialog = dynamic_cast<TDialog*>(objectOfWindow(hwnd));
    if (!dialog)
        return FALSE;
    TMessage message(hwnd, msg, wParam, lParam);
    dialog->m_reachedDefault = false;
    dialog->HandleMessage(message);
    // A dialog that ended and deleted itself has left the map.
    if (objectOfWindow(hwnd) != dialog)
        return TRUE;
    return dialog->m_reachedDefault ? FALSE : TRUE;
}

} // namespace plmr::owl
