// The set-up dialog every driver shows for its "DEVICEMODE" export.
#pragma once

#include <windows.h>

#include <QObject>
#include <QString>

namespace plmr::drivers {

// Shows what the driver prints to and returns IDOK or IDCANCEL.
int showSetupDialog(HWND parent, const char* device, const char* port, const QString& title,
                    const QString& details);

} // namespace plmr::drivers
