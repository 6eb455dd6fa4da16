/*
 * Lays a binary project file out for viewing and decides whether it may be shown at all.
 * LayOutProjectBytes walks the bytes once: it opens a new row at each six-byte section tag and
 * starts a new run wherever the colour changes. When a row ends, CutNote reads the body length
 * from that row's frame and adds a note run if fewer bytes are present. RecoverRefusal checks the
 * data-file type and the signature's version digits and word.
 */
#include "data/project_recovery.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "data/file_loading.h"

namespace tb {

namespace {

// A tag is a '[' with a ']' five bytes later, as in "[Wepn]"; the bound check keeps bytes[i + 5]
// inside the buffer.
bool TagAt(std::string_view bytes, std::size_t i) {
  return bytes[i] == '[' && i + 5 < bytes.size() && bytes[i + 5] == ']';
}

// After a tag at `start` (whose row ends at `end`): the frame's version (I16) and body length
// (I32, little-endian), and a note when fewer bytes follow than the length says.
std::string CutNote(std::string_view bytes, std::size_t start, std::size_t end) {
  constexpr std::size_t kFrame = 12;  // tag, version, length
  if (end < start + kFrame) return " -- record cut after its tag";
  std::uint32_t length = 0;
  // Bytes 8 to 11 after the tag are read from the high byte down, so 10 00 00 00 gives 16; a
  // 20-byte row then has 8 present and gets "record cut after 8 of 16 bytes".
  for (int b = 3; b >= 0; --b) {
    length =
        (length << 8) | static_cast<unsigned char>(bytes[start + 8 + static_cast<std::size_t>(b)]);
  }
  const std::size_t present = end - start - kFrame;
  if (present >= length) return {};
  return " -- record cut after " + std::to_string(present) + " of " + std::to_string(length) +
         " bytes";
}

}  // namespace

std::vector<RecoverRun> LayOutProjectBytes(std::string_view bytes) {
  std::vector<RecoverRun> runs;
  int row = 0;
  int column = 0;
  RecoverColour colour = RecoverColour::Black;
  std::size_t rowStart = 0;
  auto endRow = [&](std::size_t end) {
    // Row 0 holds the bytes before the first tag, has no frame and never gets a note.
    if (row == 0) return;
    const std::string note = CutNote(bytes, rowStart, end);
    if (!note.empty()) runs.push_back({row, column, RecoverColour::Note, note});
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    const bool tag = TagAt(bytes, i);
    if (tag) {
      endRow(i);
      ++row;
      column = 0;
      colour = RecoverColour::Green;
      rowStart = i;
    }
    if (runs.empty() || tag || runs.back().Colour != colour || runs.back().Row != row) {
      runs.push_back({row, column, colour, {}});
    }
    runs.back().Bytes += byte;
    ++column;
    if (byte == ']') colour = RecoverColour::White;
  }
  endRow(bytes.size());
  return runs;
}

std::string RecoverRefusal(Session& session, const std::string& path, std::string_view bytes) {
  // "KVTB 2.6.4 Binary": the version's digits at 6, 8 and 10, the word from 12 on.
  const std::string_view head = bytes.substr(0, 17);
  const bool numbered = head.size() >= 10 && std::isdigit(static_cast<unsigned char>(head[5])) &&
                        std::isdigit(static_cast<unsigned char>(head[7])) &&
                        std::isdigit(static_cast<unsigned char>(head[9]));
  if (DataFileType(session, path) < 1 || !numbered) return std::string(kRecoverNotData);
  // For "KVTB 2.6.4 Binary" the digits 2, 6 and 4 give 264, which passes the 260 minimum.
  const int version = (head[5] - '0') * 100 + (head[7] - '0') * 10 + (head[9] - '0');
  const std::string_view word = head.size() > 11 ? head.substr(11) : std::string_view();
  const bool binary = word.starts_with("Binary") || word.starts_with("Coded");
  if (!binary || version < 260) return std::string(kRecoverNotBinary);
  return {};
}

}  // namespace tb
