// The MDI client of a frame: the window of the system class "MDICLIENT" that
// holds the MDI children and lists them in the frame's Window popup.
#pragma once

#include "owl/window.h"

class TMDIFrame;

class TMDIClient : public TWindow {
public:
    explicit TMDIClient(TMDIFrame* AParent, TModule* AModule = nullptr);

    BOOL Create() override;
    LPSTR GetClassName() override;

    // The popup that lists the children, and the id of the first entry.
    CLIENTCREATESTRUCT ClientAttr{};

private:
    friend class TMDIFrame; // forgets the client's window when its own goes
};
typedef TMDIClient* PTMDIClient;
