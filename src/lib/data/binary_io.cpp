/*
 * Writes and parses project-file primitives. BinaryWriter appends range-checked little-endian
 * integers and texts to a growing string. BinaryReader consumes them from a view and checks each
 * read in Need against both the file end and any record limit. Both sides share SplitNameText and
 * WithSuffix, so a NameText written and read back equals what NameTextRoundTrip returns. Every
 * error leaves by throwing Failure, so a caller gets either a whole value or an exception.
 */
#include "data/binary_io.h"

#include <algorithm>
#include <limits>

#include "core/text.h"

namespace tb {

namespace {

[[noreturn]] void Overflow() {
  throw Failure{kErrOverflow, {}};
}

// Writes the low byte first: 0x1234 with two bytes gives 34 then 12.
void Append(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The NameText form: flag byte and the kept characters, before scrambling.
struct NameTextParts {
  std::uint8_t Flags = 0;
  std::string Kept;
  bool Cut = false;
};

NameTextParts SplitNameText(std::string_view text) {
  NameTextParts parts;
  std::size_t length = text.size();
  if (length > kNameTextMost) {
    length = kNameTextMost;
    parts.Cut = true;
  }
  if (EndsWithNoCase(text, ".kvm")) {
    parts.Flags = kNameTextKvm;
  } else if (EndsWithNoCase(text, ".wav")) {
    parts.Flags = kNameTextWav;
  }
  // The cut to 63 comes before the suffix is dropped, so a longer name keeps 59 characters and the
  // flag of the suffix its full text ended with. For "tank.wav": length 8, minus 4 is 4, Kept is
  // "tank", and the flags are 0x40|4 = 0x44.
  if (parts.Flags != 0) length = length >= 4 ? length - 4 : 0;
  parts.Kept = std::string(text.substr(0, length));
  parts.Flags = static_cast<std::uint8_t>(parts.Flags | length);
  return parts;
}

// The suffix is upper case only when IsAllUpper holds for the stored name; the case the suffix had
// when written is not kept.
std::string WithSuffix(std::string name, std::uint8_t flags) {
  const bool upper = IsAllUpper(name);
  if (flags & kNameTextKvm) {
    name += upper ? ".KVM" : ".kvm";
  } else if (flags & kNameTextWav) {
    name += upper ? ".WAV" : ".wav";
  }
  return name;
}

}  // namespace

void BinaryWriter::U8(long long value) {
  if (value < 0 || value > 255) Overflow();
  out_ += static_cast<char>(value);
}

void BinaryWriter::I16(long long value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    Overflow();
  }
  // A negative value converts to its two's-complement pattern, so -2 is written as FE FF.
  Append(out_, static_cast<std::uint32_t>(value), 2);
}

void BinaryWriter::I32(long long value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    Overflow();
  }
  Append(out_, static_cast<std::uint32_t>(value), 4);
}

void BinaryWriter::FixedText(std::string_view text, std::size_t length) {
  std::string fixed(text.substr(0, length));
  fixed.resize(length, '\0');
  out_ += fixed;
}

void BinaryWriter::ShortText(std::string_view text) {
  if (text.size() > 255) Overflow();
  out_ += static_cast<char>(text.size());
  out_ += text;
}

bool BinaryWriter::NameText(std::string_view text) {
  const NameTextParts parts = SplitNameText(text);
  // Text that ends in neither suffix is written as a lone zero byte and reads back empty.
  if (parts.Flags == 0) {
    out_ += '\0';
    return parts.Cut;
  }
  out_ += static_cast<char>(parts.Flags);
  for (char c : parts.Kept)
    out_ += static_cast<char>(static_cast<std::uint8_t>(c) ^ kNameTextScramble);
  return parts.Cut;
}

// Overwrites four bytes that were already written, so position + 4 must not pass Position().
void BinaryWriter::PatchI32(std::size_t position, std::int32_t value) {
  for (int i = 0; i < 4; ++i) {
    out_[position + static_cast<std::size_t>(i)] =
        static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  }
}

void BinaryReader::Need(std::size_t count) const {
  const std::size_t end = std::min(bytes_.size(), limit_);
  // The first test keeps the unsigned subtraction from wrapping. With a limit of 10, position 8
  // and count 4, only 2 bytes remain, so the read fails.
  if (pos_ > end || end - pos_ < count) throw Failure{kErrInputPastEnd, {}};
}

std::uint8_t BinaryReader::U8() {
  Need(1);
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::int16_t BinaryReader::I16() {
  Need(2);
  const auto low = static_cast<std::uint8_t>(bytes_[pos_]);
  const auto high = static_cast<std::uint8_t>(bytes_[pos_ + 1]);
  pos_ += 2;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::int32_t BinaryReader::I32() {
  Need(4);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(
                 static_cast<std::uint8_t>(bytes_[pos_ + static_cast<std::size_t>(i)]))
             << (8 * i);
  }
  pos_ += 4;
  return static_cast<std::int32_t>(value);
}

std::string BinaryReader::FixedText(std::size_t length) {
  Need(length);
  std::string text(bytes_.substr(pos_, length));
  pos_ += length;
  return text;
}

std::string BinaryReader::ShortText() {
  return FixedText(U8());
}

std::string BinaryReader::NameText() {
  const std::uint8_t flags = U8();
  if (flags == 0) return {};
  // The low six bits hold the length; XOR with the same value undoes the writer's scrambling.
  std::string name = FixedText(flags & 63u);
  for (char& c : name) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kNameTextScramble);
  return WithSuffix(std::move(name), flags);
}

void BinaryReader::Skip(std::size_t count) {
  Need(count);
  pos_ += count;
}

// Unlike the reads, Peek ignores the record limit, and it returns an empty view at or past the
// end.
std::string_view BinaryReader::Peek(std::size_t count) const {
  if (pos_ >= bytes_.size()) return {};
  return bytes_.substr(pos_, count);
}

std::string NameTextRoundTrip(std::string_view text) {
  const NameTextParts parts = SplitNameText(text);
  return parts.Flags == 0 ? std::string() : WithSuffix(parts.Kept, parts.Flags);
}

}  // namespace tb
