// Window classes. Names are matched without regard to case; the first
// registration of a name wins and later ones fail.
#include "window.h"
#include "windows.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace plmr::user {

namespace {

std::string foldCase(const char* name) {
    std::string folded(name);
    for (char& c : folded)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

struct ClassRegistry {
    std::map<std::string, std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
};

ClassRegistry& registry() {
    static ClassRegistry r;
    return r;
}

std::string className(LPCSTR name) {
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(LOWORD(name));
    return name;
}

} // namespace

std::shared_ptr<WindowClass> findClass(const char* name) {
    registerSystemClasses();
    const std::string n = className(name);
    if (n.empty())
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        for (const auto& [key, cls] : registry().classes)
            if (cls->atom == LOWORD(name))
                return cls;
        return nullptr;
    }
    const auto it = registry().classes.find(foldCase(n.c_str()));
    return it == registry().classes.end() ? nullptr : it->second;
}

ATOM registerClass(const WNDCLASS& wc, bool system) {
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName ||
        !wc.lpfnWndProc)
        return 0;
    const std::string key = foldCase(wc.lpszClassName);
    ClassRegistry& r = registry();
    if (r.classes.count(key))
        return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->clsExtra = std::max(0, wc.cbClsExtra);
    cls->wndExtra = std::max(0, wc.cbWndExtra);
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    if (wc.lpszMenuName) {
        cls->hasMenuName = true;
        cls->menuName = className(wc.lpszMenuName);
    }
    cls->system = system;
    cls->atom = r.nextAtom++;
    r.classes.emplace(key, cls);
    return cls->atom;
}

} // namespace plmr::user

using namespace plmr::user;

ATOM RegisterClass(const WNDCLASS* lpWndClass) {
    registerSystemClasses();
    return lpWndClass ? registerClass(*lpWndClass, false) : 0;
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance) {
    const auto cls = findClass(lpszClassName);
    // The predefined classes stay, and so does a class that windows still use.
    if (!cls || cls->system || cls->instance != hInstance || cls->windowCount > 0)
        return FALSE;
    auto& classes = registry().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->second == cls) {
            classes.erase(it);
            return TRUE;
        }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR lpszClassName, WNDCLASS* lpWndClass) {
    const auto cls = findClass(lpszClassName);
    if (!cls || !lpWndClass)
        return FALSE;
    lpWndClass->style = cls->style;
    lpWndClass->lpfnWndProc = cls->proc;
    lpWndClass->cbClsExtra = cls->clsExtra;
    lpWndClass->cbWndExtra = cls->wndExtra;
    lpWndClass->hInstance = cls->instance;
    lpWndClass->hIcon = cls->icon;
    lpWndClass->hCursor = cls->cursor;
    lpWndClass->hbrBackground = cls->background;
    lpWndClass->lpszMenuName = cls->hasMenuName ? cls->menuName.c_str() : nullptr;
    lpWndClass->lpszClassName = cls->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName) {
    Window* w = window(hwnd);
    if (!w || !lpszClassName || cchClassName <= 0)
        return 0;
    const std::string& name = w->windowClass->name;
    const int n = std::min<int>(int(name.size()), cchClassName - 1);
    std::copy_n(name.data(), n, lpszClassName);
    lpszClassName[n] = '\0';
    return n;
}

WORD GetClassWord(HWND hwnd, int nIndex) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const WindowClass& c = *w->windowClass;
    switch (nIndex) {
    case GCW_HBRBACKGROUND:
        return c.background;
    case GCW_HCURSOR:
        return c.cursor;
    case GCW_HICON:
        return c.icon;
    case GCW_HMODULE:
        return c.instance;
    case GCW_CBWNDEXTRA:
        return WORD(c.wndExtra);
    case GCW_CBCLSEXTRA:
        return WORD(c.clsExtra);
    case GCW_STYLE:
        return c.style;
    default:
        return 0;
    }
}
