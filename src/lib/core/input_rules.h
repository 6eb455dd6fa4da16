#pragma once

// What the edit boxes let through while typing, decided on plain values so that the rules run
// without widgets. Keys are character codes as typed: 8 backspace, 13 Enter.

#include <string>
#include <string_view>

namespace tb {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;

// Number boxes. `selectionStart` and `selectionLength` describe the caret (a caret alone has
// length 0). Returns the key to insert, or 0 to drop it:
// - backspace passes when the box is not empty;
// - a digit passes unless the selection ends before a minus sign already in the text;
// - a decimal point is dropped when the text holds one, a minus sign when the text holds one or
//   the caret is not at the start; either is also dropped when it is among `refused`;
// - Enter passes; every other key is dropped.
int NumericKeyFilter(std::string_view text, int selectionStart, int selectionLength, int key,
                     std::string_view refused = {});

// Internal names: letters A-Z and a-z, digits, '-', '_' and backspace pass, a blank becomes '_',
// every other key is dropped (0).
int IdKeyFilter(int key);

// Text boxes (names, file names, IDs pasted) refuse what their field cannot store by the rules
// of data/text_box_rules.h, with the reason.

// Recent-file paths as the File menu shows them: while the path has 48 or more characters and at
// least two more separators after its first one, the part between its first and third separator
// becomes " ... " (C:\A\B\C\x.kvp -> C:\ ... \C\x.kvp). Backslashes and slashes both count
// as separators.
std::string ShortenRecentPath(std::string_view path);

}  // namespace tb
