// A module of the program: its instance handle, and the creation of windows
// and modal dialogs with the library's error reports.
#pragma once

#include <windows.h>

#include <string>

class TWindowsObject;
class TDialog;

// Error codes of the library (Status of an application, the argument of
// Error). Negative, so that they never look like a dialog's result.
enum : int {
    EM_INVALIDCHILD = -1,
    EM_INVALIDCLIENT = -2,
    EM_INVALIDMAINWINDOW = -3,
    EM_INVALIDMODULE = -4,
    EM_INVALIDWINDOW = -5,
    EM_OUTOFMEMORY = -6,
};

class TModule {
public:
    TModule(LPCSTR AName, HINSTANCE AnInstance, LPSTR ACmdLine = nullptr);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // Creates the object's window. On failure reports what failed in a
    // message box, deletes the object and returns null.
    TWindowsObject* MakeWindow(TWindowsObject* AWindowsObject);
    // Runs the dialog modally and deletes it when it ends; returns its
    // result. A dialog that cannot be created is reported and deleted, and
    // the result is then negative.
    int ExecDialog(TDialog* ADialog);

    // Reports an error of the library in a message box.
    virtual void Error(int ErrorCode);

    LPSTR Name;
    HINSTANCE hInstance;
    LPSTR lpCmdLine;
    int Status = 0;

private:
    void reportCreationFailure(const TWindowsObject& object);

    std::string m_name;
    std::string m_cmdLine;
};
typedef TModule* PTModule;
