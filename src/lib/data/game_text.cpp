/*
 * Decides which characters of a record's text the game's files cannot carry, and puts the first
 * one found into words for messages. ForbiddenGameTextCharacter is the base check. The ID check
 * adds the blank to it. The problem and fault functions wrap its answer for the verification and
 * choose the ID rule by the field's name. VisibleText and VisibleLines build a readable copy of a
 * text and leave the text itself as it is.
 */
#include "data/game_text.h"

#include <cstdio>

namespace tb {

bool IsControlCharacter(char c) {
  // The cast to unsigned keeps bytes above 127 in a signed char from reading as negative and
  // passing as control characters.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

std::optional<char> ForbiddenGameTextCharacter(std::string_view text, GameTextForm form) {
  // An unwritten text is never checked, so even a control character passes.
  if (form == GameTextForm::Unwritten) return std::nullopt;
  for (const char c : text) {
    // The first control character in text order is the one returned: in "a\tb\n" it is the tab.
    if (IsControlCharacter(c)) return c;
  }
  // Only the apostrophe form lets a double quote through; Quoted and Value both refuse it.
  if (form != GameTextForm::QuotedApostrophes && text.find('"') != std::string_view::npos) {
    return '"';
  }
  if (form == GameTextForm::Value && text.find(',') != std::string_view::npos) return ',';
  return std::nullopt;
}

std::optional<char> ForbiddenIdCharacter(std::string_view text) {
  if (const auto bad = ForbiddenGameTextCharacter(text, GameTextForm::Value)) return bad;
  // The blank is checked after the Value checks, so "a,b c" reports the comma.
  if (text.find(' ') != std::string_view::npos) return ' ';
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
      // Any other control byte, such as 27, gets the general words; a printable character gets "a
      // character".
      return IsControlCharacter(character) ? "a control character" : "a character";
  }
}

namespace {

std::string ProblemOf(std::optional<char> bad) {
  if (!bad) return {};
  return "holds " + std::string(GameTextCharacterWords(*bad)) +
         ", which the game's files cannot carry";
}

// An item's ID is written as one word of the scripts and of Names.txt: no blank either.
std::optional<char> ForbiddenFieldCharacter(std::string_view field, std::string_view text,
                                            GameTextForm form) {
  return field == "ID" ? ForbiddenIdCharacter(text) : ForbiddenGameTextCharacter(text, form);
}

}  // namespace

std::string GameTextProblem(std::string_view text, GameTextForm form) {
  return ProblemOf(ForbiddenGameTextCharacter(text, form));
}

RecordTextFault RecordTextFaultOf(std::string_view field, std::string_view text,
                                  GameTextForm form) {
  // Emptiness is a fault only for the fields "ID" and "Name"; an empty text in any other field has
  // no fault.
  if (text.empty() && (field == "ID" || field == "Name")) return RecordTextFault::Empty;
  if (ForbiddenFieldCharacter(field, text, form)) return RecordTextFault::Forbidden;
  return RecordTextFault::None;
}

std::string RecordTextProblem(std::string_view field, std::string_view text, GameTextForm form) {
  switch (RecordTextFaultOf(field, text, form)) {
    case RecordTextFault::Empty:
      return "is empty";
    case RecordTextFault::Forbidden:
      // The character check runs again here because the fault value does not carry the character.
      return ProblemOf(ForbiddenFieldCharacter(field, text, form));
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

std::string VisibleLines(std::string_view text) {
  std::string shown;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    // For the last piece `end` is npos, which substr reads as "to the end". So "a\r\nb" gives
    // "a<CR>", a kept line feed, then "b".
    shown += VisibleText(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace tb
