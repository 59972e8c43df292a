#include "bar_host.h"

#include <statbar.h>

#include <string>

namespace {

// Counts its paintings, to show when the bar repaints.
class TCountingStatbar : public TStatbar {
public:
    using TStatbar::TStatbar;
    void Paint(HDC DC, PAINTSTRUCT& ps) override {
        ++paints;
        TStatbar::Paint(DC, ps);
    }
    int paints = 0;
};

class StatbarTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        host = new TBarHost;
        statbar = new TCountingStatbar(host);
        ASSERT_NE(show(host), nullptr);
        statbar->MoveBar(barWidth, hostHeight);
    }

    // The rendered bar includes its one-pixel border; client pixels start at (1, 1).
    COLORREF clientPixel(const plmr::testing::Image& image, int x, int y) {
        return image.pixel(x + 1, y + 1);
    }

    // True when some pixel of the client rectangle [x0, x1) x [y0, y1) is dark.
    bool anyDark(const plmr::testing::Image& image, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (isDark(clientPixel(image, x, y)))
                    return true;
        return false;
    }

    static constexpr int barWidth = 400;
    static constexpr int hostHeight = 150;
    TBarHost* host = nullptr;
    TCountingStatbar* statbar = nullptr;
};

TEST_F(StatbarTest, IsAnOrdinaryChildAlongTheBottom) {
    EXPECT_FALSE(statbar->IsFlagSet(WB_MDICHILD));
    EXPECT_EQ(GetParent(statbar->HWindow), host->HWindow);
    EXPECT_EQ(placementIn(statbar->HWindow, host->HWindow),
              (Placement{0, hostHeight - 22, barWidth, 22}));
    // A client area lower than the bar puts the bar partly above its top.
    statbar->MoveBar(250, 10);
    EXPECT_EQ(placementIn(statbar->HWindow, host->HWindow), (Placement{0, -12, 250, 22}));
    char className[32];
    GetClassName(statbar->HWindow, className, sizeof(className));
    EXPECT_STREQ(className, "TStatbar");
}

TEST_F(StatbarTest, StartsWithNoSelectionsMade) {
    EXPECT_STREQ(statbar->text, "No Selections Made");
    plmr::testing::Image image = plmr::testing::grabWindow(statbar->HWindow);
    // The text starts 10 pixels from the client's left edge.
    EXPECT_FALSE(anyDark(image, 3, 3, 10, 18));
    EXPECT_TRUE(anyDark(image, 10, 3, 200, 18));
}

TEST_F(StatbarTest, PaintsASunkenBevelTwoPixelsInside) {
    statbar->SetText("");
    RECT client;
    GetClientRect(statbar->HWindow, &client);
    ASSERT_EQ(client.bottom, 20);
    const int right = client.right;
    const int bottom = client.bottom;
    plmr::testing::Image image = plmr::testing::grabWindow(statbar->HWindow);

    struct Row {
        const char* what;
        int x, y;
        COLORREF colour;
    } rows[] = {
        {"left edge", 2, 10, black},
        {"top edge", 200, 2, black},
        {"bottom edge", 200, bottom - 2, white},
        {"right edge", right - 2, 10, white},
        {"the bottom line starts over the left one", 2, bottom - 2, white},
        {"neither line reaches the top right corner", right - 2, 2, lightGrey},
        {"outside the bevel", 1, 10, lightGrey},
        {"above the bevel", 200, 1, lightGrey},
        {"inside the bevel", 200, 10, lightGrey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(clientPixel(image, row.x, row.y), row.colour);
    }
    // An empty text leaves only the bevel.
    EXPECT_FALSE(anyDark(image, 3, 3, right - 2, bottom - 2));
}

TEST_F(StatbarTest, SetTextRepaintsAtOnce) {
    statbar->SetText("");
    processPendingEvents();
    const int before = statbar->paints;
    statbar->SetText("kilogram");
    EXPECT_GT(statbar->paints, before) << "SetText returned before the bar was painted";
    EXPECT_STREQ(statbar->text, "kilogram");
    plmr::testing::Image image = plmr::testing::grabWindow(statbar->HWindow);
    EXPECT_TRUE(anyDark(image, 10, 3, 200, 18));
}

TEST_F(StatbarTest, SetTextCutsATextLongerThanTheBar) {
    const std::string longText(150, 'x');
    statbar->SetText(longText.c_str());
    EXPECT_EQ(std::string(statbar->text), std::string(99, 'x'));
}

} // namespace
