#include "menukeys.h"

#include "bridge.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <vector>

namespace plmr::user {

namespace {

// The letter after the item text's '&' ("&&" is an ampersand shown), upper case; none without.
QChar menuLetter(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

class SharedLetters : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        const QChar letter = key->text().at(0).toUpper();
        std::vector<QAction*> sharing;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                menuLetter(action->text()) == letter)
                sharing.push_back(action);
        if (sharing.size() < 2)
            return false;
        const auto current = std::find(sharing.begin(), sharing.end(), menu->activeAction());
        QAction* next = current == sharing.end() || current + 1 == sharing.end() ? sharing.front()
                                                                                 : *(current + 1);
        // The arrow keys move the highlight without opening a popup; Qt's own step to an item
        // (setActiveAction) opens it.
        const auto steps = menu->actions().size();
        for (qsizetype i = 0; i < steps && menu->activeAction() != next; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &down);
        }
        return true;
    }
};

} // namespace

void shareMenuLetters(QMenu& menu) {
    static auto* filter = new SharedLetters;
    menu.installEventFilter(filter);
}

void openMenuBar(Window& w) {
    QMenuBar* bar = w.host && !w.isChild() ? w.host->menuBar() : nullptr;
    if (!bar)
        return;
    for (QAction* action : bar->actions())
        if (action->isVisible() && action->isEnabled()) {
            bar->setActiveAction(action);
            return;
        }
}

} // namespace plmr::user
