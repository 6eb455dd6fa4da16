#pragma once

// The warheads chart as plain text ("Begin Warheads" ... "End Warheads"): written on its own by
// the warheads editor's export, and appended to the plain-text project export when the
// project's chart differs from the stock chart.

#include <string>

namespace tb {

struct Session;
struct WarheadChart;

// The chart's lines, each ended by CR LF: an empty line, "Begin Warheads", the target-type
// heading, a rule, one line per warhead row and "End Warheads".
std::string WarheadChartText(const Session& session, const WarheadChart& chart);

// Whether any modifier of the project's chart differs from the stock chart.
bool ProjectChartDiffers(const Session& session);

// Appends the project's chart to an open plain-text export, only when it differs from stock.
void AppendWarheadText(const Session& session, std::string& text);

// Writes a new file with the plain-text header and the project's chart. 0, or a negative error
// number.
int WriteWarheadText(Session& session, const std::string& path);

}  // namespace tb
