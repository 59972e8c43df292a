#include "cstatic.h"

TCStatic::TCStatic(TWindowsObject* AParent, int AnID, char* ATitle, int x, int y, int w, int h,
                   unsigned ATextLen, TModule* AModule)
    : TStatic(AParent, AnID, ATitle, x, y, w, h, WORD(ATextLen), AModule) {
    // One line, flush left, clipped at the right edge and never wrapped; no group mark.
    Attr.Style = WS_CHILD | WS_VISIBLE | SS_SIMPLE;
}
