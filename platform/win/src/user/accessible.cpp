// Windows to assistive tools: a top-level window is a frame or a dialog named
// by its caption, a window that draws itself says what it is and its text, a
// decoration is left out, and radio buttons are radio buttons.
#include "accessible.h"

#include "bridge.h"
#include "controls.h"
#include "window.h"
#include "windows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMenu>
#include <QRadioButton>

#include <strings.h>

namespace plmr::user {

namespace {

HWND handleOfPart(const QWidget* widget) {
    if (auto* host = qobject_cast<const HostWidget*>(widget))
        return host->handle();
    if (auto* client = qobject_cast<const ClientWidget*>(widget))
        return client->handle();
    return 0;
}

bool leftOut(const QWidget* widget) {
    if (!qobject_cast<const HostWidget*>(widget))
        return false;
    const Window* w = window(handleOfPart(widget));
    return w && w->accessibleKind == AccessibleKind::Decoration;
}

// The parts of a window: its client area, menu bar, scroll bars and, in the
// client area, its child windows; as Qt lists a widget's children, without
// the decorations.
QList<QWidget*> shownChildren(const QWidget* widget) {
    QList<QWidget*> shown;
    for (QObject* o : widget->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && !child->isWindow() && !qobject_cast<QMenu*>(child) && !leftOut(child))
            shown.append(child);
    }
    return shown;
}

class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* widget, bool host)
        : QAccessibleWidget(widget, QAccessible::Client), m_host(host) {}

    QAccessible::Role role() const override {
        const Window* w = record();
        if (!w)
            return QAccessible::Client;
        if (m_host)
            return w->isChild() ? QAccessible::Client
                   : w->dialog  ? QAccessible::Dialog
                                : QAccessible::Window;
        if (!drawsItself(*w))
            return QAccessible::Client;
        switch (w->accessibleKind) {
        case AccessibleKind::PushButton:
            return QAccessible::Button;
        case AccessibleKind::Picture:
            return QAccessible::Graphic;
        default:
            return QAccessible::Client;
        }
    }

    QString text(QAccessible::Text t) const override {
        const Window* w = record();
        if (t != QAccessible::Name || !w)
            return QAccessibleWidget::text(t);
        // The caption names a top-level window; the frame of an MDI child names it already.
        if (m_host)
            return w->isChild() ? QString() : fromAnsi(w->text.c_str());
        // A predefined control's own widget carries its text; the host names a
        // top-level window and the frame of an MDI child names it.
        if (!drawsItself(*w) || !w->isChild() || w->mdiFrame)
            return QString();
        return withoutPrefixes(w->accessibleName.empty() ? w->text : w->accessibleName);
    }

    int childCount() const override { return int(shownChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return int(shownChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (isButton())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        // A press is the click of the original: the command to the parent.
        if (name == pressAction() && isButton()) {
            if (IsWindowEnabled(record()->hwnd))
                notifyParent(record()->hwnd, BN_CLICKED);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    Window* record() const { return user::window(handleOfPart(widget())); }

    static bool drawsItself(const Window& w) { return !(w.client && w.client->content()); }

    bool isButton() const {
        const Window* w = record();
        return !m_host && w && drawsItself(*w) && w->accessibleKind == AccessibleKind::PushButton;
    }

    bool m_host;
};

// Qt's own interface calls a radio button that is not auto-exclusive a check
// box; ours are not, since they keep their group themselves.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return withoutPrefixes(toAnsi(button()->text()));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* windowInterfaces(const QString& className, QObject* object) {
    if (auto* host = qobject_cast<HostWidget*>(object);
        host && className == QLatin1String(HostWidget::staticMetaObject.className()))
        return new WindowAccessible(host, true);
    if (auto* client = qobject_cast<ClientWidget*>(object);
        client && className == QLatin1String(ClientWidget::staticMetaObject.className()))
        return new WindowAccessible(client, false);
    // Asked while the button is made, before it has its place in a window: any
    // radio button is a radio button.
    if (auto* radio = qobject_cast<QRadioButton*>(object);
        radio && className == QLatin1String("QRadioButton"))
        return new RadioAccessible(radio);
    return nullptr;
}

} // namespace

void setAccessibleKind(HWND hwnd, AccessibleKind kind) {
    if (Window* w = window(hwnd))
        w->accessibleKind = kind;
}

void setAccessibleName(HWND hwnd, const std::string& ansi) {
    if (Window* w = window(hwnd)) {
        w->accessibleName = ansi;
        accessibleTextChanged(*w);
    }
}

void installAccessibility() {
    // After the application's own: the factory installed last is asked first.
    static bool done = false;
    if (done || !QCoreApplication::instance())
        return;
    done = true;
    QAccessible::installFactory(windowInterfaces);
}

void accessibleTextChanged(Window& w) {
    if (!QAccessible::isActive())
        return;
    QWidget* named = w.isChild() ? static_cast<QWidget*>(w.client) : w.host;
    if (named) {
        QAccessibleEvent event(named, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString accessibleLabelFor(const Window& edit) {
    const Window* parent = window(edit.parent);
    if (!parent)
        return QString();
    const auto& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), edit.hwnd);
    if (self == siblings.end() || self == siblings.begin())
        return QString();
    const Window* before = window(*(self - 1));
    if (!before || strcasecmp(before->windowClass->name.c_str(), "STATIC") != 0)
        return QString();
    return withoutPrefixes(before->text);
}

void nameFieldAfter(const Window& label) {
    const Window* parent = window(label.parent);
    if (!parent)
        return;
    const auto& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), label.hwnd);
    if (self == siblings.end() || self + 1 == siblings.end())
        return;
    const Window* next = window(*(self + 1));
    if (next && strcasecmp(next->windowClass->name.c_str(), "EDIT") == 0 && next->client &&
        next->client->content())
        next->client->content()->setAccessibleName(accessibleLabelFor(*next));
}

} // namespace plmr::user
