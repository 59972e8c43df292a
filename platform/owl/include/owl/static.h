// A static text control (class "STATIC").
#pragma once

#include "owl/control.h"

class TStatic : public TControl {
public:
    // ATextLen is the text's capacity, terminator included.
    TStatic(TWindowsObject* AParent, int AnId, LPCSTR ATitle, int X, int Y, int W, int H,
            WORD ATextLen, TModule* AModule = nullptr);
    TStatic(TWindowsObject* AParent, int ResourceId, WORD ATextLen, TModule* AModule = nullptr);

    LPSTR GetClassName() override;

    // Copies at most MaxChars - 1 characters and a terminator; returns the
    // number of characters copied.
    int GetText(LPSTR ATextString, int MaxChars);
    int GetTextLen();
    void SetText(LPCSTR ATextString);
    void Clear();

    WORD TextLen;
};
typedef TStatic* PTStatic;
