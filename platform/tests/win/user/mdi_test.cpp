// MDI: children in the client, cascade and tile, destruction, and the list of
// children in the Window popup.
#include "user_fixture.h"

#include "user/user_internal.h"

#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

LRESULT frameProc(HWND, UINT, WPARAM, LPARAM);
LRESULT childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received().push_back({hwnd, msg, wParam, lParam});
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

HWND theClient = 0;

LRESULT frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received().push_back({hwnd, msg, wParam, lParam});
    return DefFrameProc(hwnd, theClient, msg, wParam, lParam);
}

constexpr UINT firstChild = 4100;

class Mdi : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = frameProc;
        wc.hInstance = program();
        wc.lpszClassName = "TestFrame";
        RegisterClass(&wc);
        wc.lpfnWndProc = childProc;
        wc.hIcon = LoadIcon(program(), "RED");
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = "TestChild";
        RegisterClass(&wc);
        theClient = 0;
        frame = CreateWindow("TestFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, 0,
                             LoadMenu(program(), "FRAME"), program(), nullptr);
        windowMenu = GetSubMenu(GetMenu(frame), 2);
        CLIENTCREATESTRUCT ccs{windowMenu, firstChild};
        theClient = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                 800, 500, frame, HMENU(1), program(), &ccs);
        ShowWindow(frame, SW_SHOW);
    }

    HWND open(const char* title) {
        MDICREATESTRUCT mcs{};
        mcs.szClass = "TestChild";
        mcs.szTitle = title;
        mcs.hOwner = program();
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        mcs.style = WS_VSCROLL;
        return HWND(SendMessage(theClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    std::vector<std::string> windowList() {
        std::vector<std::string> entries;
        for (int i = 0; i < GetMenuItemCount(windowMenu); ++i) {
            char text[64] = "";
            GetMenuString(windowMenu, UINT(i), text, sizeof text, MF_BYPOSITION);
            const bool checked = GetMenuState(windowMenu, UINT(i), MF_BYPOSITION) & MF_CHECKED;
            const bool separator = GetMenuState(windowMenu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR;
            entries.push_back(separator ? "-" : std::string(text) + (checked ? " *" : ""));
        }
        return entries;
    }

    HWND active() { return LOWORD(SendMessage(theClient, WM_MDIGETACTIVE, 0, 0)); }

    QMdiSubWindow* frameOf(HWND child) {
        return qobject_cast<QMdiSubWindow*>(plmr::user::widgetFromHandle(child)->parentWidget());
    }

    HWND frame = 0;
    HMENU windowMenu = 0;
};

TEST_F(Mdi, ChildrenAreListedInTheWindowPopupNumberedWithTheActiveOneChecked) {
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Cascade", "&Tile"}));
    const HWND length = open("Length");
    const HWND area = open("Area");
    ASSERT_NE(length, 0);
    ASSERT_NE(area, 0);
    EXPECT_EQ(active(), area);
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length", "&2 Area *"}));
    received().clear();
    ASSERT_TRUE(plmr::testing::chooseMenuItem(frame, firstChild));
    EXPECT_EQ(active(), length);
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length *", "&2 Area"}));
    const auto activations = receivedOf({WM_MDIACTIVATE});
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, area);
    EXPECT_EQ(activations[0].wParam, UINT(FALSE));
    EXPECT_EQ(activations[1].hwnd, length);
    EXPECT_EQ(activations[1].wParam, UINT(TRUE));
    EXPECT_EQ(activations[1].lParam, MAKELPARAM(length, area));
}

// Past nine children the list ends in "More Windows...", whose dialog lists them all; the
// active child is always among the nine.
TEST_F(Mdi, TheListNamesNineChildrenAndTheDialogChoosesAmongAll) {
    std::vector<HWND> children;
    for (const char* title : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "J"})
        children.push_back(open(title));
    std::vector<std::string> expected = {"&Cascade",
                                         "&Tile",
                                         "-",
                                         "&1 A",
                                         "&2 B",
                                         "&3 C",
                                         "&4 D",
                                         "&5 E",
                                         "&6 F",
                                         "&7 G",
                                         "&8 H",
                                         "&9 J *",
                                         "&More Windows..."};
    EXPECT_EQ(windowList(), expected) << "the active child takes the ninth place";
    ASSERT_TRUE(plmr::testing::chooseMenuItem(frame, firstChild + 8));
    EXPECT_EQ(active(), children[10]);

    // Chooses row `row` of the dialog, or cancels it when row is -1.
    auto chooseInDialog = [&](int row) {
        QString title;
        int selected = -1;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no dialog";
            title = dialog->windowTitle();
            // What a window manager is told: the frame's, modal, a close box and one size.
            ASSERT_NE(dialog->windowHandle(), nullptr);
            EXPECT_EQ(dialog->windowHandle()->transientParent(),
                      plmr::user::widgetFromHandle(frame)->windowHandle());
            EXPECT_NE(dialog->windowModality(), Qt::NonModal);
            EXPECT_FALSE(dialog->windowFlags() &
                         (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the dialog can be resized";
            auto* view = dialog->findChild<QListView*>();
            if (!view || view->model()->rowCount() != 11 || row < 0) {
                EXPECT_TRUE(view && view->model()->rowCount() == 11) << "not a list of all 11";
                return dialog->reject();
            }
            selected = view->currentIndex().row();
            view->setCurrentIndex(view->model()->index(row, 0));
            dialog->accept();
        });
        EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, firstChild + 9));
        EXPECT_EQ(title, "Select Window");
        return selected;
    };
    EXPECT_EQ(chooseInDialog(9), 10) << "the dialog opens on the active child";
    EXPECT_EQ(active(), children[9]) << "of two like titles, the row chosen";
    EXPECT_EQ(windowList(), expected);
    EXPECT_EQ(chooseInDialog(2), 9);
    EXPECT_EQ(active(), children[2]);
    EXPECT_EQ(windowList()[5], "&3 C *");
    EXPECT_EQ(windowList()[11], "&9 I");
    chooseInDialog(-1);
    EXPECT_EQ(active(), children[2]) << "a cancelled dialog changes nothing";

    for (std::size_t i = 9; i < children.size(); ++i)
        SendMessage(theClient, WM_MDIDESTROY, children[i], 0);
    EXPECT_EQ(windowList().back(), "&9 I") << "nine children need no dialog";
}

// Tab goes between the frame's own controls and the active child's, never into another child.
TEST_F(Mdi, TabReachesTheActiveChildOnly) {
    const HWND field = child(frame, "EDIT", "", WS_BORDER | WS_TABSTOP, 0, 0, 100, 20, 401);
    std::vector<std::vector<HWND>> radios;
    std::vector<HWND> children;
    for (const char* title : {"Length", "Area"}) {
        children.push_back(open(title));
        radios.push_back({});
        for (int i = 0; i < 2; ++i)
            radios.back().push_back(child(children.back(), "BUTTON", "unit", BS_AUTORADIOBUTTON, 20,
                                          22 + 28 * i, 240, 28, 101 + i));
    }
    processEvents();
    ASSERT_EQ(active(), children[1]);
    SetFocus(field);
    plmr::testing::pressKey(field, VK_TAB);
    EXPECT_EQ(GetFocus(), radios[1][0]) << "Tab from the frame's field enters the active child";
    plmr::testing::pressKey(radios[1][0], VK_TAB);
    EXPECT_EQ(GetFocus(), field) << "and leaves it for the frame, past the other child";

    SendMessage(theClient, WM_MDIACTIVATE, children[0], 0);
    SetFocus(field);
    plmr::testing::pressKey(field, VK_TAB);
    EXPECT_EQ(GetFocus(), radios[0][0]);
}

TEST_F(Mdi, TheSameTitleTwiceGivesTwoEntries) {
    open("Length");
    open("Length");
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length", "&2 Length *"}));
}

TEST_F(Mdi, ClosingAChildRemovesItsEntryAndClosingAllEmptiesTheList) {
    const HWND a = open("Length");
    const HWND b = open("Area");
    const HWND c = open("Volume");
    plmr::testing::closeBox(b);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length", "&2 Volume *"}));
    for (HWND h : {a, c})
        SendMessage(theClient, WM_MDIDESTROY, h, 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Cascade", "&Tile"}));
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_TRUE(IsWindow(theClient));
}

TEST_F(Mdi, TileLeavesNoOverlapAndCascadeStaggersTheChildren) {
    std::vector<HWND> children = {open("A"), open("B"), open("C"), open("D")};
    auto rects = [&] {
        std::vector<QRect> r;
        for (HWND h : children)
            r.push_back(frameOf(h)->geometry());
        return r;
    };
    SendMessage(theClient, WM_MDITILE, 0, 0);
    const auto tiled = rects();
    for (std::size_t i = 0; i < tiled.size(); ++i)
        for (std::size_t j = i + 1; j < tiled.size(); ++j)
            EXPECT_FALSE(tiled[i].intersects(tiled[j])) << i << " " << j;
    SendMessage(theClient, WM_MDICASCADE, 0, 0);
    const auto cascaded = rects();
    std::vector<int> tops;
    for (const QRect& r : cascaded)
        tops.push_back(r.top());
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i], tops[i - 1]);
}

TEST_F(Mdi, CascadedChildrenKeepAUsableSize) {
    std::vector<HWND> children = {open("A"), open("B"), open("C")};
    SendMessage(theClient, WM_MDICASCADE, 0, 0);
    RECT area;
    GetClientRect(theClient, &area);
    for (HWND h : children) {
        const QRect r = frameOf(h)->geometry();
        EXPECT_GE(r.width(), area.right / 2) << "cascade shrank a child";
        EXPECT_GE(r.height(), area.bottom / 2) << "cascade shrank a child";
        EXPECT_LE(r.right(), area.right);
    }
}

TEST_F(Mdi, ArrangeIconsLinesUpTheMinimisedChildrenAlongTheBottom) {
    const HWND a = open("A");
    const HWND b = open("B");
    const HWND c = open("C");
    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(c, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(a));
    EXPECT_FALSE(IsIconic(b));
    frameOf(a)->move(300, 10);
    frameOf(c)->move(10, 100);
    SendMessage(theClient, WM_MDIICONARRANGE, 0, 0);
    RECT area;
    GetClientRect(theClient, &area);
    const QRect ra = frameOf(a)->geometry();
    const QRect rc = frameOf(c)->geometry();
    EXPECT_EQ(ra.bottom() + 1, area.bottom);
    EXPECT_EQ(rc.bottom() + 1, area.bottom);
    EXPECT_FALSE(ra.intersects(rc));
    EXPECT_EQ(std::min(ra.left(), rc.left()), 0);
    const QImage icon = frameOf(a)->windowIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(icon.pixelColor(5, 9), QColor(255, 0, 0)) << "a minimised child shows its class icon";
}

TEST_F(Mdi, AChildShowsItsClassIconAndGetsItsClientSizeAndScrollBar) {
    const HWND child = open("Length");
    QMdiSubWindow* sub = frameOf(child);
    ASSERT_NE(sub, nullptr);
    const QImage icon = sub->windowIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(icon.pixelColor(5, 9), QColor(255, 0, 0));
    received().clear();
    MoveWindow(child, 0, 0, 400, 300, TRUE);
    RECT client;
    GetClientRect(child, &client);
    const auto sizes = receivedOf({WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(client.right, client.bottom));
    EXPECT_LT(client.right, 400 - 16 + 1) << "the vertical scroll bar takes its width";
    EXPECT_EQ(GetParent(child), theClient);
}

} // namespace
