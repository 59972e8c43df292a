// Dialogs: modal runs through ExecDialog, how they end, the control objects
// attached to the template's controls, and the failure path.
#include "owl_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// The dialog "CONTROLS" with objects for its label, list and edit field.
class TControlsDialog : public TDialog {
public:
    TControlsDialog(TWindowsObject* parent, bool* deleted, const char* name = "CONTROLS")
        : TDialog(parent, name), probe{deleted} {
        Label = new TStatic(this, 101, 40);
        List = new TListBox(this, 102);
        Field = new TEdit(this, 103, 6);
    }
    void SetupWindow() override {
        TDialog::SetupWindow();
        ++setups;
        if (!List->HWindow)
            return;
        List->ClearList();
        List->AddString("first");
        List->AddString("second");
        Label->SetText("set up");
    }
    void CloseWindow(int result) override {
        closedWith = result;
        TDialog::CloseWindow(result);
    }
    using TDialog::CloseWindow;
    void Extra(TMessage& msg) { g_log.push_back("Extra code " + std::to_string(msg.LP.Hi)); }

    TStatic* Label;
    TListBox* List;
    TEdit* Field;
    int setups = 0;
    int closedWith = 0;
    DeletionProbe probe;
    DECLARE_RESPONSE_TABLE(TControlsDialog);
};

RESPONSE_TABLE(TControlsDialog, TDialog)
ON_CHILD_NOTIFY(104, Extra)
END_RESPONSE_TABLE

std::string windowText(HWND hwnd) {
    char text[100] = "sentinel";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

class OwlDialogTest : public OwlTest {
protected:
    void SetUp() override {
        OwlTest::SetUp();
        g_log.clear();
        owner = new TWindow(nullptr, "owner");
        ASSERT_EQ(app->MakeWindow(owner), owner);
    }
    void TearDown() override {
        delete owner;
        OwlTest::TearDown();
    }
    TWindow* owner = nullptr;
};

TEST_F(OwlDialogTest, EachWayOfEndingGivesItsResultAndDeletesTheDialog) {
    struct Case {
        const char* name;
        const char* templateName;
        std::function<void(HWND)> act;
        int expected;
    };
    auto clickOk = [](HWND dlg) { plmr::testing::click(GetDlgItem(dlg, IDOK)); };
    auto clickCancel = [](HWND dlg) { plmr::testing::click(GetDlgItem(dlg, IDCANCEL)); };
    auto escape = [](HWND dlg) { plmr::testing::pressKey(dlg, VK_ESCAPE); };
    auto closeBox = [](HWND dlg) { plmr::testing::closeBox(dlg); };
    const Case cases[] = {
        {"OK button", "CONTROLS", clickOk, IDOK},
        {"Cancel button", "CONTROLS", clickCancel, IDCANCEL},
        {"Escape key", "CONTROLS", escape, IDCANCEL},
        {"close box", "CONTROLS", closeBox, IDCANCEL},
        {"Escape without a Cancel button", "ONLYOK", escape, IDCANCEL},
        {"close box without a Cancel button", "ONLYOK", closeBox, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool deleted = false;
        HWND seen = 0;
        auto* dialog = new TControlsDialog(owner, &deleted, c.templateName);
        plmr::testing::runOnNextModal([&](HWND dlg) {
            seen = dlg;
            c.act(dlg);
            endIfStillRunning(dlg, dialog->closedWith != 0);
        });
        int result = app->ExecDialog(dialog);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(deleted);
        ASSERT_NE(seen, 0);
        EXPECT_FALSE(IsWindow(seen));
        EXPECT_TRUE(owner->Children().empty());
        EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
    }
}

TEST_F(OwlDialogTest, SetupAttachesTheObjectsToTheTemplatesControls) {
    bool deleted = false;
    auto* dialog = new TControlsDialog(owner, &deleted);
    std::vector<std::string> seen;
    plmr::testing::runOnNextModal([&](HWND dlg) {
        EXPECT_EQ(dialog->HWindow, dlg);
        EXPECT_EQ(dialog->Label->HWindow, GetDlgItem(dlg, 101));
        EXPECT_EQ(dialog->List->HWindow, GetDlgItem(dlg, 102));
        EXPECT_EQ(dialog->Field->HWindow, GetDlgItem(dlg, 103));
        EXPECT_NE(dialog->Field->HWindow, 0);
        EXPECT_EQ(windowText(GetDlgItem(dlg, 101)), "set up");
        EXPECT_EQ(dialog->List->GetCount(), 2);
        // Setting up again, as a page change does, keeps the same controls.
        HWND list = dialog->List->HWindow;
        dialog->SetupWindow();
        EXPECT_EQ(dialog->List->HWindow, list);
        EXPECT_EQ(dialog->List->GetCount(), 2);
        EXPECT_EQ(dialog->setups, 2);
        // The edit field made for the template takes its text limit.
        plmr::testing::typeText(dialog->Field->HWindow, "abcdefgh");
        char text[20] = "";
        dialog->Field->GetText(text, sizeof text);
        seen.push_back(text);
        plmr::testing::click(GetDlgItem(dlg, IDOK));
        endIfStillRunning(dlg, dialog->closedWith != 0);
    });
    EXPECT_EQ(app->ExecDialog(dialog), IDOK);
    EXPECT_EQ(seen, std::vector<std::string>{"abcde"});
}

TEST_F(OwlDialogTest, AControlsClickReachesTheDialogsChildIdBinding) {
    bool deleted = false;
    auto* dialog = new TControlsDialog(owner, &deleted);
    plmr::testing::runOnNextModal([&](HWND dlg) {
        plmr::testing::click(GetDlgItem(dlg, 104));
        g_log.push_back("still open " + std::to_string(IsWindow(dlg)));
        plmr::testing::click(GetDlgItem(dlg, IDOK));
        endIfStillRunning(dlg, dialog->closedWith != 0);
    });
    EXPECT_EQ(app->ExecDialog(dialog), IDOK);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Extra code 0", "still open 1"}));
}

TEST_F(OwlDialogTest, ADialogThatCannotBeMadeIsReportedAndDeleted) {
    struct Case {
        const char* templateName;
        const char* why;
    };
    const Case cases[] = {
        {"BADCLASS", "its window class is not registered"},
        {"BADCONTROL", "a control's class is not registered"},
        {"NOSUCHTEMPLATE", "the template does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plmr::testing::clearRecordedMessageBoxes();
        bool deleted = false;
        int result = app->ExecDialog(new TControlsDialog(owner, &deleted, c.templateName));
        EXPECT_LT(result, 0);
        EXPECT_TRUE(deleted);
        EXPECT_TRUE(owner->Children().empty());
        const auto& boxes = plmr::testing::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.templateName), std::string::npos) << boxes[0].text;
    }
}

TEST_F(OwlDialogTest, AModelessDialogLivesUntilItIsClosed) {
    bool deleted = false;
    auto* dialog = new TControlsDialog(owner, &deleted);
    ASSERT_EQ(app->MakeWindow(dialog), dialog);
    HWND hwnd = dialog->HWindow;
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(dialog->List->GetCount(), 2);
    plmr::testing::click(GetDlgItem(hwnd, IDOK));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
