// The MDI frame: a main window whose client area is an MDI client holding
// the MDI children, with the Window menu's commands.
#pragma once

#include "owl/window.h"

class TMDIClient;

// The Window menu's commands, answered by the frame.
enum : WORD {
    CM_ARRANGEICONS = 24335,
    CM_TILECHILDREN = 24336,
    CM_CASCADECHILDREN = 24337,
    CM_CLOSECHILDREN = 24338,
    CM_CREATECHILD = 24339,
};

// Command id of the first entry the MDI client adds to the Window popup.
enum : UINT { IDW_FIRSTMDICHILD = 0xFF00 };

class TMDIFrame : public TWindow {
public:
    TMDIFrame(LPCSTR ATitle, LPCSTR MenuName, TModule* AModule = nullptr);
    ~TMDIFrame() override;

    // Creates the MDI client, handing it the popup at ChildMenuPos of the
    // menu, then the windows of the children.
    void SetupWindow() override;
    TMDIClient* GetClient() { return ClientWnd; }

    // Opens a new MDI child; the frame's answer to CM_CREATECHILD.
    virtual TWindowsObject* CreateChild();
    virtual void ArrangeIcons();
    virtual void TileChildren();
    virtual void CascadeChildren();
    // Closes every MDI child when each of them agrees to close.
    virtual BOOL CloseChildren();

    void CMArrangeIcons(TMessage& msg);
    void CMTileChildren(TMessage& msg);
    void CMCascadeChildren(TMessage& msg);
    void CMCloseChildren(TMessage& msg);
    void CMCreateChild(TMessage& msg);
    void DefWndProc(TMessage& msg) override;
    // The system destroys the client with the frame; its object forgets the
    // handle, so that a frame made again gets a new client.
    void WMNCDestroy(TMessage& msg) override;

    TMDIClient* ClientWnd = nullptr; // owned; not one of the listed children
    int ChildMenuPos = 0;

    DECLARE_RESPONSE_TABLE(TMDIFrame);
};
typedef TMDIFrame* PTMDIFrame;
