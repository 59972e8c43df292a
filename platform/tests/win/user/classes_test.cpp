// Window classes: names without regard to case, the first registration wins.
#include "user_fixture.h"

namespace {

using Classes = UserTest;

LRESULT firstProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT secondProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

WNDCLASS makeClass(const char* name, WNDPROC proc, HICON icon = 0) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = program();
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszMenuName = "FRAME";
    wc.lpszClassName = name;
    return wc;
}

TEST_F(Classes, ASecondRegistrationOfANameFailsWhateverItsCaseAndTheFirstStays) {
    const HICON first = LoadIcon(0, IDI_APPLICATION);
    WNDCLASS a = makeClass("Length", firstProc, first);
    ASSERT_NE(RegisterClass(&a), 0);
    for (const char* name : {"Length", "LENGTH", "length", "lEnGtH"}) {
        WNDCLASS b = makeClass(name, secondProc, 0);
        EXPECT_EQ(RegisterClass(&b), 0) << name;
    }
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(program(), "LENGTH", &info));
    EXPECT_EQ(info.lpfnWndProc, &firstProc);
    EXPECT_EQ(info.hIcon, first);
    EXPECT_STREQ(info.lpszClassName, "Length");
    EXPECT_STREQ(info.lpszMenuName, "FRAME");
    EXPECT_EQ(info.style, UINT(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(info.hbrBackground, COLOR_WINDOW + 1);
    EXPECT_TRUE(UnregisterClass("length", program()));
}

TEST_F(Classes, WindowsOfAClassUseItsProcedureAndItsNameAsSpelledAtRegistration) {
    WNDCLASS a = makeClass("Units for Conversion", firstProc);
    a.lpszMenuName = nullptr;
    ASSERT_NE(RegisterClass(&a), 0);
    const HWND hwnd = CreateWindow("UNITS FOR CONVERSION", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0,
                                   program(), nullptr);
    ASSERT_NE(hwnd, 0);
    char name[64];
    EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 20);
    EXPECT_STREQ(name, "Units for Conversion");
    EXPECT_EQ(GetClassName(hwnd, name, 6), 5);
    EXPECT_STREQ(name, "Units");
    EXPECT_FALSE(UnregisterClass("Units for Conversion", program())) << "a window still uses it";
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("Units for Conversion", program()));
}

TEST_F(Classes, RegistrationAndLookupRulesFailAsTheOriginal) {
    struct Case {
        const char* what;
        bool expected;
        bool (*run)();
    };
    const Case cases[] = {
        {"a class without a name", false,
         [] {
             WNDCLASS wc = makeClass(nullptr, firstProc);
             return RegisterClass(&wc) != 0;
         }},
        {"a class without a procedure", false,
         [] {
             WNDCLASS wc = makeClass("NoProc", nullptr);
             return RegisterClass(&wc) != 0;
         }},
        {"the predefined BUTTON again", false,
         [] {
             WNDCLASS wc = makeClass("button", firstProc);
             return RegisterClass(&wc) != 0;
         }},
        {"unregistering a predefined class", false, [] { return UnregisterClass("EDIT", 0) != 0; }},
        {"unregistering an unknown class", false,
         [] { return UnregisterClass("NeverSeen", program()) != 0; }},
        {"information on an unknown class", false,
         [] {
             WNDCLASS wc;
             return GetClassInfo(program(), "NeverSeen", &wc) != 0;
         }},
        {"information on a predefined class", true,
         [] {
             WNDCLASS wc;
             return GetClassInfo(0, "ListBox", &wc) != 0;
         }},
        {"a window of an unknown class", false,
         [] {
             return CreateWindow("NeverSeen", "", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, program(),
                                 nullptr) != 0;
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

} // namespace
