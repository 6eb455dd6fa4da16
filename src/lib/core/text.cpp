/*
 * Byte helpers for code page 1252 texts: case mapping, case-insensitive comparison and search,
 * trimming, splitting and wildcard matching. Each case-insensitive function compares one byte at a
 * time through ToLower1252. Results therefore depend only on byte values, and case changes never
 * change a string's length.
 */
#include "core/text.h"

#include <algorithm>

namespace tb {

namespace {

// Bytes are converted before any range check, because char may be signed and bytes above 0x7F
// would then compare as negative.
unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

}  // namespace

char ToUpper1252(char c) {
  const unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // Bytes 0xE0 to 0xFE move down by 32 into the upper-case block, except 0xF7, which stays
  // unchanged.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);  // s caron
    case 0x9C:
      return static_cast<char>(0x8C);  // oe
    case 0x9E:
      return static_cast<char>(0x8E);  // z caron
    case 0xFF:
      return static_cast<char>(0x9F);  // y diaeresis
    default:
      return c;
  }
}

char ToLower1252(char c) {
  const unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  // This mirrors ToUpper1252: bytes 0xC0 to 0xDE move up by 32, except 0xD7.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A:
      return static_cast<char>(0x9A);
    case 0x8C:
      return static_cast<char>(0x9C);
    case 0x8E:
      return static_cast<char>(0x9E);
    case 0x9F:
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpper1252(c);
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLower1252(c);
  return out;
}

bool IsAllUpper(std::string_view text) {
  // Bytes with no case form count as upper, so "A1!" and the empty text are both all upper.
  return std::all_of(text.begin(), text.end(), [](char c) { return ToUpper1252(c) == c; });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Equal bytes skip the mapping. Lower-casing both sides otherwise makes the comparison
    // symmetric.
    if (a[i] != b[i] && ToLower1252(a[i]) != ToLower1252(b[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  // An empty needle is found at `from` whenever `from` is inside the text or at its end.
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (text.size() < needle.size()) return std::string_view::npos;
  // If `from` lies beyond the last possible start, the loop never runs and the result is npos.
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (EqualsNoCase(text.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
  return FindNoCase(text, needle) != std::string_view::npos;
}

bool Contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

std::string FirstUpper(std::string_view text) {
  std::string result(text);
  if (!result.empty()) result[0] = ToUpper1252(result[0]);
  return result;
}

std::string Trim(std::string_view text) {
  // Only blanks and tabs are trimmed; CR, LF and other white space stay.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(" \t");
  if (last == std::string_view::npos) return {};
  return std::string(text.substr(0, last + 1));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would match everywhere without advancing, so the text is returned unchanged.
  if (from.empty()) return text;
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Skipping past the inserted text keeps a replacement that contains `from` from being replaced
    // again, e.g. "a" to "aa" on "aa" gives "aaaa".
    pos += to.size();
  }
  return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto pos = text.find(separator, start);
    if (pos == std::string_view::npos) {
      // There is always at least one part: "" gives one empty part, and "a," gives "a" and "".
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A trailing LF adds no empty last line, so "a\nb\n" gives two lines and empty bytes give none.
  while (start < bytes.size()) {
    auto pos = bytes.find('\n', start);
    std::string_view line =
        pos == std::string_view::npos ? bytes.substr(start) : bytes.substr(start, pos - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return lines;
}

bool MatchesPattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char p = pattern[i];
    if (p == '#') {
      // '#' accepts only the ASCII digits 0 to 9.
      if (text[i] < '0' || text[i] > '9') return false;
    } else if (p != '?' && p != text[i]) {
      return false;
    }
  }
  return true;
}

// Every line, the last one included, is followed by CR LF, and an empty list gives an empty
// string.
std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += kCrLf;
  }
  return out;
}

}  // namespace tb
