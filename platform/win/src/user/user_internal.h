// What other areas of the platform need from USER: the Qt widget behind a
// window, text conversion, icons and the resources of a module.
#pragma once

#include "win/windef.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <string>

class QWidget;

namespace plmr::user {

// The widget that is the window (its whole rectangle); null for a stale handle.
QWidget* widgetFromHandle(HWND hwnd);
// The widget of the window's client area, on which it paints.
QWidget* clientWidgetFromHandle(HWND hwnd);
// The window a widget belongs to (the nearest window up its parents), or 0.
HWND handleFromWidget(const QWidget* widget);

// The program's texts are windows-1252 bytes.
QString fromAnsi(const char* text, int length = -1);
std::string toAnsi(const QString& text);

// Icons handed out by LoadIcon; null for a stale handle.
const QIcon* iconFromHandle(HICON icon);
HICON createIcon(const QIcon& icon);

// Adds a module's resource script from a file (tests and tools; modules
// embed theirs with plmr_add_resources). False with a message naming the
// file and line when the script does not parse.
bool addResourceScript(const std::string& moduleName, const std::string& path,
                       std::string* error = nullptr);

} // namespace plmr::user
