#pragma once

// Names.txt: the display names of every component, template, topic, structure and feature of
// the compile set, keyed by ID, so that renamed and new items show with their project names.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tb {

struct Session;

inline constexpr std::string_view kNamesFileName = "Names.txt";

// The text of a names file as it is built. A section starts with CR LF CR LF and its comment
// line; a name adds CR LF, the ID, two tabs and the name in double quotes, unless the text
// already holds a line feed, the ID and a tab (else a blank): then the name between the next
// two double quotes is replaced and no line is added. So an ID met twice keeps its first line
// with the last name.
class NamesText {
 public:
  void AddSection(std::string_view comment);
  void AddName(std::string_view id, std::string_view name);
  std::string Text() const;

 private:
  struct Line {
    bool IsComment = false;
    std::string First;  // the comment, or the ID
    std::string Name;
  };
  bool Plain(std::string_view id, std::string_view name) const;
  void SwitchToText();
  void AddNameToText(std::string_view id, std::string_view name);

  // While every ID and name is plain (nothing in them can be mistaken for a line's start or
  // its quotes) the lines are kept as a list with an index by ID; otherwise as the text
  // itself, searched as it stands.
  std::vector<Line> lines_;
  std::unordered_map<std::string, std::size_t> lineOfId_;
  std::vector<std::string> commentWords_;
  bool asText_ = false;
  std::string text_;
};

// Writes "MakeKVA/stats/Names.txt" from the compile set after deleting any old one; writes
// nothing when the project holds no component, template, topic, structure or feature.
// Returns 0 or an error code.
int WriteNames(Session& session);

}  // namespace tb
