// An edit control (class "EDIT"), single line unless asked for more.
#pragma once

#include "owl/static.h"

class TEdit : public TStatic {
public:
    // The text is limited to ATextLen - 1 characters.
    TEdit(TWindowsObject* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
          WORD ATextLen, BOOL Multiline, TModule* AModule = nullptr);
    TEdit(TWindowsObject* AParent, int ResourceId, WORD ATextLen, TModule* AModule = nullptr);

    LPSTR GetClassName() override;
    // Sets the text limit.
    void SetupWindow() override;
};
typedef TEdit* PTEdit;
