// The fixed colours of the custom controls and the few drawing steps they
// share, all through the API's device contexts.
#pragma once

#include <windows.h>

namespace plmr::bwcc {

constexpr COLORREF faceColour = RGB(192, 192, 192);
constexpr COLORREF shadowColour = RGB(128, 128, 128);
constexpr COLORREF highlightColour = RGB(255, 255, 255);
constexpr COLORREF frameColour = RGB(0, 0, 0);

// Fills [left, right) x [top, bottom) with colour.
void fillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF colour);

// A raised edge (highlight above and left, shadow below and right) or a
// recessed one (the other way round), width pixels thick, inside the rectangle.
enum class Edge { Raised, Recessed };
void drawEdge(HDC hdc, const RECT& rect, Edge edge, int width);

} // namespace plmr::bwcc
