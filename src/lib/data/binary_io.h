#pragma once

// The primitives of project files: little-endian numbers without padding and the three text
// forms. Writers and readers signal a value that does not fit, or a read past the end, with
// a Failure carrying the error number (6 overflow, 62 input past end); the public save and
// load calls catch it.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace tb {

// Flag bits of a NameText length byte.
inline constexpr std::uint8_t kNameTextKvm = 0x80;
inline constexpr std::uint8_t kNameTextWav = 0x40;
inline constexpr std::size_t kNameTextMost = 63;
// Each stored character of a NameText is the original byte XOR this value.
inline constexpr std::uint8_t kNameTextScramble = 0x5A;

class BinaryWriter {
 public:
  void U8(long long value);
  void I16(long long value);
  void I32(long long value);
  void FixedText(std::string_view text, std::size_t length);  // padded with zero bytes
  void ShortText(std::string_view text);
  // Returns true when the text had to be cut to fit.
  bool NameText(std::string_view text);
  void Bytes(std::string_view bytes) { out_.append(bytes); }

  std::size_t Position() const { return out_.size(); }
  void PatchI32(std::size_t position, std::int32_t value);
  const std::string& Data() const { return out_; }
  std::string& Data() { return out_; }

 private:
  std::string out_;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t U8();
  std::int16_t I16();
  std::int32_t I32();
  std::string FixedText(std::size_t length);
  std::string ShortText();
  std::string NameText();
  // NameText when the file codes its names, ShortText otherwise.
  std::string Text(bool coded) { return coded ? NameText() : ShortText(); }
  void Skip(std::size_t count);

  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return bytes_.size(); }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Remaining() const { return AtEnd() ? 0 : bytes_.size() - pos_; }
  // Moves to a position; beyond the end means the end.
  void Seek(std::size_t position) { pos_ = position < bytes_.size() ? position : bytes_.size(); }
  // The next bytes without moving (fewer at the end of the file).
  std::string_view Peek(std::size_t count) const;

  // While set, reading past `end` fails as reading past the end of the file does (a record
  // shorter than its body must not read into the next record). Returns the previous limit.
  std::size_t LimitTo(std::size_t end) {
    const std::size_t previous = limit_;
    limit_ = end;
    return previous;
  }

 private:
  void Need(std::size_t count) const;
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t limit_ = static_cast<std::size_t>(-1);
};

// Limits a reader to the end of one record for the lifetime of the guard.
class RecordReadLimit {
 public:
  RecordReadLimit(BinaryReader& in, std::size_t end) : in_(in), previous_(in.LimitTo(end)) {}
  ~RecordReadLimit() { in_.LimitTo(previous_); }
  RecordReadLimit(const RecordReadLimit&) = delete;
  RecordReadLimit& operator=(const RecordReadLimit&) = delete;

 private:
  BinaryReader& in_;
  std::size_t previous_;
};

// What a NameText keeps of a text: at most 63 characters, a ".kvm" or ".wav" suffix dropped
// and remembered in the flag byte.
std::string NameTextRoundTrip(std::string_view text);

}  // namespace tb
