// What assistive tools meet through Qt's accessibility: roles, names and
// states of windows and controls.
#include "user_fixture.h"

#include "user/accessible.h"
#include "user/bridge.h"
#include "user/user_internal.h"

#include <QAccessible>
#include <QWidget>

#include <string>

namespace {

QAccessibleInterface* interfaceOf(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The item a tool meets for a window: a predefined control's own widget, else
// the window's client area.
QAccessibleInterface* itemOf(HWND hwnd) {
    auto* client = static_cast<plmr::user::ClientWidget*>(plmr::user::clientWidgetFromHandle(hwnd));
    if (!client)
        return nullptr;
    return interfaceOf(client->content() ? client->content() : client);
}

std::string nameOf(QAccessibleInterface* item) {
    return item ? item->text(QAccessible::Name).toStdString() : "<none>";
}

class Accessible : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        parent = topLevel(600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }

    // Whether the window's rectangle is among the items of its parent's client area.
    bool listed(HWND hwnd) const {
        QAccessibleInterface* area = itemOf(parent);
        QWidget* host = plmr::user::widgetFromHandle(hwnd);
        for (int i = 0; i < area->childCount(); ++i)
            if (area->child(i) && area->child(i)->object() == host) {
                EXPECT_EQ(area->indexOfChild(area->child(i)), i);
                return true;
            }
        return false;
    }

    HWND parent = 0;
};

TEST_F(Accessible, ControlsSayWhatTheyAreAndTheirTextWithoutPrefixes) {
    struct Case {
        const char* cls;
        const char* text;
        DWORD style;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"BUTTON", "&metre", BS_AUTORADIOBUTTON, QAccessible::RadioButton, "metre"},
        {"BUTTON", "kilo&metre", BS_RADIOBUTTON, QAccessible::RadioButton, "kilometre"},
        {"BUTTON", "&Apply", BS_PUSHBUTTON, QAccessible::Button, "Apply"},
        {"BUTTON", "Length", BS_GROUPBOX, QAccessible::Grouping, "Length"},
        {"STATIC", "Units", SS_LEFT, QAccessible::StaticText, "Units"},
    };
    int id = 100;
    for (const Case& c : cases) {
        const HWND control = child(parent, c.cls, c.text, c.style, 10, 10, 200, 24, ++id);
        QAccessibleInterface* item = itemOf(control);
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_EQ(item->role(), c.role) << c.text;
        EXPECT_EQ(nameOf(item), c.name);
    }
}

TEST_F(Accessible, ARadioButtonTellsWhetherItIsChecked) {
    const HWND radio = child(parent, "BUTTON", "metre", BS_AUTORADIOBUTTON, 10, 10, 200, 24, 101);
    QAccessibleInterface* item = itemOf(radio);
    EXPECT_TRUE(item->state().checkable);
    EXPECT_FALSE(item->state().checked);
    plmr::testing::click(radio);
    EXPECT_TRUE(item->state().checked);
    SendMessage(radio, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(item->state().checked);
}

TEST_F(Accessible, AnEditIsNamedByTheStaticJustBeforeIt) {
    const HWND label =
        child(parent, "STATIC", "&Input Number for Conversion", SS_LEFT, 10, 10, 200, 20, 1);
    const HWND field = child(parent, "EDIT", "1.0", WS_BORDER | WS_TABSTOP, 220, 10, 100, 20, 2);
    child(parent, "BUTTON", "Go", BS_PUSHBUTTON, 10, 40, 50, 20, 3);
    const HWND second = child(parent, "EDIT", "", WS_BORDER, 220, 40, 100, 20, 4);
    EXPECT_EQ(nameOf(itemOf(field)), "Input Number for Conversion");
    EXPECT_EQ(nameOf(itemOf(second)), "");
    SetWindowText(label, "Value");
    EXPECT_EQ(nameOf(itemOf(field)), "Value");
}

TEST_F(Accessible, TopLevelWindowsAreFramesAndDialogsNamedByTheirCaptions) {
    QAccessibleInterface* frame = interfaceOf(plmr::user::widgetFromHandle(parent));
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(frame), "Top");
    SetWindowText(parent, "Renamed");
    EXPECT_EQ(nameOf(frame), "Renamed");
    // The client area repeats no name.
    EXPECT_EQ(nameOf(itemOf(parent)), "");

    const HWND dialog = CreateDialog(program(), "KEYS", parent, nullptr);
    ASSERT_NE(dialog, 0);
    QAccessibleInterface* box = interfaceOf(plmr::user::widgetFromHandle(dialog));
    EXPECT_EQ(box->role(), QAccessible::Dialog);
    EXPECT_EQ(nameOf(box), "Keys");
}

TEST_F(Accessible, AWindowThatDrawsItselfIsNamedByItsText) {
    const HWND bar =
        child(parent, recorderClass, "No Selections Made", WS_BORDER, 0, 370, 600, 22, 7);
    QAccessibleInterface* item = itemOf(bar);
    EXPECT_EQ(item->role(), QAccessible::Client);
    EXPECT_EQ(nameOf(item), "No Selections Made");
    SetWindowText(bar, "metre");
    EXPECT_EQ(nameOf(item), "metre");
}

TEST_F(Accessible, ASelfDrawnButtonIsAButtonWhosePressIsItsClick) {
    const HWND button = child(parent, recorderClass, "Button", 0, 10, 10, 60, 40, 320);
    plmr::user::setAccessibleKind(button, plmr::user::AccessibleKind::PushButton);
    QAccessibleInterface* item = itemOf(button);
    EXPECT_EQ(item->role(), QAccessible::Button);
    EXPECT_EQ(nameOf(item), "Button");
    plmr::user::setAccessibleName(button, "Copy");
    EXPECT_EQ(nameOf(item), "Copy");

    QAccessibleActionInterface* actions = item->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    received().clear();
    actions->doAction(QAccessibleActionInterface::pressAction());
    const auto seen = receivedOf({WM_COMMAND});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hwnd, parent);
    EXPECT_EQ(seen[0].wParam, 320u);
    EXPECT_EQ(HIWORD(seen[0].lParam), BN_CLICKED);
    // A disabled one does nothing.
    EnableWindow(button, FALSE);
    received().clear();
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(receivedOf({WM_COMMAND}).empty());
}

TEST_F(Accessible, ADecorationIsNoItemAtAll) {
    const HWND line = child(parent, recorderClass, "", 0, 0, 100, 600, 2, 8);
    const HWND kept = child(parent, recorderClass, "", 0, 0, 110, 600, 2, 9);
    EXPECT_TRUE(listed(line));
    plmr::user::setAccessibleKind(line, plmr::user::AccessibleKind::Decoration);
    EXPECT_FALSE(listed(line));
    EXPECT_TRUE(listed(kept));
}

} // namespace
