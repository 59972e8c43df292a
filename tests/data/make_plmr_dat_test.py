#!/usr/bin/env python3
"""The generator's lint of data/make-plmr-dat.py: a name that fills its 37 columns may end in
digits and run straight into its factor; a factor inside the name field is refused."""
import importlib.util
import sys
import unittest
from fractions import Fraction as F
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "data" / "make-plmr-dat.py"
loader_spec = importlib.util.spec_from_file_location("make_plmr_dat", SCRIPT)
generator = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(generator)


def with_length_unit(name):
    dimensions = [(n, list(u)) for n, u in generator.DIMENSIONS]
    length, units = dimensions[0]
    dimensions[0] = (length, units[:19] + [(name, F(254, 720000), "test")])
    return dimensions


class Lint(unittest.TestCase):
    def test_full_name_ending_in_digits_runs_into_its_factor(self):
        name = "point (1/72 inch) per PostScript 1985"
        self.assertEqual(len(name), generator.UNIT_FIELD)
        dimensions = with_length_unit(name)
        data = generator.render(dimensions)
        self.assertIn((name + "2834.64567").encode(), data)
        generator.check(dimensions, data)

    def test_factor_inside_the_name_field_is_refused(self):
        dimensions = with_length_unit("point")
        data = generator.render(dimensions)
        line = b"point".ljust(generator.UNIT_FIELD) + b"2834.64567"
        moved = b"point".ljust(generator.UNIT_FIELD - 4) + b"2834.64567"
        self.assertIn(line, data)
        with self.assertRaisesRegex(ValueError, "number not directly after a full name field"):
            generator.check(dimensions, data.replace(line, moved))


if __name__ == "__main__":
    sys.exit(unittest.main())
