// The platform's entry point: the Qt application, the program's module, and
// the program's WinMain, whose result is the exit status.
#include "user/firstpaint.h"
#include "user/gdi_link.h"
#include "windows.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The program ends when its message loop sees WM_QUIT, not when Qt sees
    // its last window close (a start-up message box may be the first).
    QApplication::setQuitOnLastWindowClosed(false);
    plmr::user::reportFirstPaintIfAsked(application);
    const HINSTANCE instance = plmr::kernel::registerProgramModule(argv[0]);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    const int status = WinMain(instance, 0, commandLine.data(), SW_SHOWNORMAL);
    plmr::kernel::keepClipboardAfterExit();
    return status;
}
