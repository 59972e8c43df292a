// Where the MDI client puts its children: the places of new children, of a
// cascade, of a tile and of the icons of minimised children.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace plmr::user::mdi {

// New children and a cascade take the places of one staircase: place i is i
// steps (a caption and a border) right of and below the client's corner, and
// every window has the one size that keeps the lowest place wholly inside the
// client; the staircase spans a third of the client's smaller side.
int cascadePlaces(QSize client, int step);
// Place `index` of the staircase, counted again from the top left once the
// staircase is used up.
QRect cascadeRect(QSize client, int step, int index);

// A tile of `count` windows: columns of floor(sqrt(count)) windows each, side
// by side, the last column taking the rest. Horizontal swaps rows and columns.
enum class TileDirection { Vertical, Horizontal };
std::vector<QRect> tileRects(QSize client, int count, TileDirection direction);

// Icons fill rows along the bottom of the client, left to right, a row above
// the other once a row is full. The index-th place, in cells of `cell`.
QRect iconRect(QSize client, QSize cell, int index);
// What the rows of `icons` icons leave free above them; the whole client when
// that would be less than one row.
QSize aboveIcons(QSize client, QSize cell, int icons);

} // namespace plmr::user::mdi
