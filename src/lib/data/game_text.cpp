#include "data/game_text.h"

#include <cstdio>

namespace tb {

bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

std::optional<char> ForbiddenGameTextCharacter(std::string_view text, bool commaAllowed) {
  for (const char c : text) {
    if ((c == ',' && !commaAllowed) || c == '"' || IsControlCharacter(c)) return c;
  }
  return std::nullopt;
}

std::optional<char> ForbiddenIdCharacter(std::string_view text) {
  for (const char c : text) {
    if (c == ',' || c == '"' || c == ' ' || IsControlCharacter(c)) return c;
  }
  return std::nullopt;
}

std::string_view GameTextCharacterWords(char character) {
  switch (character) {
    case ',':
      return "a comma";
    case '\r':
      return "a carriage return";
    case '\n':
      return "a line feed";
    case '\0':
      return "a NUL byte";
    case '"':
      return "a double quote";
    case '\t':
      return "a tab";
    case ' ':
      return "a blank";
    default:
      return IsControlCharacter(character) ? "a control character" : "a character";
  }
}

namespace {

std::string ProblemOf(std::optional<char> bad) {
  if (!bad) return {};
  return "holds " + std::string(GameTextCharacterWords(*bad)) +
         ", which the game's files cannot carry";
}

std::optional<char> ForbiddenFieldCharacter(std::string_view field, std::string_view text,
                                            bool commaAllowed) {
  return field == "ID" ? ForbiddenIdCharacter(text)
                       : ForbiddenGameTextCharacter(text, commaAllowed);
}

}  // namespace

std::string GameTextProblem(std::string_view text, bool commaAllowed) {
  return ProblemOf(ForbiddenGameTextCharacter(text, commaAllowed));
}

RecordTextFault RecordTextFaultOf(std::string_view field, std::string_view text,
                                  bool commaAllowed) {
  if (text.empty() && (field == "ID" || field == "Name")) return RecordTextFault::Empty;
  if (ForbiddenFieldCharacter(field, text, commaAllowed)) return RecordTextFault::Forbidden;
  return RecordTextFault::None;
}

std::string RecordTextProblem(std::string_view field, std::string_view text, bool commaAllowed) {
  if (text.empty() && (field == "ID" || field == "Name")) return "is empty";
  return ProblemOf(ForbiddenFieldCharacter(field, text, commaAllowed));
}

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "<CR>";
    } else if (c == '\n') {
      shown += "<LF>";
    } else if (c == '\0') {
      shown += "<NUL>";
    } else if (byte < 32 || byte == 127) {
      char code[8];
      std::snprintf(code, sizeof code, "<x%02X>", byte);
      shown += code;
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string VisibleLines(std::string_view text) {
  std::string shown;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    shown += VisibleText(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace tb
