// Icons and cursors. Loading the same resource twice gives the same handle,
// as on the original, so windows of one class share one icon.
#include "handles.h"
#include "resources.h"
#include "user_internal.h"
#include "windows.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace plmr::user {

namespace {

HandleTable<QIcon>& icons() {
    static HandleTable<QIcon> table;
    return table;
}

HandleTable<QCursor>& cursors() {
    static HandleTable<QCursor> table;
    return table;
}

std::map<std::string, HICON>& loadedIcons() {
    static std::map<std::string, HICON> loaded;
    return loaded;
}

std::map<int, HCURSOR>& stockCursors() {
    static std::map<int, HCURSOR> loaded;
    return loaded;
}

// The system's own icons: a plain drawn face, 32 x 32 like the original's.
QIcon systemIcon(int id) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor colours[] = {Qt::darkBlue, Qt::red, Qt::darkGreen, Qt::darkYellow, Qt::blue};
    p.setPen(Qt::black);
    p.setBrush(colours[(id - 32512) % 5]);
    p.drawRect(2, 2, 27, 27);
    p.end();
    return QIcon(pixmap);
}

} // namespace

const QIcon* iconFromHandle(HICON icon) {
    return icon ? icons().lookup(icon) : nullptr;
}

HICON createIcon(const QIcon& icon) {
    return icons().add(std::make_unique<QIcon>(icon));
}

const QCursor* cursorFromHandle(HCURSOR cursor) {
    return cursor ? cursors().lookup(cursor) : nullptr;
}

} // namespace plmr::user

using namespace plmr::user;

HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon) {
    if (!lpszIcon)
        return 0;
    if (!hinst) {
        const int id = IS_INTRESOURCE(lpszIcon) ? LOWORD(lpszIcon) : 0;
        if (id < 32512 || id > 32516)
            return 0;
        const std::string key = "system#" + std::to_string(id);
        auto& loaded = loadedIcons();
        if (!loaded.count(key) || !iconFromHandle(loaded[key]))
            loaded[key] = createIcon(systemIcon(id));
        return loaded[key];
    }
    const ResourceScript* script = scriptOf(hinst);
    if (!script)
        return 0;
    const auto it = script->icons.find(resourceKey(lpszIcon));
    if (it == script->icons.end())
        return 0;
    const std::string path = resourceFilePath(*script, it->second);
    auto& loaded = loadedIcons();
    if (loaded.count(path) && iconFromHandle(loaded[path]))
        return loaded[path];
    const QIcon icon(QString::fromStdString(path));
    if (icon.availableSizes().isEmpty())
        return 0;
    return loaded[path] = createIcon(icon);
}

HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor) {
    if (hinst || !lpszCursor || !IS_INTRESOURCE(lpszCursor))
        return 0;
    static const std::map<int, Qt::CursorShape> shapes = {
        {32512, Qt::ArrowCursor},   {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
        {32515, Qt::CrossCursor},   {32516, Qt::UpArrowCursor},   {32640, Qt::SizeAllCursor},
        {32641, Qt::ArrowCursor},   {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor},
        {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},
    };
    const auto shape = shapes.find(LOWORD(lpszCursor));
    if (shape == shapes.end())
        return 0;
    HCURSOR& handle = stockCursors()[shape->first];
    if (!cursorFromHandle(handle))
        handle = cursors().add(std::make_unique<QCursor>(shape->second));
    return handle;
}
