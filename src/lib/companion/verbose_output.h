#pragma once

// The archive tool's verbose output ("MakeKVA.txt"): one line per packed file,
//
//   <j>) offset=<offset> size=<size> idA=<A> idB=<B> name=[<name>] dir=[<dir>] type=[<type>]
//
// where j counts from 0 within the file's directory, offset and size are decimal and A and B
// are the entry's identifiers in hexadecimal (any letter case, leading zeros or not). Every
// other line is ignored, but a line that begins like an entry line ("<digits>) offset=") must
// be one whole: a broken one makes the output unusable, so no entry is ever matched to a
// half-read line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tb {

struct VerboseEntry {
  int Index = 0;  // j
  long long Offset = 0;
  long long Size = 0;
  std::uint32_t IdA = 0;
  std::uint32_t IdB = 0;
  std::string Name;
  std::string Dir;
  std::string Type;
  int LineNumber = 0;  // from 1, for messages
};

struct VerboseOutput {
  std::vector<VerboseEntry> Entries;  // in line order
  // Index and both identifiers -> positions in Entries.
  std::multimap<std::tuple<int, std::uint32_t, std::uint32_t>, std::size_t> ByKey;
  std::string Error;  // empty when every entry line was read whole
  bool Ok() const { return Error.empty(); }
};

// One entry line (a CR at its end allowed); nothing when the line is not one whole.
std::optional<VerboseEntry> ParseEntryLine(std::string_view line);

// Whether a line begins like an entry line: digits, then ") offset=".
bool LooksLikeEntryLine(std::string_view line);

VerboseOutput ParseVerboseOutput(std::string_view text);

enum class EntryMatch { Found, Missing, Ambiguous };

struct EntryLookup {
  EntryMatch Match = EntryMatch::Missing;
  const VerboseEntry* Line = nullptr;  // when found
};

// The one line with this index and both identifiers. Two or more such lines are ambiguous.
EntryLookup FindEntryLine(const VerboseOutput& output, int index, std::uint32_t idA,
                          std::uint32_t idB);

}  // namespace tb
