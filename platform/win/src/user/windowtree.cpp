// The window tree and window text.
#include "bridge.h"
#include "mdi.h"
#include "mdichildframe.h"
#include "window.h"
#include "windows.h"

#include <QMdiArea>

#include <algorithm>

using namespace plmr::user;

namespace {

// The children in the order GetWindow walks them: an MDI client's from the
// top of the stack down, as the original keeps its Z order; others in their
// creation order.
std::vector<HWND> childrenInOrder(const Window& parent) {
    if (!parent.mdiClient || !parent.mdiClient->area)
        return parent.children;
    std::vector<HWND> stack;
    for (QMdiSubWindow* sub : parent.mdiClient->area->subWindowList(QMdiArea::StackingOrder))
        // A destroyed child's frame may stay in the area until the loop deletes it.
        if (auto* frame = qobject_cast<MdiChildFrame*>(sub);
            frame && std::find(parent.children.begin(), parent.children.end(), frame->child()) !=
                         parent.children.end())
            stack.insert(stack.begin(), frame->child());
    return stack;
}

} // namespace

BOOL IsChild(HWND hwndParent, HWND hwnd) {
    for (Window* w = window(hwnd); w && w->isChild(); w = window(w->parent))
        if (w->parent == hwndParent)
            return TRUE;
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    return w->isChild() ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT fuRel) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (fuRel == GW_CHILD) {
        const std::vector<HWND> list = childrenInOrder(*w);
        return list.empty() ? 0 : list.front();
    }
    if (fuRel == GW_OWNER)
        return w->isChild() ? 0 : w->owner;
    Window* parent = window(w->parent);
    if (!w->isChild() || !parent)
        return 0;
    const std::vector<HWND> list = childrenInOrder(*parent);
    const auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end())
        return 0;
    switch (fuRel) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 < list.end() ? *(it + 1) : 0;
    case GW_HWNDPREV:
        return it > list.begin() ? *(it - 1) : 0;
    default:
        return 0;
    }
}

HWND GetDlgItem(HWND hwndDlg, int idControl) {
    Window* w = window(hwndDlg);
    if (!w)
        return 0;
    for (HWND child : w->children)
        if (Window* c = window(child); c && c->id == UINT(WORD(idControl)))
            return child;
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = window(hwnd);
    return w && w->isChild() ? int(w->id) : 0;
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax) {
    if (!window(hwnd) || !lpsz || cchMax <= 0)
        return 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(cchMax, 0xFFFF)),
                           reinterpret_cast<LPARAM>(lpsz)));
}

void SetWindowText(HWND hwnd, LPCSTR lpsz) {
    if (window(hwnd))
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz ? lpsz : ""));
}

int GetWindowTextLength(HWND hwnd) {
    return window(hwnd) ? int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}
