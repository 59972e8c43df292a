// A list box control (class "LISTBOX"), unsorted.
#pragma once

#include "owl/control.h"

class TListBox : public TControl {
public:
    TListBox(TWindowsObject* AParent, int AnId, int X, int Y, int W, int H,
             TModule* AModule = nullptr);
    TListBox(TWindowsObject* AParent, int ResourceId, TModule* AModule = nullptr);

    LPSTR GetClassName() override;

    // Each returns the item's index, or a negative value (LB_ERR,
    // LB_ERRSPACE) on failure.
    int AddString(LPCSTR AString);
    int InsertString(LPCSTR AString, int Index);
    int DeleteString(int Index);
    void ClearList();
    int GetCount();
    // Copies item Index into AString, which must hold GetStringLen(Index) + 1
    // characters; returns the length, or LB_ERR.
    int GetString(LPSTR AString, int Index);
    int GetStringLen(int Index);
    int GetSelIndex();
    int SetSelIndex(int Index);
};
typedef TListBox* PTListBox;
