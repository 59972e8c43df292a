// Dialogs from templates: layout in dialog units, modal loops that disable
// the owner, and the dialog manager's keys.
#include "user_fixture.h"

#include "user/user_internal.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// What a window manager will read of each top-level window, taken as Qt is
// about to show it: before the window is mapped.
struct ShownWindow {
    QString title;
    // Null both for a window without a transient parent and for a widget that has no native window
    // yet when the event arrives.
    QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool fixedSize = false;
};

// Filters the whole application for as long as it lives, so a test creates it after the windows it
// wants left out and keeps it until the checks are done. Entries are appended as the windows show,
// which is why tests can address them by index.
class ShowWatcher : public QObject {
public:
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    std::vector<ShownWindow> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Child widgets get Show events too and non-widget objects give a null cast; both are
        // passed over, so the count matches the top-level windows shown.
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown.push_back(
                {widget->windowTitle(),
                 widget->windowHandle() ? widget->windowHandle()->transientParent() : nullptr,
                 widget->windowModality(), widget->minimumSize() == widget->maximumSize()});
        // The filter sees events meant for the whole application. Returning true would keep them
        // from their receivers, and the windows under test would stop working.
        return false;
    }
};

// A dialog procedure is a plain function with no captured state, so what it records, and the
// command it is told to end on, pass through this one shared log. It must be reset before a dialog
// whose messages are to be counted.
struct DialogLog {
    std::vector<Received> messages;
    int endWith = 0; // the command that ends the dialog, 0 for none
    LPARAM initParam = 0;
    // The control named in wParam of WM_INITDIALOG, which the dialog manager is about to focus.
    HWND initFocus = 0;
};

DialogLog& dialogLog() {
    static DialogLog log;
    return log;
}

// Answers as a dialog procedure does: TRUE for a message it has dealt with, FALSE to leave it to
// the dialog manager's default handling. The message is logged first, so the command that ends the
// dialog is in the log as well.
BOOL loggingDialogProc(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    dialogLog().messages.push_back({hdlg, msg, wParam, lParam});
    if (msg == WM_INITDIALOG) {
        dialogLog().initParam = lParam;
        dialogLog().initFocus = HWND(wParam);
        // TRUE leaves it to the dialog manager to focus the control it proposed in wParam.
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        // IDCANCEL ends the dialog whatever endWith says, so a test about cancelling need not set
        // it. The command's id becomes the result, which is what DialogBox then returns to the
        // test.
        if (int(wParam) == dialogLog().endWith || wParam == IDCANCEL)
            EndDialog(hdlg, int(wParam));
        return TRUE;
    }
    return FALSE;
}

// The commands of buttons (the edit's focus notifications left out).
std::vector<Received> dialogCommands() {
    std::vector<Received> out;
    // With the 16-bit packing wParam holds just the control's id, and the notification code is the
    // high word of lParam. Cancel commands made by the dialog manager carry BN_CLICKED too and are
    // therefore counted.
    for (const Received& r : dialogLog().messages)
        if (r.msg == WM_COMMAND && HIWORD(r.lParam) == BN_CLICKED)
            out.push_back(r);
    return out;
}

class Dialogs : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The log is static and outlives a test, so messages and endWith of the previous one would
        // otherwise carry over.
        dialogLog() = DialogLog{};
        owner = topLevel(500, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    HWND owner = 0;
};

// Gives a control's place relative to the dialog's client area. In the result right and bottom
// hold width and height, not edges: a control from 118 to 182 on the screen, in a client area
// starting at 100, comes back with left 18 and right 64.
RECT placeIn(HWND hdlg, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    POINT origin{0, 0};
    ClientToScreen(hdlg, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top};
}

TEST_F(Dialogs, ATemplateIsLaidOutInDialogUnitsOfItsFont) {
    const HWND hdlg = CreateDialog(program(), "LAYOUT", owner, loggingDialogProc);
    ASSERT_NE(hdlg, 0);
    // "Courier New" 10 points resolves to Liberation Mono, 13 pixels: an average
    // character 8 pixels wide, 15 high. x = units * 8 / 4, y = units * 15 / 8.
    const QFontInfo font(plmr::user::widgetFromHandle(hdlg)->font());
    // The pixel figures below hold for this font's measures alone, so a font substituted
    // differently shows up here as the cause.
    EXPECT_EQ(font.family(), "Liberation Mono");
    RECT client;
    GetClientRect(hdlg, &client);
    EXPECT_EQ(client.right, 302 * 8 / 4);
    // Integer division drops the fraction: 173 * 15 / 8 is 324.375 and gives 324.
    EXPECT_EQ(client.bottom, 173 * 15 / 8);
    struct Expected {
        int id;
        RECT place; // x, y, width, height in pixels
    };
    // Position and size are converted separately and cut off, not rounded. For IDOK, 135 * 15 / 8
    // = 253.125 gives 253 and 20 * 15 / 8 = 37.5 gives 37. The list box ends at 182, which is 12 *
    // 15 plus 2.
    const Expected expected[] = {
        {IDOK, {18, 253, 64, 37}}, // 9, 135, 32 x 20
        {998, {102, 253, 64, 37}}, // 51, 135, 32 x 20
        {323, {10, 39, 582, 182}}, // 5, 21, 291 x 99 (185), shrunk to 12 rows of 15
        {324, {136, 11, 318, 16}}, // 68, 6, 159 x 9
        {325, {498, 247, 64, 37}}, // 249, 132, 32 x 20
    };
    for (const Expected& e : expected) {
        const HWND control = GetDlgItem(hdlg, e.id);
        ASSERT_NE(control, 0) << e.id;
        const RECT r = placeIn(hdlg, control);
        EXPECT_EQ(r.left, e.place.left) << e.id;
        EXPECT_EQ(r.top, e.place.top) << e.id;
        EXPECT_EQ(r.right, e.place.right) << e.id;
        EXPECT_EQ(r.bottom, e.place.bottom) << e.id;
    }
    // MapDialogRect takes edges, not sizes: 41 gives 82 and 155 gives 290, again 37 high. That
    // need not agree with the layout: for the button at 132 the edges 132 and 152 would give 247
    // and 285, a height of 38, where the table expects 37.
    RECT units{9, 135, 41, 155};
    MapDialogRect(hdlg, &units);
    EXPECT_EQ(units.left, 18);
    EXPECT_EQ(units.top, 253);
    EXPECT_EQ(units.right, 82);
    EXPECT_EQ(units.bottom, 290);
    char caption[64];
    GetWindowText(hdlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "View - Print - Copy");
}

TEST_F(Dialogs, InitDialogCarriesTheParameterAndTheFirstTabStop) {
    const HWND hdlg = CreateDialogParam(program(), "KEYS", owner, loggingDialogProc, 4711);
    ASSERT_NE(hdlg, 0);
    // WM_INITDIALOG is sent while the dialog is being created, so the log can be read at once,
    // without processing events.
    EXPECT_EQ(dialogLog().initParam, 4711);
    EXPECT_EQ(dialogLog().initFocus, GetDlgItem(hdlg, 10));
}

// The first key typed into a field replaces its text when the field got the focus back with its
// window's activation or was reached by the keyboard, as the original's dialog manager selects
// such a field's text; a click places the caret, and typing goes in there.
TEST_F(Dialogs, TypingIntoAFieldReachedByActivationOrTheKeyboardReplacesItsText) {
    const HWND hdlg = CreateDialog(program(), "KEYS", owner, loggingDialogProc);
    ASSERT_NE(hdlg, 0);
    ShowWindow(hdlg, SW_SHOW);
    const HWND field = GetDlgItem(hdlg, 10);
    // Brings the field to one known state, lets `reach` take the focus away and back, types a 5
    // and returns the text. "5" means the old text was selected and replaced; a 5 inserted at a
    // caret leaves the old characters beside it.
    auto typedAfter = [&](const std::function<void()>& reach) {
        SetWindowText(field, "1.0");
        SetFocus(field);
        // An empty selection at the end makes sure that a replacement comes from the way the field
        // was reached, not from a selection left over by SetFocus or the run before.
        SendMessage(field, EM_SETSEL, 0, MAKELPARAM(3, 3)); // the caret after the text
        reach();
        processEvents();
        EXPECT_EQ(GetFocus(), field);
        plmr::testing::typeText(field, "5");
        char text[16];
        GetWindowText(field, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(typedAfter([&] {
                  SetActiveWindow(owner);
                  processEvents();
                  ASSERT_EQ(GetActiveWindow(), owner);
                  SetActiveWindow(hdlg);
              }),
              "5")
        << "activation";
    EXPECT_EQ(typedAfter([&] {
                  // IDCANCEL is the last tab stop of this template, so one Tab from it wraps round
                  // to the field.
                  SetFocus(GetDlgItem(hdlg, IDCANCEL));
                  plmr::testing::pressKey(GetFocus(), VK_TAB);
              }),
              "5")
        << "Tab";
    // Where the caret lands depends on the spot clicked, so the check is that the old text was not
    // replaced, not what the result reads.
    EXPECT_NE(typedAfter([&] { plmr::testing::click(field); }), "5") << "a click";
    DestroyWindow(hdlg);
}

TEST_F(Dialogs, AControlOfAnUnregisteredClassFailsTheDialog) {
    EXPECT_EQ(CreateDialog(program(), "BADCLASS", owner, loggingDialogProc), 0);
    // CreateDialog reports failure as 0 but DialogBox as -1, which cannot be taken for a command
    // id passed to EndDialog. Nothing is queued to end a dialog here: one that did open would hold
    // the test in its modal loop.
    EXPECT_EQ(DialogBox(program(), "BADCLASS", owner, loggingDialogProc), -1);
    EXPECT_EQ(DialogBox(program(), "NOSUCHTEMPLATE", owner, loggingDialogProc), -1);
    EXPECT_TRUE(IsWindowEnabled(owner)) << "a failed dialog leaves its owner enabled";
}

TEST_F(Dialogs, AModalDialogDisablesItsOwnerUntilItEnds) {
    // The dialog is given this child as its owner, yet it is the top-level window above it that
    // has to be disabled.
    const HWND ownerChild = child(owner, recorderClass, "", 0, 0, 0, 10, 10, 1);
    // Starts with the value the check rejects, so the test also fails if the callback never runs.
    bool ownerEnabledInside = true;
    HWND seen = 0;
    // Queued before the call, because DialogBoxParam does not return until the dialog has ended;
    // what concerns the open dialog has to be checked inside.
    plmr::testing::runOnNextModal([&](HWND hdlg) {
        seen = hdlg;
        ownerEnabledInside = IsWindowEnabled(owner);
        EXPECT_TRUE(IsWindowVisible(hdlg));
        // Makes loggingDialogProc end the dialog on the click that follows, and 998 then travels
        // through EndDialog to the return value checked below.
        dialogLog().endWith = 998;
        plmr::testing::click(GetDlgItem(hdlg, 998));
    });
    EXPECT_EQ(DialogBoxParam(program(), "LAYOUT", ownerChild, loggingDialogProc, 0), 998);
    EXPECT_NE(seen, 0);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(seen)) << "the dialog is gone when DialogBox returns";
}

// Dialogs and boxes belong to their owner's top-level window, modal ones modal to it,
// at one size; a box without an owner is a window of its own.
TEST_F(Dialogs, OwnedWindowsAreTransientForTheirOwnerBeforeTheyShow) {
    const HWND ownerChild = child(owner, recorderClass, "", 0, 0, 0, 10, 10, 1);
    QWindow* ownerWindow = plmr::user::widgetFromHandle(owner)->windowHandle();
    // Created after SetUp has shown the owner, so the owner is not among the recorded windows.
    ShowWatcher watcher;
    bool boxFixed = false;
    plmr::testing::runOnNextModal([&](HWND hdlg) {
        // The inner callback is queued while the dialog is already up, so the next modal window it
        // meets is the message box opened right after.
        plmr::testing::runOnNextModal([&](HWND) {
            // A message box takes its one size as it shows, before it is mapped.
            const QWidget* shown = QApplication::activeModalWidget();
            // The watcher's filter runs before the box handles its own Show event, too early to
            // see the final size. It is therefore read again here, and boxFixed is checked instead
            // of the recorded fixedSize.
            boxFixed = shown && shown->minimumSize() == shown->maximumSize();
            plmr::testing::endMessageBox(IDOK);
        });
        MessageBox(hdlg, "Over the dialog", "Box of the dialog", MB_OK);
        EndDialog(hdlg, IDOK);
    });
    ASSERT_EQ(DialogBox(program(), "LAYOUT", ownerChild, loggingDialogProc), IDOK);
    plmr::testing::runOnNextModal([](HWND) { plmr::testing::endMessageBox(IDOK); });
    MessageBox(0, "No owner", "Box of its own", MB_OK);
    const HWND modeless = CreateDialog(program(), "KEYS", owner, loggingDialogProc);
    ShowWindow(modeless, SW_SHOW);

    // In show order: the dialog, its box, the box without an owner, the modeless dialog. The
    // references taken below point into the vector and hold only while no further window is
    // recorded.
    ASSERT_EQ(watcher.shown.size(), 4u);
    const ShownWindow& dialog = watcher.shown[0];
    EXPECT_EQ(dialog.title.toStdString(), "View - Print - Copy");
    EXPECT_EQ(dialog.transientParent, ownerWindow) << "the owner's top-level window";
    EXPECT_EQ(dialog.modality, Qt::WindowModal);
    EXPECT_TRUE(dialog.fixedSize) << "a dialog frame is not a sizing border";
    const ShownWindow& box = watcher.shown[1];
    EXPECT_EQ(box.title.toStdString(), "Box of the dialog");
    // Null would also differ from ownerWindow, so the next check means something only once a
    // parent is known to exist.
    ASSERT_NE(box.transientParent, nullptr);
    EXPECT_NE(box.transientParent, ownerWindow) << "a box owned by the dialog belongs to it";
    EXPECT_EQ(box.modality, Qt::WindowModal);
    EXPECT_TRUE(boxFixed);
    const ShownWindow& lone = watcher.shown[2];
    EXPECT_EQ(lone.title.toStdString(), "Box of its own");
    EXPECT_EQ(lone.transientParent, nullptr);
    EXPECT_EQ(lone.modality, Qt::NonModal);
    const ShownWindow& keys = watcher.shown[3];
    EXPECT_EQ(keys.title.toStdString(), "Keys");
    EXPECT_EQ(keys.transientParent, ownerWindow);
    EXPECT_EQ(keys.modality, Qt::NonModal) << "a modeless dialog";
    DestroyWindow(modeless);
}

TEST_F(Dialogs, TheDisabledOwnerTakesNoInputAndKeepsItsLook) {
    const HWND button = child(owner, "BUTTON", "&Apply", BS_PUSHBUTTON, 10, 10, 80, 24, 77);
    const HWND edit = child(owner, "EDIT", "1.0", WS_BORDER, 10, 40, 80, 24, 78);
    processEvents();
    // Taken while the owner is enabled and after its painting is processed, as the reference for
    // the comparison under the dialog.
    const auto buttonBefore = plmr::testing::grabWindow(button).pixels;
    const auto editBefore = plmr::testing::grabWindow(edit).pixels;
    bool sameLook = false;
    // No check accepts 99, so a callback that never ran cannot pass for "no commands".
    std::size_t commandsInside = 99;
    plmr::testing::runOnNextModal([&](HWND hdlg) {
        // Leaves the messages of setting up out of the count; what remains was caused by the click
        // and the close below.
        received().clear();
        plmr::testing::click(button);
        plmr::testing::closeBox(owner);
        commandsInside = receivedOf({WM_COMMAND, WM_CLOSE}).size();
        sameLook = plmr::testing::grabWindow(button).pixels == buttonBefore &&
                   plmr::testing::grabWindow(edit).pixels == editBefore;
        EndDialog(hdlg, IDOK);
    });
    EXPECT_EQ(DialogBox(program(), "KEYS", owner, loggingDialogProc), IDOK);
    EXPECT_EQ(commandsInside, 0u);
    EXPECT_TRUE(sameLook) << "the owner's controls were greyed";
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_TRUE(IsWindowEnabled(button)) << "the owner's children keep their own state";
    received().clear();
    // The same click now gets through. This shows that the owner takes input again, and that the
    // earlier silence was not due to a click that misses.
    plmr::testing::click(button);
    EXPECT_EQ(receivedOf({WM_COMMAND}).size(), 1u);
}

// Alt+F4 too, where no window manager takes it.
TEST_F(Dialogs, EscapeAltF4AndTheSystemCloseAreCancel) {
    using Action = void (*)(HWND);
    // The lambdas capture nothing and so convert to plain function pointers, and each gets the
    // dialog it acts on as its argument.
    const std::pair<const char*, Action> actions[] = {
        {"Escape", [](HWND hdlg) { plmr::testing::pressKey(GetDlgItem(hdlg, 10), VK_ESCAPE); }},
        {"Close", [](HWND hdlg) { plmr::testing::closeBox(hdlg); }},
        {"Alt+F4",
         [](HWND hdlg) {
             // Built by hand because the modifier must be part of the event. It goes to the edit
             // field, so the dialog has to catch it from a control that has the keyboard.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
             QCoreApplication::sendEvent(plmr::user::clientWidgetFromHandle(GetDlgItem(hdlg, 10)),
                                         &key);
         }},
    };
    for (const auto& [what, action] : actions) {
        // Clears the previous action's command, since exactly one is expected per action; endWith
        // stays 0, so IDCANCEL is what ends the dialog.
        dialogLog() = DialogLog{};
        plmr::testing::runOnNextModal(action);
        EXPECT_EQ(DialogBox(program(), "KEYS", owner, loggingDialogProc), IDCANCEL) << what;
        const auto commands = dialogCommands();
        ASSERT_EQ(commands.size(), 1u) << what;
        EXPECT_EQ(commands[0].wParam, UINT(IDCANCEL)) << what;
        EXPECT_EQ(HIWORD(commands[0].lParam), BN_CLICKED) << what;
    }
}

TEST_F(Dialogs, EnterChoosesTheDefaultButtonOrTheFocusedPushButton) {
    struct Case {
        int focus;
        int expected;
    };
    // From the edit field Enter goes to the default button, IDOK; on a push button it chooses that
    // button, default or not.
    const Case cases[] = {{10, IDOK}, {12, 12}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        dialogLog() = DialogLog{};
        // The dialog ends on the expected command or on IDCANCEL. Another button chosen by mistake
        // would leave it open, and DialogBox would not return.
        dialogLog().endWith = c.expected;
        const int focus = c.focus;
        plmr::testing::runOnNextModal([focus](HWND hdlg) {
            SetFocus(GetDlgItem(hdlg, focus));
            plmr::testing::pressKey(GetDlgItem(hdlg, focus), VK_RETURN);
        });
        EXPECT_EQ(DialogBox(program(), "KEYS", owner, loggingDialogProc), c.expected) << c.focus;
    }
}

TEST_F(Dialogs, TabVisitsTheTabStopsInTemplateOrder) {
    const HWND hdlg = CreateDialog(program(), "KEYS", owner, loggingDialogProc);
    ASSERT_NE(hdlg, 0);
    ShowWindow(hdlg, SW_SHOW);
    // The label (no tab stop) and "Quiet" (a push button without WS_TABSTOP) are skipped.
    const int forward[] = {12, IDOK, IDCANCEL, 10, 12};
    HWND at = GetDlgItem(hdlg, 10);
    for (const int id : forward) {
        // GetNextDlgTabItem just computes the neighbour and moves no focus, so the test carries
        // its own position in `at`.
        EXPECT_EQ(GetNextDlgTabItem(hdlg, at, FALSE), GetDlgItem(hdlg, id));
        at = GetNextDlgTabItem(hdlg, at, FALSE);
    }
    // Backwards from the first stop wraps to the last.
    EXPECT_EQ(GetNextDlgTabItem(hdlg, GetDlgItem(hdlg, 10), TRUE), GetDlgItem(hdlg, IDCANCEL));
    // A disabled control keeps its tab stop style but is passed over, so IDOK follows 10 directly.
    EnableWindow(GetDlgItem(hdlg, 12), FALSE);
    EXPECT_EQ(GetNextDlgTabItem(hdlg, GetDlgItem(hdlg, 10), FALSE), GetDlgItem(hdlg, IDOK));
}

TEST_F(Dialogs, TheTabKeyMovesTheFocusToTheNextTabStop) {
    std::vector<HWND> visited, expected;
    plmr::testing::runOnNextModal([&](HWND hdlg) {
        SetFocus(GetDlgItem(hdlg, 10));
        for (const int id : {12, IDOK, IDCANCEL, 10}) {
            plmr::testing::pressKey(GetFocus(), VK_TAB);
            visited.push_back(GetFocus());
            // The handles are looked up while the dialog exists; after DialogBox returns they are
            // compared as plain values.
            expected.push_back(GetDlgItem(hdlg, id));
        }
        EndDialog(hdlg, IDOK);
    });
    EXPECT_EQ(DialogBox(program(), "KEYS", owner, loggingDialogProc), IDOK);
    EXPECT_EQ(visited, expected);
}

TEST_F(Dialogs, DialogItemsAreReachedThroughTheDialog) {
    const HWND hdlg = CreateDialog(program(), "KEYS", owner, loggingDialogProc);
    SetDlgItemText(hdlg, 10, "42");
    char text[8];
    // The count leaves out the terminating zero, so "42" gives 2.
    EXPECT_EQ(GetDlgItemText(hdlg, 10, text, sizeof text), 2);
    EXPECT_STREQ(text, "42");
    BOOL ok = FALSE;
    EXPECT_EQ(GetDlgItemInt(hdlg, 10, &ok, TRUE), 42u);
    EXPECT_TRUE(ok);
    SetDlgItemText(hdlg, 10, "4x");
    // `ok` is still TRUE from the call before, so the check also shows that a failed conversion
    // writes FALSE to it.
    GetDlgItemInt(hdlg, 10, &ok, TRUE);
    EXPECT_FALSE(ok);
    // The buffer still holds "42" at this point; for an id that does not exist it must be emptied,
    // not left as it was.
    EXPECT_EQ(GetDlgItemText(hdlg, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    // The low word is the default button's id, the high word the mark that there is one.
    EXPECT_EQ(SendMessage(hdlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

} // namespace
