#include "owl/dialog.h"

#include "owl/module.h"
#include "windowmap.h"

#include <cstring>

RESPONSE_TABLE(TDialog, TWindowsObject)
ON_COMMAND(IDOK, Ok)
ON_COMMAND(IDCANCEL, Cancel)
ON_CHILD_NOTIFY(IDOK, Ok)
ON_CHILD_NOTIFY(IDCANCEL, Cancel)
END_RESPONSE_TABLE

TDialog::TDialog(TWindowsObject* AParent, LPCSTR AName, TModule* AModule)
    : TWindowsObject(AParent, AModule) {
    if (AName && !IS_INTRESOURCE(AName)) {
        std::size_t length = std::strlen(AName);
        m_name = std::make_unique<char[]>(length + 1);
        std::memcpy(m_name.get(), AName, length + 1);
        Name = m_name.get();
    } else {
        Name = const_cast<LPSTR>(AName);
    }
}

TDialog::~TDialog() = default;

// The template names the dialog's class; this is the one the program's
// templates name (the custom controls' dialog class).
LPSTR TDialog::GetClassName() {
    return const_cast<LPSTR>("BorDlg");
}

BOOL TDialog::Create() {
    if (HWindow)
        return TRUE;
    IsModal = FALSE;
    clearSetupFailed();
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    HWND hwnd = CreateDialogParam(instance, Name, Parent ? Parent->HWindow : 0,
                                  &plmr::owl::standardDialogProc, LPARAM(this));
    if (!hwnd) {
        detachWindow();
        return FALSE;
    }
    if (setupFailed()) {
        Destroy();
        return FALSE;
    }
    return TRUE;
}

int TDialog::Execute() {
    IsModal = TRUE;
    clearSetupFailed();
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    int result = DialogBoxParam(instance, Name, Parent ? Parent->HWindow : 0,
                                &plmr::owl::standardDialogProc, LPARAM(this));
    // The system has destroyed the dialog and its controls.
    forgetWindowTree();
    IsModal = FALSE;
    if (setupFailed())
        return EM_INVALIDCHILD;
    return result;
}

void TDialog::SetupWindow() {
    // The template made the controls; their objects take them over.
    for (TWindowsObject* child : Children()) {
        if (child->IsFlagSet(WB_FROMRESOURCE) && child->HWindow == 0 && attachResourceChild(child))
            child->SetupWindow();
    }
    TWindowsObject::SetupWindow();
    if (setupFailed() && IsModal)
        EndDialog(HWindow, EM_INVALIDCHILD);
}

void TDialog::Ok(TMessage&) {
    CloseWindow(IDOK);
}

void TDialog::Cancel(TMessage&) {
    CloseWindow(IDCANCEL);
}

void TDialog::CloseWindow(int ARetValue) {
    if (IsModal) {
        if (ARetValue == IDCANCEL || CanClose())
            EndDialog(HWindow, ARetValue);
    } else if (ARetValue == IDCANCEL || CanClose()) {
        ShutDownWindow();
    }
}

void TDialog::CloseWindow() {
    CloseWindow(IDCANCEL);
}

void TDialog::WMClose(TMessage&) {
    CloseWindow(IDCANCEL);
}

void TDialog::Destroy() {
    if (IsModal && HWindow)
        EndDialog(HWindow, IDCANCEL);
    else
        TWindowsObject::Destroy();
}

void TDialog::ShutDownWindow() {
    // A modal dialog is deleted by whoever runs it, once it has ended.
    if (IsModal)
        Destroy();
    else
        TWindowsObject::ShutDownWindow();
}

void TDialog::DefWndProc(TMessage& msg) {
    m_reachedDefault = true;
    msg.Result = 0;
}
