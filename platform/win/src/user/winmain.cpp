// The platform's entry point: the Qt application, the program's module, and
// the program's WinMain, whose result is the exit status.
#include "user/platformmain.h"

#include "user/endsignals.h"
#include "user/gdi_link.h"
#include "user/syscolours.h"
#include "windows.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Qt 6.4's Wayland client can deadlock as the application disconnects: one of
// its event threads leaves a read prepared and never made, and the other waits
// for it for ever (seen on loaded machines, with a bare Qt window too). The
// program has done all it had to by then, so a teardown that has not finished
// after a while ends the process with the program's status.
void boundWaylandTeardown(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::thread([status]() {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        std::_Exit(status);
    }).detach();
}

} // namespace

int plmr::user::platformMain(int& argc, char** argv, const std::function<void()>& applicationMade) {
    QApplication application(argc, argv);
    // Wayland's application id, by which a desktop finds the program's entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLMR_DESKTOP_FILE_NAME));
    if (applicationMade)
        applicationMade();
    // The program ends when its message loop sees WM_QUIT, not when Qt sees
    // its last window close (a start-up message box may be the first).
    QApplication::setQuitOnLastWindowClosed(false);
    plmr::user::useSystemColours();
    plmr::user::closeOnEndSignals(application);
    const HINSTANCE instance = plmr::kernel::registerProgramModule(argv[0]);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    const int status = WinMain(instance, 0, commandLine.data(), SW_SHOWNORMAL);
    plmr::kernel::keepClipboardAfterExit();
    boundWaylandTeardown(status);
    return status;
}
