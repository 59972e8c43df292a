// Menus from a menu resource, as the window's menu bar.
#include "user_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "user/user_internal.h"

namespace {

using Menus = UserTest;

std::string menuString(HMENU menu, UINT item, UINT flags) {
    char text[64] = "";
    GetMenuString(menu, item, text, sizeof text, flags);
    return text;
}

TEST_F(Menus, AMenuResourceKeepsItsPopupsItemsAndSeparators) {
    const HMENU menu = LoadMenu(program(), "frame"); // names match without regard to case
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    const HMENU file = GetSubMenu(menu, 0);
    const HMENU options = GetSubMenu(menu, 1);
    ASSERT_NE(file, 0);
    ASSERT_NE(options, 0);
    EXPECT_EQ(menuString(menu, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 201u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(file, 2), 202u);
    EXPECT_EQ(menuString(file, 202, MF_BYCOMMAND), "E&xit");
    const HMENU colour = GetSubMenu(options, 0);
    EXPECT_EQ(GetMenuItemID(options, 0), UINT(-1)) << "a popup has no id";
    EXPECT_EQ(GetMenuState(menu, 211, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(colour, 212, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(menuString(options, 213, MF_BYCOMMAND), "&Tabs\tCtrl+T");
    EXPECT_EQ(GetSubMenu(menu, 3), 0);
    EXPECT_EQ(GetSubMenu(file, 0), 0);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(file), -1) << "popups go with their menu";
}

TEST_F(Menus, AMissingMenuOrModuleGivesNone) {
    EXPECT_EQ(LoadMenu(program(), "NOSUCHMENU"), 0);
    EXPECT_EQ(LoadMenu(0, "FRAME"), 0);
    EXPECT_EQ(LoadMenu(0xFFF0, "FRAME"), 0);
}

TEST_F(Menus, TheMenuBarShowsTheMenuAndChoosingAnItemSendsItsCommand) {
    const HWND frame = CreateWindow(recorderClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 300, 0, LoadMenu(program(), "FRAME"), program(), nullptr);
    const HMENU menu = GetMenu(frame);
    ASSERT_NE(menu, 0);
    auto* bar = plmr::user::widgetFromHandle(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Options", "&Window"}));
    // 300 is the outer height; the window's own area is what the frame's decoration leaves.
    RECT client;
    GetClientRect(frame, &client);
    EXPECT_EQ(client.bottom, plmr::user::widgetFromHandle(frame)->height() - bar->height())
        << "the menu bar is outside the client area";

    received().clear();
    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 213));
    const auto seen = receivedOf({WM_COMMAND});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 213u);
    EXPECT_EQ(seen[0].lParam, 0) << "a menu command carries lParam 0";
    EXPECT_FALSE(plmr::testing::chooseMenuItem(frame, 212)) << "a greyed item cannot be chosen";
    EXPECT_FALSE(plmr::testing::chooseMenuItem(frame, 999));
}

// A letter that several items of a menu share highlights them in turn, a popup's as a
// command's, without opening or choosing; Enter chooses the highlighted one. F10 opens the bar.
TEST_F(Menus, ASharedLetterHighlightsItsItemsInTurnAndEnterChooses) {
    const HWND frame =
        CreateWindow(recorderClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0,
                     LoadMenu(program(), "LETTERS"), program(), nullptr);
    auto* bar = plmr::user::widgetFromHandle(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* convert = bar->actions().at(0)->menu();
    ASSERT_NE(convert, nullptr);
    auto press = [](QWidget* to, int key, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &event);
        QCoreApplication::processEvents();
    };
    auto highlighted = [&] {
        return convert->activeAction() ? convert->activeAction()->text() : QString();
    };
    QMenu* time = convert->actions().at(1)->menu();
    QMenu* temperature = convert->actions().at(3)->menu();
    ASSERT_NE(time, nullptr);
    ASSERT_NE(temperature, nullptr);

    press(plmr::user::widgetFromHandle(frame), Qt::Key_F10);
    ASSERT_TRUE(convert->isVisible()) << "F10 does not open the menu bar";
    press(convert, Qt::Key_T, "t");
    EXPECT_EQ(highlighted(), "&Time");
    EXPECT_FALSE(time->isVisible()) << "a shared letter opened the popup";
    press(convert, Qt::Key_T, "t");
    EXPECT_EQ(highlighted(), "&Temperature");
    EXPECT_FALSE(temperature->isVisible());
    press(convert, Qt::Key_T, "t");
    EXPECT_EQ(highlighted(), "&Time") << "the highlight goes round";
    press(convert, Qt::Key_T, "t");
    press(convert, Qt::Key_Return);
    EXPECT_TRUE(temperature->isVisible()) << "Enter opens the highlighted popup";
    press(temperature, Qt::Key_Escape);

    received().clear();
    press(convert, Qt::Key_P, "p");
    EXPECT_EQ(highlighted(), "&Pressure");
    press(convert, Qt::Key_P, "p");
    EXPECT_EQ(highlighted(), "&Power");
    EXPECT_TRUE(receivedOf({WM_COMMAND}).empty()) << "a shared letter chose an item";
    press(convert, Qt::Key_Return);
    const auto seen = receivedOf({WM_COMMAND});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 303u);
}

TEST_F(Menus, OpeningAPopupSendsInitMenuPopupWithItsMenuAndPlace) {
    const HWND frame = CreateWindow(recorderClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 300, 0, LoadMenu(program(), "FRAME"), program(), nullptr);
    auto* bar = plmr::user::widgetFromHandle(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const HMENU options = GetSubMenu(GetMenu(frame), 1);
    QMenu* optionsMenu = bar->actions().at(1)->menu();
    ASSERT_NE(optionsMenu, nullptr);
    received().clear();
    Q_EMIT optionsMenu->aboutToShow();
    QMenu* colourMenu = optionsMenu->actions().at(0)->menu();
    ASSERT_NE(colourMenu, nullptr);
    Q_EMIT colourMenu->aboutToShow();
    const auto seen = receivedOf({WM_INITMENUPOPUP});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].wParam, options);
    EXPECT_EQ(LOWORD(seen[0].lParam), 1);
    EXPECT_EQ(seen[1].wParam, GetSubMenu(options, 0));
    EXPECT_EQ(LOWORD(seen[1].lParam), 0);
}

TEST_F(Menus, ChangesToTheMenuReachTheMenuBar) {
    const HWND frame = CreateWindow(recorderClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 300, 0, LoadMenu(program(), "FRAME"), program(), nullptr);
    const HMENU window = GetSubMenu(GetMenu(frame), 2);
    ASSERT_TRUE(AppendMenu(window, MF_STRING, 500, "&1 Length"));
    EXPECT_EQ(CheckMenuItem(window, 500, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(window, 500, MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(window, 999, MF_CHECKED), -1);
    received().clear();
    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 500));
    EXPECT_EQ(receivedOf({WM_COMMAND}).size(), 1u);
    EXPECT_TRUE(DeleteMenu(window, 500, MF_BYCOMMAND));
    EXPECT_FALSE(plmr::testing::chooseMenuItem(frame, 500));
    EXPECT_EQ(EnableMenuItem(GetMenu(frame), 201, MF_GRAYED), MF_ENABLED);
    EXPECT_FALSE(plmr::testing::chooseMenuItem(frame, 201));
}

LRESULT CALLBACK growsItsMenu(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && wParam == 213)
        AppendMenu(GetSubMenu(GetMenu(hwnd), 2), MF_STRING, 501, "&2 Area");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

QMenu* popupOf(QMenuBar* bar, int position) {
    return bar->actions().at(position)->menu();
}

// A change to a popup refills that popup in place, when it next opens: the bar and its other
// popups stay as they are, however many changes come; a change to the bar's own items
// rebuilds the bar.
TEST_F(Menus, AChangedPopupIsRefilledInPlaceAndOnlyAChangedBarIsRebuilt) {
    WNDCLASS wc{};
    wc.lpfnWndProc = growsItsMenu;
    wc.hInstance = program();
    wc.lpszClassName = "GrowsItsMenu";
    RegisterClass(&wc);
    const HWND frame = CreateWindow("GrowsItsMenu", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 300, 0, LoadMenu(program(), "FRAME"), program(), nullptr);
    QWidget* host = plmr::user::widgetFromHandle(frame);
    auto bars = [&] { return host->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly); };
    ASSERT_EQ(bars().size(), 1);
    const QPointer<QMenuBar> bar = bars().at(0);
    const QPointer<QMenu> file = popupOf(bar, 0);
    const QPointer<QMenu> window = popupOf(bar, 2);
    const QPointer<QAction> exitItem = file->actions().at(2);
    const int before = int(window->actions().size());
    const HMENU windowMenu = GetSubMenu(GetMenu(frame), 2);
    for (UINT id = 600; id < 650; ++id)
        ASSERT_TRUE(AppendMenu(windowMenu, MF_STRING, id, "&Entry"));
    EXPECT_EQ(bars(), QList<QMenuBar*>{bar.data()}) << "the bar is the same";
    EXPECT_EQ(popupOf(bar, 2), window.data()) << "the popup is the same";
    Q_EMIT window->aboutToShow(); // a closed popup is refilled as it opens
    EXPECT_EQ(window->actions().size(), before + 50);
    EXPECT_FALSE(exitItem.isNull()) << "another popup's items are untouched";

    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 213));
    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 501)) << "the popup shows the change";
    EXPECT_EQ(CheckMenuItem(windowMenu, 501, MF_CHECKED), MF_UNCHECKED);
    Q_EMIT window->aboutToShow();
    EXPECT_TRUE(window->actions().back()->isChecked());
    processEvents();
    EXPECT_EQ(bars(), QList<QMenuBar*>{bar.data()});

    ASSERT_TRUE(AppendMenu(GetMenu(frame), MF_STRING, 700, "&Now"));
    ASSERT_EQ(bars().size(), 1);
    EXPECT_EQ(bars().at(0)->actions().size(), 4) << "the bar's own change shows";
    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 700));
    processEvents();
    EXPECT_TRUE(bar.isNull()) << "the replaced bar is freed";
}

// A command that changes the very popup it was chosen from, open, and then runs a loop of its own
// (a modal dialog does) still has its item when the loop runs; the item goes after the
// command. The same holds for a bar replaced by the command.
QPointer<QAction> itemInLoop;
QPointer<QMenuBar> barInLoop;
bool itemLivedThroughLoop = false;
bool barLivedThroughLoop = false;

LRESULT CALLBACK loopsAfterChange(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && (wParam == 202 || wParam == 213)) {
        barInLoop = plmr::user::widgetFromHandle(hwnd)->findChild<QMenuBar*>();
        if (wParam == 202) {
            itemInLoop = barInLoop->actions().at(0)->menu()->actions().at(2);
            AppendMenu(GetSubMenu(GetMenu(hwnd), 0), MF_STRING, 501, "&Again");
        } else {
            AppendMenu(GetMenu(hwnd), MF_STRING, 502, "&Now");
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        itemLivedThroughLoop = !itemInLoop.isNull();
        barLivedThroughLoop = !barInLoop.isNull();
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(Menus, WhatTheCommandReplacesOutlivesALoopRunByTheCommand) {
    WNDCLASS wc{};
    wc.lpfnWndProc = loopsAfterChange;
    wc.hInstance = program();
    wc.lpszClassName = "LoopsAfterChange";
    RegisterClass(&wc);
    const HWND frame =
        CreateWindow("LoopsAfterChange", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                     0, LoadMenu(program(), "FRAME"), program(), nullptr);
    QWidget* host = plmr::user::widgetFromHandle(frame);
    QMenu* file = host->findChild<QMenuBar*>()->actions().at(0)->menu();
    file->popup(QPoint(0, 0)); // an open popup is refilled at once
    ASSERT_TRUE(file->isVisible());
    ASSERT_TRUE(plmr::testing::chooseMenuItem(frame, 202));
    EXPECT_TRUE(itemLivedThroughLoop);
    processEvents();
    EXPECT_TRUE(itemInLoop.isNull()) << "the replaced item goes once the command is done";
    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 501));

    ASSERT_TRUE(plmr::testing::chooseMenuItem(frame, 213));
    EXPECT_TRUE(barLivedThroughLoop);
    processEvents();
    EXPECT_TRUE(barInLoop.isNull()) << "the replaced bar goes once the command is done";
    EXPECT_EQ(host->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_TRUE(plmr::testing::chooseMenuItem(frame, 502));
}

TEST_F(Menus, AClassMenuIsTheMenuOfItsWindows) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = program();
    wc.lpszMenuName = "Frame";
    wc.lpszClassName = "WithMenu";
    RegisterClass(&wc);
    const HWND a =
        CreateWindow("WithMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, program(), nullptr);
    const HWND b =
        CreateWindow("WithMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, program(), nullptr);
    EXPECT_NE(GetMenu(a), 0);
    EXPECT_NE(GetMenu(b), 0);
    EXPECT_NE(GetMenu(a), GetMenu(b)) << "each window gets a menu of its own";
    const HMENU menuOfA = GetMenu(a);
    DestroyWindow(a);
    EXPECT_EQ(GetMenuItemCount(menuOfA), -1) << "a window's menu goes with it";
}

} // namespace
