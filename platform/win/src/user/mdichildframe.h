// The sub-window that holds an MDI child: Qt's title bar and frame while the
// child is open, an icon when it is minimised.
#pragma once

#include "win/windef.h"

#include <QMdiSubWindow>

namespace plmr::user {

class MdiChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit MdiChildFrame(HWND child);
    HWND child() const { return m_child; }

    // The cell of one icon: the 32 x 32 class icon with the title below it.
    static QSize iconCell();
    // Caption and border: what one step of a cascade moves.
    int cascadeStep() const;

    QSize minimumSizeHint() const override;
    // The place the child goes back to from an icon or from maximised.
    QRect normalPlace() const { return m_normalPlace; }
    // For a place given while the child is hidden, before Qt reports its moves.
    void setNormalPlace(const QRect& place) { m_normalPlace = place; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isIcon() const;
    void paintIcon();
    void fitSystemMenu();

    HWND m_child;
    QPoint m_dragFrom; // where a drag of the icon took hold of it, or null
    bool m_dragging = false;
    QRect m_normalPlace;
};

// The font of icon titles.
QFont iconTitleFont();

} // namespace plmr::user
