// Message boxes: their buttons and answers, recorded or shown, and the owner
// disabled while one is open.
#include "user_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

using MessageBoxes = UserTest;

TEST_F(MessageBoxes, RecordedBoxesAnswerWithTheirFirstButtonByDefault) {
    plmr::testing::recordMessageBoxes();
    struct Case {
        UINT style;
        int expected;
    };
    const Case cases[] = {
        {MB_OK, IDOK},           {MB_OKCANCEL, IDOK}, {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNOCANCEL, IDYES}, {MB_YESNO, IDYES},   {MB_RETRYCANCEL, IDRETRY},
        {MB_ICONHAND, IDOK}};
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox(0, "text", "caption", c.style), c.expected) << c.style;
    const auto& calls = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(calls.size(), std::size(cases));
    EXPECT_EQ(calls.back().text, "text");
    EXPECT_EQ(calls.back().caption, "caption");
    EXPECT_EQ(calls.back().style, UINT(MB_ICONHAND));
}

TEST_F(MessageBoxes, ARecordedBoxTakesTheAnswerTheTestGives) {
    const HWND owner = topLevel();
    plmr::testing::recordMessageBoxes([](const plmr::testing::MessageBoxCall& call) {
        return call.style == MB_YESNO ? IDNO : IDCANCEL;
    });
    EXPECT_EQ(MessageBox(owner, "Print?", "Pelmora", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(owner, "Copy?", nullptr, MB_OKCANCEL), IDCANCEL);
    const auto& calls = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[1].caption, "Error") << "a box without a caption is captioned Error";
}

TEST_F(MessageBoxes, AShownBoxDisablesItsOwnerAndReturnsTheButtonPressed) {
    const HWND owner = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct Case {
        UINT style;
        int press;
    };
    const Case cases[] = {{MB_OK, IDOK},
                          {MB_YESNOCANCEL, IDNO},
                          {MB_RETRYCANCEL, IDCANCEL},
                          {MB_ABORTRETRYIGNORE, IDIGNORE}};
    for (const Case& c : cases) {
        bool ownerEnabled = true;
        bool ended = false;
        const int press = c.press;
        plmr::testing::runOnNextModal([&, press](HWND) {
            ownerEnabled = IsWindowEnabled(owner);
            ended = plmr::testing::endMessageBox(press);
        });
        EXPECT_EQ(MessageBox(owner, "Unable to load Borland Controls", "System Error", c.style),
                  c.press);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    EXPECT_FALSE(plmr::testing::endMessageBox(IDOK)) << "no box is open";
}

// Escape is Cancel, or OK for a box with OK alone; a box with neither takes no Escape and
// no close from its title bar.
TEST_F(MessageBoxes, EscapeEndsOnlyABoxWithCancelOrOnlyOk) {
    const HWND owner = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct Case {
        UINT style;
        int escape; // what Escape gives, 0 when it gives nothing
        int fallback;
    };
    const Case cases[] = {{MB_OK, IDOK, 0},
                          {MB_OKCANCEL, IDCANCEL, 0},
                          {MB_YESNOCANCEL, IDCANCEL, 0},
                          {MB_YESNO, 0, IDYES},
                          {MB_ABORTRETRYIGNORE, 0, IDRETRY}};
    for (const Case& c : cases) {
        bool stillOpen = false;
        const int fallback = c.fallback;
        plmr::testing::runOnNextModal([&, fallback](HWND) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                        box = b;
            }
            ASSERT_NE(box, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &press);
            box->close();
            QCoreApplication::processEvents();
            stillOpen = box->isVisible();
            if (fallback)
                plmr::testing::endMessageBox(fallback);
        });
        const int result = MessageBox(owner, "Text", "Caption", c.style);
        EXPECT_EQ(result, c.escape ? c.escape : c.fallback) << c.style;
        EXPECT_EQ(stillOpen, c.escape == 0) << c.style;
    }
}

// Where no window manager takes Alt+F4, it is the box's close box: it ends a box with Cancel
// or only OK, and leaves the others open.
TEST_F(MessageBoxes, AltF4ClosesABoxAsItsCloseBoxDoes) {
    const HWND owner = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct Case {
        UINT style;
        int closed; // what closing gives, 0 when the box stays
        int fallback;
    };
    const Case cases[] = {{MB_OK, IDOK, 0}, {MB_OKCANCEL, IDCANCEL, 0}, {MB_YESNO, 0, IDNO}};
    for (const Case& c : cases) {
        bool stillOpen = false;
        const int fallback = c.fallback;
        plmr::testing::runOnNextModal([&, fallback](HWND) {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
            QCoreApplication::sendEvent(box, &press);
            QCoreApplication::processEvents();
            stillOpen = box->isVisible();
            if (fallback)
                plmr::testing::endMessageBox(fallback);
        });
        EXPECT_EQ(MessageBox(owner, "Text", "Caption", c.style), c.closed ? c.closed : c.fallback)
            << c.style;
        EXPECT_EQ(stillOpen, c.closed == 0) << c.style;
    }
}

} // namespace
