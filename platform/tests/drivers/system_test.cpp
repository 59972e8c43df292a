// The system driver against a CUPS server of the test's own, with queues
// whose default paper is not A4 and one that rejects jobs.
#include "driver_fixture.h"
#include "private_cupsd.h"

#include <cups/cups.h>

#include <functional>

#include <map>

namespace {

// Each test gets a server of its own, started once the base fixture is set up, so queues and jobs
// left by one test are not there for the next.
class SystemDriver : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        m_cupsd = std::make_unique<PrivateCupsd>();
        // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
        // with a server that did not come up.
        if (!m_cupsd->running())
            GTEST_SKIP() << "no CUPS server of the test's own could start here: "
                         << m_cupsd->whyNot();
    }
    void TearDown() override {
        // Ends the server while the base fixture is still set up. Left to the member's own
        // destruction, it would go only after the base TearDown had run.
        m_cupsd.reset();
        DriverTest::TearDown();
    }

    // STARTDOC, the lines at the top of the printable area, NEWFRAME and
    // ENDDOC; the results of STARTDOC and ENDDOC.
    static std::pair<int, int> print(HDC dc, const std::vector<std::string>& lines,
                                     const std::function<void()>& beforeEndDoc = {}) {
        // 9 is the length of "VORNA 1.0". A refused STARTDOC does not stop the drawing, so a test
        // also sees what ENDDOC answers after it.
        const int started = Escape(dc, STARTDOC, 9, "VORNA 1.0", nullptr);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        int y = 0;
        for (const std::string& line : lines) {
            TextOut(dc, 0, y, line.c_str(), int(line.size()));
            y += tm.tmHeight + tm.tmExternalLeading;
        }
        Escape(dc, NEWFRAME, 0, nullptr, nullptr);
        // The hook runs with the page finished and the job not yet ended, so a test can change the
        // server between the two. The default, an empty function, tests as false and is skipped.
        if (beforeEndDoc)
            beforeEndDoc();
        return {started, Escape(dc, ENDDOC, 0, nullptr, nullptr)};
    }

    // The one error box of the system driver, naming the queue and the reason.
    static void expectOneErrorBox(const std::string& queue, const std::string& reason) {
        expectDriverErrorBox("Printer", queue, reason);
    }

    std::unique_ptr<PrivateCupsd> m_cupsd;
};

TEST_F(SystemDriver, PrintsOnTheQueuesPaperInsideItsMargins) {
    // The generic PDF printer's imageable areas: 18 pt left and right, 36 pt top and bottom.
    const struct {
        const char* queue;
        const char* pageSize;
        // The paper at 300 pixels to the inch: 612 pt * 300 / 72 = 2550 for Letter, and 419.53 pt
        // gives 1748.04, so 1748, for A5.
        POINT pixels;
        double width, height; // points
    } rows[] = {
        {"Office_Laser", "Letter", {2550, 3300}, 612, 792},
        {"Small_Paper", "A5", {1748, 2480}, 419.53, 595.28},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.queue);
        ASSERT_TRUE(m_cupsd->addQueue(row.queue, row.pageSize));
        const HDC dc = CreateDC("SYSTEM", row.queue, "CUPS", nullptr);
        ASSERT_NE(dc, 0);
        POINT page{0, 0}, offset{0, 0};
        EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
        EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
        EXPECT_EQ(page.x, row.pixels.x);
        EXPECT_EQ(page.y, row.pixels.y);
        // The margins in the same pixels: 18 pt * 300 / 72 = 75 and 36 pt * 300 / 72 = 150. The
        // printable area below loses each of them twice, 150 across and 300 down.
        EXPECT_EQ(offset.x, 75);
        EXPECT_EQ(offset.y, 150);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), row.pixels.x - 150);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), row.pixels.y - 300);
        const auto [started, ended] = print(dc, {"        1 m = 100 cm", "        1 m = 39.37 in"});
        EXPECT_GT(started, 0);
        EXPECT_GT(ended, 0);
        DeleteDC(dc);
        EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());

        // What the server took is the document as drawn, on the queue's paper.
        const auto documents = m_cupsd->jobDocuments();
        ASSERT_FALSE(documents.empty());
        // Both rows print on one server, so the second pass finds the first job's document too;
        // the last one is the job just printed.
        const auto printed = plmr::testing::pdfWordBoxes(documents.back());
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_NEAR(printed[0].width, row.width, 0.5);
        EXPECT_NEAR(printed[0].height, row.height, 0.5);
        std::string text;
        for (const auto& word : printed[0].words) {
            text += word.text + ' ';
            // Half a point is allowed for rounding between pixels and points.
            EXPECT_GE(word.xMin, 18 - 0.5) << word.text;
            EXPECT_GE(word.yMin, 36 - 0.5) << word.text;
        }
        // The leading blanks of the lines belong to no word, and each word adds one space after
        // it, hence the space at the end.
        EXPECT_EQ(text, "1 m = 100 cm 1 m = 39.37 in ");
    }
    EXPECT_EQ(m_cupsd->jobDocuments().size(), 2u);
}

// The queue rejects jobs before the DC is made. CreateDC still succeeds, STARTDOC and ENDDOC both
// fail, and the two failures together give a single box.
TEST_F(SystemDriver, AQueueThatRejectsJobsIsReportedWithItsReason) {
    ASSERT_TRUE(m_cupsd->addQueue("Office_Laser", "Letter"));
    ASSERT_TRUE(m_cupsd->command({"cupsreject", "-r", "Out of toner", "Office_Laser"}));
    const HDC dc = CreateDC("SYSTEM", "Office_Laser", "CUPS", nullptr);
    ASSERT_NE(dc, 0);
    const auto [started, ended] = print(dc, {"1 m = 100 cm"});
    EXPECT_LT(started, 0);
    EXPECT_LT(ended, 0);
    DeleteDC(dc);
    expectOneErrorBox("Office_Laser", "does not accept jobs: Out of toner");
    EXPECT_TRUE(m_cupsd->jobDocuments().empty());
}

// Here STARTDOC succeeds, as the queue still takes jobs then, and the refusal comes out only in
// ENDDOC's result.
TEST_F(SystemDriver, AJobTheServerDoesNotTakeIsReportedAtEndDoc) {
    ASSERT_TRUE(m_cupsd->addQueue("Office_Laser", "Letter"));
    const HDC dc = CreateDC("SYSTEM", "Office_Laser", "CUPS", nullptr);
    ASSERT_NE(dc, 0);
    // The queue stops taking jobs while the document is drawn.
    const auto [started, ended] = print(dc, {"1 m = 100 cm"}, [&] {
        EXPECT_TRUE(m_cupsd->command({"cupsreject", "Office_Laser"}));
        // No box may be up before ENDDOC, so the one found afterwards comes from there.
        EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
    });
    EXPECT_GT(started, 0);
    EXPECT_LT(ended, 0);
    DeleteDC(dc);
    expectOneErrorBox("Office_Laser", "not accepting jobs");
    EXPECT_TRUE(m_cupsd->jobDocuments().empty());
}

TEST_F(SystemDriver, AnUnknownQueueIsReported) {
    const HDC dc = CreateDC("SYSTEM", "no-such-queue-for-pelmora", "CUPS", nullptr);
    ASSERT_NE(dc, 0);
    EXPECT_LE(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
    expectOneErrorBox("no-such-queue-for-pelmora", "no print queue of that name");
    // The DC stays usable after the failed STARTDOC: it still answers with font metrics.
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmHeight, 0);
    DeleteDC(dc);
}

// Built on the base fixture, as no server is needed, so it also runs where the others are skipped.
TEST_F(DriverTest, APrintServerThatCannotBeReachedIsReported) {
    const std::string socket = path("no-server.sock");
    setenv("CUPS_SERVER", socket.c_str(), 1);
    cupsSetServer(socket.c_str());
    const HDC dc = CreateDC("SYSTEM", "Office_Laser", "CUPS", nullptr);
    ASSERT_NE(dc, 0);
    EXPECT_LE(Escape(dc, STARTDOC, 3, "doc", nullptr), 0);
    DeleteDC(dc);
    // Put back before the ASSERT on the boxes, which leaves the function when it fails and would
    // let later tests inherit the dead socket.
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVER");
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Office_Laser"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("print service cannot be reached"), std::string::npos)
        << boxes[0].text;
}

} // namespace
