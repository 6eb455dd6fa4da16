#include "data/game_text.h"

#include <cstdio>

namespace tb {

std::optional<char> ForbiddenGameTextCharacter(std::string_view text, GameTextForm form) {
  if (form == GameTextForm::Unwritten) return std::nullopt;
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == '\0') return c;
  }
  if (form != GameTextForm::QuotedApostrophes && text.find('"') != std::string_view::npos) {
    return '"';
  }
  if (form == GameTextForm::Value && text.find(',') != std::string_view::npos) return ',';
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
    default:
      return "a character";
  }
}

std::string GameTextProblem(std::string_view text, GameTextForm form) {
  const auto bad = ForbiddenGameTextCharacter(text, form);
  if (!bad) return {};
  return "holds " + std::string(GameTextCharacterWords(*bad)) +
         ", which the game's files cannot carry";
}

RecordTextFault RecordTextFaultOf(std::string_view field, std::string_view text,
                                  GameTextForm form) {
  if (text.empty() && (field == "ID" || field == "Name")) return RecordTextFault::Empty;
  if (ForbiddenGameTextCharacter(text, form)) return RecordTextFault::Forbidden;
  return RecordTextFault::None;
}

std::string RecordTextProblem(std::string_view field, std::string_view text, GameTextForm form) {
  switch (RecordTextFaultOf(field, text, form)) {
    case RecordTextFault::Empty:
      return "is empty";
    case RecordTextFault::Forbidden:
      return GameTextProblem(text, form);
    case RecordTextFault::None:
      break;
  }
  return {};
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

}  // namespace tb
