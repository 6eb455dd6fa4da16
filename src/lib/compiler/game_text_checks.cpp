/*
 * Raises error 70 for a game text holding a character its file cannot carry in the given form;
 * otherwise it leaves the report unchanged.
 */
#include "compiler/game_text_checks.h"

#include <string>

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "data/game_text.h"

namespace tb {

bool CheckGameText(CompileReport& report, int kindNumber, std::string_view item,
                   std::string_view field, std::string_view text, GameTextForm form) {
  // A text passing the test adds nothing and returns false.
  if (!ForbiddenGameTextCharacter(text, form)) return false;
  AddError(report, MakeMessage(kMsgBrokenGameText, std::string(item), std::string(field),
                               kindNumber, std::string(text)));
  return true;
}

}  // namespace tb
