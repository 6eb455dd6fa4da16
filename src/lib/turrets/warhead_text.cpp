/*
 * Renders the warheads chart as plain-text lines. A heading gives the target IDs, each roughly
 * centred in a 6-column slot. A rule follows, and then one line per row in which each modifier is
 * right-aligned in 4 columns. AppendWarheadText adds the project's chart to an export only when
 * its modifiers differ from stock, while WriteWarheadText always writes the chart after the
 * plain-text header.
 */
#include "turrets/warhead_text.h"

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/plain_text_header.h"

namespace tb {

namespace {

// Blanks up to the given 1-based column (the text then continues in that column).
void PadToColumn(std::string& line, std::size_t column) {
  // Example: a 5-character line padded to column 10 gets 4 blanks, so the next character lands in
  // column 10. A line that has already reached the column is left unchanged.
  if (line.size() + 1 < column) line.append(column - 1 - line.size(), ' ');
}

std::string HeadingLine(const Session& session) {
  std::string line = "  .Types=";
  const auto& types = session.Master.TargetTypes;
  for (std::size_t i = 1; i <= kTargetTypeCount; ++i) {
    // Positions beyond the table's size get a blank ID, so the heading always has 13 slots.
    const std::string id = i <= types.size() ? types[i - 1].ID : std::string();
    if (i > 1) {
      // Target i's comma sits in column 6i + 3; for example, target 2 has it in column 15.
      PadToColumn(line, 6 * i + 3);
      line += ',';
    } else {
      PadToColumn(line, 10);
    }
    const int length = static_cast<int>(id.size());
    // An ID of 4 characters gets 1 leading blank, an ID of 1 character gets 2, and an ID of 5 or
    // more gets none.
    const int lead = length >= 5 ? 0 : (5 - length + 1) / 2;
    line.append(static_cast<std::size_t>(lead), ' ');
    line += id;
  }
  return line;
}

std::string RowLine(const WarheadRow& row) {
  std::string line = "  ." + row.ID;
  // "=" lands in column 11 for IDs of up to 7 characters; a longer ID pushes it to the right.
  PadToColumn(line, 11);
  line += '=';
  for (std::size_t t = 0; t < kTargetTypeCount; ++t) {
    if (t > 0) line += " ,";
    std::string number = FormatInt(row.Modifiers[t]);
    // Only the last three characters are kept: 1200 is shown as "200" and -100 as "100".
    if (number.size() > 3) number = number.substr(number.size() - 3);
    line.append(4 - number.size(), ' ');
    line += number;
  }
  return line;
}

}  // namespace

std::string WarheadChartText(const Session& session, const WarheadChart& chart) {
  std::vector<std::string> lines = {"", "Begin Warheads", HeadingLine(session),
                                    "  " + std::string(84, '=')};
  for (int r = 1; r <= kWarheadRows; ++r) lines.push_back(RowLine(chart.Rows[r]));
  lines.push_back("End Warheads");
  return JoinCrLf(lines);
}

bool ProjectChartDiffers(const Session& session) {
  for (int r = 1; r <= kWarheadRows; ++r) {
    // Only the modifiers are compared; Enabled, ID and Name are not.
    if (session.ProjectSet.Warheads.Rows[r].Modifiers !=
        session.StandardSet.Warheads.Rows[r].Modifiers) {
      return true;
    }
  }
  return false;
}

void AppendWarheadText(const Session& session, std::string& text) {
  if (ProjectChartDiffers(session)) text += WarheadChartText(session, session.ProjectSet.Warheads);
}

int WriteWarheadText(Session& session, const std::string& path) {
  std::string text;
  AppendPlainTextHeader(session, text);
  text += WarheadChartText(session, session.ProjectSet.Warheads);
  return WritePlainTextFile(session, path, text);
}

}  // namespace tb
