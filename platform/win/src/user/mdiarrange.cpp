#include "mdiarrange.h"

#include <algorithm>
#include <cmath>

namespace plmr::user::mdi {

namespace {

// Steps of the staircase below its first place.
int stairs(QSize client, int step) {
    if (step <= 0)
        return 0;
    return std::max(0, std::min(client.width(), client.height()) / (3 * step));
}

int iconColumns(QSize client, QSize cell) {
    return std::max(1, client.width() / std::max(1, cell.width()));
}

} // namespace

int cascadePlaces(QSize client, int step) {
    return stairs(client, step) + 1;
}

QRect cascadeRect(QSize client, int step, int index) {
    const int n = stairs(client, step);
    const int offset = step * (std::max(0, index) % (n + 1));
    return QRect(offset, offset, std::max(0, client.width() - n * step),
                 std::max(0, client.height() - n * step));
}

std::vector<QRect> tileRects(QSize client, int count, TileDirection direction) {
    std::vector<QRect> rects;
    if (count <= 0)
        return rects;
    const int perLine = std::max(1, int(std::sqrt(double(count))));
    const int lines = count / perLine;
    const bool vertical = direction == TileDirection::Vertical;
    // Lines are columns of a vertical tile, rows of a horizontal one.
    const int across = vertical ? client.width() : client.height();
    const int along = vertical ? client.height() : client.width();
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        const int inLine = line == lines - 1 ? count - placed : perLine;
        const int start = across * line / lines;
        const int thickness = across * (line + 1) / lines - start;
        for (int i = 0; i < inLine; ++i) {
            const int from = along * i / inLine;
            const int length = along * (i + 1) / inLine - from;
            rects.push_back(vertical ? QRect(start, from, thickness, length)
                                     : QRect(from, start, length, thickness));
        }
        placed += inLine;
    }
    return rects;
}

QRect iconRect(QSize client, QSize cell, int index) {
    const int columns = iconColumns(client, cell);
    const int row = std::max(0, index) / columns;
    const int column = std::max(0, index) % columns;
    return QRect(QPoint(column * cell.width(), client.height() - (row + 1) * cell.height()), cell);
}

QSize aboveIcons(QSize client, QSize cell, int icons) {
    if (icons <= 0)
        return client;
    const int columns = iconColumns(client, cell);
    const int rows = (icons + columns - 1) / columns;
    const int free = client.height() - rows * cell.height();
    return free < cell.height() ? client : QSize(client.width(), free);
}

} // namespace plmr::user::mdi
