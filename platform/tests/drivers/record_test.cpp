#include "driver_fixture.h"

namespace {

using RecordingDriver = DriverTest;

TEST_F(RecordingDriver, LogsEscapesAndTextWithCoordinates) {
    const std::string log = path("print.log");
    const HDC dc = CreateDC("RECORD", "Recorder", log.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    POINT page{0, 0};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    EXPECT_EQ(page.x, 2550);
    EXPECT_EQ(page.y, 3300);
    const char name[] = "VORNA 1.0";
    EXPECT_GT(Escape(dc, STARTDOC, int(sizeof name - 1), name, nullptr), 0);
    TextOut(dc, 0, 0, "        one", 11);
    TextOut(dc, 0, 50, "        two", 11);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    TextOut(dc, 0, 0, "        \"3\" \xB5m", 14);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Escape(dc, 4242, 0, nullptr, nullptr), 0) << "unknown escapes are unsupported";
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(readFile(log), "GETPHYSPAGESIZE 2550 3300\n"
                             "STARTDOC \"VORNA 1.0\"\n"
                             "TEXT 0 0 \"        one\"\n"
                             "TEXT 0 50 \"        two\"\n"
                             "NEWFRAME\n"
                             "TEXT 0 0 \"        \\\"3\\\" \\xB5m\"\n"
                             "NEWFRAME\n"
                             "ENDDOC\n"
                             "ESCAPE 4242 0\n");
}

TEST_F(RecordingDriver, PageAndLineHeightFromItsSettings) {
    const std::string log = path("print.log");
    std::ofstream(log + ".settings")
        << "page height=1000\nline height=40\nnonsense\nresolution=x\n";
    const HDC dc = CreateDC("RECORD", "Recorder", log.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 40);
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "a fixed-pitch font";
    POINT page{0, 0};
    Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page);
    EXPECT_EQ(page.x, 2550) << "what the settings leave out keeps its default";
    EXPECT_EQ(page.y, 1000);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    DeleteDC(dc);
}

TEST_F(RecordingDriver, AnswersWhichEscapesItSupports) {
    const HDC dc = CreateDC("RECORD", "Recorder", path("print.log").c_str(), nullptr);
    ASSERT_NE(dc, 0);
    const struct {
        int escape;
        int supported;
    } rows[] = {{NEWFRAME, 1}, {STARTDOC, 1}, {ENDDOC, 1}, {GETPHYSPAGESIZE, 1},
                {ABORTDOC, 1}, {NEXTBAND, 0}, {4242, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.escape);
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof(int),
                         reinterpret_cast<const char*>(&row.escape), nullptr),
                  row.supported);
    }
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 0, nullptr, nullptr), 0);
    POINT offset{-1, -1};
    EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
    EXPECT_EQ(offset.x, 0);
    EXPECT_EQ(offset.y, 0);
    EXPECT_LT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, nullptr), 0) << "no place for the answer";
    DeleteDC(dc);
}

TEST_F(RecordingDriver, EscapesOutsideADocumentFail) {
    const std::string log = path("print.log");
    const HDC dc = CreateDC("record", "Recorder", log.c_str(), nullptr);
    ASSERT_NE(dc, 0) << "the driver name without regard to case";
    EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(dc, STARTDOC, 1, "d", nullptr), 0);
    EXPECT_LT(Escape(dc, STARTDOC, 1, "d", nullptr), 0) << "one document at a time";
    DeleteDC(dc);
}

TEST_F(RecordingDriver, UnwritablePortMakesStartDocFail) {
    const std::string log = path("missing-folder/print.log");
    const HDC dc = CreateDC("RECORD", "Recorder", log.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    EXPECT_LE(Escape(dc, STARTDOC, 1, "d", nullptr), 0);
    DeleteDC(dc);
}

} // namespace
