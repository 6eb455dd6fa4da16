#pragma once

// The texts of a record that reach the game's files (IDs, names, model and sound file names)
// become values of comma-separated lines (Weapons.txt, WeaponSounds.txt ...) or quoted names
// (Names.txt). A comma, a double quote or a control character (NUL, TAB, CR, LF, any byte
// below 32, and 127) inside one would split, end or garble its line, and an ID with a blank
// cannot be written as one word of a script or of Names.txt, so no such text may hold them:
// the editors' boxes refuse them, `kvtb pack` refuses them and the verification reports them
// as errors.

#include <optional>
#include <string>
#include <string_view>

namespace tb {

// A control character: bytes 0 to 31 and 127.
bool IsControlCharacter(char c);

// The first character of the text that the game's files cannot carry, or nothing. A text
// written between double quotes on a line of its own may hold a comma (`commaAllowed`).
std::optional<char> ForbiddenGameTextCharacter(std::string_view text, bool commaAllowed = false);
// The same for an item's ID, which may hold no blank either.
std::optional<char> ForbiddenIdCharacter(std::string_view text);

// "a comma", "a carriage return", "a line feed", "a NUL byte", "a double quote", "a tab",
// "a blank", "a control character".
std::string_view GameTextCharacterWords(char character);

// "holds a comma, which the game's files cannot carry", or empty when the text is fine.
std::string GameTextProblem(std::string_view text, bool commaAllowed = false);

// What the verification and `kvtb pack` refuse in a record's text field: an empty ID or name
// (the game finds items by ID, and the files have no line for an empty one), or a character
// the files cannot carry (for the field "ID" a blank too).
enum class RecordTextFault { None, Empty, Forbidden };
RecordTextFault RecordTextFaultOf(std::string_view field, std::string_view text,
                                  bool commaAllowed = false);
// The same in words that follow the field's name ("is empty", "holds a comma, ..."); empty
// when the text is fine.
std::string RecordTextProblem(std::string_view field, std::string_view text,
                              bool commaAllowed = false);

// The text as a person can read it in a message: the forbidden control characters and other
// bytes below 32 shown as "<CR>", "<LF>", "<NUL>" or "<xNN>".
std::string VisibleText(std::string_view text);
// The same for a text of several lines: its line feeds stay, every other control character
// is shown.
std::string VisibleLines(std::string_view text);

}  // namespace tb
