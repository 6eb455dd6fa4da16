/*
 * Converts between code page 1252 bytes and QString one unit at a time. Bytes below 0x80 and from
 * 0xA0 up map to the same code point, while 0x80 to 0x9F go through the kHighControls table.
 * ToBytes and FitsCodePage share ByteOf for the reverse lookup, and paths go through the local
 * 8-bit encoding instead.
 */
#include "shell/text_codec.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tb::app {

namespace {

// Bytes 0x80 to 0x9F of code page 1252; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in the code page, or nothing.
std::optional<char> ByteOf(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // The u != 0 test keeps the table's empty slots from matching; a zero code point was already
    // returned above.
    if (kHighControls[i] == u && u != 0) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace

QString FromBytes(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F) {
      const char16_t mapped = kHighControls[b - 0x80];
      // A byte with no character in the code page becomes the control character of the same
      // number, which ByteOf does not map back, so ToBytes turns it into '?'.
      text.append(QChar(mapped ? mapped : b));
    } else {
      text.append(QChar(b));
    }
  }
  return text;
}

std::string ToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) bytes += ByteOf(ch).value_or('?');
  return bytes;
}

bool FitsCodePage(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar ch) { return ByteOf(ch).has_value(); });
}

QString FromPath(const std::filesystem::path& path) {
  return QString::fromLocal8Bit(path.string().c_str());
}

std::string PathBytes(const QString& path) {
  return path.toLocal8Bit().toStdString();
}

QString FromMessageText(std::string_view bytes) {
  QString text = FromBytes(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace tb::app
