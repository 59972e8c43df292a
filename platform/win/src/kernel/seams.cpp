#include "seams.h"

#include "kernel_internal.h"

#include <plmr_testing/kernel.h>

#include <QApplication>
#include <QClipboard>

#include <memory>

namespace plmr::kernel {

Seams& seams() {
    static Seams s;
    return s;
}

} // namespace plmr::kernel

namespace plmr::testing {

void setModuleDirectory(const std::string& dir) {
    kernel::seams().moduleDirectory = dir;
}

void setWinIniPath(const std::string& path) {
    kernel::seams().winIniPath = path;
}

void failNextGlobalAlloc() {
    kernel::seams().failNextGlobalAlloc = true;
}

void setDefaultPrinter(const std::string& queue) {
    kernel::seams().defaultPrinter = queue;
}

void resetDefaultPrinter() {
    kernel::seams().defaultPrinter.reset();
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
    kernel::registerProgramModule(argc > 0 ? argv[0] : nullptr);
    return body();
}

} // namespace plmr::testing
