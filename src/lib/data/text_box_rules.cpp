/*
 * Builds the TextBoxRule for an editor box from the kind's field table, and turns a keystroke or
 * paste into a refusal line. TextBoxRuleOf starts from the box width and the ID flag, then lets
 * TakeKindField shrink the length and set the form from the matching string field.
 * TypedTextRefusal checks every typed byte before it checks growth past MaxLength. Every refusal
 * line starts with kStatusIcon.
 */
#include "data/text_box_rules.h"

#include <algorithm>
#include <span>

#include "core/text.h"
#include "data/data_set.h"
#include "data/game_text.h"
#include "data/record_fields.h"
#include "research/research_fields.h"
#include "turrets/commander_fields.h"
#include "turrets/repair_fields.h"
#include "turrets/sensor_fields.h"
#include "turrets/weapon_fields.h"
#include "vehicles/chassis_fields.h"
#include "vehicles/propulsion_fields.h"
#include "vehicles/structure_fields.h"
#include "vehicles/template_fields.h"

namespace tb {

namespace {

constexpr std::string_view kStatusIcon = "4|";

// The field's length and comma rule from its table, when the table has it.
template <class Record>
bool TakeField(std::span<const RecordField<Record>> fields, std::string_view name,
               TextBoxRule& rule) {
  // Only a string member with this name counts, so a numeric field with the same name is passed
  // over; the first match wins.
  for (const auto& field : fields) {
    if (field.Name != name || !std::holds_alternative<std::string Record::*>(field.Member)) {
      continue;
    }
    // High only caps the length when it is positive, and it can only shrink the width: a 40-wide
    // box on a field with High 20 gets 20, and with High 60 keeps 40.
    if (field.High > 0) {
      rule.MaxLength = std::min(rule.MaxLength, static_cast<std::size_t>(field.High));
    }
    rule.Form = field.Form;
    return true;
  }
  return false;
}

void TakeKindField(ComponentKind kind, std::string_view name, TextBoxRule& rule) {
  // The switch goes by ArrayKindOf(kind), not by kind itself; a kind that no case lists keeps the
  // rule it started with.
  switch (ArrayKindOf(kind)) {
    case ComponentKind::Weapon:
      TakeField(WeaponFields(), name, rule);
      break;
    case ComponentKind::Commander:
      TakeField(CommanderFields(), name, rule);
      break;
    case ComponentKind::Sensor:
      TakeField(SensorFields(), name, rule);
      break;
    case ComponentKind::Repair:
      TakeField(RepairFields(), name, rule);
      break;
    case ComponentKind::Chassis:
      TakeField(ChassisFields(), name, rule);
      break;
    case ComponentKind::Propulsion:
      // A name missing from the main propulsion table is looked up in the graphics table next; the
      // Message case does the same with its slot table.
      if (!TakeField(PropulsionFields(), name, rule)) TakeField(PropulsionGfxFields(), name, rule);
      break;
    case ComponentKind::Template:
      TakeField(TemplateFields(), name, rule);
      break;
    case ComponentKind::Structure:
      TakeField(StructureFields(), name, rule);
      break;
    case ComponentKind::Feature:
      TakeField(FeatureFields(), name, rule);
      break;
    case ComponentKind::Topic:
      TakeField(TopicFields(), name, rule);
      break;
    case ComponentKind::Message:
      if (!TakeField(MessageFields(), name, rule)) TakeField(MessageSlotFields(), name, rule);
      break;
    case ComponentKind::Function:
      TakeField(FunctionFields(), name, rule);
      break;
    default:
      break;
  }
}

}  // namespace

TextBoxRule TextBoxRuleOf(ComponentKind kind, std::string_view field, std::size_t boxWidth) {
  TextBoxRule rule;
  rule.MaxLength = boxWidth;
  rule.Id = field == "ID";
  // This is set before the table lookup, so a "Text" field found in the message tables replaces
  // this form with its own.
  if (kind == ComponentKind::Message && field == "Text") {
    rule.Form = GameTextForm::QuotedApostrophes;
  }
  TakeKindField(kind, field, rule);
  return rule;
}

std::string TypedTextRefusal(const TextBoxRule& rule, std::string_view typed,
                             std::size_t lengthBefore, std::size_t lengthAfter) {
  // Each byte is tested alone as a one-character view, so the first forbidden byte decides the
  // message.
  for (const char c : typed) {
    const std::string_view one(&c, 1);
    // A control character is refused even in a text no game file gets: nothing would show it.
    if (IsControlCharacter(c) ||
        (rule.Id ? ForbiddenIdCharacter(one) : ForbiddenGameTextCharacter(one, rule.Form))) {
      return std::string(kStatusIcon) + FirstUpper(GameTextCharacterWords(c)) +
             " cannot be stored here: the game's files cannot carry it";
    }
  }
  // Both conditions must hold: a text already over the limit that shrinks is let through, for
  // example 70 to 69 characters with a limit of 63.
  if (lengthAfter > rule.MaxLength && lengthAfter > lengthBefore) {
    return std::string(kStatusIcon) + "This box holds at most " + std::to_string(rule.MaxLength) +
           " characters, as many as the project keeps";
  }
  return {};
}

std::string NotInCodePageRefusal() {
  return std::string(kStatusIcon) +
         "This character cannot be stored: the project and the game's files hold Western "
         "European characters (code page 1252) only";
}

std::string IdKeyRefusal() {
  return std::string(kStatusIcon) + "An ID takes letters, digits, \"-\" and \"_\" only";
}

}  // namespace tb
