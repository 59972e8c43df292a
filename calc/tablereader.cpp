#include "tablereader.h"

#include "plmrcalc.h"

#include <algorithm>

namespace {

class ItemReporter {
public:
    ItemReporter(TableStream& stream, TableReadObserver* observer)
        : m_stream(stream), m_observer(observer) {}

    void number(TableItemKind kind, int dimension, unsigned long unit, bool read, bool kept,
                unsigned count, float factor, bool saturated = false) {
        if (m_observer)
            m_observer->itemRead({kind, dimension, unit, m_stream.itemBegin(), m_stream.itemEnd(),
                                  read, kept, count, factor, saturated});
    }
    void window(TableItemKind kind, int dimension, unsigned long unit, std::size_t begin, bool read,
                bool kept) {
        if (m_observer)
            m_observer->itemRead(
                {kind, dimension, unit, begin, m_stream.position(), read, kept, 0, 0, false});
    }

private:
    TableStream& m_stream;
    TableReadObserver* m_observer;
};

} // namespace

int readUnitTables(PelmoraClass& tables, TableStream& stream, TableReadObserver* observer) {
    ItemReporter report(stream, observer);
    unsigned dimensions = 0;
    bool saturated = false;
    const bool countRead = stream.scanUnsigned(dimensions, &saturated);
    report.number(TableItemKind::DimensionCount, -1, 0, countRead, countRead, dimensions, 0,
                  saturated);
    // An empty file or one that does not begin with a number leaves the tables as they are.
    if (!countRead)
        return 0;
    tables.number_of_dimensions =
        static_cast<std::int16_t>(std::min(dimensions, unsigned(MAX_DIMENSIONS)));

    // The working records are reused for every dimension and unit and never reset in between,
    // so a read that fails carries over what the previous record held.
    DimensionClass dimension;
    ConversionType unit{};
    unsigned units = 0;
    for (int i = 0; i < tables.number_of_dimensions; ++i) {
        std::size_t begin = stream.position();
        bool read = stream.getLine(dimension.name, DIMENSION_NAME_FIELD + 1);
        strbobb(dimension.name);
        report.window(TableItemKind::DimensionName, i, 0, begin, read, true);

        saturated = false;
        read = stream.scanUnsigned(units, &saturated);
        if (read)
            dimension.number_of_conversions =
                static_cast<std::int16_t>(std::min(units, unsigned(MAX_CONVERSIONS)));
        else
            units = static_cast<unsigned>(dimension.number_of_conversions);
        report.number(TableItemKind::UnitCount, i, 0, read, true, units, 0, read && saturated);

        // The only end-of-file test, once per dimension, after its unit count.
        if (stream.eof()) {
            report.window(TableItemKind::EndOfFile, i, 0, stream.position(), false, false);
            return 0;
        }

        // Units beyond the table's twenty are read past so that the next dimension starts where
        // the file has it; once the end is reached, or when no dimension follows, no further
        // read can change anything.
        const bool last = i + 1 == tables.number_of_dimensions;
        for (unsigned long j = 0; j < units; ++j) {
            const bool kept = j < unsigned(MAX_CONVERSIONS);
            if (!kept && last)
                break;
            begin = stream.position();
            read = stream.getLine(unit.units, UNIT_NAME_FIELD + 1);
            strbobb(unit.units);
            report.window(TableItemKind::UnitName, i, j, begin, read, kept);

            read = stream.scanFloat(unit.factor);
            report.number(TableItemKind::Factor, i, j, read, kept, 0, unit.factor);
            if (kept)
                dimension.Update(unit, static_cast<int>(j));
            else if (stream.eof())
                break;
        }
        tables.Update(dimension, i);
    }
    return 1;
}
