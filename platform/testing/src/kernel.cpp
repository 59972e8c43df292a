// The seams of KERNEL, through its table of hooks.
#include <plmr_testing/kernel.h>

#include "kernel/hooks.h"
#include "kernel/kernel_internal.h"
#include "user/syscolours.h"

#include <QApplication>
#include <QClipboard>

#include <memory>

namespace plmr::testing {

void setModuleDirectory(const std::string& dir) {
    hooks::kernel().moduleDirectory = dir;
}

void setWinIniPath(const std::string& path) {
    hooks::kernel().winIniPath = path;
}

void failNextGlobalAlloc() {
    hooks::kernel().failNextGlobalAlloc = true;
}

void setDefaultPrinter(const std::string& queue) {
    hooks::kernel().defaultPrinter = queue;
}

void resetDefaultPrinter() {
    hooks::kernel().defaultPrinter.reset();
}

std::string systemClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

void setSystemClipboardText(const std::string& utf8) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

int runWithApplication(int argc, char** argv, const std::function<int()>& body) {
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QApplication>(argc, argv);
    user::useSystemColours();
    kernel::registerProgramModule(argc > 0 ? argv[0] : nullptr);
    return body();
}

} // namespace plmr::testing
