#pragma once

// What a compile check finds: summary notes, warnings and errors with the message codes that
// the compile report explains, as plain data. The checks that correct the compile set in place
// say so in the finding.

#include <cstdint>
#include <string>
#include <vector>

namespace tb {

enum class FindingLevel { Note, Warning, Error };

struct CompileFinding {
  FindingLevel Level = FindingLevel::Warning;
  int Code = 0;       // message code; 0 for a note
  std::string Text;   // a note's text
  std::string Item1;  // usually the name of the item at fault
  std::string Item2;  // usually the ID of the item it refers to
  std::int32_t Flags1 = 0;
  std::string Flags2;

  bool operator==(const CompileFinding&) const = default;
};

using CompileFindings = std::vector<CompileFinding>;

inline CompileFinding NoteFinding(std::string text) {
  CompileFinding finding;
  finding.Level = FindingLevel::Note;
  finding.Text = std::move(text);
  return finding;
}

}  // namespace tb
