// The application: initialises the first instance and every instance, makes
// the main window and runs the message loop until the main window closes.
#pragma once

#include "owl/module.h"

class TWindowsObject;

class TApplication : public TModule {
public:
    TApplication(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPSTR ACmdLine,
                 int ACmdShow);
    ~TApplication() override;

    // Runs InitApplication (first instance only), then InitInstance and the
    // message loop, each only while Status is still 0. Status holds the
    // outcome.
    virtual void Run();
    virtual void InitApplication() {}
    // Calls InitMainWindow, creates the main window and shows it.
    virtual void InitInstance();
    // Makes the main window object and stores it in MainWindow.
    virtual void InitMainWindow();
    virtual BOOL CanClose();

    TWindowsObject* MainWindow = nullptr;
    HINSTANCE hPrevInstance;
    int nCmdShow;

    // The application that is running this process, or null.
    static TApplication* current();

protected:
    virtual void MessageLoop();
};
typedef TApplication* PTApplication;
