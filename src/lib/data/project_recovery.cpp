#include "data/project_recovery.h"

#include <cctype>

#include "data/file_loading.h"

namespace tb {

std::vector<RecoverRun> LayOutProjectBytes(std::string_view bytes) {
  std::vector<RecoverRun> runs;
  int row = 0;
  int column = 0;
  RecoverColour colour = RecoverColour::Black;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    const bool tag = byte == '[' && i + 5 < bytes.size() && bytes[i + 5] == ']';
    if (tag) {
      ++row;
      column = 0;
      colour = RecoverColour::Green;
    }
    if (runs.empty() || tag || runs.back().Colour != colour || runs.back().Row != row) {
      runs.push_back({row, column, colour, {}});
    }
    runs.back().Bytes += byte;
    ++column;
    if (byte == ']') colour = RecoverColour::White;
  }
  return runs;
}

std::string RecoverRefusal(Session& session, const std::string& path, std::string_view bytes) {
  // "KVTB 2.6.4 Binary": the version's digits at 6, 8 and 10, the word from 12 on.
  const std::string_view head = bytes.substr(0, 17);
  const bool numbered = head.size() >= 10 && std::isdigit(static_cast<unsigned char>(head[5])) &&
                        std::isdigit(static_cast<unsigned char>(head[7])) &&
                        std::isdigit(static_cast<unsigned char>(head[9]));
  if (DataFileType(session, path) < 1 || !numbered) return std::string(kRecoverNotData);
  const int version = (head[5] - '0') * 100 + (head[7] - '0') * 10 + (head[9] - '0');
  const std::string_view word = head.size() > 11 ? head.substr(11) : std::string_view();
  const bool binary = word.starts_with("Binary") || word.starts_with("Coded");
  if (!binary || version < 260) return std::string(kRecoverNotBinary);
  return {};
}

}  // namespace tb
