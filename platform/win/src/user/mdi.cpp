// The MDI client: children in sub-windows of a QMdiArea, cascade, tile and
// icon arrangement, and the list of children in the frame's Window popup.
#include "mdi.h"

#include "bridge.h"
#include "controls.h"
#include "desktop.h"
#include "gdi_link.h"
#include "mdiarrange.h"
#include "mdichildframe.h"
#include "menu.h"
#include "syskeys.h"
#include "windows.h"

#include <QEvent>
#include <QInputDialog>
#include <QLayout>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace plmr::user {

namespace {

// The list in the Window popup uses ids from idFirstChild on. It names nine
// children at most, the active one always among them, and then offers the
// rest in a dialog, as the original's Window menu does.
constexpr UINT listSpan = 0x100;
constexpr std::size_t listedAtMost = 9;
constexpr UINT moreWindowsOffset = listedAtMost;

MdiClientState* clientState(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->mdiClient.get() : nullptr;
}

HWND childOfFrame(const MdiClientState& state, const QMdiSubWindow* frame) {
    for (HWND child : state.children)
        if (Window* c = window(child); c && c->mdiFrame == frame)
            return child;
    return 0;
}

bool sameItem(const MenuItem& a, const MenuItem& b) {
    return a.flags == b.flags && a.id == b.id && a.text == b.text && a.popup == b.popup;
}

// The window list in the Window popup, which is refilled in place when the
// list changes (and not at all when it stays the same, as it does when a
// child beyond the ninth comes or goes).
void refreshWindowList(MdiClientState& state) {
    Menu* m = menu(state.windowMenu);
    if (!m)
        return;
    std::vector<MenuItem> items = m->items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const MenuItem& item) {
                                   return !(item.flags & (MF_POPUP | MF_SEPARATOR)) &&
                                          item.id >= state.firstChildId &&
                                          item.id < state.firstChildId + listSpan;
                               }),
                items.end());
    if (state.listed && !items.empty() && (items.back().flags & MF_SEPARATOR))
        items.pop_back();
    state.listed = !state.children.empty();
    const auto& all = state.children;
    state.entries.assign(all.begin(),
                         all.begin() + std::ptrdiff_t(std::min(all.size(), listedAtMost)));
    if (state.active && !state.entries.empty() &&
        std::find(state.entries.begin(), state.entries.end(), state.active) == state.entries.end())
        state.entries.back() = state.active;
    if (state.listed) {
        items.push_back(MenuItem{MF_SEPARATOR, 0, {}, 0});
        for (std::size_t i = 0; i < state.entries.size(); ++i) {
            Window* c = window(state.entries[i]);
            MenuItem item;
            item.id = state.firstChildId + UINT(i);
            item.text = "&" + std::to_string(i + 1) + " " + (c ? c->text : std::string());
            if (state.entries[i] == state.active)
                item.flags |= MF_CHECKED;
            items.push_back(item);
        }
        if (all.size() > listedAtMost)
            items.push_back(
                MenuItem{0, UINT(state.firstChildId + moreWindowsOffset), "&More Windows...", 0});
    }
    if (std::equal(items.begin(), items.end(), m->items.begin(), m->items.end(), sameItem))
        return;
    m->items = std::move(items);
    menusChanged(state.windowMenu);
}

// "More Windows...": every child in a list, the active one selected; the
// chosen one, or 0 when the dialog is cancelled. The children are a copy: the
// dialog's loop may see the client go.
HWND chooseChild(std::vector<HWND> children, HWND active, HWND frame) {
    QStringList names;
    int current = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Window* c = window(children[i]);
        names << fromAnsi(c ? c->text.c_str() : "");
        if (children[i] == active)
            current = int(i);
    }
    QWidget* owner = widgetFromHandle(frame);
    QInputDialog dialog(owner ? owner->window() : nullptr);
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    dialog.setLabelText(QStringLiteral("&Select Window:"));
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(names);
    // A dialog of the platform: a close box only, at the size it takes, modal to the frame.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    attachToOwner(dialog, topLevelOf(frame), Modality::Modal);
    installDesktopRules();
    // Titles may repeat, so the list's rows, not its texts, say which child is meant.
    auto* view = dialog.findChild<QListView*>();
    if (view)
        view->setCurrentIndex(view->model()->index(current, 0));
    if (dialog.exec() != QDialog::Accepted || !view || !view->currentIndex().isValid())
        return 0;
    const auto row = std::size_t(view->currentIndex().row());
    return row < children.size() ? children[row] : 0;
}

void activated(HWND client, QMdiSubWindow* frame) {
    MdiClientState* state = clientState(client);
    if (!state)
        return;
    const HWND now = frame ? childOfFrame(*state, frame) : 0;
    const HWND before = state->active;
    if (now == before)
        return;
    state->active = now;
    if (before)
        SendMessage(before, WM_MDIACTIVATE, FALSE, MAKELPARAM(now, before));
    if (now)
        SendMessage(now, WM_MDIACTIVATE, TRUE, MAKELPARAM(now, before));
    if ((state = clientState(client)))
        refreshWindowList(*state);
}

MdiChildFrame* frameOf(HWND child) {
    Window* c = window(child);
    return c ? qobject_cast<MdiChildFrame*>(c->mdiFrame.data()) : nullptr;
}

// The children's frames that are shown, in creation order, minimised ones
// apart.
struct ShownFrames {
    std::vector<MdiChildFrame*> open;
    std::vector<MdiChildFrame*> icons;
};

ShownFrames shownFrames(const MdiClientState& state) {
    ShownFrames shown;
    for (HWND child : state.children)
        if (MdiChildFrame* frame = frameOf(child); frame && frame->isVisible())
            (frame->isMinimized() ? shown.icons : shown.open).push_back(frame);
    return shown;
}

QSize clientSize(const MdiClientState& state) {
    return state.area->viewport()->size();
}

// Tile and cascade leave the row of icons free.
QSize arrangeArea(const MdiClientState& state) {
    return mdi::aboveIcons(clientSize(state), MdiChildFrame::iconCell(),
                           int(shownFrames(state).icons.size()));
}

void arrangeIcons(const MdiClientState& state) {
    const std::vector<MdiChildFrame*> icons = shownFrames(state).icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->move(
            mdi::iconRect(clientSize(state), MdiChildFrame::iconCell(), int(i)).topLeft());
}

void place(QMdiSubWindow* frame, const QRect& r) {
    if (frame->isMaximized())
        frame->showNormal();
    frame->setGeometry(r);
}

// The active child's frame among frames, or their end.
std::vector<MdiChildFrame*>::iterator activeFrame(std::vector<MdiChildFrame*>& frames,
                                                  const MdiClientState& state) {
    return std::find_if(frames.begin(), frames.end(),
                        [&](MdiChildFrame* f) { return f->child() == state.active; });
}

// The staircase of new children, the active child last and on top.
void cascade(const MdiClientState& state) {
    std::vector<MdiChildFrame*> frames = shownFrames(state).open;
    if (const auto active = activeFrame(frames, state); active != frames.end())
        std::rotate(active, active + 1, frames.end());
    if (frames.empty())
        return;
    const QSize area = arrangeArea(state);
    const int step = frames.front()->cascadeStep();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        place(frames[i], mdi::cascadeRect(area, step, int(i)));
        frames[i]->raise();
    }
}

// The active child takes the first place.
void tile(const MdiClientState& state, mdi::TileDirection direction) {
    std::vector<MdiChildFrame*> frames = shownFrames(state).open;
    if (const auto active = activeFrame(frames, state); active != frames.end())
        std::rotate(frames.begin(), active, active + 1);
    const std::vector<QRect> rects =
        mdi::tileRects(arrangeArea(state), int(frames.size()), direction);
    for (std::size_t i = 0; i < frames.size(); ++i)
        place(frames[i], rects[i]);
}

// The next shown child after `from` in creation order, or the one before.
HWND nextChild(const MdiClientState& state, HWND from, bool previous) {
    std::vector<HWND> shown;
    for (HWND child : state.children)
        if (MdiChildFrame* frame = frameOf(child); frame && frame->isVisible())
            shown.push_back(child);
    if (shown.empty())
        return 0;
    const auto at = std::find(shown.begin(), shown.end(), from);
    if (at == shown.end())
        return shown.front();
    const std::ptrdiff_t n = std::ptrdiff_t(shown.size());
    const std::ptrdiff_t i = at - shown.begin();
    return shown[std::size_t(((previous ? i - 1 : i + 1) % n + n) % n)];
}

void create(Window& w, const CREATESTRUCT* cs) {
    auto state = std::make_unique<MdiClientState>();
    if (cs && cs->lpCreateParams) {
        const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
        state->windowMenu = ccs->hWindowMenu;
        state->firstChildId = ccs->idFirstChild;
    }
    auto* area = new QMdiArea;
    area->setBackground(gdi::sysColor(COLOR_APPWORKSPACE));
    area->setFrameShape(QFrame::NoFrame);
    // A child dragged partly out of the client brings scroll bars to reach it.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const HWND hwnd = w.hwnd;
    QObject::connect(area, &QMdiArea::subWindowActivated, area,
                     [hwnd](QMdiSubWindow* frame) { activated(hwnd, frame); });
    state->area = area;
    w.client->setContent(area);
    w.mdiClient = std::move(state);
}

} // namespace

void mdiChildCreated(Window& client, Window& child) {
    MdiClientState* state = client.mdiClient.get();
    auto* frame = new MdiChildFrame(child.hwnd);
    frame->setWidget(child.host);
    state->area->addSubWindow(frame);
    installSystemKeys();
    frame->setWindowTitle(fromAnsi(child.text.c_str()));
    // The class icon is the child's, on its title bar and when it is minimised.
    const HICON icon =
        child.windowClass->icon ? child.windowClass->icon : LoadIcon(0, IDI_APPLICATION);
    if (const QIcon* qicon = iconFromHandle(icon))
        frame->setWindowIcon(*qicon);
    // The default place and size, which the creation may change: the next
    // place of the staircase after the child made before, from the top left
    // again when the client holds no child.
    const QSize area = clientSize(*state);
    if (area.isEmpty()) {
        frame->resize(400, 300);
    } else {
        const int step = frame->cascadeStep();
        const int place =
            state->children.empty() ? 0 : (state->lastPlace + 1) % mdi::cascadePlaces(area, step);
        state->lastPlace = place;
        frame->setGeometry(mdi::cascadeRect(area, step, place));
    }
    child.mdiFrame = frame;
    const HWND hwnd = child.hwnd;
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, frame, [hwnd]() {
        if (Window* w = window(hwnd))
            reportWindowState(*w);
    });
    state->children.push_back(child.hwnd);
    refreshWindowList(*state);
}

void mdiChildDestroyed(Window& client, HWND child) {
    MdiClientState* state = client.mdiClient.get();
    auto& list = state->children;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
    if (state->active == child) {
        state->active = 0;
        for (QMdiSubWindow* sub : state->area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
            const HWND other = childOfFrame(*state, sub);
            if (other && sub->isVisible())
                state->active = other;
        }
        if (Window* next = window(state->active))
            state->area->setActiveSubWindow(static_cast<QMdiSubWindow*>(next->mdiFrame.data()));
    }
    refreshWindowList(*state);
}

void mdiChildTextChanged(Window& client) {
    if (client.mdiClient)
        refreshWindowList(*client.mdiClient);
}

LRESULT MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (msg == WM_CREATE) {
        create(*w, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    }
    MdiClientState* state = w->mdiClient.get();
    if (!state)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_MDICREATE: {
        const auto* mcs = reinterpret_cast<MDICREATESTRUCT*>(lParam);
        if (!mcs)
            return 0;
        const DWORD style = DWORD(mcs->style) | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
                            WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                            WS_MAXIMIZEBOX;
        const UINT id = state->firstChildId + UINT(state->children.size());
        const HWND child =
            createWindow(0, mcs->szClass, mcs->szTitle, style, mcs->x, mcs->y, mcs->cx, mcs->cy,
                         hwnd, HMENU(id), mcs->hOwner, const_cast<MDICREATESTRUCT*>(mcs));
        if (Window* c = window(child); c && c->mdiFrame && clientState(hwnd))
            clientState(hwnd)->area->setActiveSubWindow(
                static_cast<QMdiSubWindow*>(c->mdiFrame.data()));
        return child;
    }
    case WM_MDIDESTROY:
        if (std::find(state->children.begin(), state->children.end(), HWND(wParam)) !=
            state->children.end())
            DestroyWindow(HWND(wParam));
        return 0;
    case WM_MDIACTIVATE:
        if (Window* c = window(HWND(wParam)); c && c->mdiFrame)
            state->area->setActiveSubWindow(static_cast<QMdiSubWindow*>(c->mdiFrame.data()));
        return 0;
    case WM_MDIGETACTIVE:
        return MAKELONG(state->active, state->active && IsZoomed(state->active));
    case WM_MDICASCADE:
        cascade(*state);
        return TRUE;
    case WM_MDITILE:
        tile(*state, (wParam & MDITILE_HORIZONTAL) ? mdi::TileDirection::Horizontal
                                                   : mdi::TileDirection::Vertical);
        return TRUE;
    case WM_MDIICONARRANGE:
        arrangeIcons(*state);
        return 0;
    case WM_MDINEXT:
        if (const HWND next = nextChild(*state, wParam ? HWND(wParam) : state->active, lParam != 0))
            SendMessage(hwnd, WM_MDIACTIVATE, next, 0);
        return 0;
    case WM_MDIMAXIMIZE:
        ShowWindow(HWND(wParam), SW_SHOWMAXIMIZED);
        return 0;
    case WM_MDIRESTORE:
        ShowWindow(HWND(wParam), SW_RESTORE);
        return 0;
    case WM_MDISETMENU: {
        const HMENU windowMenu = HIWORD(lParam);
        if (windowMenu && menu(windowMenu)) {
            state->listed = false;
            state->windowMenu = windowMenu;
        }
        refreshWindowList(*state);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace plmr::user

using namespace plmr::user;

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    MdiClientState* state = clientState(hwndMDIClient);
    switch (uMsg) {
    case WM_COMMAND:
        // An entry of the window list activates its child.
        if (state && LOWORD(lParam) == 0 && wParam >= state->firstChildId) {
            const UINT entry = wParam - state->firstChildId;
            HWND child = 0;
            if (entry < state->entries.size())
                child = state->entries[entry];
            else if (entry == moreWindowsOffset && state->children.size() > listedAtMost)
                child = chooseChild(state->children, state->active, hwnd);
            if (child && clientState(hwndMDIClient)) // the dialog's loop may have ended it
                SendMessage(hwndMDIClient, WM_MDIACTIVATE, child, 0);
        }
        return 0;
    case WM_SIZE:
        if (state)
            MoveWindow(hwndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (state)
            SetFocus(hwndMDIClient);
        return 0;
    case WM_SYSCOMMAND:
        // Alt+- in the frame opens the active child's system menu.
        if ((wParam & 0xFFF0) == SC_KEYMENU && LOWORD(lParam) == '-') {
            if (state && state->active)
                SendMessage(state->active, uMsg, wParam, lParam);
            return 0;
        }
        return DefWindowProc(hwnd, uMsg, wParam, lParam);
    default:
        return DefWindowProc(hwnd, uMsg, wParam, lParam);
    }
}

LRESULT DefMDIChildProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    switch (uMsg) {
    case WM_CLOSE:
        SendMessage(w->parent, WM_MDIDESTROY, hwnd, 0);
        return 0;
    case WM_CHILDACTIVATE:
        SendMessage(w->parent, WM_MDIACTIVATE, hwnd, 0);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            SendMessage(w->parent, WM_MDINEXT, hwnd, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_KEYMENU:
            // Alt+- is the child's own system menu, Alt+Space the frame's.
            if (LOWORD(lParam) == '-') {
                if (MdiChildFrame* frame = frameOf(hwnd))
                    frame->showSystemMenu();
                return 0;
            }
            return SendMessage(topLevelOf(hwnd), WM_SYSCOMMAND, wParam, lParam);
        default:
            break;
        }
        return DefWindowProc(hwnd, uMsg, wParam, lParam);
    default:
        return DefWindowProc(hwnd, uMsg, wParam, lParam);
    }
}

// Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next one,
// with Shift to the one before. Each is a system command to the active child,
// as the keys of its system menu.
BOOL TranslateMDISysAccel(HWND hwndClient, MSG* lpmsg) {
    MdiClientState* state = clientState(hwndClient);
    if (!state || !lpmsg || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN))
        return FALSE;
    const HWND child = state->active;
    if (!child || !IsWindowEnabled(child) || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0)
        return FALSE;
    UINT command = 0;
    switch (lpmsg->wParam) {
    case VK_F4:
        command = SC_CLOSE;
        break;
    case VK_F6:
    case VK_TAB:
        command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    SendMessage(child, WM_SYSCOMMAND, command, MAKELPARAM(lpmsg->wParam, 0));
    return TRUE;
}
