// Text through the API is in the Windows ANSI code page (windows-1252); the platform's Qt
// side, its modules and drivers convert with these. A negative length means zero-terminated.
#pragma once

#include <QByteArray>
#include <QString>

namespace plmr::kernel {

QString fromAnsi(const char* text, int length = -1);
QByteArray toAnsi(const QString& text);

} // namespace plmr::kernel
