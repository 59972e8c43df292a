// The Qt side of a window: the widget that is its rectangle and the widget
// of its client area. They turn Qt's events into the window's messages.
#pragma once

#include "win/windef.h"

#include <QWidget>

#include <functional>

class QMenuBar;

namespace plmr::user {

class HostWidget : public QWidget {
    Q_OBJECT
public:
    HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags = {});
    HWND handle() const { return m_hwnd; }
    QMenuBar* menuBar() const { return m_menuBar; }
    void setMenuBar(QMenuBar* bar);

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    HWND m_hwnd;
    QMenuBar* m_menuBar = nullptr;
};

class ClientWidget : public QWidget {
    Q_OBJECT
public:
    ClientWidget(HWND hwnd, QWidget* parent);
    HWND handle() const { return m_hwnd; }
    // A predefined control's Qt widget, kept filling the client area.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    HWND m_hwnd;
    QWidget* m_content = nullptr;
};

// The widget that Tab (next) or Shift+Tab reaches from `from` in its window,
// past those `skip` names; null when there is none. Like the original's MDI,
// where Tab stays with the active child, it passes over the other children.
QWidget* nextTabStop(QWidget* from, bool next, const std::function<bool(QWidget*)>& skip = {});

// Virtual-key codes to and from Qt's keys; 0 when there is none.
int virtualKeyFromQt(int qtKey);
int qtKeyFromVirtualKey(int virtualKey);

} // namespace plmr::user
