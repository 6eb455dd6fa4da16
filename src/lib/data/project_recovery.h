#pragma once

// "Recover KVP Data": a binary project file laid out one section to a row, so that what is left
// of a damaged file can be seen. Each row begins with its section tag ("[Wepn]") and goes on
// with the record's bytes; the bytes before the first tag come first. A record whose bytes end
// before the length its frame gives is followed by a note: "record cut after <n> bytes".

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;

// Header bytes, a section tag, a record's bytes, a note of the program's.
enum class RecoverColour { Black, Green, White, Note };

// A stretch of bytes drawn in one colour, starting at a row and column of the layout.
struct RecoverRun {
  int Row = 0;
  int Column = 0;
  RecoverColour Colour = RecoverColour::Black;
  std::string Bytes;
};

std::vector<RecoverRun> LayOutProjectBytes(std::string_view bytes);

// Whether the file can be shown: an empty text, or the message that refuses it.
std::string RecoverRefusal(Session& session, const std::string& path, std::string_view bytes);

inline constexpr std::string_view kRecoverNotData =
    "Unable to comply; selected file is not a KVTB data file.";
inline constexpr std::string_view kRecoverNotBinary =
    "This function only works on binary KVP's with a version stamp of 260 or higher.";

}  // namespace tb
