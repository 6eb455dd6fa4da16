/*
 * Converts between code page 1252 and UTF-8 through one table for bytes 0x80 to 0x9F. Every other
 * byte maps to the code point of the same value. Cp1252ToUtf8 cannot fail, and Utf8ToCp1252 turns
 * its output back into the same bytes. That includes the five unassigned bytes, which travel as
 * the code points U+0081 and so on.
 */
#include "core/encoding.h"

#include <array>
#include <cstdint>

namespace tb {

namespace {

// Bytes 0x80 to 0x9F; 0 where the code page has no character (kept as the control code).
constexpr std::array<char32_t, 32> kHigh{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes suffice because every code point passed in is below 0x10000. For example, U+20AC is
// written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    char32_t c = b;
    // For example, byte 0x80 becomes U+20AC, while byte 0x81 has no entry and stays U+0081.
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) c = kHigh[b - 0x80];
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t c = 0;
    std::size_t length = 1;
    // The lead byte decides the length. Lead bytes from 0x80 to 0xBF and from 0xF8 up are
    // rejected.
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      length = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      length = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      length = 4;
    } else {
      return std::nullopt;
    }
    // A sequence cut short by the end of the text fails, as does any continuation byte not of the
    // form 10xxxxxx.
    if (i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    i += length;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    bool found = false;
    // Searches the table, treating an empty entry as its own byte's code point. For example,
    // U+20AC is found at entry 0 and written as byte 0x80.
    for (std::size_t k = 0; k < kHigh.size(); ++k) {
      const char32_t mapped = kHigh[k] != 0 ? kHigh[k] : static_cast<char32_t>(0x80 + k);
      if (mapped == c) {
        out += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    }
    // Any other code point, including every one from a four-byte sequence, has no byte in the code
    // page.
    if (!found) return std::nullopt;
  }
  return out;
}

}  // namespace tb
