// The dimensions the Convert menu opens, in its order: the names the tables keep where
// plmr.dat gives none, and the names the shipped plmr.dat gives. Tests compare the program
// with this list, so it is written out here rather than taken from the engine.
#pragma once

inline constexpr const char* menuDimensionNames[22] = {
    "Length",        "Area",       "Volume",      "Time",
    "Frequency",     "Velocity",   "Volume Flow", "Acceleration",
    "Mass",          "Force",      "Pressure",    "Density",
    "Energy",        "Power",      "Entropy",     "Thermal Conductivity",
    "Heat Capacity", "Current",    "Potential",   "Capacitance",
    "Resistance",    "Temperature"};
