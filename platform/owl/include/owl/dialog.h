// A dialog made from a dialog template, modal (Execute) or modeless (Create).
#pragma once

#include "owl/windowsobject.h"

namespace plmr::owl {
BOOL standardDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
}

class TDialog : public TWindowsObject {
public:
    TDialog(TWindowsObject* AParent, LPCSTR AName, TModule* AModule = nullptr);
    ~TDialog() override;

    // Modeless: creates the dialog window. False when it could not be made.
    BOOL Create() override;
    // Modal: runs the dialog until it ends; returns its result, or a
    // negative number when the dialog could not be created.
    virtual int Execute();
    // Attaches the control objects made for resource ids to the template's
    // controls, then creates the windows of the other children.
    void SetupWindow() override;
    LPSTR GetClassName() override;

    // End the dialog with IDOK or IDCANCEL.
    virtual void Ok(TMessage& msg);
    virtual void Cancel(TMessage& msg);
    // Ends a modal dialog with ARetValue; a modeless one is shut down.
    virtual void CloseWindow(int ARetValue);
    void CloseWindow() override;
    void Destroy() override;
    void ShutDownWindow() override;
    void DefWndProc(TMessage& msg) override;
    void WMClose(TMessage& msg) override;

    LPSTR Name; // the template's name (or MAKEINTRESOURCE number)
    BOOL IsModal = FALSE;

    DECLARE_RESPONSE_TABLE(TDialog);

private:
    friend BOOL plmr::owl::standardDialogProc(HWND, UINT, WPARAM, LPARAM);

    // True when the last message reached DefWndProc: the dialog procedure
    // then tells the system the message was not processed.
    bool m_reachedDefault = false;
    std::unique_ptr<char[]> m_name;
};
typedef TDialog* PTDialog;
