#include "setup_dialog.h"

#include <plmr_internal/ansi.h>
#include <plmr_internal/device.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plmr::drivers {

int showSetupDialog(HWND parent, const char* device, const char* port, const QString& title,
                    const QString& details) {
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    form->addRow(QObject::tr("Printer:"), new QLabel(kernel::fromAnsi(device ? device : "")));
    form->addRow(QObject::tr("Output:"), new QLabel(kernel::fromAnsi(port ? port : "")));
    layout->addLayout(form);
    if (!details.isEmpty()) {
        auto* text = new QLabel(details);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return gdi::runDriverSetup(dialog, parent, device, port);
}

} // namespace plmr::drivers
