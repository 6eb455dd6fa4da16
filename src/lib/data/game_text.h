#pragma once

// The texts of a record that reach the game's files (IDs, names, model and sound file names)
// become values of comma-separated lines (Weapons.txt, WeaponSounds.txt ...) or quoted names
// (Names.txt). A comma, a carriage return, a line feed, a NUL byte or a double quote inside
// one would split or end its line, so no such text may hold them: the editors' boxes filter
// them out, `kvtb pack` refuses them and the verification reports them as errors.

#include <optional>
#include <string>
#include <string_view>

namespace tb {

// The first character of the text that the game's files cannot carry, or nothing. A text
// written between double quotes on a line of its own may hold a comma (`commaAllowed`).
std::optional<char> ForbiddenGameTextCharacter(std::string_view text, bool commaAllowed = false);

// "a comma", "a carriage return", "a line feed", "a NUL byte", "a double quote".
std::string_view GameTextCharacterWords(char character);

// "holds a comma, which the game's files cannot carry", or empty when the text is fine.
std::string GameTextProblem(std::string_view text, bool commaAllowed = false);

// What the verification and `kvtb pack` refuse in a record's text field: an empty ID or name
// (the game finds items by ID, and the files have no line for an empty one), or a character
// the files cannot carry.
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

}  // namespace tb
