#pragma once

// Texts the compile writes into comma-separated game files: a comma would split a value in two
// and a line break the line, so such a text is an error (code 70) that names the item, the
// field and the text.

#include <string_view>

namespace tb {

struct CompileReport;

// Adds error 70 (Item1 `item`, Item2 `field`, Flags1 `kindNumber`, Flags2 the text) when
// `text` holds a line break, or a comma when `commaSeparated`. Returns true when it did.
bool CheckGameText(CompileReport& report, int kindNumber, std::string_view item,
                   std::string_view field, std::string_view text, bool commaSeparated = true);

}  // namespace tb
