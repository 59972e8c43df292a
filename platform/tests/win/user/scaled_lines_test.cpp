// One-pixel lines at the scale factor this test program runs at
// (QT_SCALE_FACTOR, set by its build rule): borders of child windows, lines
// drawn through GDI side by side, and group boxes, read back from the
// window's backing store as the screen shows it.
#include "user_fixture.h"

#include "user/user_internal.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

constexpr COLORREF lightGrey = RGB(192, 192, 192);
constexpr COLORREF grey = RGB(128, 128, 128);

// Three outlines side by side, as the toolbar draws them: black outside,
// then grey, then light grey, each a pixel further in.
LRESULT outlinesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const std::pair<int, COLORREF> outlines[] = {{4, RGB(0, 0, 0)}, {3, grey}, {2, lightGrey}};
    for (const auto& [o, colour] : outlines) {
        const HPEN pen = CreatePen(PS_SOLID, 1, colour);
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveTo(dc, r.left + o, r.bottom - o);
        LineTo(dc, r.left + o, r.top + o);
        LineTo(dc, r.right - o, r.top + o);
        MoveTo(dc, r.left + o, r.bottom - o);
        LineTo(dc, r.right - o, r.bottom - o);
        LineTo(dc, r.right - o, r.top + o);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

struct Line {
    std::string what;
    QWidget* widget; // the line's coordinates are this widget's
    QRect rect;      // one pixel thick
    COLORREF colour;
};

class PLMR_SCALE_SUITE : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = outlinesProc;
        wc.hInstance = program();
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = "Outlines";
        RegisterClass(&wc);
    }

    // The window as it paints itself on the screen, in device pixels. (The
    // offscreen platform's screen grab cuts a scaled window to its size in
    // logical pixels.)
    static QImage shown(HWND hwnd) {
        return plmr::user::widgetFromHandle(hwnd)->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    // Whether the device pixels under the middle of the line hold its colour.
    static bool drawn(const QImage& image, QWidget* top, double scale, const Line& line) {
        const QRect r(line.widget->mapTo(top, line.rect.topLeft()), line.rect.size());
        const QColor colour(GetRValue(line.colour), GetGValue(line.colour), GetBValue(line.colour));
        const bool horizontal = r.height() == 1;
        const double along = horizontal ? r.center().x() + 0.5 : r.center().y() + 0.5;
        const int across = horizontal ? r.top() : r.left();
        const int at = int(along * scale);
        for (int d = int(std::floor(across * scale)); d < int(std::ceil((across + 1) * scale));
             ++d) {
            const QPoint p = horizontal ? QPoint(at, d) : QPoint(d, at);
            if (image.valid(p) && image.pixelColor(p) == colour)
                return true;
        }
        return false;
    }

    static std::vector<Line> edges(const std::string& what, QWidget* widget, QRect r,
                                   COLORREF colour) {
        return {{what + " top", widget, QRect(r.left(), r.top(), r.width(), 1), colour},
                {what + " bottom", widget, QRect(r.left(), r.bottom(), r.width(), 1), colour},
                {what + " left", widget, QRect(r.left(), r.top(), 1, r.height()), colour},
                {what + " right", widget, QRect(r.right(), r.top(), 1, r.height()), colour}};
    }
};

TEST_F(PLMR_SCALE_SUITE, EveryOutlineAndBorderIsDrawn) {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    const HWND top = topLevel(560, 300, WS_OVERLAPPEDWINDOW);
    // A bar like the toolbar, with its border and outlines, and input fields in it at each
    // fraction of a device pixel that the scale factors give.
    const HWND bar = child(top, "Outlines", "", WS_BORDER, 0, 0, 520, 38, 1);
    std::vector<HWND> fields;
    for (int i = 0; i < 4; ++i)
        fields.push_back(child(bar, "EDIT", "1.0", WS_BORDER, 250 + 61 * i + i, 6, 60, 25, 10 + i));
    const HWND status = child(top, "Outlines", "", WS_BORDER, 0, 201, 520, 22, 2);
    ShowWindow(top, SW_SHOW);
    processEvents();

    std::vector<Line> lines;
    for (HWND h : {bar, status}) {
        QWidget* host = plmr::user::widgetFromHandle(h);
        QWidget* client = plmr::user::clientWidgetFromHandle(h);
        const QRect inside = client->rect();
        for (auto& l : edges("border", host, host->rect(), RGB(0, 0, 0)))
            lines.push_back(l);
        // The outlines run from offset o to right - o and bottom - o, that end included.
        for (const auto& [o, colour] :
             {std::pair{4, RGB(0, 0, 0)}, std::pair{3, grey}, std::pair{2, lightGrey}})
            for (auto& l : edges("outline " + std::to_string(o), client,
                                 inside.adjusted(o, o, -o + 1, -o + 1), colour))
                lines.push_back(l);
    }
    for (HWND field : fields) {
        QWidget* host = plmr::user::widgetFromHandle(field);
        for (auto& l :
             edges("field at " + std::to_string(host->x()), host, host->rect(), RGB(0, 0, 0)))
            lines.push_back(l);
    }
    const QImage image = shown(top);
    ASSERT_FALSE(image.isNull());
    QWidget* topWidget = plmr::user::widgetFromHandle(top);
    EXPECT_EQ(topWidget->devicePixelRatioF(), scale) << "the platform does not honour the scale";
    EXPECT_EQ(image.width(), std::lround(topWidget->width() * scale));
    for (const Line& l : lines)
        EXPECT_TRUE(drawn(image, topWidget, scale, l)) << l.what << " is lost at " << scale;
}

TEST_F(PLMR_SCALE_SUITE, AGroupBoxKeepsEveryEdge) {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    const HWND top = topLevel(600, 300, WS_OVERLAPPEDWINDOW);
    std::vector<HWND> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(
            child(top, "BUTTON", "Length", BS_GROUPBOX, 16 + 141 * i, 2 + i, 130, 110 + i, 20 + i));
    ShowWindow(top, SW_SHOW);
    processEvents();
    const QImage image = shown(top);
    QWidget* topWidget = plmr::user::widgetFromHandle(top);
    const QColor background = image.pixelColor(image.width() - 2, image.height() - 2);
    for (HWND box : boxes) {
        QWidget* host = plmr::user::widgetFromHandle(box);
        const QRect r(host->mapTo(topWidget, QPoint(0, 0)), host->size());
        const QRect device(QPoint(int(r.left() * scale), int(r.top() * scale)),
                           QPoint(int(std::ceil((r.right() + 1) * scale)) - 1,
                                  int(std::ceil((r.bottom() + 1) * scale)) - 1));
        // Looking in from the middle of each side, some pixel differs from the background
        // before the middle of the box.
        auto edgeFrom = [&](QPoint start, QPoint step) {
            for (QPoint p = start;
                 device.contains(p) && (p - device.center()).manhattanLength() > 4; p += step)
                if (image.pixelColor(p) != background)
                    return true;
            return false;
        };
        const QPoint c = device.center();
        EXPECT_TRUE(edgeFrom(QPoint(c.x(), device.bottom()), QPoint(0, -1)))
            << "bottom at " << r.x();
        EXPECT_TRUE(edgeFrom(QPoint(device.left(), c.y()), QPoint(1, 0))) << "left at " << r.x();
        EXPECT_TRUE(edgeFrom(QPoint(device.right(), c.y()), QPoint(-1, 0))) << "right at " << r.x();
    }
}

} // namespace
