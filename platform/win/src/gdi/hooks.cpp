// The drivers' set-up dialogs, which a test may answer (hooks.h).
#include "hooks.h"

#include "user/user_internal.h"
#include <plmr_internal/device.h>

#include <QDialog>

namespace plmr::hooks {

Gdi& gdi() {
    static Gdi table;
    return table;
}

} // namespace plmr::hooks

namespace plmr::gdi {

int runDriverSetup(QDialog& dialog, HWND parent, const char* device, const char* port) {
    if (const auto hook = hooks::gdi().driverSetup)
        return hook(parent, device, port);
    if (QWidget* owner = user::widgetFromHandle(parent))
        dialog.setParent(owner->window(), dialog.windowFlags() | Qt::Dialog);
    dialog.setModal(true);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace plmr::gdi
