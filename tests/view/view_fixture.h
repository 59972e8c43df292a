// The result dialog's tests: the custom controls loaded, an owner window, a win.ini and a folder
// of the test's own, help requests and message boxes recorded.
#pragma once

#include "program_fixture.h"

#include <nlist.h>
#include <plmr_testing/help.h>
#include <plmr_testing/profilefolder.h>
#include <plmr_testing/textfile.h>
#include <tview.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using plmr::testing::readFile;

class ViewTest : public ProgramTest, protected plmr::testing::ProfileFolder {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(ProfileFolder::setUp("plmr-view", PELMORA_TEST_MODULES));
        bwcc = LoadLibrary("bwcc.dll");
        ASSERT_GE(unsigned(bwcc), 32u) << "bwcc.dll did not load from " << PELMORA_TEST_MODULES;
        plmr::testing::clearRecordedWinHelpCalls();
        plmr::testing::recordWinHelp();
        owner = show(new TWindow(nullptr, "owner"));
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        plmr::testing::stopRecordingWinHelp();
        ProgramTest::TearDown();
        if (unsigned(bwcc) >= 32)
            FreeLibrary(bwcc);
        ProfileFolder::tearDown();
    }

    // The lines of a list box window.
    static std::vector<std::string> listLines(HWND list) {
        std::vector<std::string> lines;
        const int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::string line(std::size_t(SendMessage(list, LB_GETTEXTLEN, i, 0)), '\0');
            std::vector<char> text(line.size() + 1);
            SendMessage(list, LB_GETTEXT, i, LPARAM(text.data()));
            lines.emplace_back(text.data());
        }
        return lines;
    }

    // A notification from one of the dialog's controls, as the control sends it.
    static void notify(HWND dialog, int id, WORD code) {
        SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELONG(WORD(GetDlgItem(dialog, id)), code));
    }

    // Runs the dialog modally; inside is called once it is open, then OK ends it unless
    // inside ends it itself.
    enum class Ending { ByOk, ByInside };
    int runModal(TDialog* dialog, const std::function<void(HWND)>& inside,
                 Ending ending = Ending::ByOk) {
        plmr::testing::runOnNextModal([&](HWND dlg) {
            inside(dlg);
            if (ending == Ending::ByOk)
                notify(dlg, IDOK, BN_CLICKED);
        });
        return app->ExecDialog(dialog);
    }

    HINSTANCE bwcc = 0;
    TWindow* owner = nullptr;
};

// The paged dialog with the dialog's set-up run, as a subclass runs it, and a list filled
// from lines.
class TFilledView : public TVIEWDlg {
public:
    TFilledView(TWindowsObject* parent, std::vector<std::string> lines, bool* deleted = nullptr)
        : TVIEWDlg(parent, "VIEW"), m_lines(std::move(lines)), m_deleted(deleted) {}
    ~TFilledView() override {
        if (m_deleted)
            *m_deleted = true;
    }
    void SetupWindow() override {
        TDialog::SetupWindow();
        for (const std::string& line : m_lines)
            LBoxID_VIEW->AddString(line.c_str());
    }

private:
    std::vector<std::string> m_lines;
    bool* m_deleted;
};
