// MDI: children in the client, cascade and tile, destruction, and the list of
// children in the Window popup.
#include "user_fixture.h"

#include "user/mdichildframe.h"
#include "user/user_internal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

LRESULT frameProc(HWND, UINT, WPARAM, LPARAM);
LRESULT childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, so messages which that handling sends in turn come
    // after the one that caused them.
    received().push_back({hwnd, msg, wParam, lParam});
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// DefFrameProc needs the client's handle and a window procedure has no other place to get it from
// here. It is 0 while the frame is being created, since the client can only be made afterwards.
HWND theClient = 0;

LRESULT frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received().push_back({hwnd, msg, wParam, lParam});
    return DefFrameProc(hwnd, theClient, msg, wParam, lParam);
}

// Command id of the first entry in the window list. The ninth is firstChild + 8, and "More
// Windows..." is firstChild + 9.
constexpr UINT firstChild = 4100;

// Gives each test a visible frame with a menu and an empty MDI client. The order in SetUp matters:
// the classes, the frame with its menu, the popup taken from that menu, and then the client, which
// is told the popup and the first id.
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
        // Set after the frame class is registered, so it belongs to the child class alone. Tests
        // recognise this icon by its red pixel at (5, 9).
        wc.hIcon = LoadIcon(program(), "RED");
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = "TestChild";
        RegisterClass(&wc);
        // Must be cleared before the frame is created: frameProc already runs during CreateWindow
        // and would pass on the handle of the previous test's client.
        theClient = 0;
        frame = CreateWindow("TestFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, 0,
                             LoadMenu(program(), "FRAME"), program(), nullptr);
        // Positions count from 0, so this is the third popup of the menu bar. The client appends
        // its list of children to it.
        windowMenu = GetSubMenu(GetMenu(frame), 2);
        CLIENTCREATESTRUCT ccs{windowMenu, firstChild};
        theClient = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                 800, 500, frame, HMENU(1), program(), &ccs);
        ShowWindow(frame, SW_SHOW);
    }

    // Opens a child the way a program does, by WM_MDICREATE to the client, and returns its handle.
    // The structure may live on the stack because SendMessage returns after the child is made.
    HWND open(const char* title) {
        MDICREATESTRUCT mcs{};
        mcs.szClass = "TestChild";
        mcs.szTitle = title;
        mcs.hOwner = program();
        // Leaves place and size to the client, which the tests about the staircase of new windows
        // rely on.
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        mcs.style = WS_VSCROLL;
        return HWND(SendMessage(theClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    // Reads the popup as text that can be compared whole: a separator becomes "-", and a checked
    // entry gets " *" behind it, as in "&2 Area *". The popup's own two commands come first.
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

    // The child's handle is the low word of the result, so the rest is cut off.
    HWND active() { return LOWORD(SendMessage(theClient, WM_MDIGETACTIVE, 0, 0)); }

    // A child's widget sits inside a QMdiSubWindow that draws caption and border. Geometry read
    // from this frame is therefore that of the whole window, in the client's coordinates.
    QMdiSubWindow* frameOf(HWND child) {
        return qobject_cast<QMdiSubWindow*>(plmr::user::widgetFromHandle(child)->parentWidget());
    }

    static QMdiArea* areaOf(HWND client) {
        return plmr::user::clientWidgetFromHandle(client)->findChild<QMdiArea*>();
    }
    // The viewport is the space the children lie in. It gets smaller when the area shows scroll
    // bars.
    QRect clientRect() { return QRect(QPoint(0, 0), areaOf(theClient)->viewport()->size()); }

    // A key as the user presses it, with modifiers, in the widget that has it, and the
    // modifiers let go again.
    static void press(HWND hwnd, int key, Qt::KeyboardModifiers modifiers) {
        // The event is sent straight to this widget, whatever has the focus, and has been handled
        // when sendEvent returns.
        QWidget* target = plmr::user::clientWidgetFromHandle(hwnd);
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &event);
        releaseModifiers();
    }

    // Opens the popup menu that `open` brings up and returns its items' texts,
    // the disabled ones in brackets, closing it again.
    static std::vector<std::string> popupItems(const std::function<void()>& open) {
        std::vector<std::string> items;
        bool seen = false;
        // Queued before `open` runs, since a menu may keep control in a loop of its own until it
        // closes. The timer then fires inside that loop, or in processEvents below if `open`
        // returned at once.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Without a popup `seen` stays false, and the check at the end reports it instead of
            // returning an empty list without a word.
            if (!menu)
                return;
            seen = true;
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    items.push_back(a->isEnabled() ? a->text().toStdString()
                                                   : "[" + a->text().toStdString() + "]");
            // Closing the menu also ends its loop, so that `open` can return.
            menu->close();
        });
        open();
        processEvents();
        EXPECT_TRUE(seen) << "no menu opened";
        return items;
    }

    HWND frame = 0;
    HMENU windowMenu = 0;
};

TEST_F(Mdi, ChildrenAreListedInTheWindowPopupNumberedWithTheActiveOneChecked) {
    // With no children there is no separator either; it comes with the first entry.
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Cascade", "&Tile"}));
    const HWND length = open("Length");
    const HWND area = open("Area");
    ASSERT_NE(length, 0);
    ASSERT_NE(area, 0);
    EXPECT_EQ(active(), area);
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length", "&2 Area *"}));
    // Opening the two children has already sent activations. They are dropped so that exactly the
    // two caused by the menu choice are counted.
    received().clear();
    ASSERT_TRUE(plmr::testing::chooseMenuItem(frame, firstChild));
    EXPECT_EQ(active(), length);
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length *", "&2 Area"}));
    const auto activations = receivedOf({WM_MDIACTIVATE});
    ASSERT_EQ(activations.size(), 2u);
    // The child losing the activation is told first, with FALSE, then the one gaining it, with
    // TRUE.
    EXPECT_EQ(activations[0].hwnd, area);
    EXPECT_EQ(activations[0].wParam, UINT(FALSE));
    EXPECT_EQ(activations[1].hwnd, length);
    EXPECT_EQ(activations[1].wParam, UINT(TRUE));
    // Low word the child activated, high word the one deactivated.
    EXPECT_EQ(activations[1].lParam, MAKELPARAM(length, area));
}

// Past nine children the list ends in "More Windows...", whose dialog lists them all; the
// active child is always among the nine.
TEST_F(Mdi, TheListNamesNineChildrenAndTheDialogChoosesAmongAll) {
    std::vector<HWND> children;
    // Eleven children, the last two with the same title, so that a choice by title can be told
    // from a choice by row.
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
    // The ninth entry shows the active child, children[10], and has to choose that one and not the
    // ninth opened, children[8].
    ASSERT_TRUE(plmr::testing::chooseMenuItem(frame, firstChild + 8));
    EXPECT_EQ(active(), children[10]);

    // Chooses row `row` of the dialog, or cancels it when row is -1.
    auto chooseInDialog = [&](int row) {
        QString title;
        // Holds the row the dialog had selected when it opened; -1 is returned when the dialog was
        // cancelled or did not appear.
        int selected = -1;
        // Queued before the menu command, because the dialog keeps control until it is closed.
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
            // A wrong list and a wanted cancel share this way out, so the dialog is closed in both
            // cases and cannot block the test. The check inside fails for the wrong list and
            // passes for the cancel.
            if (!view || view->model()->rowCount() != 11 || row < 0) {
                EXPECT_TRUE(view && view->model()->rowCount() == 11) << "not a list of all 11";
                return dialog->reject();
            }
            // Read before the new row is set, as the caller wants the row the dialog opened on.
            selected = view->currentIndex().row();
            view->setCurrentIndex(view->model()->index(row, 0));
            dialog->accept();
        });
        // The tenth id of the range, behind the nine that stand for children.
        EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, firstChild + 9));
        EXPECT_EQ(title, "Select Window");
        return selected;
    };
    // Rows count from 0 in opening order, so 10 is the active second "J" and row 9 the first one.
    EXPECT_EQ(chooseInDialog(9), 10) << "the dialog opens on the active child";
    EXPECT_EQ(active(), children[9]) << "of two like titles, the row chosen";
    // The first "J" has taken the ninth place from the second. Their titles are alike, so the list
    // reads the same.
    EXPECT_EQ(windowList(), expected);
    // Opens on row 9, the child chosen just before.
    EXPECT_EQ(chooseInDialog(2), 9);
    EXPECT_EQ(active(), children[2]);
    EXPECT_EQ(windowList()[5], "&3 C *");
    EXPECT_EQ(windowList()[11], "&9 I");
    chooseInDialog(-1);
    EXPECT_EQ(active(), children[2]) << "a cancelled dialog changes nothing";

    // Destroys the two "J" children; nine remain, and the entry for the dialog must go.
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
        // Two radio buttons per child, with the same ids in both children, so a focus that strays
        // into the wrong child is told apart by handle.
        for (int i = 0; i < 2; ++i)
            radios.back().push_back(child(children.back(), "BUTTON", "unit", BS_AUTORADIOBUTTON, 20,
                                          22 + 28 * i, 240, 28, 101 + i));
    }
    processEvents();
    ASSERT_EQ(active(), children[1]);
    SetFocus(field);
    // The way in and out is one Tab each: the second leaves from the first radio button, past the
    // other one in the same child.
    plmr::testing::pressKey(field, VK_TAB);
    EXPECT_EQ(GetFocus(), radios[1][0]) << "Tab from the frame's field enters the active child";
    plmr::testing::pressKey(radios[1][0], VK_TAB);
    EXPECT_EQ(GetFocus(), field) << "and leaves it for the frame, past the other child";

    // The same walk with the other child active shows that the target follows the activation and
    // not the order of opening.
    SendMessage(theClient, WM_MDIACTIVATE, children[0], 0);
    SetFocus(field);
    plmr::testing::pressKey(field, VK_TAB);
    EXPECT_EQ(GetFocus(), radios[0][0]);
}

TEST_F(Mdi, TheSameTitleTwiceGivesTwoEntries) {
    open("Length");
    open("Length");
    // Entries stand for windows, not titles; the mark is on the one opened last.
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length", "&2 Length *"}));
}

TEST_F(Mdi, ClosingAChildRemovesItsEntryAndClosingAllEmptiesTheList) {
    const HWND a = open("Length");
    const HWND b = open("Area");
    const HWND c = open("Volume");
    // The middle child is closed as a user does it, the other two below by the program's message.
    // Both ways must update the list.
    plmr::testing::closeBox(b);
    EXPECT_FALSE(IsWindow(b));
    // The entries close up: Volume moves from 3 to 2 and keeps its mark.
    EXPECT_EQ(windowList(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Length", "&2 Volume *"}));
    for (HWND h : {a, c})
        SendMessage(theClient, WM_MDIDESTROY, h, 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(c));
    // The separator goes with the last child, which leaves the popup as it was before the first.
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Cascade", "&Tile"}));
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_TRUE(IsWindow(theClient));
}

TEST_F(Mdi, TileLeavesNoOverlapAndCascadeStaggersTheChildren) {
    std::vector<HWND> children = {open("A"), open("B"), open("C"), open("D")};
    // Reads the geometry anew at each call, so the same lambda serves before and after the
    // cascade.
    auto rects = [&] {
        std::vector<QRect> r;
        for (HWND h : children)
            r.push_back(frameOf(h)->geometry());
        return r;
    };
    SendMessage(theClient, WM_MDITILE, 0, 0);
    const auto tiled = rects();
    // Compares each pair once, starting j after i.
    for (std::size_t i = 0; i < tiled.size(); ++i)
        for (std::size_t j = i + 1; j < tiled.size(); ++j)
            EXPECT_FALSE(tiled[i].intersects(tiled[j])) << i << " " << j;
    SendMessage(theClient, WM_MDICASCADE, 0, 0);
    const auto cascaded = rects();
    std::vector<int> tops;
    for (const QRect& r : cascaded)
        tops.push_back(r.top());
    // Sorted because it does not matter which child gets which step; after sorting, two equal tops
    // would mean that one window hides another's caption.
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i], tops[i - 1]);
}

TEST_F(Mdi, CascadedChildrenKeepAUsableSize) {
    std::vector<HWND> children = {open("A"), open("B"), open("C")};
    SendMessage(theClient, WM_MDICASCADE, 0, 0);
    RECT area;
    GetClientRect(theClient, &area);
    // The client rectangle starts at 0, so its right and bottom are its width and height, and half
    // of them is the least a cascaded child may have.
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
    // Both icons are moved out of the row on purpose, so that their places afterwards can only
    // come from the arranging.
    frameOf(a)->move(300, 10);
    frameOf(c)->move(10, 100);
    SendMessage(theClient, WM_MDIICONARRANGE, 0, 0);
    RECT area;
    GetClientRect(theClient, &area);
    const QRect ra = frameOf(a)->geometry();
    const QRect rc = frameOf(c)->geometry();
    // QRect's bottom is the last row inside, top + height - 1, while a RECT's is the one after it;
    // hence the + 1.
    EXPECT_EQ(ra.bottom() + 1, area.bottom);
    EXPECT_EQ(rc.bottom() + 1, area.bottom);
    EXPECT_FALSE(ra.intersects(rc));
    // Either of the two may come first; what counts is that the row begins at the left edge.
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
    // Opening the child has sent sizes already, and the last WM_SIZE checked below has to come
    // from MoveWindow.
    received().clear();
    MoveWindow(child, 0, 0, 400, 300, TRUE);
    RECT client;
    GetClientRect(child, &client);
    const auto sizes = receivedOf({WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    // Low word width, high word height, both of the client area and not of the 400 x 300 window.
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(client.right, client.bottom));
    // 400 - 16 + 1 is 385, so the client may be at most 384 wide, which leaves at least 16 for the
    // scroll bar.
    EXPECT_LT(client.right, 400 - 16 + 1) << "the vertical scroll bar takes its width";
    // The Qt frame between the two is not seen by the program: the parent is the MDI client.
    EXPECT_EQ(GetParent(child), theClient);
}

// Windows opened one after the other each lie wholly inside the client, each a
// caption and a border right of and below the one before, from the top left
// again before one would leave the client.
TEST_F(Mdi, TwentyFiveChildrenOpenedInARowEachLieWhollyInsideTheClient) {
    std::vector<QRect> rects;
    for (int i = 0; i < 25; ++i) {
        const HWND child = open("Length");
        ASSERT_NE(child, 0);
        // Taken as soon as the child is open, before later ones can have an effect on it.
        rects.push_back(frameOf(child)->geometry());
    }
    // A step is the caption (the frame's top margin) and the border (its side margin).
    const QMargins margins = frameOf(active())->contentsMargins();
    // Both margins are read from the active child; the others have the same class and style, so
    // one step serves for the whole staircase.
    const int step = margins.top() + margins.left();
    EXPECT_EQ(rects.front().topLeft(), QPoint(0, 0));
    int restarts = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(clientRect().contains(rects[i])) << "window " << i << " lies partly outside";
        if (i == 0)
            continue;
        // A window at the origin starts a new staircase. Otherwise it must lie exactly one step
        // right of and below its predecessor, which also rules out a restart at some other place.
        if (rects[i].topLeft() == QPoint(0, 0))
            ++restarts;
        else
            EXPECT_EQ(rects[i].topLeft(), rects[i - 1].topLeft() + QPoint(step, step)) << i;
    }
    EXPECT_GE(restarts, 1) << "25 windows do not fit one staircase";
    // The scroll bars come and go as pending events are handled, so they are looked at after this.
    processEvents();
    EXPECT_FALSE(areaOf(theClient)->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(areaOf(theClient)->verticalScrollBar()->isVisible());
}

TEST_F(Mdi, TheFirstChildAfterTheLastClosedStartsAtTheTopLeft) {
    const HWND a = open("A");
    const HWND b = open("B");
    // Confirms that the second child was staggered; without that the check at the end would prove
    // nothing.
    EXPECT_NE(frameOf(b)->pos(), QPoint(0, 0));
    for (HWND h : {a, b})
        SendMessage(theClient, WM_MDIDESTROY, h, 0);
    // Closing the last child also resets the place for the next one, which would otherwise carry
    // on down the staircase.
    EXPECT_EQ(frameOf(open("C"))->pos(), QPoint(0, 0));
}

TEST_F(Mdi, AChildDraggedPartlyOutBringsTheClientsScrollBars) {
    const HWND child = open("A");
    processEvents();
    QMdiArea* area = areaOf(theClient);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    // Leaves 50 pixels of the window inside the client, so the rest reaches past its right edge.
    frameOf(child)->move(clientRect().width() - 50, 10);
    processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    frameOf(child)->move(0, 0);
    // The area adjusts its scroll bars while events are handled; without this the old state would
    // be read.
    processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "and loses them once it is back";
}

// The keys of the original's MDI: Ctrl+F6 and Ctrl+Tab to the next child in
// the order of the window list, with Shift to the one before, Ctrl+F4 closes
// the active one; each reaches the child as its system command. They work
// from the frame's own controls too.
TEST_F(Mdi, CtrlF6AndCtrlTabCycleTheChildrenAndCtrlF4ClosesTheActiveOne) {
    const std::vector<HWND> children = {open("A"), open("B"), open("C")};
    const HWND field = child(frame, "EDIT", "", WS_BORDER | WS_TABSTOP, 0, 0, 100, 20, 401);
    ASSERT_EQ(active(), children[2]);
    // One key press: the window that gets it, the key, the child to be active afterwards and the
    // system command it must arrive as.
    struct Step {
        HWND from;
        int key;
        Qt::KeyboardModifiers modifiers;
        HWND then;
        UINT command;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // The steps build on each other: forwards C to A, A to B, B to C, then back C to B, B to A, A
    // to C, so both directions wrap once. Shift with Tab comes from Qt as Key_Backtab. The third
    // step starts in the frame's field, which is not in a child at all.
    const Step steps[] = {
        {children[2], Qt::Key_F6, ctrl, children[0], SC_NEXTWINDOW},
        {children[0], Qt::Key_F6, ctrl, children[1], SC_NEXTWINDOW},
        {field, Qt::Key_Tab, ctrl, children[2], SC_NEXTWINDOW},
        {children[2], Qt::Key_F6, ctrlShift, children[1], SC_PREVWINDOW},
        {children[1], Qt::Key_Backtab, ctrlShift, children[0], SC_PREVWINDOW},
        {children[0], Qt::Key_F6, ctrlShift, children[2], SC_PREVWINDOW},
    };
    for (const Step& s : steps) {
        received().clear();
        press(s.from, s.key, s.modifiers);
        EXPECT_EQ(active(), s.then) << "from " << s.from << " key " << s.key;
        const auto commands = receivedOf({WM_SYSCOMMAND});
        ASSERT_FALSE(commands.empty());
        // The low four bits of a system command's wParam are kept for the system's own use and are
        // masked before comparing.
        EXPECT_EQ(commands.front().wParam & 0xFFF0, s.command);
    }
    press(children[0], Qt::Key_F6, Qt::NoModifier);
    // The steps above end on C, so C must still be active.
    EXPECT_EQ(active(), children[2]) << "F6 alone is no MDI key";

    // The key goes to the frame's field and still closes the active child, C.
    press(field, Qt::Key_F4, ctrl);
    EXPECT_FALSE(IsWindow(children[2])) << "Ctrl+F4 closes the active child";
    EXPECT_TRUE(IsWindow(children[0]) && IsWindow(children[1]) && IsWindow(frame));
}

TEST_F(Mdi, TranslateMDISysAccelLeavesOtherKeysAndADisabledChild) {
    const HWND a = open("A");
    // A key message made by hand, with no Ctrl key held down, so F4 means nothing to MDI.
    MSG msg{a, WM_KEYDOWN, VK_F4, 1, 0, {0, 0}};
    EXPECT_FALSE(TranslateMDISysAccel(theClient, &msg)) << "F4 without Ctrl";
    // The same message as a character: accelerators are looked for in key-down messages.
    msg.message = WM_CHAR;
    EXPECT_FALSE(TranslateMDISysAccel(theClient, &msg));
    EXPECT_FALSE(TranslateMDISysAccel(frame, &msg)) << "not a client";
    EXPECT_FALSE(TranslateMDISysAccel(theClient, nullptr));
    // Now the full Ctrl+F4 is pressed, so it is the disabled state alone that keeps the child
    // open.
    EnableWindow(a, FALSE);
    press(a, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(IsWindow(a)) << "a disabled child is not closed";
}

TEST_F(Mdi, AltMinusOpensTheChildsSystemMenuAndAltSpaceTheFrames) {
    const HWND a = open("A");
    const auto childMenu = popupItems([&] { press(a, Qt::Key_Minus, Qt::AltModifier); });
    // Restore is in brackets because the window is in its normal state. A child's menu differs
    // from the frame's by Ctrl+F4 in place of Alt+F4 and by the entry for the next window.
    EXPECT_EQ(childMenu,
              (std::vector<std::string>{"[&Restore]", "&Move", "&Size", "Mi&nimize", "Ma&ximize",
                                        "&Close\tCtrl+F4", "Nex&t\tCtrl+F6"}));
    // Pressed in the child again, so the key has to find its way up to the frame.
    const auto frameMenu = popupItems([&] { press(a, Qt::Key_Space, Qt::AltModifier); });
    EXPECT_EQ(frameMenu, (std::vector<std::string>{"[&Restore]", "&Move", "&Size", "Mi&nimize",
                                                   "Ma&ximize", "&Close\tAlt+F4"}));
}

TEST_F(Mdi, AltF4ClosesTheFrameWithItsChildren) {
    const HWND a = open("A");
    press(a, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(a));
    const auto closes = receivedOf({WM_SYSCOMMAND});
    ASSERT_FALSE(closes.empty());
    // The windows are gone by now; the handle recorded is compared as a value. The first system
    // command went to the frame, not to the child that had the key.
    EXPECT_EQ(closes.front().hwnd, frame);
    EXPECT_EQ(closes.front().wParam & 0xFFF0, UINT(SC_CLOSE));
}

// A minimised child is its 32 x 32 class icon with its title below, in the row
// along the bottom; Tile and Cascade leave that row to the icons.
TEST_F(Mdi, MinimisedChildrenAreIconsThatTileAndCascadeLeaveVisible) {
    const std::vector<HWND> children = {open("Length"), open("Area"), open("Volume"), open("Time")};
    ShowWindow(children[0], SW_MINIMIZE);
    ShowWindow(children[2], SW_MINIMIZE);
    processEvents();
    // The places of the two icons are kept as the reference for both arrangements below.
    const QRect icon0 = frameOf(children[0])->geometry();
    const QRect icon2 = frameOf(children[2])->geometry();
    EXPECT_EQ(icon0.bottom(), clientRect().bottom());
    EXPECT_EQ(icon2.bottom(), clientRect().bottom());
    EXPECT_FALSE(icon0.intersects(icon2));
    EXPECT_GE(icon0.width(), 32);
    // Room for the icon and, below it, a line of the title in its font.
    EXPECT_GT(icon0.height(), 32 + QFontMetrics(plmr::user::iconTitleFont()).height());

    const QImage image = frameOf(children[0])->grab().toImage();
    // The icon is centred across the frame and starts 3 pixels from the top, and (5, 9) within it
    // is the red pixel.
    const QPoint iconCorner((image.width() - 32) / 2, 3);
    EXPECT_EQ(image.pixelColor(iconCorner + QPoint(5, 9)), QColor(255, 0, 0))
        << "the class icon is drawn at its size";
    bool titleInk = false;
    // The icon covers rows 3 to 34, so the search begins at 36, clear of it. A pixel darker than
    // half lightness counts as part of the title.
    for (int y = iconCorner.y() + 33; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            titleInk = titleInk || image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(titleInk) << "the title is written below the icon";

    for (UINT command : {UINT(WM_MDITILE), UINT(WM_MDICASCADE)}) {
        SendMessage(theClient, command, 0, 0);
        for (HWND open : {children[1], children[3]}) {
            const QRect r = frameOf(open)->geometry();
            EXPECT_FALSE(r.intersects(icon0)) << command << " covers an icon";
            EXPECT_FALSE(r.intersects(icon2)) << command << " covers an icon";
            EXPECT_TRUE(clientRect().contains(r));
        }
        // Checked after each arrangement: the open windows must make room, and the icons must not
        // move.
        EXPECT_EQ(frameOf(children[0])->geometry(), icon0) << "the icons stay";
    }
}

TEST_F(Mdi, ADoubleClickOrEnterOnAnIconRestoresItsWindow) {
    const HWND a = open("A");
    const QRect normal = frameOf(a)->geometry();
    ShowWindow(a, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(a));
    QMdiSubWindow* icon = frameOf(a);
    // The mouse events need the position twice, within the icon's frame and on the screen.
    const QPointF middle = QRectF(icon->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, middle, icon->mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, middle, icon->mapToGlobal(middle),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Cleared after the single press, so the restore command found below was caused by the double
    // click.
    received().clear();
    QCoreApplication::sendEvent(icon, &twice);
    EXPECT_FALSE(IsIconic(a));
    // The window returns to the place and size it had before it was minimised.
    EXPECT_EQ(frameOf(a)->geometry(), normal);
    const auto commands = receivedOf({WM_SYSCOMMAND});
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().wParam & 0xFFF0, UINT(SC_RESTORE));

    // Minimised again, to try the second way: Enter sent to the icon's frame.
    ShowWindow(a, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(a));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(frameOf(a), &enter);
    EXPECT_FALSE(IsIconic(a));
}

TEST_F(Mdi, GetWindowWalksTheChildrenFromTheTopOfTheStackDown) {
    const HWND a = open("A");
    const HWND b = open("B");
    const HWND c = open("C");
    // Opened in turn the stack is C, B, A from the top; bringing A up makes it A, C, B.
    SendMessage(theClient, WM_MDIACTIVATE, a, 0);
    std::vector<HWND> order;
    // The first child is the top one, and the walk ends when GetWindow returns 0.
    for (HWND h = GetWindow(theClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        order.push_back(h);
    EXPECT_EQ(order, (std::vector<HWND>{a, c, b}));
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(c, GW_HWNDLAST), b);
    // A child destroyed is gone from the walk at once.
    SendMessage(theClient, WM_MDIDESTROY, c, 0);
    // With C gone, B follows A directly.
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
}

TEST_F(Mdi, APlacementKeepsTheNormalPlaceOfAMinimisedOrMaximisedChild) {
    const HWND a = open("A");
    // B is opened after A and takes the activation, so the placement is set on a child that is not
    // active at first.
    open("B");
    for (const UINT state : {UINT(SW_SHOWMINIMIZED), UINT(SW_SHOWMAXIMIZED), UINT(SW_SHOWNORMAL)}) {
        SCOPED_TRACE(state);
        WINDOWPLACEMENT set{};
        set.length = sizeof set;
        set.showCmd = state;
        // Left 30 and top 40 to right 330 and bottom 240, which is 300 x 200.
        set.rcNormalPosition = RECT{30, 40, 330, 240};
        ASSERT_TRUE(SetWindowPlacement(a, &set));
        EXPECT_EQ(bool(IsIconic(a)), state == SW_SHOWMINIMIZED);
        EXPECT_EQ(bool(IsZoomed(a)), state == SW_SHOWMAXIMIZED);
        WINDOWPLACEMENT got{};
        ASSERT_TRUE(GetWindowPlacement(a, &got));
        EXPECT_EQ(got.showCmd, state);
        // A RECT's right and bottom lie just outside, while QRect's corner constructor takes the
        // last point inside; hence the - 1, which turns 330 into 329 and gives a width of 300.
        EXPECT_EQ(QRect(QPoint(got.rcNormalPosition.left, got.rcNormalPosition.top),
                        QPoint(got.rcNormalPosition.right - 1, got.rcNormalPosition.bottom - 1)),
                  QRect(30, 40, 300, 200));
        // From the icon or the maximised state this brings back the normal place given above. In
        // the third round the child is normal already and must simply stay there.
        ShowWindow(a, SW_RESTORE);
        EXPECT_EQ(frameOf(a)->geometry(), QRect(30, 40, 300, 200)) << "restored to its place";
    }
}

TEST_F(Mdi, AChildMinimisedByTheProgramShowsOnlyItsIconAndItsContentAgainWhenRestored) {
    // The program's ShowWindow, as a session restored at start uses it; the title bar's
    // own button minimises without it.
    const HWND a = open("A");
    // Held through all the changes of state: the same widget has to be hidden under the icon and
    // shown again.
    QWidget* content = plmr::user::widgetFromHandle(a);
    // Both ways of minimising are tried, and restoring in between makes the second start from a
    // normal window.
    for (const int command : {SW_MINIMIZE, SW_SHOWMINNOACTIVE}) {
        SCOPED_TRACE(command);
        ShowWindow(a, command);
        ASSERT_TRUE(IsIconic(a));
        EXPECT_FALSE(content->isVisible()) << "the window's content is drawn over its icon";
        ShowWindow(a, SW_RESTORE);
        ASSERT_FALSE(IsIconic(a));
        EXPECT_TRUE(content->isVisible());
    }
}

} // namespace
