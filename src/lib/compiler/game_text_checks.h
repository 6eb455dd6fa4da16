#pragma once

// Texts the compile writes into the game files: a character the text's file cannot carry
// (data/game_text.h) is an error (code 70) that names the item, the field and the text.

#include <string_view>

#include "data/game_text.h"

namespace tb {

struct CompileReport;

// Adds error 70 (Item1 `item`, Item2 `field`, Flags1 `kindNumber`, Flags2 the text) when
// `text` holds a character its game file cannot carry in `form`. Returns true when it did.
bool CheckGameText(CompileReport& report, int kindNumber, std::string_view item,
                   std::string_view field, std::string_view text,
                   GameTextForm form = GameTextForm::Value);

}  // namespace tb
