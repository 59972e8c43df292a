// The nine constants pages give every value with its uncertainty and its source.

#include "topictables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const ConstantsPages[] = {"distance",     "area", "volume",  "time",    "velocity",
                                      "acceleration", "mass", "density", "pressure"};

bool hasDigit(const std::string& s) {
    return s.find_first_of("0123456789") != std::string::npos;
}

TEST(ConstantsPages, EveryValueHasItsUncertaintyAndSource) {
    for (const char* page : ConstantsPages) {
        SCOPED_TRACE(page);
        const std::string text =
            topictables::readFile(std::string(PELMORA_SOURCE_DIR "/data/help/") + page + ".md");
        ASSERT_FALSE(text.empty());
        size_t values = 0;
        for (const std::string& heading : topictables::headings(text)) {
            for (const topictables::Row& row : topictables::tableUnder(text, heading)) {
                SCOPED_TRACE(row.empty() ? std::string() : row[0]);
                ASSERT_EQ(row.size(), 4u);
                for (const std::string& cell : row)
                    EXPECT_FALSE(cell.empty());
                EXPECT_TRUE(hasDigit(row[1])) << row[1];
                ++values;
            }
        }
        EXPECT_GT(values, 0u);
    }
}

} // namespace
