/*
 * Reads and writes the comma-and-line-end value format of the database files. DtbReader holds the
 * whole file and one cursor that both ReadLine and ReadValue advance, so section loops and row
 * readers can take turns on the same bytes. RowReader turns values into clamped integers and keeps
 * only the first bad value. DtbWriter is the inverse: it tracks whether a row is open so that
 * commas and CR LF fall in the right places.
 */
#include "data/dtb_values.h"

#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "core/text.h"

namespace tb {

namespace {

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

// A CR, an LF, or a CR followed by an LF counts as one line end. An LF followed by a CR counts as
// two.
void DtbReader::SkipLineEnd() {
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

std::string DtbReader::ReadLine() {
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && !IsLineEnd(bytes_[pos_])) ++pos_;
  // At the end of the bytes this yields an empty line and the position stays at the end.
  std::string line = bytes_.substr(start, pos_ - start);
  SkipLineEnd();
  return line;
}

std::string DtbReader::ReadValue(bool skipBlankLines) {
  auto skipBlanks = [&] {
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  };
  skipBlanks();
  while (skipBlankLines && pos_ < bytes_.size() && IsLineEnd(bytes_[pos_])) {
    SkipLineEnd();
    skipBlanks();
  }
  if (pos_ >= bytes_.size()) return {};

  std::string value;
  // A quoted value keeps commas and line ends until the next double quote, so a text can span
  // lines. An unclosed quote takes the rest of the file.
  if (bytes_[pos_] == '"') {
    ++pos_;
    const std::size_t close = bytes_.find('"', pos_);
    const std::size_t end = close == std::string::npos ? bytes_.size() : close;
    value = bytes_.substr(pos_, end - pos_);
    pos_ = close == std::string::npos ? bytes_.size() : close + 1;
    // Anything between the closing quote and the separator is dropped.
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
    // Only unquoted values are trimmed. Inside quotes, leading and trailing spaces are kept.
    value = Trim(std::string_view(bytes_).substr(start, pos_ - start));
  }
  // Exactly one separator is consumed, so an empty line read without skipBlankLines yields one
  // empty value.
  if (pos_ < bytes_.size()) {
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else {
      SkipLineEnd();
    }
  }
  return value;
}

bool IsEndValue(std::string_view value) {
  // Appending "." lets a bare "end" match. "End.Weapons" becomes "End.Weapons.", which also
  // matches, while "ending" becomes "ending." and does not.
  return StartsWithNoCase(std::string(value) + ".", "end.");
}

std::string RowReader::Text() {
  return reader_.ReadValue();
}

long long RowReader::Number(long long low, long long high) {
  const std::string value = reader_.ReadValue();
  // An empty field reads as 0 and is not recorded as a problem.
  if (value.empty()) return 0;
  const auto number = ParseNumber(value);
  if (!number) {
    if (problem_.empty()) problem_ = "\"" + value + "\"";
    return 0;
  }
  // Fractions are rounded by RoundHalfEven before the range check.
  const long long whole = RoundHalfEven(*number);
  if (whole < low || whole > high) {
    if (problem_.empty()) problem_ = "\"" + value + "\"";
    // Out-of-range values are clamped rather than dropped. U8 given "300" returns 255 and records
    // "\"300\"" if no earlier problem exists.
    return whole < low ? low : high;
  }
  return whole;
}

std::int16_t RowReader::I16() {
  return static_cast<std::int16_t>(
      Number(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int32_t RowReader::I32() {
  return static_cast<std::int32_t>(
      Number(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint8_t RowReader::U8() {
  return static_cast<std::uint8_t>(Number(0, 255));
}

bool RowReader::Truth() {
  // The full int32 range applies here, so a number such as 5e9 still reads as true but is recorded
  // as a problem.
  return Number(std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max()) != 0;
}

void DtbWriter::Separate() {
  // A comma goes before every value except the first in a row.
  if (rowOpen_) out_ += ',';
  rowOpen_ = true;
}

DtbWriter& DtbWriter::Text(std::string_view value) {
  Separate();
  out_ += '"';
  // ReadValue ends a quoted value at the next double quote, so quotes inside a text are written as
  // apostrophes.
  for (char c : value) out_ += c == '"' ? '\'' : c;
  out_ += '"';
  return *this;
}

DtbWriter& DtbWriter::Number(long long value) {
  Separate();
  out_ += FormatInt(value);
  return *this;
}

DtbWriter& DtbWriter::Truth(bool value, bool minusOne) {
  return Number(value ? (minusOne ? -1 : 1) : 0);
}

void DtbWriter::EndRow() {
  out_ += kCrLf;
  rowOpen_ = false;
}

void DtbWriter::Line(std::string_view line) {
  // An open row is ended first, so the line always starts at the beginning of a line.
  if (rowOpen_) EndRow();
  out_ += line;
  out_ += kCrLf;
}

std::string ModelNameForRow(std::string_view name) {
  // The name is cut at the first ".kvm" in any case, and anything after it is dropped as well.
  // "Tank.KVM" becomes "Tank".
  const auto pos = FindNoCase(name, ".kvm");
  return std::string(pos == std::string_view::npos ? name : name.substr(0, pos));
}

std::string ModelNameFromRow(std::string_view value) {
  std::string name(value);
  if (name.empty() || name == "0" || ContainsNoCase(name, ".kvm")) return name;
  // "TANK" becomes "TANK.KVM" and "Tank" becomes "Tank.Kvm". A name that already contains ".kvm"
  // is returned unchanged.
  return name + (IsAllUpper(name) ? ".KVM" : ".Kvm");
}

}  // namespace tb
