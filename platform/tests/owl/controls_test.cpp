// The control classes on real controls: group box notification, the edit
// field's limit, static text and the list box.
#include "owl_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct GroupNotice {
    HWND from;
    WORD buttonId;
    std::vector<WORD> checks; // each button's check state when notified
    bool operator==(const GroupNotice& o) const {
        return from == o.from && buttonId == o.buttonId && checks == o.checks;
    }
};

class TGroupWindow : public TWindow {
public:
    explicit TGroupWindow(TWindowsObject* parent) : TWindow(parent, "group window") {
        Group = new TGroupBox(this, 301, "Units", 16, 2, 276, 110);
        for (int i = 0; i < 3; ++i)
            Buttons[i] = new TRadioButton(this, 101 + i, "unit", 20, 22 + 28 * i, 240, 28, Group);
        Loner = new TRadioButton(this, 120, "no group", 300, 22, 100, 28, nullptr);
    }
    void GroupChanged(TMessage& msg) {
        GroupNotice notice{HWND(msg.LP.Lo), msg.LP.Hi, {}};
        for (TRadioButton* button : Buttons)
            notice.checks.push_back(button->GetCheck());
        notices.push_back(notice);
    }
    void LonerClicked(TMessage&) { ++lonerNotices; }

    TGroupBox* Group;
    TRadioButton* Buttons[3];
    TRadioButton* Loner;
    std::vector<GroupNotice> notices;
    int lonerNotices = 0;
    DECLARE_RESPONSE_TABLE(TGroupWindow);
};

RESPONSE_TABLE(TGroupWindow, TWindow)
ON_CHILD_NOTIFY(301, GroupChanged)
ON_CHILD_NOTIFY(120, LonerClicked)
END_RESPONSE_TABLE

class OwlControlsTest : public OwlTest {
protected:
    void SetUp() override {
        OwlTest::SetUp();
        window = new TGroupWindow(nullptr);
        ASSERT_EQ(app->MakeWindow(window), window);
    }
    void TearDown() override {
        delete window;
        OwlTest::TearDown();
    }
    TGroupWindow* window = nullptr;
};

TEST_F(OwlControlsTest, GroupBoxTellsItsParentOfEveryClickThatLeavesAButtonChecked) {
    HWND group = window->Group->HWindow;
    ASSERT_NE(group, 0);
    for (TRadioButton* button : window->Buttons)
        EXPECT_EQ(button->GetCheck(), BF_UNCHECKED);

    plmr::testing::click(window->Buttons[1]->HWindow);
    plmr::testing::click(window->Buttons[1]->HWindow); // the checked one again
    plmr::testing::click(window->Buttons[0]->HWindow);
    window->Buttons[2]->SetCheck(BF_CHECKED); // no click, no notice

    const std::vector<GroupNotice> expected = {
        {group, 102, {0, 1, 0}},
        {group, 102, {0, 1, 0}},
        {group, 101, {1, 0, 0}},
    };
    EXPECT_EQ(window->notices, expected);
    EXPECT_EQ(window->Buttons[2]->GetCheck(), BF_CHECKED);
}

TEST_F(OwlControlsTest, GroupBoxStaysSilentWhenToldNotToNotify) {
    window->Group->NotifyParent = FALSE;
    plmr::testing::click(window->Buttons[0]->HWindow);
    EXPECT_TRUE(window->notices.empty());
    EXPECT_EQ(window->Buttons[0]->GetCheck(), BF_CHECKED);
}

TEST_F(OwlControlsTest, ARadioButtonWithoutGroupKeepsItsClickToItself) {
    plmr::testing::click(window->Loner->HWindow);
    EXPECT_EQ(window->Loner->GetCheck(), BF_CHECKED);
    EXPECT_EQ(window->lonerNotices, 0);
    EXPECT_TRUE(window->notices.empty());
}

TEST_F(OwlControlsTest, EditTakesOneCharacterLessThanItsTextLength) {
    struct Case {
        const char* name;
        WORD textLen;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"shorter text is kept whole", 6, "abc", "abc"},
        {"text of the limit's length", 6, "abcde", "abcde"},
        {"typing stops at the limit", 6, "abcdefgh", "abcde"},
        {"a capacity of 2 takes one character", 2, "xy", "x"},
    };
    int id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = new TEdit(window, ++id, "", 250, 150, 100, 25, c.textLen, FALSE);
        ASSERT_TRUE(edit->Create());
        plmr::testing::typeText(edit->HWindow, c.typed);
        char text[200];
        std::memset(text, '#', sizeof text);
        int length = edit->GetText(text, sizeof text);
        EXPECT_STREQ(text, c.kept);
        EXPECT_EQ(length, int(std::strlen(c.kept)));
        delete edit;
    }
    auto* full = new TEdit(window, 600, "", 250, 150, 100, 25, 100, FALSE);
    ASSERT_TRUE(full->Create());
    plmr::testing::typeText(full->HWindow, std::string(120, '7').c_str());
    EXPECT_EQ(full->GetTextLen(), 99);
    delete full;
}

TEST_F(OwlControlsTest, StaticTextIsCopiedAtConstructionAndReadBackWithinTheBuffer) {
    char caption[] = "Input Number";
    auto* label = new TStatic(window, 700, caption, 25, 150, 225, 18, 0);
    caption[0] = 'X'; // the control copied its text
    ASSERT_TRUE(label->Create());

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(label->GetText(buffer, 6), 5);
    EXPECT_STREQ(buffer, "Input");
    EXPECT_EQ(buffer[6], '#');
    label->SetText("Units");
    char whole[40] = "";
    label->GetText(whole, sizeof whole);
    EXPECT_STREQ(whole, "Units");
    EXPECT_EQ(label->GetTextLen(), 5);
    delete label;
}

TEST_F(OwlControlsTest, ListBoxKeepsItsItemsInTheOrderGiven) {
    auto* list = new TListBox(window, 800, 5, 150, 290, 100);
    ASSERT_TRUE(list->Create());
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->AddString("zeta"), 0);
    EXPECT_EQ(list->AddString("alpha"), 1);
    EXPECT_EQ(list->InsertString("middle", 1), 1);
    EXPECT_EQ(list->InsertString("first", 0), 0);

    const char* expected[] = {"first", "zeta", "middle", "alpha"};
    ASSERT_EQ(list->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        char item[40];
        std::memset(item, '#', sizeof item);
        EXPECT_EQ(list->GetStringLen(i), int(std::strlen(expected[i])));
        EXPECT_EQ(list->GetString(item, i), int(std::strlen(expected[i])));
        EXPECT_STREQ(item, expected[i]);
    }
    char item[40];
    EXPECT_EQ(list->GetString(item, 4), LB_ERR);
    list->ClearList();
    EXPECT_EQ(list->GetCount(), 0);
    delete list;
}

TEST_F(OwlControlsTest, ControlsWithoutAWindowFailLikeTheControlOnAnError) {
    TListBox list(nullptr, 900, 0, 0, 10, 10);
    EXPECT_EQ(list.GetCount(), LB_ERR);
    EXPECT_EQ(list.AddString("x"), LB_ERR);
    TStatic label(nullptr, 901, "text", 0, 0, 10, 10, 0);
    char buffer[10] = "sentinel";
    EXPECT_EQ(label.GetText(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

} // namespace
