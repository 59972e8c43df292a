// A window of the program's own: attributes for its creation, painting, and
// an optional scroller.
#pragma once

#include "owl/windowsobject.h"

#include <functional>

class TScroller;

struct TWindowAttr {
    DWORD Style;
    DWORD ExStyle;
    int X;
    int Y;
    int W;
    int H;
    LPCSTR Menu; // the name of the menu resource, or null
    int Id;      // the control id of a child window
    LPVOID Param;
};

class TWindow : public TWindowsObject {
public:
    // A window whose parent is an MDI frame is marked WB_MDICHILD (clear the
    // mark with SetFlags to make an ordinary child of the frame instead).
    TWindow(TWindowsObject* AParent, LPCSTR ATitle, TModule* AModule = nullptr);
    ~TWindow() override;

    BOOL Create() override;
    LPSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& AWndClass) override;
    int GetId() const override { return Attr.Id; }
    void SetupWindow() override;

    // Draws the client area; the background has been erased already.
    virtual void Paint(HDC PaintDC, PAINTSTRUCT& PaintInfo);

    virtual void WMCreate(TMessage& msg);
    virtual void WMSize(TMessage& msg);
    virtual void WMPaint(TMessage& msg);
    virtual void WMVScroll(TMessage& msg);
    virtual void WMHScroll(TMessage& msg);
    void DefWndProc(TMessage& msg) override;

    TWindowAttr Attr;
    TScroller* Scroller = nullptr; // owned: deleted with the window

    DECLARE_RESPONSE_TABLE(TWindow);

protected:
    // The parent's window, or the MDI client for an MDI child.
    HWND parentWindow() const;

private:
    bool createAsMdiChild();
    // Makes the window with this object bound to the messages that arrive
    // before makeWindow returns its handle.
    HWND createBound(const std::function<HWND()>& makeWindow);
    // Attaches the made window (or fails on none) and sets it up if its
    // creation messages did not.
    bool finishCreation(HWND hwnd);
    void setupOnce();
    bool m_setupDone = false;
};
typedef TWindow* PTWindow;
