// "LISTBOX": the list box. The items are kept as the program gave them
// (windows-1252 bytes); the Qt list shows them.
#include "bridge.h"
#include "controls.h"
#include "gdi_link.h"
#include "windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace plmr::user {

namespace {

struct Item {
    std::string text;
    LPARAM data = 0;
};

// An item is as high as a line of the list box's font, as the original's,
// whatever the style would add around it. Its width is the list's
// horizontal extent: the original scrolls across that width and no more,
// whatever its lines are.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style sets the text in by a margin on both sides, where the
    // original draws it from the item's edge: the extent is the text's.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return {extent > 0 ? extent + 2 * margin : 0, QFontMetrics(option.font).height()};
    }
    int extent = 0;
};

struct ListBoxState : ControlState {
    ~ListBoxState() override {
        if (font)
            DeleteObject(font);
    }
    QListWidget* list = nullptr;
    RowDelegate* rows = nullptr;
    std::vector<Item> items;
    bool changingSelection = false;
    HFONT font = 0; // what WM_GETFONT hands out, made on the first ask
};

// The keys and the wheel that scroll a list box across. Shift turns the
// wheel sideways, as desktops do; Left and Right scroll, since Up and Down
// already move through the lines of a single column.
class SidewaysScroll : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* list = qobject_cast<QListWidget*>(watched);
        if (!list)
            list = qobject_cast<QListWidget*>(watched->parent());
        if (!list)
            return false;
        // A step across is a character of the list's font, as a step down is a line.
        QScrollBar* bar = list->horizontalScrollBar();
        const int step = std::max(1, list->fontMetrics().averageCharWidth());
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int delta = wheel->angleDelta().y();
            if (!(wheel->modifiers() & Qt::ShiftModifier) || delta == 0)
                return false;
            const int notches = delta / 120 ? delta / 120 : (delta > 0 ? 1 : -1);
            bar->setValue(bar->value() - notches * QApplication::wheelScrollLines() * step);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Left && key != Qt::Key_Right)
                return false;
            bar->setValue(bar->value() + (key == Qt::Key_Left ? -step : step));
            return true;
        }
        return false;
    }
};

// A horizontal scroll bar as high as the system metric says; the list lays out its rows above
// the bar's size hint.
class HorizontalBar : public QScrollBar {
public:
    HorizontalBar() : QScrollBar(Qt::Horizontal) {}
    QSize sizeHint() const override {
        return {QScrollBar::sizeHint().width(), GetSystemMetrics(SM_CYHSCROLL)};
    }
};

int itemHeight(const ListBoxState& s) {
    return QFontMetrics(s.list->font()).height();
}

// Without LBS_NOINTEGRALHEIGHT the original shrinks the list box to whole
// rows, so no row shows cut off at its bottom. One that cannot hold a whole
// row keeps its height.
void fitWholeRows(Window& w, const ListBoxState& s) {
    if ((w.style & LBS_NOINTEGRALHEIGHT) || !w.client)
        return;
    const int row = itemHeight(s);
    const int bar = s.list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                        ? s.list->horizontalScrollBar()->sizeHint().height()
                        : 0;
    const int client = w.client->height() - bar;
    if (row <= 0 || client < row || client % row == 0)
        return;
    RECT r{};
    GetWindowRect(w.hwnd, &r);
    SetWindowPos(w.hwnd, 0, 0, 0, r.right - r.left, r.bottom - r.top - client % row,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void create(Window& w) {
    auto state = std::make_unique<ListBoxState>();
    auto* list = new QListWidget;
    list->setFrameShape(QFrame::NoFrame);
    state->rows = new RowDelegate(list);
    list->setItemDelegate(state->rows);
    // A line too long for the list box is cut at its right edge, not elided.
    list->setTextElideMode(Qt::ElideNone);
    // The horizontal bar stays, disabled while the extent fits, so the rows
    // the list shows do not change with the page's longest line; the original
    // hides it then.
    list->setHorizontalScrollBarPolicy((w.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBar(new HorizontalBar);
    if (w.style & WS_HSCROLL) {
        auto* sideways = new SidewaysScroll(list);
        list->installEventFilter(sideways);
        list->viewport()->installEventFilter(sideways);
    }
    list->setVerticalScrollBarPolicy(!(w.style & WS_VSCROLL)           ? Qt::ScrollBarAlwaysOff
                                     : (w.style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAsNeeded);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    const HWND hwnd = w.hwnd;
    const bool notify = (w.style & LBS_NOTIFY) != 0;
    QObject::connect(list, &QListWidget::currentRowChanged, list, [hwnd, notify](int) {
        const auto* s = controlState<ListBoxState>(hwnd);
        if (notify && s && !s->changingSelection)
            notifyParent(hwnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [hwnd, notify](QListWidgetItem*) {
        if (notify)
            notifyParent(hwnd, LBN_DBLCLK);
    });
    state->list = list;
    installControlWidget(w, list);
    w.control = std::move(state);
}

LRESULT insert(ListBoxState& s, int index, const char* text) {
    if (!text)
        text = "";
    if (index < 0 || index > int(s.items.size()))
        index = int(s.items.size());
    s.items.insert(s.items.begin() + index, Item{text, 0});
    s.list->insertItem(index, fromAnsi(text));
    return index;
}

int sortedPosition(const ListBoxState& s, const char* text) {
    const auto it = std::upper_bound(s.items.begin(), s.items.end(), std::string(text ? text : ""),
                                     [](const std::string& t, const Item& item) {
                                         return strcasecmp(t.c_str(), item.text.c_str()) < 0;
                                     });
    return int(it - s.items.begin());
}

} // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    auto* s = dynamic_cast<ListBoxState*>(w->control.get());
    if (msg == WM_CREATE) {
        create(*w);
        return 0;
    }
    if (!s)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const int count = int(s->items.size());
    // The index of LB_INSERTSTRING and friends is a signed 16-bit value.
    const int index = short(wParam);
    const auto text = reinterpret_cast<const char*>(lParam);
    switch (msg) {
    case LB_ADDSTRING:
        return insert(*s, (w->style & LBS_SORT) ? sortedPosition(*s, text) : count, text);
    case LB_INSERTSTRING:
        if (index < -1 || index > count)
            return LB_ERR;
        return insert(*s, index, text);
    case LB_DELETESTRING:
        if (index < 0 || index >= count)
            return LB_ERR;
        s->items.erase(s->items.begin() + index);
        delete s->list->takeItem(index);
        return count - 1;
    case LB_RESETCONTENT:
        s->changingSelection = true;
        s->items.clear();
        s->list->clear();
        // An emptied list box starts again at its top; Qt would keep the
        // old position for items added before it lays the list out again.
        s->list->verticalScrollBar()->setValue(0);
        s->changingSelection = false;
        return 0;
    case LB_GETCOUNT:
        return count;
    case LB_GETTEXT:
        if (index < 0 || index >= count || !lParam)
            return LB_ERR;
        std::memcpy(reinterpret_cast<char*>(lParam), s->items[std::size_t(index)].text.c_str(),
                    s->items[std::size_t(index)].text.size() + 1);
        return LRESULT(s->items[std::size_t(index)].text.size());
    case LB_GETTEXTLEN:
        if (index < 0 || index >= count)
            return LB_ERR;
        return LRESULT(s->items[std::size_t(index)].text.size());
    case LB_SETCURSEL:
        s->changingSelection = true;
        if (index < 0 || index >= count) {
            s->list->setCurrentRow(-1);
            s->list->clearSelection();
            s->changingSelection = false;
            return LB_ERR;
        }
        s->list->setCurrentRow(index);
        s->changingSelection = false;
        return index;
    case LB_GETCURSEL: {
        const int row = s->list->currentRow();
        return row < 0 || !s->list->item(row)->isSelected() ? LB_ERR : row;
    }
    case LB_GETTOPINDEX: {
        const QListWidgetItem* top = s->list->itemAt(0, 0);
        return top ? s->list->row(top) : 0;
    }
    case LB_SETTOPINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        s->list->scrollToItem(s->list->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_FINDSTRING: {
        // The search starts after the given item; -1, or an index outside the
        // list, searches from the first.
        const int after = index < -1 || index >= count ? -1 : index;
        const std::size_t prefix = text ? std::strlen(text) : 0;
        for (int i = 0; i < count; ++i) {
            const int at = (after + 1 + i) % count;
            if (strncasecmp(s->items[std::size_t(at)].text.c_str(), text ? text : "", prefix) == 0)
                return at;
        }
        return LB_ERR;
    }
    case LB_GETITEMDATA:
        if (index < 0 || index >= count)
            return LB_ERR;
        return s->items[std::size_t(index)].data;
    case LB_SETITEMDATA:
        if (index < 0 || index >= count)
            return LB_ERR;
        s->items[std::size_t(index)].data = lParam;
        return 0;
    case LB_GETITEMHEIGHT:
        return itemHeight(*s);
    case LB_SETHORIZONTALEXTENT:
        s->rows->extent = int(wParam);
        s->list->doItemsLayout();
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return s->rows->extent;
    case WM_GETFONT:
        if (!s->font)
            s->font = gdi::createFontObject(s->list->font());
        return LRESULT(s->font);
    case WM_SIZE:
        fitWholeRows(*w, *s);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace plmr::user
