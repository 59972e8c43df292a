#include "mdichildframe.h"

#include "gdi_link.h"
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace plmr::user {

namespace {

constexpr int iconSize = 32;
constexpr int iconMargin = 3; // above the icon and between it and its title
constexpr int iconCellWidth = 76;
constexpr int titleLines = 2;

} // namespace

QFont iconTitleFont() {
    QFont font = gdi::systemFont();
    font.setPixelSize(11);
    return font;
}

MdiChildFrame::MdiChildFrame(HWND child) : m_child(child) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    fitSystemMenu();
}

QSize MdiChildFrame::iconCell() {
    const QFontMetrics metrics(iconTitleFont());
    return QSize(iconCellWidth,
                 iconMargin + iconSize + iconMargin + titleLines * metrics.height() + iconMargin);
}

int MdiChildFrame::cascadeStep() const {
    ensurePolished();
    QStyleOptionTitleBar option;
    option.initFrom(this);
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    return std::max(1, caption + border);
}

// Qt keeps the place it restores to for itself; the last place seen in the
// normal state is that place.
void MdiChildFrame::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    if (!isMinimized() && !isMaximized())
        m_normalPlace = geometry();
}

void MdiChildFrame::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (!isMinimized() && !isMaximized())
        m_normalPlace = geometry();
}

bool MdiChildFrame::isIcon() const {
    return mdiArea() && isMinimized() && !isShaded();
}

QSize MdiChildFrame::minimumSizeHint() const {
    return isIcon() ? iconCell() : QMdiSubWindow::minimumSizeHint();
}

// The original's system menu of an MDI child: Qt's, without "Stay on Top", and
// with the keys of Close and of Next.
void MdiChildFrame::fitSystemMenu() {
    QMenu* menu = systemMenu();
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->isCheckable())
            menu->removeAction(action);
        else if (action->text() == QMdiSubWindow::tr("&Close"))
            action->setText(QStringLiteral("&Close\tCtrl+F4"));
    }
    menu->addSeparator();
    const HWND hwnd = m_child;
    menu->addAction(QStringLiteral("Nex&t\tCtrl+F6"),
                    [hwnd] { SendMessage(hwnd, WM_SYSCOMMAND, SC_NEXTWINDOW, 0); });
}

void MdiChildFrame::paintEvent(QPaintEvent* event) {
    if (!isIcon())
        return QMdiSubWindow::paintEvent(event);
    paintIcon();
}

// The class icon, and below it the title on the caption's colours when the
// child is the active one, on the client's background otherwise.
void MdiChildFrame::paintIcon() {
    QPainter p(this);
    p.fillRect(rect(), gdi::sysColor(COLOR_APPWORKSPACE));
    const QRect iconArea((width() - iconSize) / 2, iconMargin, iconSize, iconSize);
    windowIcon().paint(&p, iconArea);
    const bool active = mdiArea()->activeSubWindow() == this;
    p.setFont(iconTitleFont());
    const QRect room(1, iconArea.bottom() + 1 + iconMargin, width() - 2,
                     height() - iconArea.bottom() - 1 - iconMargin);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    QRect text = p.boundingRect(room, flags, windowTitle()).intersected(room);
    text.adjust(-1, 0, 1, 0);
    text = text.intersected(rect());
    p.fillRect(text, gdi::sysColor(active ? COLOR_ACTIVECAPTION : COLOR_APPWORKSPACE));
    p.setPen(gdi::sysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    p.drawText(room, flags, windowTitle());
}

void MdiChildFrame::mousePressEvent(QMouseEvent* event) {
    if (!isIcon())
        return QMdiSubWindow::mousePressEvent(event);
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position().toPoint();
        m_dragging = true;
    }
}

// An icon is dragged about the client as a window is by its caption.
void MdiChildFrame::mouseMoveEvent(QMouseEvent* event) {
    if (!isIcon())
        return QMdiSubWindow::mouseMoveEvent(event);
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(pos() + event->position().toPoint() - m_dragFrom);
}

void MdiChildFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (!isIcon())
        return QMdiSubWindow::mouseReleaseEvent(event);
    m_dragging = false;
}

void MdiChildFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!isIcon() || event->button() != Qt::LeftButton)
        return QMdiSubWindow::mouseDoubleClickEvent(event);
    m_dragging = false;
    SendMessage(m_child, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void MdiChildFrame::keyPressEvent(QKeyEvent* event) {
    if (isIcon() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        SendMessage(m_child, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}

} // namespace plmr::user
