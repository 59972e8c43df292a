#include "owl/module.h"

#include "owl/dialog.h"
#include "owl/windowsobject.h"

#include <string>

TModule::TModule(LPCSTR AName, HINSTANCE AnInstance, LPSTR ACmdLine)
    : hInstance(AnInstance), m_name(AName ? AName : ""), m_cmdLine(ACmdLine ? ACmdLine : "") {
    Name = m_name.data();
    lpCmdLine = m_cmdLine.data();
}

TModule::~TModule() = default;

void TModule::reportCreationFailure(const TWindowsObject& object) {
    auto& subject = const_cast<TWindowsObject&>(object);
    std::string what;
    if (auto* dialog = dynamic_cast<TDialog*>(&subject)) {
        what = "Unable to create the dialog";
        if (dialog->Name && !IS_INTRESOURCE(dialog->Name))
            what += " \"" + std::string(dialog->Name) + "\"";
        else if (dialog->Name)
            what += " " + std::to_string(std::uintptr_t(dialog->Name));
    } else {
        what = "Unable to create the window";
        if (subject.Title && *subject.Title)
            what += " \"" + std::string(subject.Title) + "\"";
        if (LPSTR className = subject.GetClassName())
            what += " of class \"" + std::string(className) + "\"";
    }
    what += ".";
    MessageBox(0, what.c_str(), Name, MB_OK | MB_ICONHAND);
}

TWindowsObject* TModule::MakeWindow(TWindowsObject* AWindowsObject) {
    if (!AWindowsObject)
        return nullptr;
    if (AWindowsObject->Create())
        return AWindowsObject;
    reportCreationFailure(*AWindowsObject);
    delete AWindowsObject;
    return nullptr;
}

int TModule::ExecDialog(TDialog* ADialog) {
    if (!ADialog)
        return EM_INVALIDWINDOW;
    int result = ADialog->Execute();
    if (result < 0)
        reportCreationFailure(*ADialog);
    delete ADialog;
    return result;
}

void TModule::Error(int ErrorCode) {
    std::string text = "Error " + std::to_string(ErrorCode) + ".";
    MessageBox(0, text.c_str(), Name, MB_OK | MB_ICONHAND);
}
