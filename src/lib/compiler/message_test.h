#pragma once

// The message test of the compile wizard (for whoever writes the catalogue's texts): a report
// holding a sample message of every code, so that every title and text can be read in the
// tree.

#include <random>

namespace tb {

struct CompileReport;

// Empties the report, sets its TestMarker to -1 and adds a warning of every code the
// catalogue defines but 47, filled with sample values (some codes more than once, some values
// drawn from `random`), then the error 47 that ends the test when its detail is shown.
void FillMessageTest(CompileReport& report, std::mt19937& random);

}  // namespace tb
