// Response tables: inheritance and overriding, the number spaces, and the
// three routes of a WM_COMMAND.
#include "owl_fixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

class TBaseWindow : public TWindow {
public:
    using TWindow::TWindow;
    void SizeBase(TMessage&) { g_log.push_back("SizeBase"); }
    void Command10Base(TMessage&) { g_log.push_back("Command10Base"); }
    void Command11Base(TMessage&) { g_log.push_back("Command11Base"); }
    void Command5(TMessage&) { g_log.push_back("Command5"); }
    void Child5(TMessage& msg) { g_log.push_back("Child5 code " + std::to_string(msg.LP.Hi)); }
    void DefWndProc(TMessage& msg) override {
        if (msg.Message == WM_COMMAND)
            g_log.push_back("default " + std::to_string(msg.WParam));
        TWindow::DefWndProc(msg);
    }
    DECLARE_RESPONSE_TABLE(TBaseWindow);
};

RESPONSE_TABLE(TBaseWindow, TWindow)
ON_MESSAGE(WM_SIZE, SizeBase)
ON_COMMAND(10, Command10Base)
ON_COMMAND(11, Command11Base)
ON_COMMAND(5, Command5)
ON_CHILD_NOTIFY(5, Child5)
END_RESPONSE_TABLE

class TDerivedWindow : public TBaseWindow {
public:
    using TBaseWindow::TBaseWindow;
    void Command10Derived(TMessage&) { g_log.push_back("Command10Derived"); }
    // A handler may return the window it opened.
    TWindowsObject* Command12Opens(TMessage&) {
        g_log.push_back("Command12Opens");
        return this;
    }
    DECLARE_RESPONSE_TABLE(TDerivedWindow);
};

RESPONSE_TABLE(TDerivedWindow, TBaseWindow)
ON_COMMAND(10, Command10Derived)
ON_COMMAND(12, Command12Opens)
END_RESPONSE_TABLE

// Declares no table of its own, so it answers exactly as its base.
class TPlainDerivedWindow : public TDerivedWindow {
public:
    using TDerivedWindow::TDerivedWindow;
};

enum class Kind { Base, Derived, PlainDerived };

struct DispatchCase {
    const char* name;
    Kind kind;
    unsigned number;
    const char* expected; // nullptr: no binding answers
};

const DispatchCase kDispatchCases[] = {
    {"base binds a message", Kind::Base, WM_FIRST + WM_SIZE, "SizeBase"},
    {"base binds a command", Kind::Base, CM_FIRST + 10, "Command10Base"},
    {"base does not see the derived command", Kind::Base, CM_FIRST + 12, nullptr},
    {"derived overrides the base's command", Kind::Derived, CM_FIRST + 10, "Command10Derived"},
    {"derived inherits a command", Kind::Derived, CM_FIRST + 11, "Command11Base"},
    {"derived inherits a message", Kind::Derived, WM_FIRST + WM_SIZE, "SizeBase"},
    {"derived adds a command returning a window", Kind::Derived, CM_FIRST + 12, "Command12Opens"},
    {"a class without a table answers as its base", Kind::PlainDerived, CM_FIRST + 10,
     "Command10Derived"},
    {"message 5 is WM_SIZE", Kind::Derived, WM_FIRST + 5, "SizeBase"},
    {"command 5", Kind::Derived, CM_FIRST + 5, "Command5"},
    {"child id 5", Kind::Derived, ID_FIRST + 5, "Child5 code 0"},
    {"notification code 5 is bound by nobody", Kind::Derived, NF_FIRST + 5, nullptr},
    {"unbound command", Kind::Derived, CM_FIRST + 13, nullptr},
};

class OwlResponseTableTest : public OwlTest {};

TEST_F(OwlResponseTableTest, FindsTheNearestBindingOfEachNumber) {
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TWindow> window;
        switch (c.kind) {
        case Kind::Base:
            window = std::make_unique<TBaseWindow>(nullptr, "w");
            break;
        case Kind::Derived:
            window = std::make_unique<TDerivedWindow>(nullptr, "w");
            break;
        case Kind::PlainDerived:
            window = std::make_unique<TPlainDerivedWindow>(nullptr, "w");
            break;
        }
        g_log.clear();
        TMessage msg(0, 0, 0, 0);
        bool answered = window->Dispatch(c.number, msg);
        if (c.expected) {
            EXPECT_TRUE(answered);
            EXPECT_EQ(g_log, std::vector<std::string>{c.expected});
        } else {
            EXPECT_FALSE(answered);
            EXPECT_TRUE(g_log.empty());
        }
    }
}

TEST_F(OwlResponseTableTest, LibraryBindingsStayReachableBelowTheProgramsTables) {
    const TResponseEntry* paint = TWindow::ClassResponseTable().Find(WM_FIRST + WM_PAINT);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(TDerivedWindow::ClassResponseTable().Find(WM_FIRST + WM_PAINT), paint);
    EXPECT_EQ(TDerivedWindow::ClassResponseTable().Find(WM_FIRST + WM_CLOSE),
              TWindowsObject::ClassResponseTable().Find(WM_FIRST + WM_CLOSE));
}

TEST(OwlMessageTest, SplitsLParamIntoTheWordsOfThe16BitLayout) {
    TMessage msg(7, WM_COMMAND, 301, MAKELPARAM(0x1234, 0xABCD));
    EXPECT_EQ(msg.LP.Lo, 0x1234);
    EXPECT_EQ(msg.LP.Hi, 0xABCD);
    EXPECT_EQ(msg.Receiver, 7);
    EXPECT_EQ(msg.WParam, 301);
    EXPECT_EQ(msg.Result, 0);
}

// A button that answers its own click, so its parent never sees it.
class TSelfAnsweringButton : public TButton {
public:
    using TButton::TButton;
    void Clicked(TMessage& msg) { g_log.push_back("button's own " + std::to_string(msg.LP.Hi)); }
    DECLARE_RESPONSE_TABLE(TSelfAnsweringButton);
};

RESPONSE_TABLE(TSelfAnsweringButton, TButton)
ON_NOTIFY(BN_CLICKED, Clicked)
END_RESPONSE_TABLE

class OwlCommandRoutingTest : public OwlTest {
protected:
    void SetUp() override {
        OwlTest::SetUp();
        g_log.clear();
        parent = new TDerivedWindow(nullptr, "parent");
        selfAnswering = new TSelfAnsweringButton(parent, 5, "self", 0, 0, 60, 20, FALSE);
        plain = new TButton(parent, 5, "plain", 0, 30, 60, 20, FALSE);
        unbound = new TButton(parent, 6, "unbound", 0, 60, 60, 20, FALSE);
        ASSERT_EQ(app->MakeWindow(parent), parent);
        g_log.clear();
    }
    void TearDown() override {
        delete parent;
        OwlTest::TearDown();
    }
    TDerivedWindow* parent = nullptr;
    TSelfAnsweringButton* selfAnswering = nullptr;
    TButton* plain = nullptr;
    TButton* unbound = nullptr;
};

TEST_F(OwlCommandRoutingTest, ControlNotificationTakesTheFirstOfThreeRoutes) {
    struct Route {
        const char* name;
        TControl* control;
        WPARAM id;
        WORD code;
        std::vector<std::string> expected;
    };
    const Route routes[] = {
        {"the control's own code binding", selfAnswering, 5, BN_CLICKED, {"button's own 0"}},
        {"a code the control does not bind goes to the parent's id binding",
         selfAnswering,
         5,
         BN_DOUBLECLICKED,
         {"Child5 code 5"}},
        {"a control without bindings goes to the parent's id binding",
         plain,
         5,
         BN_CLICKED,
         {"Child5 code 0"}},
        {"an id the parent does not bind goes to the default",
         unbound,
         6,
         BN_CLICKED,
         {"default 6"}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        g_log.clear();
        SendMessage(parent->HWindow, WM_COMMAND, r.id, MAKELPARAM(r.control->HWindow, r.code));
        EXPECT_EQ(g_log, r.expected);
    }
}

TEST_F(OwlCommandRoutingTest, CommandWithoutControlUsesTheCommandBindingNotTheChildId) {
    SendMessage(parent->HWindow, WM_COMMAND, 5, 0);
    SendMessage(parent->HWindow, WM_COMMAND, 10, 0);
    SendMessage(parent->HWindow, WM_COMMAND, 99, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Command5", "Command10Derived", "default 99"}));
}

TEST_F(OwlCommandRoutingTest, RealClicksTakeTheSameRoutes) {
    plmr::testing::click(plain->HWindow);
    plmr::testing::click(selfAnswering->HWindow);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Child5 code 0", "button's own 0"}));
}

} // namespace
