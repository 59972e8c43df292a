#!/usr/bin/python3
"""Prints the result lines Pelmora shows for a value entered in one unit of a dimension.

Usage: expected_lines.py PLMR_DAT DIMENSION_INDEX UNIT_INDEX VALUE

Worked out here from the unit table file alone, with the program's arithmetic: factors and
values are single-precision numbers, each value computed from the entered one through the
unit's factor and the entered unit's factor, and each number printed in a format chosen by
its size. Not for Temperature, which converts by formulas.
"""
import struct
import sys

DIMENSION_NAME_WIDTH = 27
UNIT_NAME_WIDTH = 37


def single(x):
    """The nearest single-precision number, as the program stores every value and factor."""
    return struct.unpack("f", struct.pack("f", x))[0]


def number_format(d):
    if not d >= 1e-05:
        return "%8.6E"
    if d < 1:
        return "%8.6f"
    if d < 100:
        return "%8.5f"
    if d < 10000:
        return "%8.3f"
    return "%8.6E"


def read_tables(path):
    """The dimensions as (name, [(unit name, factor), ...]), read line by line: the shipped
    file has one item a line, each name in its fixed-width field."""
    with open(path, encoding="cp1252", newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    count = int(lines[0])
    dimensions, at = [], 1
    for _ in range(count):
        line = lines[at]
        name = line[:DIMENSION_NAME_WIDTH].rstrip(" ")
        units = int(line[DIMENSION_NAME_WIDTH:])
        at += 1
        members = []
        for _ in range(units):
            line = lines[at]
            members.append((line[:UNIT_NAME_WIDTH].rstrip(" "),
                            single(float(line[UNIT_NAME_WIDTH:]))))
            at += 1
        dimensions.append((name, members))
    return dimensions


def result_lines(members, current, entered):
    values = [0.0] * len(members)
    factor = [f for _, f in members]
    values[current] = single(entered)
    values[0] = single(values[current] / factor[current])
    for i in range(1, len(members)):
        if i != current:
            values[i] = single(values[current] * factor[i] / factor[current])
    d2, entered_name = values[current], members[current][0]
    return [(number_format(d2) + " %s = " + number_format(values[i]) + " %s")
            % (d2, entered_name, values[i], members[i][0]) for i in range(len(members))]


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: expected_lines.py PLMR_DAT DIMENSION_INDEX UNIT_INDEX VALUE")
    name, members = read_tables(sys.argv[1])[int(sys.argv[2])]
    if name.lower() == "temperature":
        sys.exit("expected_lines.py: Temperature converts by formulas, not by factors")
    for line in result_lines(members, int(sys.argv[3]), float(sys.argv[4])):
        print(line)


if __name__ == "__main__":
    main()
