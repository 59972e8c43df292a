#include "owl/application.h"

#include "owl/windowsobject.h"

namespace {
TApplication* g_application = nullptr;
}

TApplication* TApplication::current() {
    return g_application;
}

TApplication::TApplication(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance,
                           LPSTR ACmdLine, int ACmdShow)
    : TModule(AName, AnInstance, ACmdLine), hPrevInstance(APrevInstance), nCmdShow(ACmdShow) {
    g_application = this;
}

TApplication::~TApplication() {
    delete MainWindow;
    MainWindow = nullptr;
    if (g_application == this)
        g_application = nullptr;
}

void TApplication::Run() {
    if (!hPrevInstance)
        InitApplication();
    if (Status == 0)
        InitInstance();
    if (Status == 0)
        MessageLoop();
}

void TApplication::InitInstance() {
    InitMainWindow();
    if (!MainWindow) {
        Status = EM_INVALIDMAINWINDOW;
        return;
    }
    // Not the main window until it exists: a window that fails while it is
    // being made must not end a message loop that has not begun.
    TWindowsObject* window = MainWindow;
    MainWindow = nullptr;
    MainWindow = MakeWindow(window);
    if (!MainWindow) {
        Status = EM_INVALIDMAINWINDOW;
        return;
    }
    ShowWindow(MainWindow->HWindow, nCmdShow);
}

void TApplication::InitMainWindow() {}

BOOL TApplication::CanClose() {
    return MainWindow ? MainWindow->CanClose() : TRUE;
}

void TApplication::MessageLoop() {
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Status = msg.wParam;
}
