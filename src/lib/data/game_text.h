#pragma once

// The texts of a record that reach the game's files (IDs, names, model and sound file names,
// message lines) are written either as values of comma-separated lines (Weapons.txt,
// Research.txt ...) or between double quotes on a line of their own (Names.txt,
// ResStrings.txt). Each file gives its rule: a value may hold no comma, a quoted text may;
// ResStrings.txt writes a double quote as two apostrophes, the other files have no way to
// carry one; nothing carries a control character (NUL, TAB, CR, LF, any byte below 32, and
// 127), and an ID, written as one word of a script or of Names.txt, holds no blank either.
// What a file cannot carry is refused: the editors' boxes refuse it, `kvtb pack` refuses it
// and the verification reports it as an error.

#include <optional>
#include <string>
#include <string_view>

namespace tb {

// How the game file a text field is written to carries it.
enum class GameTextForm {
  Value,              // a value of a comma-separated line
  Quoted,             // between double quotes (a name in Names.txt): a comma is fine
  QuotedApostrophes,  // quoted, a double quote written as two apostrophes (ResStrings.txt)
  Unwritten,          // kept in the project only (a message line's key, a signature)
};

// A character of the text that the game file cannot carry in that form, or nothing. A line
// break or a NUL byte, which no form carries, is named before a double quote, and that before
// a comma, so that the answer holds for the text's own form whichever form is asked about.
std::optional<char> ForbiddenGameTextCharacter(std::string_view text,
                                               GameTextForm form = GameTextForm::Value);
// The same for an item's ID, a value that may hold no blank either.
std::optional<char> ForbiddenIdCharacter(std::string_view text);

// A control character: bytes 0 to 31 and 127.
bool IsControlCharacter(char c);

// "a comma", "a carriage return", "a line feed", "a NUL byte", "a double quote", "a tab",
// "a blank", "a control character".
std::string_view GameTextCharacterWords(char character);

// "holds a comma, which the game's files cannot carry", or empty when the text is fine.
std::string GameTextProblem(std::string_view text, GameTextForm form = GameTextForm::Value);

// What the verification and `kvtb pack` refuse in a record's text field: an empty ID or name
// (the game finds items by ID, and the files have no line for an empty one), or a character
// the files cannot carry (for the field "ID" a blank too).
enum class RecordTextFault { None, Empty, Forbidden };
RecordTextFault RecordTextFaultOf(std::string_view field, std::string_view text,
                                  GameTextForm form = GameTextForm::Value);
// The same in words that follow the field's name ("is empty", "holds a comma, ..."); empty
// when the text is fine.
std::string RecordTextProblem(std::string_view field, std::string_view text,
                              GameTextForm form = GameTextForm::Value);

// The text as a person can read it in a message: the forbidden control characters and other
// bytes below 32 shown as "<CR>", "<LF>", "<NUL>" or "<xNN>".
std::string VisibleText(std::string_view text);
// The same for a text of several lines: its line feeds stay, every other control character
// is shown.
std::string VisibleLines(std::string_view text);

}  // namespace tb
