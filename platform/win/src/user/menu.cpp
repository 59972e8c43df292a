// Menus. The program edits the model through the API; a changed popup is
// refilled in place in every bar that shows it, and only a change to a bar's
// own items rebuilds that bar.
#include "menu.h"

#include "bridge.h"
#include "handles.h"
#include "menukeys.h"
#include "resources.h"
#include "windows.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace plmr::user {

namespace {

HandleTable<Menu>& menus() {
    static HandleTable<Menu> table;
    return table;
}

// The windows that show a menu bar, so that a change of a menu visits them
// rather than every window and control.
std::vector<HWND>& barWindows() {
    static std::vector<HWND> hwnds;
    return hwnds;
}

void forgetBar(HWND hwnd) {
    auto& hwnds = barWindows();
    hwnds.erase(std::remove(hwnds.begin(), hwnds.end(), hwnd), hwnds.end());
}

// The bars whose item or popup is telling its window right now, innermost last.
std::vector<const QMenuBar*>& busyBars() {
    static std::vector<const QMenuBar*> bars;
    return bars;
}

bool menuBarBusy(const QMenuBar* bar) {
    const auto& bars = busyBars();
    return std::find(bars.begin(), bars.end(), bar) != bars.end();
}

// What was taken out of a bar while busy (the bar itself when replaced, or a
// popup's items when refilled), waiting for the bar's item to be done.
struct Retired {
    QPointer<QObject> object;
    const QMenuBar* bar;
};

std::vector<Retired>& retired() {
    static std::vector<Retired> objects;
    return objects;
}

// A popup of a bar, built from its menu, so that it can be refilled when the
// menu changes.
class Popup : public QMenu {
public:
    Popup(const QString& title, QWidget* parent, HMENU hmenu, HWND hwnd, int depth)
        : QMenu(title, parent), hmenu(hmenu), hwnd(hwnd), depth(depth) {}

    const HMENU hmenu;
    const HWND hwnd;
    const int depth;
    // Its menu changed while it was closed: it is refilled when it next opens.
    bool stale = false;
};

// Sends a message on behalf of an item or popup of the window's bar.
LRESULT sendFromMenu(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const Window* w = window(hwnd);
    busyBars().push_back(w && w->host ? w->host->menuBar() : nullptr);
    const LRESULT result = SendMessage(hwnd, msg, wParam, lParam);
    busyBars().pop_back();
    // What was retired goes once no item of its bar is telling its window;
    // later, since the item's own code still runs after this returns.
    auto& waiting = retired();
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->object.isNull() || !menuBarBusy(it->bar)) {
            if (!it->object.isNull())
                it->object->deleteLater();
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    return result;
}

HMENU build(const MenuNode& node) {
    const HMENU h = menus().add(std::make_unique<Menu>());
    Menu* m = menu(h);
    for (const MenuNode& child : node.items) {
        MenuItem item;
        item.flags = child.flags;
        if (child.separator) {
            item.flags |= MF_SEPARATOR;
        } else if (child.popup) {
            item.flags |= MF_POPUP;
            item.popup = build(child);
            item.text = child.text;
        } else {
            item.id = child.id;
            item.text = child.text;
        }
        m->items.push_back(item);
    }
    return h;
}

// The item that idItem names: a position, or a command searched for in the
// menu and its popups.
MenuItem* findItem(HMENU hmenu, UINT idItem, UINT flags, HMENU* owner = nullptr,
                   int* position = nullptr) {
    Menu* m = menu(hmenu);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (idItem >= m->items.size())
            return nullptr;
        if (owner)
            *owner = hmenu;
        if (position)
            *position = int(idItem);
        return &m->items[idItem];
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& item = m->items[i];
        if (item.flags & MF_POPUP) {
            if (MenuItem* inner = findItem(item.popup, idItem, flags, owner, position))
                return inner;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == idItem) {
            if (owner)
                *owner = hmenu;
            if (position)
                *position = int(i);
            return &item;
        }
    }
    return nullptr;
}

void fill(QMenu* qmenu, HMENU hmenu, HWND hwnd, int depth);

// position is the item's place in its menu, which WM_INITMENUPOPUP reports.
QAction* addItem(QWidget* container, const MenuItem& item, int position, HWND hwnd, int depth) {
    const QString text = fromAnsi(item.text.c_str());
    const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    if (item.flags & MF_POPUP) {
        auto* sub = new Popup(text, container, item.popup, hwnd, depth + 1);
        sub->setEnabled(enabled);
        shareMenuLetters(*sub);
        fill(sub, item.popup, hwnd, depth + 1);
        const HMENU popup = item.popup;
        QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, hwnd, popup, position]() {
            QPointer<QMenu> guard(sub);
            sendFromMenu(hwnd, WM_INITMENUPOPUP, popup, MAKELPARAM(position, FALSE));
            if (guard)
                bringUpToDate(sub);
        });
        QAction* action = sub->menuAction();
        if (auto* bar = qobject_cast<QMenuBar*>(container))
            bar->addMenu(sub);
        else
            static_cast<QMenu*>(container)->addMenu(sub);
        return action;
    }
    if (item.flags & MF_SEPARATOR) {
        auto* parentMenu = qobject_cast<QMenu*>(container);
        return parentMenu ? parentMenu->addSeparator() : nullptr;
    }
    auto* action = new QAction(text, container);
    action->setEnabled(enabled);
    action->setCheckable(item.flags & MF_CHECKED);
    action->setChecked(item.flags & MF_CHECKED);
    action->setData(int(item.id));
    const UINT id = item.id;
    QObject::connect(action, &QAction::triggered, action, [hwnd, id]() {
        // A menu command: wParam the item's id, lParam 0.
        sendFromMenu(hwnd, WM_COMMAND, WPARAM(id), 0);
    });
    container->addAction(action);
    return action;
}

void fill(QMenu* qmenu, HMENU hmenu, HWND hwnd, int depth) {
    Menu* m = menu(hmenu);
    if (!m || depth > 16)
        return;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        addItem(qmenu, m->items[i], int(i), hwnd, depth);
}

// Frees what a bar no longer shows: at once, or once the bar is no longer busy.
void dispose(QObject* object, const QMenuBar* bar) {
    if (menuBarBusy(bar))
        retired().push_back(Retired{object, bar});
    else
        delete object;
}

// The bar a popup belongs to, through the popups it opens from.
const QMenuBar* barOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (auto* bar = qobject_cast<const QMenuBar*>(widget))
            return bar;
    return nullptr;
}

// The popup's items again from its menu, the popup itself staying in place
// (and open, when it is).
void refill(Popup& popup, const QMenuBar* bar) {
    popup.stale = false;
    for (QAction* action : popup.actions()) {
        popup.removeAction(action);
        // A sub-popup owns its own action.
        QObject* owned = action->menu() ? static_cast<QObject*>(action->menu()) : action;
        if (owned->parent() == &popup)
            dispose(owned, bar);
    }
    fill(&popup, popup.hmenu, popup.hwnd, popup.depth);
}

// Every popup of `container` built from `changed` is refilled: at once when it
// is open, else when it next opens, so that changes to a closed popup (the
// window list as 200 windows close) cost nothing until someone looks. The
// popups inside one refilled are new and need nothing more.
void popupsChanged(QWidget* container, HMENU changed, const QMenuBar* bar) {
    for (QAction* action : container->actions()) {
        auto* popup = dynamic_cast<Popup*>(action->menu());
        if (!popup)
            continue;
        if (popup->hmenu != changed)
            popupsChanged(popup, changed, bar);
        else if (popup->isVisible())
            refill(*popup, bar);
        else
            popup->stale = true;
    }
}

void destroyTree(HMENU hmenu, int depth) {
    std::unique_ptr<Menu> m = menus().remove(hmenu);
    if (!m || depth > 16)
        return;
    for (const MenuItem& item : m->items)
        if (item.flags & MF_POPUP)
            destroyTree(item.popup, depth + 1);
}

} // namespace

Menu* menu(HMENU hmenu) {
    return hmenu ? menus().lookup(hmenu) : nullptr;
}

void bringUpToDate(QMenu* popup) {
    if (auto* p = dynamic_cast<Popup*>(popup); p && p->stale)
        refill(*p, barOf(p));
}

void disposeMenuBar(QMenuBar* bar) {
    dispose(bar, bar);
}

void showMenuBar(Window& w) {
    if (!w.host || w.isChild())
        return;
    Menu* m = menu(w.menu);
    if (!m) {
        forgetBar(w.hwnd);
        w.host->setMenuBar(nullptr);
        return;
    }
    if (std::find(barWindows().begin(), barWindows().end(), w.hwnd) == barWindows().end())
        barWindows().push_back(w.hwnd);
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    for (std::size_t i = 0; i < m->items.size(); ++i)
        addItem(bar, m->items[i], int(i), w.hwnd, 0);
    w.host->setMenuBar(bar);
}

void destroyMenuOf(Window& w) {
    forgetBar(w.hwnd);
    if (w.menu) {
        const HMENU h = w.menu;
        w.menu = 0;
        if (w.host)
            w.host->setMenuBar(nullptr);
        DestroyMenu(h);
    }
}

void menusChanged(HMENU changed) {
    const std::vector<HWND> hwnds = barWindows(); // a rebuild may change the list
    for (HWND hwnd : hwnds) {
        Window* w = window(hwnd);
        if (!w || w->isChild() || !w->menu)
            continue;
        QMenuBar* bar = w->host ? w->host->menuBar() : nullptr;
        if (!bar || changed == w->menu)
            showMenuBar(*w);
        else
            popupsChanged(bar, changed, bar);
    }
}

} // namespace plmr::user

using namespace plmr::user;

HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName) {
    const ResourceScript* script = scriptOf(hinst);
    if (!script || !lpszMenuName)
        return 0;
    const auto it = script->menus.find(resourceKey(lpszMenuName));
    return it == script->menus.end() ? 0 : build(it->second);
}

HMENU CreateMenu() {
    return menus().add(std::make_unique<Menu>());
}

HMENU CreatePopupMenu() {
    return menus().add(std::make_unique<Menu>());
}

BOOL DestroyMenu(HMENU hmenu) {
    if (!menu(hmenu))
        return FALSE;
    destroyTree(hmenu, 0);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = window(hwnd);
    return w && !w->isChild() && menu(w->menu) ? w->menu : 0;
}

BOOL SetMenu(HWND hwnd, HMENU hmenu) {
    Window* w = window(hwnd);
    if (!w || w->isChild() || (hmenu && !menu(hmenu)))
        return FALSE;
    w->menu = hmenu;
    showMenuBar(*w);
    return TRUE;
}

HMENU GetSubMenu(HMENU hmenu, int nPos) {
    Menu* m = menu(hmenu);
    if (!m || nPos < 0 || nPos >= int(m->items.size()))
        return 0;
    const MenuItem& item = m->items[std::size_t(nPos)];
    return (item.flags & MF_POPUP) ? item.popup : 0;
}

int GetMenuItemCount(HMENU hmenu) {
    Menu* m = menu(hmenu);
    return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hmenu, int pos) {
    Menu* m = menu(hmenu);
    if (!m || pos < 0 || pos >= int(m->items.size()))
        return UINT(-1);
    const MenuItem& item = m->items[std::size_t(pos)];
    return (item.flags & MF_POPUP) ? UINT(-1) : item.id;
}

int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags) {
    const MenuItem* item = findItem(hmenu, idItem, fuFlags);
    if (!item || !lpsz || cbMax <= 0)
        return 0;
    const int n = std::min<int>(int(item->text.size()), cbMax - 1);
    std::copy_n(item->text.data(), n, lpsz);
    lpsz[n] = '\0';
    return n;
}

UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
    const MenuItem* item = findItem(hmenu, idItem, fuFlags);
    if (!item)
        return UINT(-1);
    if (item->flags & MF_POPUP) {
        const Menu* sub = menu(item->popup);
        return UINT(((sub ? sub->items.size() : 0) << 8) | (item->flags & 0xFF));
    }
    return item->flags;
}

static BOOL insertItem(HMENU hmenu, int position, UINT fuFlags, UINT idNewItem, LPCSTR text) {
    Menu* m = menu(hmenu);
    if (!m)
        return FALSE;
    if ((fuFlags & MF_POPUP) && !menu(HMENU(idNewItem)))
        return FALSE;
    MenuItem item;
    item.flags =
        fuFlags & ~UINT(MF_BYPOSITION | MF_APPEND | MF_INSERT | MF_CHANGE | MF_DELETE | MF_REMOVE);
    if (fuFlags & MF_POPUP)
        item.popup = HMENU(idNewItem);
    else
        item.id = idNewItem;
    if (!(fuFlags & MF_SEPARATOR) && text)
        item.text = text;
    if (position < 0 || position > int(m->items.size()))
        position = int(m->items.size());
    m->items.insert(m->items.begin() + position, item);
    menusChanged(hmenu);
    return TRUE;
}

BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    return insertItem(hmenu, -1, fuFlags, idNewItem, lpszNewItem);
}

BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem) {
    if (fuFlags & MF_BYPOSITION)
        return insertItem(hmenu, idItem == UINT(-1) ? -1 : int(idItem), fuFlags, idNewItem,
                          lpNewItem);
    HMENU owner = 0;
    int position = 0;
    if (!findItem(hmenu, idItem, fuFlags, &owner, &position))
        return FALSE;
    return insertItem(owner, position, fuFlags, idNewItem, lpNewItem);
}

static BOOL removeItem(HMENU hmenu, UINT idItem, UINT fuFlags, bool destroyPopup) {
    HMENU owner = 0;
    int position = 0;
    if (!findItem(hmenu, idItem, fuFlags, &owner, &position))
        return FALSE;
    Menu* m = menu(owner);
    const MenuItem item = m->items[std::size_t(position)];
    m->items.erase(m->items.begin() + position);
    if (destroyPopup && (item.flags & MF_POPUP))
        DestroyMenu(item.popup);
    menusChanged(owner);
    return TRUE;
}

BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags) {
    return removeItem(hmenu, idItem, fuFlags, true);
}

BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags) {
    return removeItem(hmenu, idItem, fuFlags, false);
}

BOOL CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck) {
    HMENU owner = 0;
    MenuItem* item = findItem(hmenu, idCheckItem, uCheck, &owner);
    if (!item)
        return -1;
    const UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
    if (previous != (uCheck & MF_CHECKED))
        menusChanged(owner);
    return BOOL(previous);
}

BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
    HMENU owner = 0;
    MenuItem* item = findItem(hmenu, idEnableItem, uEnable, &owner);
    if (!item)
        return -1;
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags =
        (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    if (previous != (uEnable & (MF_GRAYED | MF_DISABLED)))
        menusChanged(owner);
    return BOOL(previous);
}

void DrawMenuBar(HWND hwnd) {
    if (Window* w = window(hwnd))
        showMenuBar(*w);
}
