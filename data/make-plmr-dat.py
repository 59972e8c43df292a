#!/usr/bin/env python3
"""Writes plmr.dat, Pelmora's unit table file, from the tables below.

The tables are the source; plmr.dat is their output and is committed next to this script.
Edit a table here, run the script, and commit both files. The script refuses to write a file
that the program would read differently from the tables (see check()).

    data/make-plmr-dat.py            writes data/plmr.dat
    data/make-plmr-dat.py --check    only compares data/plmr.dat with what it would write

Each unit is given by its size: how many base units (the dimension's first unit) one of it
makes, as an exact number wherever a definition makes it exact. The file stores the inverse,
the factor: how many of the unit make one base unit. docs/plmr-dat.md describes the format.
"""

import math
import re
import struct
import sys
from decimal import Context, Decimal, ROUND_HALF_EVEN
from fractions import Fraction as F
from pathlib import Path

# The reader takes dimension names in a 27-character field and unit names in a 37-character
# field, then the number that follows; a stored name and number are what is left of the field
# after its trailing blanks are removed.
DIMENSION_FIELD = 27
UNIT_FIELD = 37
MAX_DIMENSIONS = 30
MAX_UNITS = 20
FACTOR_DIGITS = 9  # enough for every single-precision float to survive the trip
ENCODING = "cp1252"
FLT_MAX = (2 - 2**-23) * 2**127
FLT_MIN_NORMAL = 2**-126

PI = F("3.14159265358979323846264338327950288")

# Exact definitions (the international yard and pound agreement of 1959, the CGPM and the
# SI of 2019 as given in CODATA 2018, and the other definitions NIST SP 811 lists as exact).
INCH = F("0.0254")
FOOT = 12 * INCH
YARD = 3 * FOOT
MILE = 5280 * FOOT
NAUTICAL_MILE = F(1852)
SURVEY_FOOT = F(1200, 3937)
POUND = F("0.45359237")
GRAIN = POUND / 7000
OUNCE = POUND / 16
TROY_OUNCE = 480 * GRAIN
STANDARD_GRAVITY = F("9.80665")
POUND_FORCE = POUND * STANDARD_GRAVITY
SLUG = POUND_FORCE / FOOT  # the mass that 1 lbf accelerates at 1 ft/s²
FOOT_POUND_FORCE = FOOT * POUND_FORCE
GALLON_US = 231 * INCH**3
GALLON_UK = F("0.00454609")
CALORIE_TH = F("4.184")
CALORIE_IT = F("4.1868")
FAHRENHEIT_DEGREE = F(5, 9)  # kelvin per degree Fahrenheit (or Rankine)
# A Btu warms a pound of water by one degree Fahrenheit as a calorie warms a gram by one kelvin.
BTU_IT = CALORIE_IT * 1000 * POUND * FAHRENHEIT_DEGREE  # 1055.05585262 J
BTU_TH = CALORIE_TH * 1000 * POUND * FAHRENHEIT_DEGREE
STANDARD_ATMOSPHERE = F(101325)
MILLIMETRE_OF_MERCURY = F("133.322387415")  # conventional: 13595.1 kg/m³ under standard gravity
WATER_CONVENTIONAL = 1000 * STANDARD_GRAVITY  # pascal per metre of water, conventional
SPEED_OF_LIGHT = F(299792458)
ELECTRONVOLT = F("1.602176634e-19")
BOLTZMANN = F("1.380649e-23")
DALTON = F("1.66053906660e-27")  # CODATA 2018, not exact
MINUTE = F(60)
HOUR = 60 * MINUTE
DAY = 24 * HOUR
JULIAN_YEAR = F("365.25") * DAY
ASTRONOMICAL_UNIT = F(149597870700)  # IAU 2012, exact
HORSEPOWER = 550 * FOOT_POUND_FORCE
ERG = F("1e-7")

EXACT = "exact"
NIST = "NIST SP 811 (2008) App. B"
CODATA = "CODATA 2018"


def u(name, size, source=EXACT):
    return (name, F(size), source)


# Dimension order is fixed: the program opens dimension k from the menu entry for k.
DIMENSIONS = [
    ("Length", [
        u("metre", 1),
        u("kilometre", 1000),
        u("centimetre", F("0.01")),
        u("millimetre", F("0.001")),
        u("micrometre (µm, micron)", F("1e-6")),
        u("nanometre", F("1e-9")),
        u("picometre", F("1e-12")),
        u("ångström", F("1e-10")),
        u("inch", INCH, "exact, 1959 agreement"),
        u("foot", FOOT, "exact, 12 in"),
        u("yard", YARD, "exact, 3 ft"),
        u("mile (international)", MILE, "exact, 5280 ft"),
        u("nautical mile", NAUTICAL_MILE, "exact"),
        u("foot (US survey)", SURVEY_FOOT, "exact, 1200/3937 m"),
        u("mil (thousandth of an inch)", INCH / 1000, "exact"),
        u("point (1/72 inch)", INCH / 72, "exact, NIST: point (computer)"),
        u("pica (1/6 inch)", INCH / 6, "exact, NIST: pica (computer)"),
        u("astronomical unit", ASTRONOMICAL_UNIT, "exact, IAU 2012"),
        u("light year", SPEED_OF_LIGHT * JULIAN_YEAR, "exact, c times a Julian year"),
        u("parsec", ASTRONOMICAL_UNIT * 648000 / PI, "exact, au times 648000/pi"),
    ]),
    ("Area", [
        u("square metre", 1),
        u("square kilometre", F("1e6")),
        u("hectare", F("1e4")),
        u("are", 100),
        u("square centimetre", F("1e-4")),
        u("square millimetre", F("1e-6")),
        u("square inch", INCH**2),
        u("square foot", FOOT**2),
        u("square yard", YARD**2),
        u("square mile", MILE**2, "exact, international mile"),
        u("acre (international)", 43560 * FOOT**2, "exact, 43560 ft²"),
        u("acre (US survey)", 43560 * SURVEY_FOOT**2, "exact, 43560 survey ft²"),
        u("circular mil", PI / 4 * (INCH / 1000) ** 2, "exact, area of a 1 mil circle"),
        u("barn", F("1e-28")),
    ]),
    ("Volume", [
        u("cubic metre", 1),
        u("hectolitre", F("0.1")),
        u("litre", F("0.001"), "exact, CGPM 1964"),
        u("millilitre (cm³)", F("1e-6")),
        u("cubic inch", INCH**3),
        u("cubic foot", FOOT**3),
        u("cubic yard", YARD**3),
        u("gallon (US)", GALLON_US, "exact, 231 in³"),
        u("quart (US liquid)", GALLON_US / 4),
        u("pint (US liquid)", GALLON_US / 8),
        u("cup (US)", GALLON_US / 16),
        u("fluid ounce (US)", GALLON_US / 128),
        u("tablespoon (US)", GALLON_US / 256),
        u("teaspoon (US)", GALLON_US / 768),
        u("gallon (UK)", GALLON_UK, "exact, 4.54609 l"),
        u("pint (UK)", GALLON_UK / 8),
        u("fluid ounce (UK)", GALLON_UK / 160),
        u("barrel (oil, 42 US gal)", 42 * GALLON_US),
        u("bushel (US)", F("2150.42") * INCH**3, "exact, 2150.42 in³"),
        u("acre-foot (US survey)", 43560 * SURVEY_FOOT**3, "exact, 43560 survey ft³"),
    ]),
    ("Time", [
        u("second", 1),
        u("millisecond", F("1e-3")),
        u("microsecond", F("1e-6")),
        u("nanosecond", F("1e-9")),
        u("picosecond", F("1e-12")),
        u("minute", MINUTE),
        u("hour", HOUR),
        u("day", DAY),
        u("week", 7 * DAY),
        u("fortnight", 14 * DAY),
        u("month (average Gregorian)", F("365.2425") * DAY / 12, "exact, 1/12 Gregorian year"),
        u("year (365 days)", 365 * DAY),
        u("year (Julian)", JULIAN_YEAR, "exact, 365.25 d"),
        u("year (Gregorian)", F("365.2425") * DAY, "exact, 365.2425 d"),
        u("year (tropical)", F("31556925.2"), NIST + ": 3.155693E+07 s (365.24219 d)"),
        u("day (sidereal)", F("86164.0905"), NIST + ": 8.616409E+04 s"),
    ]),
    ("Frequency", [
        u("hertz", 1),
        u("terahertz", F("1e12")),
        u("gigahertz", F("1e9")),
        u("megahertz", F("1e6")),
        u("kilohertz", F("1e3")),
        u("millihertz", F("1e-3")),
        u("revolution per second", 1),
        u("revolution per minute", 1 / MINUTE),
        u("revolution per hour", 1 / HOUR),
        u("radian per second", 1 / (2 * PI), "exact, 2 pi rad per revolution"),
        u("degree per second", F(1, 360), "exact, 360 degrees per revolution"),
    ]),
    ("Velocity", [
        u("metre per second", 1),
        u("kilometre per hour", 1000 / HOUR),
        u("kilometre per second", 1000),
        u("metre per minute", 1 / MINUTE),
        u("centimetre per second", F("0.01")),
        u("millimetre per second", F("0.001")),
        u("foot per second", FOOT),
        u("foot per minute", FOOT / MINUTE),
        u("foot per hour", FOOT / HOUR),
        u("inch per second", INCH),
        u("inch per minute", INCH / MINUTE),
        u("mile per hour", MILE / HOUR),
        u("mile per minute", MILE / MINUTE),
        u("mile per second", MILE),
        u("knot (nautical mile/h)", NAUTICAL_MILE / HOUR),
        u("speed of light in vacuum", SPEED_OF_LIGHT, "exact, SI"),
    ]),
    ("Volume Flow", [
        u("cubic metre per second", 1),
        u("cubic metre per minute", 1 / MINUTE),
        u("cubic metre per hour", 1 / HOUR),
        u("cubic metre per day", 1 / DAY),
        u("litre per second", F("0.001")),
        u("litre per minute", F("0.001") / MINUTE),
        u("litre per hour", F("0.001") / HOUR),
        u("millilitre per minute", F("1e-6") / MINUTE),
        u("cubic foot per second", FOOT**3),
        u("cubic foot per minute", FOOT**3 / MINUTE),
        u("cubic foot per hour", FOOT**3 / HOUR),
        u("cubic inch per minute", INCH**3 / MINUTE),
        u("gallon (US) per second", GALLON_US),
        u("gallon (US) per minute", GALLON_US / MINUTE),
        u("gallon (US) per hour", GALLON_US / HOUR),
        u("gallon (US) per day", GALLON_US / DAY),
        u("gallon (UK) per minute", GALLON_UK / MINUTE),
        u("gallon (UK) per hour", GALLON_UK / HOUR),
        u("barrel (oil) per day", 42 * GALLON_US / DAY),
        u("Mgal (US) per day", 10**6 * GALLON_US / DAY),
    ]),
    ("Acceleration", [
        u("metre per second squared", 1),
        u("standard gravity (g)", STANDARD_GRAVITY, "exact, CGPM 1901"),
        u("gal (cm/s²)", F("0.01")),
        u("milligal", F("1e-5")),
        u("millimetre per second squared", F("0.001")),
        u("foot per second squared", FOOT),
        u("inch per second squared", INCH),
        u("kilometre per hour per second", 1000 / HOUR),
        u("mile per hour per second", MILE / HOUR),
        u("knot per second", NAUTICAL_MILE / HOUR),
    ]),
    ("Mass", [
        u("kilogram", 1),
        u("gram", F("1e-3")),
        u("milligram", F("1e-6")),
        u("microgram", F("1e-9")),
        u("tonne (metric ton)", 1000),
        u("pound (avoirdupois)", POUND, "exact, 1959 agreement"),
        u("ounce (avoirdupois)", OUNCE, "exact, 1/16 lb"),
        u("dram (avoirdupois)", POUND / 256, "exact, 1/256 lb"),
        u("grain", GRAIN, "exact, 1/7000 lb"),
        u("stone (14 pounds)", 14 * POUND),
        u("short hundredweight (100 lb)", 100 * POUND),
        u("long hundredweight (112 lb)", 112 * POUND),
        u("ton (short, 2000 lb)", 2000 * POUND),
        u("ton (long, 2240 lb)", 2240 * POUND),
        u("ounce (troy)", TROY_OUNCE, "exact, 480 grains"),
        u("pound (troy)", 12 * TROY_OUNCE, "exact, 5760 grains"),
        u("pennyweight", 24 * GRAIN, "exact, 24 grains"),
        u("carat (metric)", F("2e-4")),
        u("slug", SLUG, "exact, 1 lbf s²/ft"),
        u("atomic mass unit (dalton)", DALTON, CODATA),
    ]),
    ("Force", [
        u("newton", 1),
        u("meganewton", F("1e6")),
        u("kilonewton", F("1e3")),
        u("millinewton", F("1e-3")),
        u("micronewton", F("1e-6")),
        u("dyne", F("1e-5")),
        u("kilogram-force", STANDARD_GRAVITY, "exact, 1 kg under standard gravity"),
        u("gram-force", STANDARD_GRAVITY / 1000),
        u("tonne-force", 1000 * STANDARD_GRAVITY),
        u("pound-force", POUND_FORCE, "exact, 1 lb under standard gravity"),
        u("ounce-force", POUND_FORCE / 16),
        u("kip (1000 pound-force)", 1000 * POUND_FORCE),
        u("ton-force (short, 2000 lbf)", 2000 * POUND_FORCE),
        u("ton-force (long, 2240 lbf)", 2240 * POUND_FORCE),
        u("poundal", POUND * FOOT, "exact, 1 lb ft/s²"),
    ]),
    ("Pressure", [
        u("pascal", 1),
        u("hectopascal", 100),
        u("kilopascal", 1000),
        u("megapascal", F("1e6")),
        u("bar", F("1e5")),
        u("millibar", 100),
        u("standard atmosphere", STANDARD_ATMOSPHERE, "exact, CGPM 1954"),
        u("kilogram-force per cm²", STANDARD_GRAVITY * 10**4,
          "exact, the technical atmosphere"),
        u("torr", STANDARD_ATMOSPHERE / 760, "exact, 1/760 atm"),
        u("mm of mercury (conventional)", MILLIMETRE_OF_MERCURY,
          "exact, " + NIST + ": 1.333224E+02 Pa"),
        u("inch of mercury (conventional)", 254 * MILLIMETRE_OF_MERCURY / 10,
          "exact, " + NIST + ": 3.386389E+03 Pa"),
        u("lbf/in² (psi)", POUND_FORCE / INCH**2),
        u("lbf/ft²", POUND_FORCE / FOOT**2),
        u("kip per square inch", 1000 * POUND_FORCE / INCH**2),
        u("mm of water (conventional)", WATER_CONVENTIONAL / 1000,
          "exact, " + NIST + ": 9.80665 Pa"),
        u("cm of water (conventional)", WATER_CONVENTIONAL / 100, "exact"),
        u("inch of water (conventional)", WATER_CONVENTIONAL * INCH,
          "exact, " + NIST + ": 2.490889E+02 Pa"),
        u("foot of water (conventional)", WATER_CONVENTIONAL * FOOT,
          "exact, " + NIST + ": 2.989067E+03 Pa"),
        u("dyne per square centimetre", F("0.1")),
    ]),
    ("Density", [
        u("kilogram per cubic metre", 1),
        u("gram per cubic centimetre", 1000),
        u("gram per litre", 1),
        u("milligram per litre", F("0.001")),
        u("lb/ft³", POUND / FOOT**3),
        u("lb/in³", POUND / INCH**3),
        u("lb/gal (US)", POUND / GALLON_US),
        u("lb/gal (UK)", POUND / GALLON_UK),
        u("oz/in³", OUNCE / INCH**3),
        u("oz/gal (US)", OUNCE / GALLON_US),
        u("oz/gal (UK)", OUNCE / GALLON_UK),
        u("slug per cubic foot", SLUG / FOOT**3),
        u("ton (short) per cubic yard", 2000 * POUND / YARD**3),
        u("ton (long) per cubic yard", 2240 * POUND / YARD**3),
        u("grain per gallon (US)", GRAIN / GALLON_US),
    ]),
    ("Energy", [
        u("joule", 1),
        u("kilojoule", F("1e3")),
        u("megajoule", F("1e6")),
        u("gigajoule", F("1e9")),
        u("watt hour", HOUR),
        u("kilowatt hour", 1000 * HOUR),
        u("megawatt hour", 10**6 * HOUR),
        u("calorie (th)", CALORIE_TH, "exact, 4.184 J"),
        u("kcal (th)", 1000 * CALORIE_TH),
        u("calorie (IT)", CALORIE_IT, "exact, 4.1868 J"),
        u("kcal (IT)", 1000 * CALORIE_IT),
        u("Btu (IT)", BTU_IT, "exact, 1055.05585262 J"),
        u("Btu (th)", BTU_TH, "exact, " + NIST + ": 1.054350E+03 J"),
        u("therm (EC)", F("1.05506e8"), "exact, 105.506 MJ (Directive 80/181/EEC); " + NIST),
        u("therm (US)", F("1.054804e8"), NIST + ": 1.054804E+08 J"),
        u("electronvolt", ELECTRONVOLT, "exact, SI 2019 / " + CODATA),
        u("erg", ERG),
        u("foot pound-force", FOOT_POUND_FORCE),
        u("horsepower hour (mechanical)", HORSEPOWER * HOUR),
        u("ton of TNT equivalent", F("4.184e9"), "exact by convention, " + NIST),
    ]),
    ("Power", [
        u("watt", 1),
        u("gigawatt", F("1e9")),
        u("megawatt", F("1e6")),
        u("kilowatt", F("1e3")),
        u("milliwatt", F("1e-3")),
        u("horsepower (mechanical)", HORSEPOWER, "exact, 550 ft lbf/s"),
        u("horsepower (metric)", 75 * STANDARD_GRAVITY, "exact, 75 kgf m/s"),
        u("horsepower (electric)", 746, "exact"),
        u("horsepower (boiler)", F("9809.5"), NIST + ": 9.80950E+03 W"),
        u("Btu (IT) per hour", BTU_IT / HOUR),
        u("Btu (IT) per minute", BTU_IT / MINUTE),
        u("Btu (IT) per second", BTU_IT),
        u("calorie (th) per second", CALORIE_TH),
        u("kcal (th) per hour", 1000 * CALORIE_TH / HOUR),
        u("kcal (IT) per hour", 1000 * CALORIE_IT / HOUR),
        u("ft·lbf/s", FOOT_POUND_FORCE),
        u("ft·lbf/min", FOOT_POUND_FORCE / MINUTE),
        u("ton of refrigeration", 12000 * BTU_IT / HOUR, "exact, 12000 Btu (IT)/h"),
        u("erg per second", ERG),
    ]),
    ("Entropy", [
        u("joule per kelvin", 1),
        u("megajoule per kelvin", F("1e6")),
        u("kilojoule per kelvin", F("1e3")),
        u("watt hour per kelvin", HOUR),
        u("kilowatt hour per kelvin", 1000 * HOUR),
        u("calorie (th) per kelvin", CALORIE_TH),
        u("kcal (th) per kelvin", 1000 * CALORIE_TH),
        u("calorie (IT) per kelvin", CALORIE_IT),
        u("kcal (IT) per kelvin", 1000 * CALORIE_IT),
        u("Btu (IT) per °R", BTU_IT / FAHRENHEIT_DEGREE, "exact, " + NIST + ": 1.899101E+03"),
        u("Btu (th) per °R", BTU_TH / FAHRENHEIT_DEGREE, "exact, " + NIST + ": 1.897830E+03"),
        u("foot pound-force per °R", FOOT_POUND_FORCE / FAHRENHEIT_DEGREE),
        u("erg per kelvin", ERG),
        u("electronvolt per kelvin", ELECTRONVOLT, "exact, " + CODATA),
        u("Boltzmann constant (k)", BOLTZMANN, "exact, SI 2019 / " + CODATA),
    ]),
    ("Thermal Conductivity", [
        u("watt per metre kelvin", 1),
        u("milliwatt per metre kelvin", F("1e-3")),
        u("watt per centimetre kelvin", 100),
        u("cal (th)/(s·cm·°C)", CALORIE_TH / F("0.01"),
          "exact, " + NIST + ": 4.184E+02"),
        u("cal (IT)/(s·cm·°C)", CALORIE_IT / F("0.01")),
        u("kcal (th)/(h·m·°C)", 1000 * CALORIE_TH / HOUR),
        u("kcal (IT)/(h·m·°C)", 1000 * CALORIE_IT / HOUR),
        u("Btu (IT) per hour foot °F", BTU_IT / (HOUR * FOOT * FAHRENHEIT_DEGREE),
          "exact, " + NIST + ": 1.730735E+00"),
        u("Btu (th) per hour foot °F", BTU_TH / (HOUR * FOOT * FAHRENHEIT_DEGREE),
          "exact, " + NIST + ": 1.729577E+00"),
        u("Btu (IT)·in/(h·ft²·°F)",
          BTU_IT * INCH / (HOUR * FOOT**2 * FAHRENHEIT_DEGREE),
          "exact, " + NIST + ": 1.442279E-01"),
        u("Btu (th)·in/(h·ft²·°F)",
          BTU_TH * INCH / (HOUR * FOOT**2 * FAHRENHEIT_DEGREE),
          "exact, " + NIST + ": 1.441314E-01"),
        u("erg/(s·cm·K)", ERG / F("0.01")),
    ]),
    ("Heat Capacity", [
        u("joule per kilogram kelvin", 1),
        u("kJ/(kg·K)", 1000),
        u("joule per gram kelvin", 1000),
        u("W·h/(kg·K)", HOUR),
        u("calorie (th) per gram °C", 1000 * CALORIE_TH),
        u("calorie (IT) per gram °C", 1000 * CALORIE_IT),
        u("kcal (IT)/(kg·°C)", 1000 * CALORIE_IT),
        u("Btu (IT) per pound °F", BTU_IT / (POUND * FAHRENHEIT_DEGREE),
          "exact, " + NIST + ": 4.1868E+03"),
        u("Btu (th) per pound °F", BTU_TH / (POUND * FAHRENHEIT_DEGREE),
          "exact, " + NIST + ": 4.184E+03"),
        u("ft·lbf/(lb·°R)", FOOT_POUND_FORCE / (POUND * FAHRENHEIT_DEGREE)),
        u("ft·lbf/(slug·°R)", FOOT_POUND_FORCE / (SLUG * FAHRENHEIT_DEGREE)),
        u("erg per gram kelvin", ERG / F("1e-3")),
    ]),
    ("Current", [
        u("ampere", 1),
        u("kiloampere", F("1e3")),
        u("milliampere", F("1e-3")),
        u("microampere", F("1e-6")),
        u("nanoampere", F("1e-9")),
        u("picoampere", F("1e-12")),
        u("abampere (biot)", 10, "exact, " + NIST + ": 1.0E+01 A"),
        u("statampere", F(1, 10) / SPEED_OF_LIGHT, "exact, " + NIST + ": 3.335641E-10 A"),
    ]),
    ("Potential", [
        u("volt", 1),
        u("megavolt", F("1e6")),
        u("kilovolt", F("1e3")),
        u("millivolt", F("1e-3")),
        u("microvolt", F("1e-6")),
        u("nanovolt", F("1e-9")),
        u("abvolt", F("1e-8"), "exact, " + NIST + ": 1.0E-08 V"),
        u("statvolt", SPEED_OF_LIGHT / 10**6, "exact, " + NIST + ": 2.997925E+02 V"),
    ]),
    ("Capacitance", [
        u("farad", 1),
        u("millifarad", F("1e-3")),
        u("microfarad", F("1e-6")),
        u("nanofarad", F("1e-9")),
        u("picofarad", F("1e-12")),
        u("femtofarad", F("1e-15")),
        u("abfarad", F("1e9"), "exact, " + NIST + ": 1.0E+09 F"),
        u("statfarad", F(10**5) / SPEED_OF_LIGHT**2, "exact, " + NIST + ": 1.112650E-12 F"),
    ]),
    ("Resistance", [
        u("ohm", 1),
        u("gigaohm", F("1e9")),
        u("megohm", F("1e6")),
        u("kilohm", F("1e3")),
        u("milliohm", F("1e-3")),
        u("microohm", F("1e-6")),
        u("abohm", F("1e-9"), "exact, " + NIST + ": 1.0E-09 ohm"),
        u("statohm", SPEED_OF_LIGHT**2 / 10**5, "exact, " + NIST + ": 8.987552E+11 ohm"),
    ]),
    # Temperature converts by formulas between the scales at these five positions; the
    # factors are read but never used.
    ("Temperature", [
        u("degrees Celsius", 1),
        u("kelvin", 1),
        u("degrees Fahrenheit", 1),
        u("degrees Rankine", 1),
        u("degrees Reaumur", 1),
    ]),
]

DIMENSION_ORDER = [
    "Length", "Area", "Volume", "Time", "Frequency", "Velocity", "Volume Flow", "Acceleration",
    "Mass", "Force", "Pressure", "Density", "Energy", "Power", "Entropy", "Thermal Conductivity",
    "Heat Capacity", "Current", "Potential", "Capacitance", "Resistance", "Temperature",
]
TEMPERATURE_UNITS = [
    "degrees Celsius", "kelvin", "degrees Fahrenheit", "degrees Rankine", "degrees Reaumur",
]


def factor_text(factor):
    """The factor with FACTOR_DIGITS significant digits, shorter where that is exact."""
    context = Context(prec=FACTOR_DIGITS, rounding=ROUND_HALF_EVEN)
    rounded = context.divide(Decimal(factor.numerator), Decimal(factor.denominator)).normalize()
    if -4 <= rounded.adjusted() < FACTOR_DIGITS:
        return format(rounded, "f")
    mantissa, exponent = format(rounded, "E").split("E")
    return f"{mantissa}E{int(exponent):+03d}"


def to_float32(value):
    """The single-precision number the reader stores, or None when it does not fit."""
    try:
        stored = struct.unpack("f", struct.pack("f", value))[0]
    except OverflowError:
        return None
    return stored if math.isfinite(stored) else None


def render(dimensions):
    lines = [str(len(dimensions))]
    for name, units in dimensions:
        lines.append(name.ljust(DIMENSION_FIELD) + str(len(units)))
        for unit, size, _source in units:
            lines.append(unit.ljust(UNIT_FIELD) + factor_text(1 / size))
    return ("\n".join(lines) + "\n").encode(ENCODING)


class Reader:
    """Reads the bytes as the program does: numbers skip white space around them, names are
    fixed windows that stop after a line end, and only blanks are trimmed from a name."""

    NUMBER = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def skip_space(self):
        while self.pos < len(self.data) and self.data[self.pos:self.pos + 1] in b" \t\r\n\v\f":
            self.pos += 1

    def number(self):
        self.skip_space()
        match = self.NUMBER.match(self.data, self.pos)
        if not match:
            raise ValueError(f"no number at byte {self.pos}")
        self.pos = match.end()
        self.skip_space()
        return match.group().decode("ascii")

    def name(self, field):
        end = self.pos
        while end < len(self.data) and end - self.pos < field:
            end += 1
            if self.data[end - 1:end] == b"\n":
                break
        text = self.data[self.pos:end]
        self.pos = end
        return text.rstrip(b" ").decode(ENCODING)


def check(dimensions, data):
    """Raises ValueError unless data is a file the program reads back as exactly these tables."""
    problems = []

    def require(condition, message):
        if not condition:
            problems.append(message)

    require([name for name, _ in dimensions] == DIMENSION_ORDER,
            "dimensions not in the menu's order")
    require(len(dimensions) <= MAX_DIMENSIONS, "more than 30 dimensions")
    for name, units in dimensions:
        for text, field in [(name, DIMENSION_FIELD)] + [(unit, UNIT_FIELD) for unit, _, _ in units]:
            require(0 < len(text.encode(ENCODING)) <= field, f"{text!r}: not 1 to {field} bytes")
            require(text == text.strip() and text.isprintable(),
                    f"{text!r}: blank at an end or a control character")
        require(0 < len(units) <= MAX_UNITS, f"{name}: not 1 to 20 units")
        names = [unit for unit, _, _ in units]
        require(len(set(names)) == len(names), f"{name}: two units share a name")
        require(units[0][1] == 1, f"{name}: first unit is not the base unit")
        for unit, size, _source in units:
            factor = float(1 / size)
            require(FLT_MIN_NORMAL <= factor <= FLT_MAX, f"{unit}: factor out of float range")
    temperature = dict(dimensions)["Temperature"]
    require([unit for unit, _, _ in temperature] == TEMPERATURE_UNITS,
            "Temperature does not have its five units in order")

    require(b"\t" not in data and b"\r" not in data, "tab or carriage return in the file")
    require(data.endswith(b"\n") and not data.endswith(b"\n\n"), "file does not end in one LF")
    # A name field is the line's first 27 or 37 bytes, whatever they end in: a name that fills
    # its field may end in digits and run straight into its number.
    for number, line in enumerate(data.split(b"\n")[:-1], 1):
        require(line.isdigit() or any(
            len(line) > field and line[:1] != b" " and line[:field].rstrip(b" ")
            and re.fullmatch(rb"[0-9][0-9.E+-]*", line[field:])
            for field in (DIMENSION_FIELD, UNIT_FIELD)),
                f"line {number}: number not directly after a full name field")

    reader = Reader(data)
    try:
        require(int(reader.number()) == len(dimensions), "dimension count")
        for name, units in dimensions:
            require(reader.name(DIMENSION_FIELD) == name, f"{name}: name reads differently")
            require(int(reader.number()) == len(units), f"{name}: unit count reads differently")
            for unit, size, _source in units:
                require(reader.name(UNIT_FIELD) == unit, f"{unit!r}: name reads differently")
                exact = 1 / size
                stored = to_float32(float(reader.number()))
                # The float read is the one nearest the exact factor, give or take the decimal
                # rounding: within half a float step (2^-24 relative) and a little.
                require(stored is not None and abs(F(stored) - exact) / exact
                        <= F(1, 2**24) + F(1, 10**FACTOR_DIGITS),
                        f"{unit}: factor reads as {stored!r}, not {float(exact)!r}")
        require(reader.pos == len(data), "data after the last dimension")
    except ValueError as error:
        problems.append(str(error))

    if problems:
        raise ValueError("\n".join(problems))


def main(arguments):
    target = Path(__file__).resolve().with_name("plmr.dat")
    try:
        data = render(DIMENSIONS)
        check(DIMENSIONS, data)
    except (ValueError, UnicodeEncodeError) as error:
        print(f"plmr.dat not written:\n{error}", file=sys.stderr)
        return 1
    if arguments == ["--check"]:
        if not target.exists() or target.read_bytes() != data:
            print(f"{target} differs from the tables; run {Path(__file__).name}", file=sys.stderr)
            return 1
        return 0
    if arguments:
        print(__doc__, file=sys.stderr)
        return 2
    target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
