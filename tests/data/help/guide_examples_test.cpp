// The result lines that Using Pelmora shows as examples are the lines the program
// prints for the shipped plmr.dat.

#include "plmrcalc.h"
#include "topictables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string DataFile = PELMORA_SOURCE_DIR "/data/plmr.dat";
const std::string Guide = PELMORA_SOURCE_DIR "/data/help/using-pelmora.md";

// The lines of the guide's code blocks that read like result lines.
std::vector<std::string> exampleResultLines() {
    std::vector<std::string> lines;
    std::istringstream in(topictables::readFile(Guide));
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0)
            inBlock = !inBlock;
        else if (inBlock && line.find(" = ") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

struct Side {
    float value;
    std::string unit;
};

Side sideOf(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    const size_t blank = text.find(' ', start);
    return {std::strtof(text.substr(start, blank - start).c_str(), nullptr),
            text.substr(blank + 1)};
}

int unitIndex(DimensionClass& dimension, const std::string& name) {
    for (int j = 0; j < dimension.number_of_conversions; ++j) {
        if (name == dimension.member[j].units)
            return j;
    }
    return -1;
}

TEST(GuideExamples, ResultLinesAreWhatTheProgramPrints) {
    auto tables = std::make_unique<PelmoraClass>(DataFile.c_str());
    ASSERT_EQ(tables->Open(DataFile.c_str()), 1);
    const std::vector<std::string> lines = exampleResultLines();
    ASSERT_FALSE(lines.empty()) << "no example result lines in " << Guide;

    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const size_t equals = line.find(" = ");
        const Side entered = sideOf(line.substr(0, equals));
        const Side result = sideOf(line.substr(equals + 3));

        bool found = false;
        for (int d = 0; d < 22 && !found; ++d) {
            DimensionClass& dimension = tables->Dimension(d);
            const int from = unitIndex(dimension, entered.unit);
            const int to = unitIndex(dimension, result.unit);
            if (from < 0 || to < 0)
                continue;
            found = true;
            tables->Set(d);
            tables->SetConversion(from);
            tables->Convert(entered.value);
            char printed[CONVERSION_LINE_SIZE];
            tables->Conversion(printed, to);
            EXPECT_EQ(std::string(printed), line);
        }
        EXPECT_TRUE(found) << "no dimension of plmr.dat has both units";
    }
}

} // namespace
