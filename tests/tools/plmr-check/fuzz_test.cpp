// Random damage to a well-formed file: neither the program's reader nor the checker may crash,
// and the checker's verdict must agree with what the reader loads.
#include "plmrcalc.h"
#include "tablecheck.h"
#include "tablefiles.h"
#include "tablereader.h"
#include "tablestream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

const char ALPHABET[] = "0123456789 \t\n\r.-+eEx\xB0\x81\xC3\xA9nanif";

std::string damaged(std::mt19937& random, std::string text) {
    std::uniform_int_distribution<int> edits(1, 6);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<std::size_t> letter(0, sizeof ALPHABET - 2);
    for (int n = edits(random); n > 0; --n) {
        std::uniform_int_distribution<std::size_t> at(0, text.empty() ? 0 : text.size() - 1);
        const std::size_t i = at(random);
        switch (kind(random)) {
        case 0:
            if (!text.empty())
                text[i] = ALPHABET[letter(random)];
            break;
        case 1:
            text.insert(i, 1, ALPHABET[letter(random)]);
            break;
        case 2:
            if (!text.empty())
                text.erase(i, 1 + i % 40);
            break;
        default:
            text.resize(i);
            break;
        }
    }
    return text;
}

void expectSane(const std::string& bytes) {
    const CheckReport report = checkTableFile(bytes);
    const std::vector<Diagnostic> diagnostics = report.diagnostics.sorted();
    ASSERT_LE(diagnostics.size(), MAX_KEPT_DIAGNOSTICS);
    const std::string text = translateTextMode(bytes);
    const std::size_t lines = LineIndex(text, LineEnds::CarriageReturnToo).line(text.size());
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        const Diagnostic& d = diagnostics[i];
        ASSERT_GE(d.line, 1u);
        ASSERT_LE(d.line, lines);
        ASSERT_GE(d.column, 1u);
        ASSERT_FALSE(d.message.empty());
        if (i > 0) {
            const Diagnostic& p = diagnostics[i - 1];
            ASSERT_TRUE(p.line < d.line || (p.line == d.line && p.column <= d.column));
        }
    }

    auto tables = std::make_unique<PelmoraClass>("");
    tables->resetTables();
    TableStream stream(translateTextMode(bytes));
    const int result = readUnitTables(*tables, stream);
    ASSERT_EQ(result, report.loadResult);
    ASSERT_LE(tables->number_of_dimensions, MAX_DIMENSIONS);
    for (const DimensionClass& d : tables->dimension) {
        ASSERT_GE(d.number_of_conversions, 0);
        ASSERT_LE(d.number_of_conversions, MAX_CONVERSIONS);
        ASSERT_LT(std::strlen(d.name), std::size_t(NAME_SIZE));
    }
    if (report.count(Severity::Error) != 0)
        return;
    // A file the checker passes loads whole, with the menu's dimensions and sound factors.
    ASSERT_EQ(result, 1) << bytes;
    ASSERT_GE(tables->number_of_dimensions, 22) << bytes;
    for (int k = 0; k < 22; ++k) {
        ASSERT_STREQ(tables->Name(k), DEFAULT_DIMENSION_NAMES[k]) << bytes;
        const DimensionClass& d = tables->dimension[k];
        for (int j = 0; j < d.number_of_conversions; ++j) {
            ASSERT_TRUE(std::isfinite(d.member[j].factor)) << bytes;
            ASSERT_GT(d.member[j].factor, 0.0f) << bytes;
            ASSERT_EQ(std::strchr(d.member[j].units, '\n'), nullptr) << bytes;
            ASSERT_EQ(std::strchr(d.member[j].units, '\t'), nullptr) << bytes;
        }
        ASSERT_EQ(d.member[0].factor, 1.0f) << bytes;
    }
    ASSERT_EQ(tables->dimension[21].number_of_conversions, 5) << bytes;
}

} // namespace

TEST(Fuzz, DamagedFilesNeverCrashAndTheVerdictMatchesTheReader) {
    std::mt19937 random(20261222);
    const std::string good = TableLines().text();
    for (int round = 0; round < 4000; ++round) {
        const std::string bytes = damaged(random, good);
        expectSane(bytes);
        if (HasFatalFailure())
            return;
    }
}

TEST(Fuzz, RandomBytesNeverCrash) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(std::size_t(length(random)), '\0');
        for (char& c : bytes)
            c = static_cast<char>(round % 2 ? byte(random)
                                            : ALPHABET[byte(random) % (sizeof ALPHABET - 1)]);
        if (round % 3 == 0)
            bytes = "22\n" + bytes;
        expectSane(bytes);
        if (HasFatalFailure())
            return;
    }
}
