// The arithmetic of the MDI client's placements: the staircase of new and
// cascaded children, the tile, and the rows of icons.
#include "user/mdiarrange.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace plmr::user::mdi;

// Checks the placement functions on plain sizes and rectangles, without creating any window. The
// staircase test runs once for each StaircaseCase in the table, and the name there becomes part of
// the test's name. The tile tests check general properties for 1 to 25 windows and then exact
// rectangles for a few counts. The icon test follows icons filling rows from the bottom and the
// height that remains above them.
struct StaircaseCase {
    const char* name;
    QSize client;
    int step;
    int places;
    QSize size;
};

class Staircase : public ::testing::TestWithParam<StaircaseCase> {};

TEST_P(Staircase, EveryPlaceLiesWhollyInsideTheClientAndTheLastTouchesItsCorner) {
    const StaircaseCase& c = GetParam();
    // Stops the test on a mismatch, because the loop below uses the count as its bound and its
    // divisor.
    ASSERT_EQ(cascadePlaces(c.client, c.step), c.places);
    const QRect client(QPoint(0, 0), c.client);
    // Goes round three times to check the wrap: with 11 places, index 11 is back at the top left.
    for (int i = 0; i < 3 * c.places; ++i) {
        const QRect r = cascadeRect(c.client, c.step, i);
        EXPECT_EQ(r.size(), c.size) << "place " << i;
        EXPECT_TRUE(client.contains(r)) << "place " << i;
        EXPECT_EQ(r.topLeft(), QPoint(c.step, c.step) * (i % c.places)) << "place " << i;
    }
    // In the first case the last place starts at (280, 280) and is 565 high, which ends exactly at
    // the client's 845.
    const QRect last = cascadeRect(c.client, c.step, c.places - 1);
    EXPECT_EQ(last.bottom(), client.bottom()) << "the lowest place reaches the bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Mdi, Staircase,
    ::testing::Values(
        // 845 / (3 x 28) = 10 steps: 11 places, each window 10 steps smaller than the client.
        StaircaseCase{"frame_of_a_1280_by_1024_screen", {1163, 845}, 28, 11, {883, 565}},
        StaircaseCase{"wide_client_is_limited_by_its_height", {2000, 300}, 28, 4, {1916, 216}},
        StaircaseCase{"tall_client_is_limited_by_its_width", {300, 2000}, 28, 4, {216, 1916}},
        StaircaseCase{"client_below_three_steps_has_one_place", {83, 500}, 28, 1, {83, 500}},
        StaircaseCase{"a_step_of_one_pixel", {30, 30}, 1, 11, {20, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MdiTile, TilesCoverTheClientWithoutOverlapForAnyCount) {
    // Neither side divides evenly by most counts, so the leftover pixels have to be given to some
    // tile.
    const QSize client(1163, 845);
    for (TileDirection direction : {TileDirection::Vertical, TileDirection::Horizontal}) {
        for (int n = 1; n <= 25; ++n) {
            const std::vector<QRect> rects = tileRects(client, n, direction);
            ASSERT_EQ(int(rects.size()), n);
            // Tiles that lie inside the client, do not overlap and add up to its area, 982735
            // pixels here, can leave no gap.
            long covered = 0;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(rects[i])) << n << " " << i;
                // Widened to long before multiplying, so the product is not computed in int.
                covered += long(rects[i].width()) * rects[i].height();
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(rects[i].intersects(rects[j])) << n << ": " << i << " " << j;
            }
            EXPECT_EQ(covered, long(client.width()) * client.height()) << n << " leave a gap";
        }
    }
}

TEST(MdiTile, ColumnsOfTheSquareRootTheLastTakingTheRest) {
    const QSize client(600, 400);
    EXPECT_EQ(tileRects(client, 1, TileDirection::Vertical),
              (std::vector<QRect>{QRect(0, 0, 600, 400)}));
    EXPECT_EQ(tileRects(client, 2, TileDirection::Vertical),
              (std::vector<QRect>{QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)}))
        << "two side by side";
    EXPECT_EQ(tileRects(client, 2, TileDirection::Horizontal),
              (std::vector<QRect>{QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)}))
        << "two one above the other";
    // Five windows make columns of two and three. A third of 400 is 133, so the last tile starts
    // at 266 and takes the remaining 134 rows.
    EXPECT_EQ(
        tileRects(client, 5, TileDirection::Vertical),
        (std::vector<QRect>{QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 133),
                            QRect(300, 133, 300, 133), QRect(300, 266, 300, 134)}))
        << "two columns, the second of three";
    // No windows give an empty result, so a client without open children needs no special case.
    EXPECT_TRUE(tileRects(client, 0, TileDirection::Vertical).empty());
}

TEST(MdiIcons, IconsFillRowsFromTheBottomLeftAndLeaveTheRestAbove) {
    const QSize client(200, 300);
    const QSize cell(76, 70);
    // Two cells of 76 fit into 200. The bottom row starts at 300 - 70 = 230, and the third icon
    // opens a new row at 160.
    EXPECT_EQ(iconRect(client, cell, 0), QRect(0, 230, 76, 70));
    EXPECT_EQ(iconRect(client, cell, 1), QRect(76, 230, 76, 70));
    EXPECT_EQ(iconRect(client, cell, 2), QRect(0, 160, 76, 70)) << "two fit in a row";
    EXPECT_EQ(aboveIcons(client, cell, 0), client);
    // One row of icons leaves 230 rows for the windows; a third icon starts a second row and
    // leaves 160.
    EXPECT_EQ(aboveIcons(client, cell, 2), QSize(200, 230));
    EXPECT_EQ(aboveIcons(client, cell, 3), QSize(200, 160));
    // Two rows of cells would need 140, more than the 100 available, so nothing is set aside for
    // icons.
    EXPECT_EQ(aboveIcons(QSize(200, 100), cell, 1), QSize(200, 100))
        << "a client lower than two rows keeps its whole height for the windows";
    // No whole cell fits into 50, but a row still holds one, so the second icon goes up a row to
    // 300 - 140 = 160.
    EXPECT_EQ(iconRect(QSize(50, 300), cell, 1), QRect(0, 160, 76, 70))
        << "a client narrower than a cell holds one icon a row";
}

} // namespace
