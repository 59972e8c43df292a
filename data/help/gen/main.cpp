// plmr-help-tables DATAFILE OUTPUT
// Writes the Conversion Tables help topic for the unit table file DATAFILE into
// OUTPUT. Run by the build, so that the help never disagrees with the data.

#include "plmrcalc.h"
#include "tablestopic.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: plmr-help-tables DATAFILE OUTPUT\n";
        return 2;
    }
    const std::string dataFile = argv[1];
    const std::string output = argv[2];

    // The constructor loads the file but does not say whether that worked; the reader does,
    // and keeps each factor as the file writes it.
    auto tables = std::make_unique<PelmoraClass>(dataFile.c_str());
    plmrhelp::FactorTexts factors;
    if (!plmrhelp::readTablesWithFactorTexts(dataFile.c_str(), *tables, &factors)) {
        std::cerr << dataFile << ": cannot be read to its end as a unit table file\n";
        return 1;
    }

    std::string error;
    const std::string partial = output + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << partial << ": cannot be written\n";
            return 1;
        }
        if (!plmrhelp::writeConversionTables(*tables, factors, out, &error)) {
            out.close();
            std::remove(partial.c_str());
            std::cerr << dataFile << ": " << error << "\n";
            return 1;
        }
        out.close();
        if (!out) {
            std::remove(partial.c_str());
            std::cerr << partial << ": cannot be written\n";
            return 1;
        }
    }
    // The topic appears whole or not at all, so a failed run never leaves a stale
    // half-written file for the help compiler.
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::remove(partial.c_str());
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
