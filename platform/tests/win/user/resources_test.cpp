// The resource script: what it holds, how it is looked up, and where it is wrong.
#include "user_fixture.h"

#include "gdi/gdi_internal.h"
#include "user/rcparser.h"
#include "user/user_internal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>

namespace {

using Resources = UserTest;
using plmr::user::parseResourceScript;
using plmr::user::ScriptError;

plmr::user::ResourceScript parse(const std::string& text) {
    return parseResourceScript(text, "test.rc", "", nullptr);
}

std::string errorOf(const std::string& text) {
    try {
        parse(text);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(Resources, AScriptErrorNamesTheFileAndLine) {
    struct Case {
        const char* what;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown resource type", "A ICON \"a.ico\"\n\nB WIBBLE \"b\"\n",
         "test.rc:3: unknown resource type WIBBLE"},
        {"unknown style name", "D DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP |\n  WS_NOSUCH\nBEGIN\nEND\n",
         "test.rc:3: unknown name WS_NOSUCH"},
        {"unterminated string", "M MENU\nBEGIN\n  MENUITEM \"Open, 1\nEND\n",
         "test.rc:3: unterminated string"},
        {"menu without END", "M MENU\nBEGIN\n  MENUITEM \"Open\", 1\n", "test.rc:4: missing END"},
        {"control without class", "D DIALOG 0,0,1,1\nBEGIN\n CONTROL \"x\", 1, 5, 0, 0, 1, 1\nEND",
         "test.rc:3: expected the control's class"},
        {"comment lines count", "/* one\n two */\n// three\nA FOO \"x\"",
         "test.rc:4: unknown resource type FOO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.script), c.expected) << c.what;
}

TEST_F(Resources, EndlessNestingIsAnErrorNotAStackOverflow) {
    std::string popups = "M MENU\nBEGIN\n";
    for (int i = 0; i < 100000; ++i)
        popups += "POPUP \"x\" BEGIN ";
    EXPECT_EQ(errorOf(popups), "test.rc:3: nested too deeply");
    const std::string parentheses =
        "D DIALOG 0, 0, 1, 1\nSTYLE " + std::string(100000, '(') + "1\nBEGIN\nEND\n";
    EXPECT_EQ(errorOf(parentheses), "test.rc:2: nested too deeply");
    EXPECT_EQ(errorOf("#define A B\n#define B A\nD DIALOG 0, 0, 1, A\nBEGIN\nEND\n"),
              "test.rc:3: #define A refers to itself");
}

TEST_F(Resources, StyleExpressionsAndControlStatementsGiveTheOriginalStyles) {
    const auto script =
        parse("#define ID_LIST 323\n"
              "V DIALOG 6, 26, 302, 173\n"
              "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
              "CLASS \"BorDlg\"\n"
              "CAPTION \"View - Print - Copy\"\n"
              "FONT 10, \"Courier New\"\n"
              "BEGIN\n"
              "  CONTROL \"Button\", IDOK, \"BorBtn\", BS_PUSHBUTTON | WS_TABSTOP, 9, 135, 32, 20\n"
              "  CONTROL \"\", ID_LIST, \"LISTBOX\", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 5, 21, "
              "291, 99\n"
              "  CTEXT \"Credit\", -1, 30, 92, 80, 8\n"
              "  EDITTEXT 5, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_BORDER\n"
              "  CONTROL \"\", 1003, \"BorShade\", 2 | WS_CHILD | WS_VISIBLE, 0, 126, 303, 3\n"
              "END\n");
    ASSERT_EQ(script.dialogs.count("V"), 1u);
    const auto& d = script.dialogs.at("V");
    EXPECT_EQ(d.style, DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(d.className, "BorDlg");
    EXPECT_EQ(d.caption, "View - Print - Copy");
    EXPECT_EQ(d.pointSize, 10);
    EXPECT_EQ(d.faceName, "Courier New");
    EXPECT_EQ((std::vector<int>{d.x, d.y, d.cx, d.cy}), (std::vector<int>{6, 26, 302, 173}));
    ASSERT_EQ(d.controls.size(), 5u);
    const DWORD base = WS_CHILD | WS_VISIBLE;
    struct Expected {
        const char* cls;
        int id;
        DWORD style;
    };
    const Expected expected[] = {
        {"BorBtn", IDOK, base | BS_PUSHBUTTON | WS_TABSTOP},
        {"LISTBOX", 323, base | LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
        {"STATIC", -1, base | SS_CENTER | WS_GROUP},
        {"EDIT", 5, base | ES_LEFT | WS_TABSTOP | ES_AUTOHSCROLL},
        {"BorShade", 1003, base | 2},
    };
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        EXPECT_EQ(d.controls[i].className, expected[i].cls) << i;
        EXPECT_EQ(d.controls[i].id, expected[i].id) << i;
        EXPECT_EQ(d.controls[i].style, expected[i].style) << i;
    }
}

TEST_F(Resources, NamesMatchWithoutRegardToCaseAndNumbersAsNumbers) {
    EXPECT_NE(LoadBitmap(program(), "green"), 0);
    EXPECT_NE(LoadBitmap(program(), "GREEN"), 0);
    EXPECT_NE(LoadBitmap(program(), MAKEINTRESOURCE(77)), 0);
    EXPECT_NE(LoadBitmap(program(), "#77"), 0);
    EXPECT_EQ(LoadBitmap(program(), MAKEINTRESOURCE(78)), 0);
    EXPECT_EQ(LoadBitmap(program(), "RED"), 0) << "an icon is not a bitmap";
    EXPECT_EQ(LoadIcon(program(), "GREEN"), 0) << "a bitmap is not an icon";
}

TEST_F(Resources, ABitmapResourceKeepsItsPixels) {
    const HBITMAP bitmap = LoadBitmap(program(), "GREEN");
    const QImage* image = plmr::gdi::bitmapImage(bitmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(8, 4));
    EXPECT_EQ(image->pixelColor(0, 0), QColor(255, 255, 0));
    EXPECT_EQ(image->pixelColor(5, 3), QColor(0, 128, 0));
}

TEST_F(Resources, AnIconLoadedTwiceIsOneIcon) {
    const HICON a = LoadIcon(program(), "red");
    ASSERT_NE(a, 0);
    EXPECT_EQ(LoadIcon(program(), "RED"), a);
    const QIcon* icon = plmr::user::iconFromHandle(a);
    ASSERT_NE(icon, nullptr);
    const QImage image = icon->pixmap(32, 32).toImage();
    EXPECT_EQ(image.pixelColor(5, 9), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(0, 0, 255));
    EXPECT_EQ(LoadIcon(program(), "ICON_NONE"), 0);
    EXPECT_NE(LoadIcon(0, IDI_APPLICATION), 0);
    EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), LoadIcon(0, IDI_APPLICATION));
    EXPECT_NE(LoadCursor(0, IDC_ARROW), 0);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
}

TEST_F(Resources, AScriptThatDoesNotParseIsReportedAndGivesNoResources) {
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.rc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("OK BITMAP \"x.bmp\"\nM MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"x\", "
            "NOPE\n");
    f.close();
    std::string error;
    EXPECT_FALSE(plmr::user::addResourceScript("brokenmodule", path.toStdString(), &error));
    EXPECT_EQ(error, "broken.rc:6: unknown name NOPE");
}

// The scripts the program and the custom controls ship must parse.
TEST_F(Resources, TheShippedScriptsParse) {
    for (const char* relative : {"/resources/pelmora.rc", "/platform/bwcc/bwcc.rc"}) {
        const std::string path = std::string(PELMORA_SOURCE_DIR) + relative;
        if (!QFile::exists(QString::fromStdString(path)))
            continue;
        std::string error;
        EXPECT_TRUE(plmr::user::addResourceScript(std::string("shipped") + relative, path, &error))
            << error;
    }
}

} // namespace

namespace {

TEST(Strings, LoadStringCopiesCutsAndReportsMissingOnes) {
    char buffer[16];
    EXPECT_EQ(LoadString(plmr::kernel::programModule(), 1320, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Copy");
    // Cut to the buffer, which always ends in a zero.
    EXPECT_EQ(LoadString(plmr::kernel::programModule(), 1320, buffer, 3), 2);
    EXPECT_STREQ(buffer, "Co");
    EXPECT_EQ(LoadString(plmr::kernel::programModule(), 1321, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(plmr::kernel::programModule(), 1320, nullptr, 10), 0);
    EXPECT_EQ(LoadString(plmr::kernel::programModule(), 1320, buffer, 0), 0);
}

} // namespace
