#pragma once

// What the editors' text boxes let in, from the field a box edits: what the project record
// keeps (its length) and what the field's game file can carry (the rule `kvtb pack` and the
// verification apply). A box refuses the rest at the keystroke (or paste) and says why.

#include <cstddef>
#include <string>
#include <string_view>

#include "data/component_kind.h"
#include "data/game_text.h"

namespace tb {

struct TextBoxRule {
  std::size_t MaxLength = 63;  // characters the record keeps (and the box shows room for)
  bool Id = false;             // an item's ID: no blank either
  GameTextForm Form = GameTextForm::Value;  // how the field's game file carries it
};

// The rule of the kind's field (its name in the kind's field table, a research message's
// "Text" included) in a box `boxWidth` characters wide: the smaller of the width and what the
// record keeps. A field the table does not know gets the plain rule of that width. A message's
// text may hold a double quote: ResStrings.txt writes it as two apostrophes.
TextBoxRule TextBoxRuleOf(ComponentKind kind, std::string_view field, std::size_t boxWidth = 63);

// Why the box refuses `typed` (the bytes that replace its selection) when its text then grows
// from `lengthBefore` to `lengthAfter` characters, as a status line ("4|" and the reason);
// empty when the box takes it. A text that does not grow is never refused for its length.
std::string TypedTextRefusal(const TextBoxRule& rule, std::string_view typed,
                             std::size_t lengthBefore, std::size_t lengthAfter);

// The status line for a character that code page 1252 has no byte for (the box sees it
// before it becomes bytes).
std::string NotInCodePageRefusal();

// The status line for a key the ID box does not take.
std::string IdKeyRefusal();

}  // namespace tb
