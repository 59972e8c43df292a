// The custom controls to assistive tools: a BorBtn is a push button named by
// the string numbered like its face, else its standard word, else its text; a
// picture-only BorBtn is an image; BorShade lines are no item at all.
#include "controls_fixture.h"

#include "user/bridge.h"
#include "user/user_internal.h"

#include <QAccessible>
#include <QWidget>

#include <string>

namespace bwcctest {
namespace {

QAccessibleInterface* itemOf(HWND hwnd) {
    return QAccessible::queryAccessibleInterface(plmr::user::clientWidgetFromHandle(hwnd));
}

using Accessible = ControlsTest;

TEST_F(Accessible, BorBtnIsAPushButtonNamedByItsFaceString) {
    // Help has no face in the test module: its face and its word come from bwcc.
    const HWND help =
        CreateWindow("BorBtn", "Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 40, 30,
                     m_dialog, HMENU(998), GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(help, 0);
    struct Case {
        int id;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {320, QAccessible::Button, "Copy"},  // the test module's string 1320
        {1, QAccessible::Button, "OK"},      // no string 1001: the standard word
        {500, QAccessible::Button, "Plain"}, // neither: its text
        {998, QAccessible::Button, "Help"},
        {101, QAccessible::Graphic, "Logo"}, // a picture, named by string 1101
    };
    for (const Case& c : cases) {
        QAccessibleInterface* shown = itemOf(item(c.id));
        ASSERT_NE(shown, nullptr) << c.id;
        EXPECT_EQ(shown->role(), c.role) << c.id;
        EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), c.name) << c.id;
    }
}

TEST_F(Accessible, PressingABorBtnThroughTheToolsClicksIt) {
    QAccessibleInterface* copy = itemOf(item(320));
    ASSERT_NE(copy->actionInterface(), nullptr);
    copy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(commands(), (std::vector<Command>{{320, item(320), BN_CLICKED}}));
}

TEST_F(Accessible, BorShadeLinesAreLeftOutOfTheDialogsItems) {
    QAccessibleInterface* area = itemOf(m_dialog);
    std::vector<int> ids;
    for (int i = 0; i < area->childCount(); ++i) {
        auto* widget = qobject_cast<QWidget*>(area->child(i)->object());
        ids.push_back(GetDlgCtrlID(plmr::user::handleFromWidget(widget)));
    }
    EXPECT_EQ(ids, (std::vector<int>{320, 1, 500, 101}));
}

} // namespace
} // namespace bwcctest
