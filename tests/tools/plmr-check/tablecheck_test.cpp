// Each row breaks the well-formed file in one way and lists every problem the checker must
// report for it, with its position; rows that show a misreading also say what the program's own
// reader makes of the file.
#include "tablecheck.h"
#include "tablefiles.h"
#include "tablereader.h"
#include "tablestream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> diagnosticsOf(const std::string& bytes) {
    std::vector<std::string> out;
    for (const Diagnostic& d : checkTableFile(bytes).diagnostics.sorted())
        out.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                      (d.severity == Severity::Error     ? "error: "
                       : d.severity == Severity::Warning ? "warning: "
                                                         : "note: ") +
                      d.message);
    return out;
}

// The text as UTF-16, little-endian, the way an editor saves "Unicode".
std::string utf16(const std::string& text, bool byteOrderMark) {
    std::string out = byteOrderMark ? "\xFF\xFE" : "";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

const char CR_NOTE[] =
    "1:1: note: the lines end in carriage returns alone; the program reads each as white "
    "space, not as a line end, which reads the same where every name fills its field (lines "
    "are counted here at each carriage return)";

std::string moreDimensions(int total) {
    TableLines t;
    t[1] = std::to_string(total);
    std::string text = t.text();
    for (int k = 22; k < total; ++k)
        text += padded("Extra " + std::to_string(k), 27) + "1\n" + padded("unit", 37) + "1\n";
    return text;
}

std::string lengthWithUnits(int units) {
    TableLines t;
    t[2] = padded("Length", 27) + std::to_string(units);
    for (int j = 2; j < units; ++j)
        t.lines.insert(t.lines.begin() + 3 + (j - 1),
                       padded("unit " + std::to_string(j), 37) + std::to_string(j + 1));
    return t.text();
}

} // namespace

// A record as the program's reader stores it: a dimension's name and unit count (unit -1), or
// a unit's name and factor.
struct Reading {
    int dimension;
    int unit;
    std::string name;
    std::string number;
};

struct BrokenFile {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
    std::vector<Reading> reads = {};
};

void PrintTo(const BrokenFile& file, std::ostream* os) {
    *os << file.name;
}

class BrokenFiles : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFiles, ReportEveryProblemAtItsPosition) {
    EXPECT_EQ(diagnosticsOf(GetParam().bytes), GetParam().expected);
}

TEST_P(BrokenFiles, TheProgramReadsWhatTheCheckerSays) {
    PelmoraClass tables("");
    tables.resetTables();
    TableStream stream(translateTextMode(GetParam().bytes));
    readUnitTables(tables, stream);
    for (const Reading& r : GetParam().reads) {
        DimensionClass& d = tables.Dimension(r.dimension);
        if (r.unit < 0) {
            EXPECT_STREQ(d.Name(), r.name.c_str()) << r.dimension;
            EXPECT_EQ(d.NumberOfConversions(), std::stoi(r.number)) << r.dimension;
        } else {
            EXPECT_STREQ(d.Units(r.unit), r.name.c_str()) << r.dimension << "/" << r.unit;
            EXPECT_EQ(d.member[r.unit].factor, std::strtof(r.number.c_str(), nullptr))
                << r.dimension << "/" << r.unit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TableCheck, BrokenFiles,
    testing::Values(
        BrokenFile{"DimensionCountNotANumber", TableLines().set(1, "x22").text(),
                   {"1:1: error: the number of dimensions is not a number: found \"x22\""}},
        BrokenFile{"EmptyFile", "", {"1:1: error: the file is empty; it must begin with the number of dimensions"}},
        BrokenFile{"NegativeCount", TableLines().set(1, "-22").text(),
                   {"1:1: error: the number of dimensions is negative (-22)"}},
        BrokenFile{"TooFewDimensionRecords", TableLines().set(1, "23").text(),
                   {"71:1: error: the file ends after 22 of the 23 announced dimensions"}},
        BrokenFile{"TooManyDimensionRecords", TableLines().set(1, "21").text(),
                   {"1:1: error: the file has 21 dimensions; the menu needs 22, from Length to "
                    "Temperature",
                    "65:1: error: text after the last announced record: \"Temperature\"; a count "
                    "is smaller than the records that follow"}},
        BrokenFile{"MoreThan30Dimensions", moreDimensions(31),
                   {"1:1: error: the file announces 31 dimensions; the program holds 30 and "
                    "ignores the rest"}},
        BrokenFile{"MoreThan20Units", lengthWithUnits(21),
                   {"2:28: error: the file announces 21 units for \"Length\"; the program holds "
                    "20 in a dimension and skips the rest"}},
        BrokenFile{"UnitCountLargerThanItsRecords", TableLines().set(2, padded("Length", 27) + "3").text(),
                   {"2:28: error: \"Length\" announces 3 units, but 2 follow: line 5, a dimension "
                    "record, is read as its unit 3"}},
        BrokenFile{"UnitCountSmallerThanItsRecords",
                   TableLines().set(5, padded("Area", 27) + "1").text(),
                   {"5:28: error: \"Area\" announces 1 unit, but more follow: line 7, a unit "
                    "record, is read as the next dimension"}},
        BrokenFile{"UnitCountNotANumber",
                   TableLines().set(5, padded("Area", 27) + "two").text(),
                   {"5:28: error: the number of units is not a number: found \"two\""}},
        BrokenFile{"FileEndsInsideTheLastUnits",
                   TableLines().set(65, padded("Temperature", 27) + "6").text(),
                   {"65:28: error: \"Temperature\" has 6 units; the program converts exactly "
                    "five: degrees Celsius, kelvin, degrees Fahrenheit, degrees Rankine and "
                    "degrees Reaumur, in this order",
                    "71:1: error: the file ends after 5 of the 6 units announced for "
                    "\"Temperature\"; the program repeats the last unit for the rest"}},
        BrokenFile{"CountStartsInsideTheNameField", TableLines().set(2, "Length 2").text(),
                   {"2:8: error: the unit count begins in column 8, inside the 27-column name "
                    "field; pad the name with blanks so that the unit count begins in column 28"}},
        // Padded to a dimension name's 27 columns, but not the next dimension's record.
        BrokenFile{"FactorStartsInsideTheNameField",
                   TableLines().set(3, padded("base unit 0", 27) + "1").text(),
                   {"3:28: error: the factor begins in column 28, inside the 37-column name "
                    "field; pad the name with blanks so that the factor begins in column 38"}},
        BrokenFile{"LineEndsBeforeTheNameField", TableLines().set(5, "Area\n2").text(),
                   {"5:5: error: the line ends in column 5, before the 27-column dimension name "
                    "field does; the line end becomes part of the name (pad the name with blanks "
                    "to 27 columns)"}},
        BrokenFile{"IndentedName", TableLines().set(6, " " + padded("base unit 1", 37) + "1").text(),
                   {"6:1: error: the unit name is indented; white space in front of a name "
                    "shifts its 37-column field (start the name in column 1)"}},
        BrokenFile{"TabInsteadOfBlanks",
                   TableLines().set(7, "second unit 1\t" + std::string(23, ' ') + "2").text(),
                   {"7:14: error: a tab in the unit name field; pad names with blanks (a tab "
                    "stays part of the name)"}},
        BrokenFile{"NameLongerThanItsField",
                   TableLines().set(2, "Lengths of the longest things 2").text(),
                   {"2:28: error: the dimension name is longer than its 27-column field; the "
                    "rest, \"gs\", is read where the unit count should be"}},
        BrokenFile{"FactorNotANumber", TableLines().set(4, padded("second unit 0", 37) + "two").text(),
                   {"4:38: error: the factor of \"second unit 0\" is not a number: found "
                    "\"two\""}},
        BrokenFile{"CrLfLinesKeepTheirColumns",
                   TableLines().set(4, padded("second unit 0", 37) + "0.0").text("\r\n"),
                   {"4:38: error: the factor of \"second unit 0\" is zero; converting from this "
                    "unit would divide by zero"}},
        BrokenFile{"ZeroFactor", TableLines().set(4, padded("second unit 0", 37) + "0.0").text(),
                   {"4:38: error: the factor of \"second unit 0\" is zero; converting from this "
                    "unit would divide by zero"}},
        BrokenFile{"NegativeFactor", TableLines().set(4, padded("second unit 0", 37) + "-2").text(),
                   {"4:38: error: the factor of \"second unit 0\" is negative (-2)"}},
        BrokenFile{"InfiniteFactor", TableLines().set(4, padded("second unit 0", 37) + "inf").text(),
                   {"4:38: error: the factor of \"second unit 0\" is not a finite number (inf)"}},
        BrokenFile{"FactorBeyondSinglePrecision",
                   TableLines().set(4, padded("second unit 0", 37) + "1e39").text(),
                   {"4:38: error: the factor 1e39 is beyond single precision (at most "
                    "3.402823E+38)"}},
        BrokenFile{"FactorTooSmallForSinglePrecision",
                   TableLines().set(4, padded("second unit 0", 37) + "1e-50").text(),
                   {"4:38: error: the factor 1e-50 is too small for single precision and is "
                    "stored as 0"}},
        BrokenFile{"FirstFactorNotOne", TableLines().set(6, padded("base unit 1", 37) + "10").text(),
                   {"6:38: error: the first unit is the dimension's base unit and must have the "
                    "factor 1, not 10"}},
        BrokenFile{"FactorLosesPrecision",
                   TableLines().set(4, padded("second unit 0", 37) + "1e-42").text(),
                   {"4:38: warning: the factor 1e-42 loses more than one part in 10^7 in single "
                    "precision (stored as 1.0005271e-42); the program shows fewer digits than the "
                    "file gives"}},
        BrokenFile{"DimensionsMissing",
                   "2\n" + padded("Length", 27) + "1\n" + padded("metre", 37) + "1\n" +
                       padded("Area", 27) + "1\n" + padded("square metre", 37) + "1\n",
                   {"1:1: error: the file has 2 dimensions; the menu needs 22, from Length to "
                    "Temperature"}},
        BrokenFile{"DimensionsOutOfOrder",
                   TableLines().set(2, padded("Area", 27) + "2").set(5, padded("Length", 27) + "2").text(),
                   {"2:1: error: \"Area\" is out of order: the menu expects \"Length\" as "
                    "dimension 1 and \"Area\" as dimension 2",
                    "5:1: error: \"Length\" is out of order: the menu expects \"Area\" as "
                    "dimension 2 and \"Length\" as dimension 1"}},
        BrokenFile{"DimensionMisnamed", TableLines().set(8, padded("Volumes", 27) + "2").text(),
                   {"8:1: error: dimension 3 is named \"Volumes\"; the menu expects \"Volume\""}},
        BrokenFile{"TemperatureWithFourUnits",
                   [] {
                       TableLines t;
                       t[65] = padded("Temperature", 27) + "4";
                       t.lines.pop_back();
                       return t.text();
                   }(),
                   {"65:28: error: \"Temperature\" has 4 units; the program converts exactly "
                    "five: degrees Celsius, kelvin, degrees Fahrenheit, degrees Rankine and "
                    "degrees Reaumur, in this order"}},
        BrokenFile{"DuplicateUnitNames", TableLines().set(7, padded("base unit 1", 37) + "2").text(),
                   {"7:1: error: unit \"base unit 1\" appears twice in \"Area\" (first on line "
                    "6)"}},
        BrokenFile{"ByteUndefinedInWindows1252",
                   TableLines().set(3, padded("base \x81nit 0", 37) + "1").text(),
                   {"3:6: error: byte 0x81 is not a character in windows-1252"}},
        BrokenFile{"ControlCharacter", TableLines().set(3, padded("base\x07unit 0", 37) + "1").text(),
                   {"3:5: error: control character 0x07 in the text"}},
        BrokenFile{"Utf8File", TableLines().set(66, padded("degrees Celsius \xC2\xB0", 38) + "1").text(),
                   {"66:17: error: the file is UTF-8 text (\"\xC2\xB0\" is one character in 2 "
                    "bytes); the program reads windows-1252 and shows each byte as a character "
                    "of its own: save the file as windows-1252"}},
        // Hostile files: what the program makes of them is said, in text a terminal shows as
        // it stands.
        BrokenFile{"DecimalComma", TableLines().set(4, padded("second unit 0", 37) + "1,5").text(),
                   {"4:39: error: the factor reads as 1; \",5\" then starts the next name: write 1.5"}},
        BrokenFile{"TextRightAfterAFactor", TableLines().set(4, padded("second unit 0", 37) + "0.001x").text(),
                   {"4:43: error: the factor reads as 0.001; \"x\" then starts the next name"}},
        BrokenFile{"TwoDecimalPoints", TableLines().set(4, padded("second unit 0", 37) + "1.5.5").text(),
                   {"4:41: error: the factor reads as 1.5; \".5\" then starts the next name"}},
        BrokenFile{"HexadecimalFactor", TableLines().set(4, padded("second unit 0", 37) + "0x1p-10").text(),
                   {"4:38: warning: the factor 0x1p-10 is hexadecimal; the program reads it as "
                    "0.0009765625, but the format is decimal and other readers of it read 0"}},
        BrokenFile{"ExponentWithoutDigits", TableLines().set(4, padded("second unit 0", 37) + "5e").text(),
                   {"4:38: warning: the factor 5e has an exponent without digits; the program "
                    "reads it as 5, other readers of the format may not: write 5"}},
        BrokenFile{"TerminalEscapeInAFactor", TableLines().set(4, padded("second unit 0", 37) + "\x1b[2J\x1b[31mRED").text(),
                   {"4:38: error: control character 0x1B in the text",
                    "4:38: error: the factor of \"second unit 0\" is not a number: found "
                    "\"\\x1B[2J\\x1B[31mRED\"",
                    "4:42: error: control character 0x1B in the text"}},
        BrokenFile{"ControlBytesInAName",
                   TableLines().set(5, padded("Ar\x01" "e\ra", 27) + "2").text(),
                   {"5:1: error: dimension 2 is named \"Ar\\x01e\\ra\"; the menu expects \"Area\"",
                    "5:3: error: control character 0x01 in the text",
                    "5:5: error: a carriage return without a line feed; the program does not "
                    "take it as a line end"}},
        BrokenFile{"DimensionCountOf2To32Plus22", TableLines().set(1, "4294967318").text(),
                   {"1:1: error: the count 4294967318 is out of range; the program reads 30",
                    "71:1: error: the file ends after 22 of the 30 announced dimensions"}},
        BrokenFile{"DimensionCountOf2To32", TableLines().set(1, "4294967296").text(),
                   {"1:1: error: the count 4294967296 is out of range; the program reads 30",
                    "71:1: error: the file ends after 22 of the 30 announced dimensions"}},
        BrokenFile{"UnitCountOf2To32Plus20", TableLines().set(65, padded("Temperature", 27) + "4294967316").text(),
                   {"65:28: error: the count 4294967316 for \"Temperature\" is out of range; the "
                    "program reads 20",
                    "65:28: error: \"Temperature\" has 20 units; the program converts exactly "
                    "five: degrees Celsius, kelvin, degrees Fahrenheit, degrees Rankine and "
                    "degrees Reaumur, in this order",
                    "71:1: error: the file ends after 5 of the 4294967316 units announced for "
                    "\"Temperature\"; the program repeats the last unit for the rest"}},
        BrokenFile{"CountOfAHundredDigits", TableLines().set(1, std::string(100, '7')).text(),
                   {"1:1: error: the count 777777777777… (100 characters) is out of range; the "
                    "program reads 30",
                    "71:1: error: the file ends after 22 of the 30 announced dimensions"}},
        BrokenFile{"Utf16WithByteOrderMark", utf16(TableLines().text(), true),
                   {"1:1: error: the file is UTF-16 text (it begins with a UTF-16 byte order "
                    "mark); the program reads one byte a character in windows-1252: save the file "
                    "as windows-1252"}},
        BrokenFile{"Utf16WithoutByteOrderMark", utf16(TableLines().text(), false),
                   {"1:1: error: the file is UTF-16 text (every other byte is zero); the program "
                    "reads one byte a character in windows-1252: save the file as windows-1252"}},
        BrokenFile{"CarriageReturnLineEnds", TableLines().text("\r"),
                   {CR_NOTE}},
        BrokenFile{"CarriageReturnLineEndsAndAShortName", TableLines().set(5, "Area\r2").text("\r"),
                   {CR_NOTE,
                    "5:5: error: a carriage return in column 5 of the 27-column dimension name "
                    "field; without a line feed it does not end the name, and the program reads "
                    "on into the next line (pad the name with blanks to 27 columns)"}},
        BrokenFile{"Utf8NameInAWindows1252File",
                   TableLines().set(3, padded("kilom\xC3\xA8tre", 38) + "1").set(66, padded("degrees Celsius \xB0", 37) + "1").text(),
                   {"3:1: warning: the name \"kilomÃ¨tre\" is shown so: its \"è\" is written in "
                    "UTF-8 (2 bytes), but the program reads windows-1252 like the rest of the "
                    "file; write the name in windows-1252"}},
        // A number begun inside a name field and running on past it: the field's end splits
        // it between the name and the number (the factor of "inch" written 7, 2 and 1 columns
        // early).
        BrokenFile{"FactorPaddedTo30Columns",
                   TableLines().set(4, padded("second unit 0", 30) + "39.3700787").text(),
                   {"4:31: error: the number 39.3700787 begins in column 31, inside the 37-column "
                    "name field, and runs on past it: the program shows the name \"second unit 0"
                    "                 39.3700\" and reads the factor as 787 (start the factor in "
                    "column 38, or, where the name itself ends in these digits, on the next "
                    "line)"},
                   {{0, 1, padded("second unit 0", 30) + "39.3700", "787"}}},
        BrokenFile{"FactorPaddedTo35Columns",
                   TableLines().set(4, padded("second unit 0", 35) + "39.3700787").text(),
                   {"4:36: error: the number 39.3700787 begins in column 36, inside the 37-column "
                    "name field, and runs on past it: the program shows the name \"second unit 0"
                    "                      39\" and reads the factor as .3700787 (start the "
                    "factor in column 38, or, where the name itself ends in these digits, on the "
                    "next line)"},
                   {{0, 1, padded("second unit 0", 35) + "39", "0.3700787"}}},
        BrokenFile{"FactorPaddedTo36Columns",
                   TableLines().set(4, padded("second unit 0", 36) + "39.3700787").text(),
                   {"4:37: error: the number 39.3700787 begins in column 37, inside the 37-column "
                    "name field, and runs on past it: the program shows the name \"second unit 0"
                    "                       3\" and reads the factor as 9.3700787 (start the "
                    "factor in column 38, or, where the name itself ends in these digits, on the "
                    "next line)"},
                   {{0, 1, padded("second unit 0", 36) + "3", "9.3700787"}}},
        // A name that fills its field and ends in digits reads to the eye as one number with a
        // factor glued to it; on the next line its factor is plain.
        BrokenFile{"FullWidthNameEndingInDigitsRunsIntoItsFactor",
                   TableLines().set(4, "point (1/72 inch) per PostScript 19852").text(),
                   {"4:34: error: the number 19852 begins in column 34, inside the 37-column name "
                    "field, and runs on past it: the program shows the name \"point (1/72 inch) "
                    "per PostScript 1985\" and reads the factor as 2 (start the factor in column "
                    "38, or, where the name itself ends in these digits, on the next line)"},
                   {{0, 1, "point (1/72 inch) per PostScript 1985", "2"}}},
        BrokenFile{"FullWidthNameEndingInDigitsWithItsFactorBelow",
                   TableLines().set(4, "point (1/72 inch) per PostScript 1985\n2").text(),
                   {},
                   {{0, 1, "point (1/72 inch) per PostScript 1985", "2"}}},
        BrokenFile{"DigitsAfterBlanksFillTheFieldWithAFactorBelow",
                   TableLines().set(4, padded("second unit 0", 30) + "3937008\n2").text(),
                   {"4:31: error: the factor begins in column 31, inside the 37-column name "
                    "field: the program shows the name \"second unit 0                 3937008\" "
                    "and reads the factor from line 5, 2; if the digits are the factor, start "
                    "them in column 38"},
                   {{0, 1, padded("second unit 0", 30) + "3937008", "2"}}},
        BrokenFile{"CountStartsInsideTheFieldAndRunsOnPastIt",
                   TableLines().set(2, padded("Length", 26) + "20").text(),
                   {"2:27: error: the number 20 begins in column 27, inside the 27-column name "
                    "field, and runs on past it: the program shows the name \"Length            "
                    "        2\" and reads the unit count as 0 (start the unit count in column 28, "
                    "or, where the name itself ends in these digits, on the next line)"},
                   {{0, -1, padded("Length", 26) + "2", "0"}}},
        // A comma has no meaning to the reader; only where the digits tell which comma it is
        // does the message say what to write.
        BrokenFile{"DecimalCommaOrThousandsSeparator",
                   TableLines().set(4, padded("second unit 0", 37) + "1,000").text(),
                   {"4:39: error: the factor reads as 1; \",000\" then starts the next name: the "
                    "comma is either a decimal comma (write 1.0) or a thousands separator (write "
                    "1000)"},
                   {{0, 1, "second unit 0", "1"}}},
        BrokenFile{"ThousandsSeparators",
                   TableLines().set(4, padded("second unit 0", 37) + "1,000,000").text(),
                   {"4:39: error: the factor reads as 1; \",000,000\" then starts the next name: "
                    "write 1000000"}},
        BrokenFile{"CommaAfterAFourDigitNumber",
                   TableLines().set(4, padded("second unit 0", 37) + "1609,344").text(),
                   {"4:42: error: the factor reads as 1609; \",344\" then starts the next name: "
                    "write 1609.344"}},
        BrokenFile{"DigitGroupWrittenWithABlank",
                   TableLines().set(4, padded("second unit 0", 37) + "1 000").text(),
                   {"4:40: error: the factor reads as 1: a blank ends a number, and \"000\" is "
                    "then read as the start of the next line's record, its name"},
                   {{0, 1, "second unit 0", "1"}, {1, -1, "000\n", "2"}}},
        // Lines that cannot be what the reader expects where they stand are named first.
        BrokenFile{"CommentWhereADimensionBelongs",
                   [] {
                       TableLines t;
                       t.lines.insert(t.lines.begin() + 1, "# Pelmora units, edited 2027");
                       return t.text();
                   }(),
                   {"2:1: error: line 2 looks like a comment, but the file has none: the reader "
                    "expects the record of dimension 1 (\"Length\") here: its name in columns 1 "
                    "to 27 and its unit count from column 28"},
                   {{0, -1, "# Pelmora units, edited 202", "7"}}},
        BrokenFile{"CommentBetweenUnits",
                   [] {
                       TableLines t;
                       t.lines.insert(t.lines.begin() + 3, "# metric");
                       return t.text();
                   }(),
                   {"4:1: error: line 4 looks like a comment, but the file has none: the reader "
                    "expects unit 2 of \"Length\" here: its name in columns 1 to 37 and its "
                    "factor from column 38"},
                   {{0, 1, "# metric\n", "1"}}},
        BrokenFile{"CommentAsTheFirstLine",
                   "# units\n" + TableLines().text(),
                   {"1:1: error: line 1 looks like a comment, but the file has none: the reader "
                    "expects the number of dimensions here"}},
        BrokenFile{"CommentWhereACountBelongs",
                   TableLines().set(2, padded("Length", 27) + "\n; two units\n2").text(),
                   {"3:1: error: line 3 looks like a comment, but the file has none: the reader "
                    "expects the number of units of \"Length\" here"},
                   {{0, -1, "Length", "0"}}},
        BrokenFile{"TextWhereACountBelongs", TableLines().set(2, padded("Length", 27)).text(),
                   {"3:1: error: line 3 stands where the reader expects the number of units of "
                    "\"Length\" (in column 28 of the name's line or on the next), and \"base\" "
                    "is not a number"},
                   {{0, -1, "Length", "0"}}},
        // White space between records is skipped: a blank line inside a dimension reads as
        // the file suggests.
        BrokenFile{"BlankLineInsideADimension",
                   [] {
                       TableLines t;
                       t.lines.insert(t.lines.begin() + 3, "");
                       t.lines.insert(t.lines.begin() + 4, "   ");
                       return t.text();
                   }(),
                   {},
                   {{0, 1, "second unit 0", "2"}, {1, -1, "Area", "2"}}},
        BrokenFile{"LastDimensionWithoutUnits",
                   [] {
                       TableLines t;
                       t[65] = padded("Temperature", 27) + "0";
                       t.lines.resize(65);
                       return t.text() + "\n";
                   }(),
                   {"65:28: error: the last dimension, \"Temperature\", has no units; the "
                    "program stops at the end of the file after its count and does not load it"}}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

TEST(TableCheck, WellFormedFileIsCleanWithEitherLineEnd) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        const CheckReport report = checkTableFile(TableLines().text(lineEnd));
        EXPECT_TRUE(report.diagnostics.empty()) << report.diagnostics.sorted().front().message;
        EXPECT_EQ(report.loadResult, 1);
        EXPECT_EQ(report.dimensions, 22);
        EXPECT_EQ(report.units, 21 * 2 + 5);
    }
}

TEST(TableCheck, Windows1252TextIsAccepted) {
    // The degree sign and the e acute are single bytes in windows-1252.
    TableLines t;
    t[66] = padded("degrees Celsius \xB0", 37) + "1";
    t[70] = padded("degr\xE9s R\xE9"
                   "aumur",
                   37) +
            "1";
    EXPECT_TRUE(checkTableFile(t.text()).diagnostics.empty());
}
