// The reader of the unit table file, with a report of every item it takes so that a checker
// can explain a file by exactly the reads the program makes.
#ifndef PLMRCALC_TABLEREADER_H
#define PLMRCALC_TABLEREADER_H

#include "tablestream.h"

#include <cstddef>

class PelmoraClass;

enum class TableItemKind { DimensionCount, DimensionName, UnitCount, UnitName, Factor, EndOfFile };

struct TableItem {
    TableItemKind kind;
    int dimension;      // the dimension record, -1 for the dimension count
    unsigned long unit; // the unit record within its dimension (names and factors)
    std::size_t begin;  // first character of the item in the stream's text
    std::size_t end;    // one past its last character
    bool read;          // the number matched, or the name window got characters
    bool kept;          // the record lies within the tables and is stored
    unsigned count;     // a count as read, before it is held to the tables' limits
    float factor;       // a factor as read
    bool saturated;     // the count was 2^32 or more and reads as the largest unsigned value
};

// Told of each item as the reader takes it; EndOfFile marks the test that ends reading early.
class TableReadObserver {
public:
    virtual ~TableReadObserver() = default;
    virtual void itemRead(const TableItem& item) = 0;
};

// Reads the tables from stream into tables (which the caller has reset) and returns 1 when all
// announced dimensions were read, 0 when the file does not begin with a count or ends early.
// Reading stops once the last dimension the tables hold has its units: nothing after that can
// change the tables or the result.
int readUnitTables(PelmoraClass& tables, TableStream& stream,
                   TableReadObserver* observer = nullptr);

#endif
