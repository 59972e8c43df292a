// Windows and messages: creation and destruction order, SendMessage, text,
// client areas, painting, and what stale handles do.
#include "user_fixture.h"

#include "user/user_internal.h"

#include <QWidget>

#include <cstring>

namespace {

using Windows = UserTest;

TEST_F(Windows, CreationSendsCreateThenSizeWithTheClientSizeThenMove) {
    const HWND hwnd = topLevel();
    ASSERT_NE(hwnd, 0);
    const auto seen = receivedOf({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE});
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0].msg, UINT(WM_NCCREATE));
    EXPECT_EQ(seen[1].msg, UINT(WM_CREATE));
    EXPECT_EQ(seen[2].msg, UINT(WM_SIZE));
    EXPECT_EQ(seen[3].msg, UINT(WM_MOVE));
    RECT r;
    GetClientRect(hwnd, &r);
    EXPECT_EQ(LOWORD(seen[2].lParam), r.right);
    EXPECT_EQ(HIWORD(seen[2].lParam), r.bottom);
}

TEST_F(Windows, CreateStructCarriesTheCreationParameter) {
    static void* seenParam = nullptr;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE)
            seenParam = reinterpret_cast<CREATESTRUCT*>(l)->lpCreateParams;
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "ParamProbe";
    RegisterClass(&wc);
    int marker = 0;
    ASSERT_NE(CreateWindow("ParamProbe", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, program(), &marker),
              0);
    EXPECT_EQ(seenParam, &marker);
}

TEST_F(Windows, CreateReturningMinusOneFailsTheCreation) {
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        return m == WM_CREATE ? -1 : DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Refuser";
    RegisterClass(&wc);
    EXPECT_EQ(CreateWindow("Refuser", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, program(), nullptr),
              0);
}

TEST_F(Windows, DestroyTellsParentBeforeChildrenAndFreesChildrenFirst) {
    const HWND top = topLevel();
    const HWND a = child(top, recorderClass, "a", 0, 0, 0, 10, 10, 1);
    const HWND b = child(a, recorderClass, "b", 0, 0, 0, 5, 5, 2);
    received().clear();
    ASSERT_TRUE(DestroyWindow(top));
    const auto seen = receivedOf({WM_DESTROY, WM_NCDESTROY});
    ASSERT_EQ(seen.size(), 6u);
    const std::vector<std::pair<HWND, UINT>> expected = {{top, WM_DESTROY}, {a, WM_DESTROY},
                                                         {b, WM_DESTROY},   {b, WM_NCDESTROY},
                                                         {a, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].hwnd, expected[i].first) << i;
        EXPECT_EQ(seen[i].msg, expected[i].second) << i;
    }
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
}

TEST_F(Windows, SendMessageIsADirectCallReturningTheProceduresResult) {
    static int depth = 0;
    static int depthSeen = -1;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER + 7) {
            depthSeen = depth;
            return LRESULT(w) * 1000 + l;
        }
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Echo";
    RegisterClass(&wc);
    const HWND hwnd =
        CreateWindow("Echo", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, program(), nullptr);
    depth = 1;
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 7, 12, 34), 12034);
    EXPECT_EQ(depthSeen, 1);
    depth = 0;
}

TEST_F(Windows, PostMessageArrivesThroughTheEventLoopLater) {
    const HWND hwnd = topLevel();
    received().clear();
    ASSERT_TRUE(PostMessage(hwnd, WM_USER + 1, 5, 6));
    EXPECT_TRUE(receivedOf({WM_USER + 1}).empty());
    processEvents();
    const auto seen = receivedOf({WM_USER + 1});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 5u);
    EXPECT_EQ(seen[0].lParam, 6);
}

TEST_F(Windows, GetMessageReturnsFalseWithTheQuitCode) {
    PostQuitMessage(17);
    MSG msg{};
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 17u);
}

TEST_F(Windows, WindowTextCopiesAtMostCountMinusOneCharacters) {
    const HWND hwnd = topLevel();
    SetWindowText(hwnd, "Pelmora");
    EXPECT_EQ(GetWindowTextLength(hwnd), 7);
    struct Case {
        int count;
        const char* expected;
        int result;
    };
    const Case cases[] = {
        {100, "Pelmora", 7}, {8, "Pelmora", 7}, {7, "Pelmor", 6}, {2, "P", 1}, {1, "", 0}};
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetWindowText(hwnd, buffer, c.count), c.result) << c.count;
        EXPECT_STREQ(buffer, c.expected) << c.count;
        EXPECT_EQ(buffer[c.result + 1], '#') << "wrote past the terminator, count " << c.count;
    }
    char untouched[4] = {'#', '#', '#', '\0'};
    EXPECT_EQ(GetWindowText(hwnd, untouched, 0), 0);
    EXPECT_STREQ(untouched, "###");
}

TEST_F(Windows, TextKeepsWindows1252Bytes) {
    const HWND hwnd = topLevel();
    const char text[] = "22 \xb0"
                        "C = 71,6 \xb0"
                        "F \x80"; // degree signs and the euro sign
    SetWindowText(hwnd, text);
    char back[64];
    EXPECT_EQ(GetWindowText(hwnd, back, sizeof back), int(std::strlen(text)));
    EXPECT_STREQ(back, text);
}

TEST_F(Windows, ABorderedChildsClientAreaIsOnePixelInsideOnEachSide) {
    const HWND top = topLevel();
    struct Case {
        DWORD style;
        int width, height;
        int clientWidth, clientHeight;
    };
    const Case cases[] = {
        {WS_BORDER, 300, 38, 298, 36},
        {0, 300, 38, 300, 38},
        {WS_BORDER | WS_VSCROLL, 300, 38, 298 - 16, 36},
        {WS_VSCROLL, 100, 100, 100 - 16, 100},
    };
    int id = 1;
    for (const Case& c : cases) {
        received().clear();
        const HWND hwnd = child(top, recorderClass, "", c.style, 0, 0, c.width, c.height, id++);
        RECT r;
        GetClientRect(hwnd, &r);
        EXPECT_EQ(r.right, c.clientWidth) << std::hex << c.style;
        EXPECT_EQ(r.bottom, c.clientHeight) << std::hex << c.style;
        const auto sizes = receivedOf({WM_SIZE});
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back().lParam, MAKELPARAM(c.clientWidth, c.clientHeight));
    }
}

TEST_F(Windows, MoveWindowReportsTheNewClientSizeOnceAndPlacesInParentClientCoordinates) {
    const HWND top = topLevel();
    const HWND hwnd = child(top, recorderClass, "", WS_BORDER, 0, 0, 10, 10, 1);
    received().clear();
    MoveWindow(hwnd, 0, 38, 200, 100, TRUE);
    MoveWindow(hwnd, 0, 38, 200, 100, TRUE);
    const auto sizes = receivedOf({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(198, 98));
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(outer.left - origin.x, 0);
    EXPECT_EQ(outer.top - origin.y, 38);
    EXPECT_EQ(outer.right - outer.left, 200);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, 98);
}

LRESULT CALLBACK goesWhenMinimised(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE && wParam == SIZE_MINIMIZED)
        DestroyWindow(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The size message that showing sends may end the window; ShowWindow then
// touches it no more.
TEST_F(Windows, AWindowDestroyedByItsSizeMessageWhileShowingIsLeftAlone) {
    WNDCLASS wc{};
    wc.lpfnWndProc = goesWhenMinimised;
    wc.hInstance = program();
    wc.lpszClassName = "GoesWhenMinimised";
    RegisterClass(&wc);
    const HWND owner = topLevel();
    const HWND top = CreateWindow("GoesWhenMinimised", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, owner, 0, program(), nullptr);
    ASSERT_TRUE(IsWindow(top));
    EXPECT_TRUE(ShowWindow(top, SW_MINIMIZE)) << "it was visible";
    EXPECT_FALSE(IsWindow(top));
    EXPECT_TRUE(IsWindow(owner));
}

TEST_F(Windows, MinimisingReportsNoClientAreaAndRestoringReportsItAgain) {
    const HWND top = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT client;
    GetClientRect(top, &client);
    received().clear();
    ShowWindow(top, SW_MINIMIZE);
    auto sizes = receivedOf({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, UINT(SIZE_MINIMIZED));
    EXPECT_EQ(sizes[0].lParam, 0);
    received().clear();
    ShowWindow(top, SW_RESTORE);
    sizes = receivedOf({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, UINT(SIZE_RESTORED));
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(client.right, client.bottom));
}

TEST_F(Windows, ChildrenAreFoundByIdAndKnowTheirParent) {
    const HWND top = topLevel();
    const HWND a = child(top, recorderClass, "", 0, 0, 0, 10, 10, 301);
    const HWND b = child(top, recorderClass, "", 0, 0, 0, 10, 10, 302);
    EXPECT_EQ(GetDlgItem(top, 301), a);
    EXPECT_EQ(GetDlgItem(top, 302), b);
    EXPECT_EQ(GetDlgItem(top, 303), 0);
    EXPECT_EQ(GetDlgCtrlID(b), 302);
    EXPECT_EQ(GetParent(a), top);
    EXPECT_EQ(GetParent(top), 0);
    EXPECT_TRUE(IsChild(top, b));
    EXPECT_FALSE(IsChild(a, b));
}

TEST_F(Windows, EnableAndShowChangeStateAndReportThePreviousOne) {
    const HWND top = topLevel();
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_FALSE(EnableWindow(top, FALSE)); // was enabled
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_TRUE(EnableWindow(top, TRUE)); // was disabled
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(top));
}

TEST_F(Windows, AChildWithoutWsVisibleStaysHiddenWhenItsParentShows) {
    const HWND top = topLevel();
    const HWND hidden =
        CreateWindow(recorderClass, "", WS_CHILD, 0, 0, 10, 10, top, HMENU(1), program(), nullptr);
    const HWND shown = child(top, recorderClass, "", 0, 20, 0, 10, 10, 2);
    ShowWindow(top, SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(plmr::user::widgetFromHandle(hidden)->isVisible());
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_TRUE(plmr::user::widgetFromHandle(shown)->isVisible());
    ShowWindow(hidden, SW_SHOW);
    EXPECT_TRUE(plmr::user::widgetFromHandle(hidden)->isVisible());
}

TEST_F(Windows, TheDecorationsFollowTheStyle) {
    struct Case {
        const char* what;
        DWORD style;
        bool frameless, close, minimise, maximise, resizable;
    };
    const Case cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, false, true, true, true, true},
        {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false, true,
         false, false, false},
        {"caption without system menu", WS_POPUP | WS_CAPTION, false, false, false, false, false},
        {"sizing border alone", WS_POPUP | WS_CAPTION | WS_THICKFRAME, false, false, false, false,
         true},
        {"plain pop-up", WS_POPUP | WS_BORDER, true, false, false, false, false},
        {"bare overlapped window", WS_OVERLAPPED, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const HWND hwnd = topLevel(100, 100, c.style);
        const QWidget* widget = plmr::user::widgetFromHandle(hwnd);
        const Qt::WindowFlags flags = widget->windowFlags();
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), c.frameless) << c.what;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close) << c.what;
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimise) << c.what;
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximise) << c.what;
        EXPECT_EQ(widget->minimumSize() != widget->maximumSize(), c.resizable) << c.what;
        // The program may still size any window; one without a sizing border keeps the new size.
        MoveWindow(hwnd, 10, 10, 150, 120, TRUE);
        RECT r;
        GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.right - r.left, 150) << c.what;
        EXPECT_EQ(widget->minimumSize() != widget->maximumSize(), c.resizable) << c.what;
        DestroyWindow(hwnd);
    }
}

// The rectangle of a top-level window is its outer one, whatever frame the window system
// draws around its own area (the offscreen platform draws one too): the client area gives
// way to the frame, the corner stays where it was asked for.
TEST_F(Windows, ATopLevelWindowsRectangleIsItsOuterOne) {
    const HWND top = CreateWindow(recorderClass, "Outer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40,
                                  320, 240, 0, 0, program(), nullptr);
    processEvents();
    const QWidget* widget = plmr::user::widgetFromHandle(top);
    const QRect frame = widget->frameGeometry();
    const QRect inner = widget->geometry();
    auto expectOuter = [&](const RECT& want, const char* what) {
        RECT r;
        GetWindowRect(top, &r);
        EXPECT_EQ(r.left, want.left) << what;
        EXPECT_EQ(r.top, want.top) << what;
        EXPECT_EQ(r.right, want.right) << what;
        EXPECT_EQ(r.bottom, want.bottom) << what;
        RECT client;
        GetClientRect(top, &client);
        EXPECT_EQ(client.right, want.right - want.left - (frame.width() - inner.width())) << what;
        EXPECT_EQ(client.bottom, want.bottom - want.top - (frame.height() - inner.height()))
            << what;
    };
    expectOuter(RECT{30, 40, 350, 280}, "as created");
    MoveWindow(top, 50, 60, 400, 300, TRUE);
    processEvents();
    expectOuter(RECT{50, 60, 450, 360}, "moved");
    SetWindowPos(top, 0, 0, 0, 360, 280, SWP_NOMOVE);
    processEvents();
    expectOuter(RECT{50, 60, 410, 340}, "resized in place");
}

// The user (or a window manager on his behalf) cannot minimise or maximise a window whose
// style has no such box; the program itself can.
TEST_F(Windows, AStateWithoutItsBoxIsRefusedToTheUserOnly) {
    const DWORD dialogFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    const HWND boxless = topLevel(200, 150, dialogFrame);
    const HWND boxed = topLevel(200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (const HWND hwnd : {boxless, boxed})
        plmr::user::widgetFromHandle(hwnd)->setWindowState(Qt::WindowMinimized);
    processEvents();
    EXPECT_FALSE(IsIconic(boxless)) << "minimised without a minimise box";
    EXPECT_TRUE(IsIconic(boxed));
    ShowWindow(boxed, SW_RESTORE);
    plmr::user::widgetFromHandle(boxless)->setWindowState(Qt::WindowMaximized);
    processEvents();
    EXPECT_FALSE(IsZoomed(boxless)) << "maximised without a maximise box";
    const HWND other = topLevel(200, 150, dialogFrame);
    ShowWindow(other, SW_MINIMIZE);
    processEvents();
    EXPECT_TRUE(IsIconic(other)) << "the program's own ShowWindow is not refused";
}

// A window's DC is given back once, to that window; ReleaseDC says whether it was.
TEST_F(Windows, AWindowsDCIsReleasedOnceAndOnlyToItsWindow) {
    const HWND top = topLevel();
    const HWND other = topLevel();
    const HDC hdc = GetDC(top);
    ASSERT_NE(hdc, 0);
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(ReleaseDC(other, hdc), 0) << "another window's DC";
    EXPECT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(ReleaseDC(top, hdc), 1);
    EXPECT_FALSE(GetTextMetrics(hdc, &tm)) << "the handle is gone";
    EXPECT_EQ(ReleaseDC(top, hdc), 0) << "a second release";
    const HDC memory = CreateCompatibleDC(0);
    EXPECT_EQ(ReleaseDC(0, memory), 0) << "a memory DC is deleted, not released";
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(GetDC(HWND(0xFFFF)), 0);
}

TEST_F(Windows, StaleAndZeroHandlesFailWithoutHarm) {
    const HWND gone = topLevel();
    DestroyWindow(gone);
    for (const HWND bad : {HWND(0), gone, HWND(0xFFFF)}) {
        char buffer[8] = "keep";
        RECT r{1, 2, 3, 4};
        EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(IsWindowEnabled(bad));
        EXPECT_FALSE(EnableWindow(bad, TRUE));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_EQ(GetWindowText(bad, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "keep");
        EXPECT_EQ(GetWindowTextLength(bad), 0);
        EXPECT_EQ(GetParent(bad), 0);
        EXPECT_EQ(GetDlgItem(bad, 1), 0);
        EXPECT_EQ(GetDlgCtrlID(bad), 0);
        EXPECT_FALSE(PostMessage(bad == 0 ? HWND(0xFFFF) : bad, WM_USER, 0, 0));
        EXPECT_EQ(GetMenu(bad), 0);
        GetClientRect(bad, &r);
        EXPECT_EQ(r.right, 0);
        MoveWindow(bad, 0, 0, 10, 10, TRUE);
        SetWindowText(bad, "x");
        InvalidateRect(bad, nullptr, TRUE);
        UpdateWindow(bad);
        EXPECT_EQ(GetScrollPos(bad, SB_VERT), 0);
    }
    EXPECT_EQ(CreateWindow("Recorder", "", WS_CHILD, 0, 0, 1, 1, gone, 0, program(), nullptr), 0);
}

TEST_F(Windows, SystemMetricsReportTheScreenTheTestChose) {
    plmr::testing::setScreenSize(1100, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1100);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    plmr::testing::setScreenSize(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

TEST_F(Windows, PaintErasesWithTheClassBrushAndUpdateWindowPaintsAtOnce) {
    static COLORREF drawn = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        received().push_back({h, m, w, l});
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            HPEN pen = CreatePen(PS_SOLID, 1, drawn);
            HGDIOBJ old = SelectObject(dc, pen);
            MoveTo(dc, 0, 5);
            LineTo(dc, 10, 5);
            SelectObject(dc, old);
            DeleteObject(pen);
            EndPaint(h, &ps);
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    };
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "Painter";
    RegisterClass(&wc);
    const HWND hwnd =
        CreateWindow("Painter", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, 0, 0, program(), nullptr);
    drawn = RGB(255, 0, 0);
    processEvents(); // the window is on the screen
    received().clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_EQ(receivedOf({WM_PAINT}).size(), 1u);
    EXPECT_EQ(receivedOf({WM_ERASEBKGND}).size(), 1u);
    const auto image = plmr::testing::grabWindow(hwnd);
    ASSERT_EQ(image.width, 40);
    EXPECT_EQ(image.pixel(20, 15), RGB(192, 192, 192));
    EXPECT_EQ(image.pixel(0, 5), RGB(255, 0, 0));
    EXPECT_EQ(image.pixel(9, 5), RGB(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 5), RGB(192, 192, 192)); // the end point is not drawn
}

TEST_F(Windows, TheCloseBoxAsksTheWindowWhichDestroysItByDefault) {
    const HWND hwnd = topLevel();
    ShowWindow(hwnd, SW_SHOW);
    received().clear();
    plmr::testing::closeBox(hwnd);
    EXPECT_FALSE(receivedOf({WM_CLOSE}).empty());
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Windows, ACloseRefusedKeepsTheWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        return m == WM_CLOSE ? 0 : DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Stubborn";
    RegisterClass(&wc);
    const HWND hwnd = CreateWindow("Stubborn", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50,
                                   0, 0, program(), nullptr);
    plmr::testing::closeBox(hwnd);
    processEvents();
    EXPECT_TRUE(IsWindow(hwnd));
}

} // namespace
