// CSTATIC: the toolbar's one-line label, a static control drawn by the system.
#ifndef CSTATIC_H
#define CSTATIC_H

#include <owl.h>

class TCStatic : public TStatic {
public:
    TCStatic(TWindowsObject* AParent, int AnID, char* ATitle, int x, int y, int w, int h,
             unsigned ATextLen, TModule* AModule = nullptr);
};

#endif
