/*
 * Parses the archive tool's verbose output into entries keyed by index and both identifiers, and
 * looks one up by that key. ParseVerboseOutput skips lines that do not begin like an entry line
 * and parses the rest strictly with LineReader. The first broken line fails the whole output. Each
 * entry's position in Entries goes into the ByKey multimap, which keeps duplicates so
 * FindEntryLine can report them as ambiguous instead of picking one.
 */
#include "companion/verbose_output.h"

#include <cctype>
#include <limits>

#include "core/numbers.h"
#include "core/text.h"

namespace tb {

namespace {

// Reads the fields of an entry line from left to right; any mismatch leaves it failed.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  bool Literal(std::string_view text) {
    // substr clamps to what is left, so a shorter rest just compares unequal.
    if (rest_.substr(0, text.size()) != text) return false;
    rest_.remove_prefix(text.size());
    return true;
  }

  std::optional<long long> Decimal(bool allowMinus) {
    bool negative = false;
    // A minus is taken only where allowed (the offset); a "-" with no digits after it still fails.
    if (allowMinus && !rest_.empty() && rest_.front() == '-') {
      negative = true;
      rest_.remove_prefix(1);
    }
    std::size_t digits = 0;
    long long value = 0;
    // At most 18 digits are read and a 19th fails, so `value` stays below 10^18 and `value * 10`
    // plus a digit cannot overflow long long.
    while (digits < rest_.size() && std::isdigit(static_cast<unsigned char>(rest_[digits]))) {
      if (digits == 18) return std::nullopt;  // far beyond any offset or size
      value = value * 10 + (rest_[digits] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    rest_.remove_prefix(digits);
    return negative ? -value : value;
  }

  std::optional<std::uint32_t> Hex() {
    std::size_t digits = 0;
    std::uint64_t value = 0;
    while (digits < rest_.size() && std::isxdigit(static_cast<unsigned char>(rest_[digits]))) {
      // Folding to lower case lets one formula read both "A" and "a" as 10.
      const char c = ToLower1252(rest_[digits]);
      value = value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
      // The check runs after each digit, so "ffffffff" passes but "100000000" fails. Leading zeros
      // add nothing, so "00000001" reads as 1.
      if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    rest_.remove_prefix(digits);
    return static_cast<std::uint32_t>(value);
  }

  // "<key>[<text>]"; the text holds no brackets.
  std::optional<std::string> Bracketed(std::string_view key) {
    if (!Literal(key) || !Literal("[")) return std::nullopt;
    const std::size_t close = rest_.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view text = rest_.substr(0, close);
    // The first "]" closes the text, so a name holding "]" is cut short and the next Literal(" ")
    // fails the line.
    if (text.find('[') != std::string_view::npos) return std::nullopt;
    rest_.remove_prefix(close + 1);
    return std::string(text);
  }

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

bool LooksLikeEntryLine(std::string_view line) {
  std::size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  // Only this prefix decides whether a line must parse. For example, "3) offset=x" is an entry
  // line that makes the output fail, while "3) size=" is ignored.
  return digits > 0 && line.substr(digits, 9) == ") offset=";
}

std::optional<VerboseEntry> ParseEntryLine(std::string_view line) {
  // A CR left at the end would otherwise fail the final AtEnd check.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  LineReader reader(line);
  VerboseEntry entry;
  const auto index = reader.Decimal(false);
  // Index is stored as an int, so a larger value fails the line.
  if (!index || *index > std::numeric_limits<int>::max() || !reader.Literal(") offset=")) {
    return std::nullopt;
  }
  const auto offset = reader.Decimal(true);
  if (!offset || !reader.Literal(" size=")) return std::nullopt;
  const auto size = reader.Decimal(false);
  if (!size || !reader.Literal(" idA=")) return std::nullopt;
  const auto idA = reader.Hex();
  if (!idA || !reader.Literal(" idB=")) return std::nullopt;
  const auto idB = reader.Hex();
  if (!idB || !reader.Literal(" ")) return std::nullopt;
  auto name = reader.Bracketed("name=");
  if (!name || !reader.Literal(" ")) return std::nullopt;
  auto dir = reader.Bracketed("dir=");
  if (!dir || !reader.Literal(" ")) return std::nullopt;
  auto type = reader.Bracketed("type=");
  // AtEnd rejects anything after type=[...], so a line with extra text is broken, not partly read.
  if (!type || !reader.AtEnd()) return std::nullopt;
  // Fields are copied only after every check has passed, so a failed line yields nothing.
  entry.Index = static_cast<int>(*index);
  entry.Offset = *offset;
  entry.Size = *size;
  entry.IdA = *idA;
  entry.IdB = *idB;
  entry.Name = std::move(*name);
  entry.Dir = std::move(*dir);
  entry.Type = std::move(*type);
  return entry;
}

VerboseOutput ParseVerboseOutput(std::string_view text) {
  VerboseOutput output;
  // Every line is counted, entry or not, so messages give the line's number in the file.
  int number = 0;
  for (const std::string& line : SplitLines(text)) {
    ++number;
    if (!LooksLikeEntryLine(line)) continue;
    auto entry = ParseEntryLine(line);
    if (!entry) {
      // Parsing stops here; Entries keeps what came before, but Ok() is false.
      output.Error = "line " + FormatInt(number) + " is a broken entry line: " + line;
      return output;
    }
    entry->LineNumber = number;
    // The key is stored before push_back, so the recorded position is the new entry's index in
    // Entries.
    output.ByKey.emplace(std::make_tuple(entry->Index, entry->IdA, entry->IdB),
                         output.Entries.size());
    output.Entries.push_back(std::move(*entry));
  }
  return output;
}

EntryLookup FindEntryLine(const VerboseOutput& output, int index, std::uint32_t idA,
                          std::uint32_t idB) {
  EntryLookup lookup;
  const auto [first, last] = output.ByKey.equal_range(std::make_tuple(index, idA, idB));
  if (first == last) return lookup;
  // Two or more positions under one key make the match ambiguous, and no line is returned.
  if (std::next(first) != last) {
    lookup.Match = EntryMatch::Ambiguous;
    return lookup;
  }
  lookup.Match = EntryMatch::Found;
  // This points into output.Entries and stays usable only while that output lives unchanged.
  lookup.Line = &output.Entries[first->second];
  return lookup;
}

}  // namespace tb
