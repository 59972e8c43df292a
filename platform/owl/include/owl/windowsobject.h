// The base of every window object: the link between an object and its
// window, the tree of child objects, class registration and message dispatch.
#pragma once

#include "owl/responsetable.h"

#include <functional>
#include <memory>
#include <vector>

class TModule;
class TApplication;

// Flags of a window object (SetFlags, IsFlagSet).
enum : WORD {
    WB_ALIAS = 0x01,
    WB_AUTOCREATE = 0x02,
    WB_FROMRESOURCE = 0x04, // a dialog control made from the template, not by Create
    WB_KBHANDLER = 0x08,
    WB_MDICHILD = 0x10, // created inside its MDI frame's client with WM_MDICREATE
    WB_MDIFRAME = 0x20,
    WB_PREDEFINEDCLASS = 0x40, // the window class is the system's, never registered here
    WB_TRANSFER = 0x80,
};

class TWindowsObject {
public:
    TWindowsObject(TWindowsObject* AParent, TModule* AModule = nullptr);
    // Deletes the child objects, then destroys the window if it still exists.
    virtual ~TWindowsObject();
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    // Creates the window (registering its class on first use). False when
    // the window could not be created.
    virtual BOOL Create() = 0;
    // Called once the window exists: creates the windows of the children.
    virtual void SetupWindow();
    // Creates the windows of the child objects that have none yet. False
    // when one of them failed.
    BOOL CreateChildren();

    // The user's close: asks CanClose (and, for the main window, the
    // application's CanClose), then ShutDownWindow.
    virtual void CloseWindow();
    virtual BOOL CanClose();
    // Destroys the window and deletes the object.
    virtual void ShutDownWindow();
    // Destroys the window and those of the children; the objects remain.
    virtual void Destroy();

    virtual LPSTR GetClassName() = 0;
    virtual void GetWindowClass(WNDCLASS& AWndClass);

    void SetFlags(WORD Mask, BOOL OnOff);
    BOOL IsFlagSet(WORD Mask) const { return (m_flags & Mask) == Mask; }
    void SetCaption(LPCSTR ATitle);

    TApplication* GetApplication() const;
    TModule* GetModule() const { return m_module; }
    // The control id of the window (0 for one that has none).
    virtual int GetId() const { return 0; }

    // The children in the order they were made.
    const std::vector<TWindowsObject*>& Children() const { return m_children; }
    void ForEach(const std::function<void(TWindowsObject*)>& action);
    TWindowsObject* FirstThat(const std::function<bool(TWindowsObject*)>& test);
    TWindowsObject* ChildWithId(int Id);

    // Message handling: the response table, searched from the most derived
    // class to the base; what no table binds goes to DefWndProc.
    virtual const TResponseTable& GetResponseTable() const { return ClassResponseTable(); }
    static const TResponseTable& ClassResponseTable();
    // True when a binding answered the number.
    bool Dispatch(unsigned number, TMessage& msg);
    // A message for the window: routes it to a binding or to DefWndProc.
    void HandleMessage(TMessage& msg);
    // The default processing of the window's class.
    virtual void DefWndProc(TMessage& msg);
    // A command or control notification (WM_COMMAND).
    virtual void WMCommand(TMessage& msg);

    virtual void WMClose(TMessage& msg);
    virtual void WMDestroy(TMessage& msg);
    virtual void WMNCDestroy(TMessage& msg);

    TWindowsObject* Parent;
    HWND HWindow = 0;
    LPSTR Title = nullptr;

protected:
    // Binds the object to its new window, so that messages reach it.
    void attachWindow(HWND hwnd);
    // Forgets the window (it has been destroyed).
    void detachWindow();
    // Registers the class under GetClassName() unless a class of that name
    // exists. False when registration failed.
    bool registerClassOnFirstUse();
    // True when SetupWindow could not create a child's window.
    bool setupFailed() const { return m_setupFailed; }
    void clearSetupFailed() { m_setupFailed = false; }
    void setFailedSetup() { m_setupFailed = true; }
    // Destroys the window hwnd of this object the way its kind requires.
    void destroyHandle(HWND hwnd);
    // Binds a child made for a template control to that control's window.
    bool attachResourceChild(TWindowsObject* child);
    // Forgets the windows of this object and its children: the system has
    // destroyed them.
    void forgetWindowTree();
    // Between CreateWindow's start and WM_CREATE the window's messages get
    // only the default processing: the original system sends a new window
    // nothing else before WM_CREATE, and handlers rely on it (a frame's
    // WM_SIZE handler moves the client that set-up makes).
    void awaitCreate(bool awaiting) { m_awaitingCreate = awaiting; }
    // Sends the WM_SIZE that came before WM_CREATE again, now that the
    // window is set up, so the first layout is not lost.
    void replayEarlySize();
    // Takes the object out of its parent's list of children (the parent
    // owns it by other means).
    void leaveChildList();

private:
    void addChild(TWindowsObject* child);
    void removeChild(TWindowsObject* child);
    void forgetDestroyedChildren();

    TModule* m_module;
    WORD m_flags = 0;
    bool m_setupFailed = false;
    bool m_awaitingCreate = false;
    bool m_earlySize = false;
    std::unique_ptr<char[]> m_title;
    std::vector<TWindowsObject*> m_children;
};
typedef TWindowsObject* PTWindowsObject;
