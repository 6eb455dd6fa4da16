/*
 * Turns template type, player and turret numbers into the editor's list words and the game's
 * turret codes, and back again, through fixed text tables indexed by number. Turret codes come in
 * a four-character form and an older six-character form kept at the same index, so either form
 * reads back to the same type. A parallel table gives each turret kind's null component ID.
 */
#include "vehicles/template_data.h"

#include <array>

namespace tb {

namespace {

constexpr std::array<std::string_view, kTemplateTypes> kTypeTexts{"Infantry", "Vehicle", "Cyborg",
                                                                  "Super Cyborg", "Transport"};
constexpr std::array<std::string_view, kTemplatePlayers> kPlayerTexts{
    "Project",      "New Paradigm",    "Collective",    "Nexus",
    "Force Editor", "Skirmish Player", "Skirmish A.I.", "Scavengers"};
constexpr std::array<std::string_view, kTurretTypes> kTurretTexts{
    "None", "Sensor", "ECM", "Construction", "Repair", "Commander", "Weapon"};
constexpr std::array<std::string_view, kTurretTypes> kCodes{"{NA}", "{Sr}", "{EC}", "{Tk}",
                                                            "{Rp}", "{Cr}", "{Wp}"};
constexpr std::array<std::string_view, kTurretTypes> kOlderCodes{
    "{NA}", "{Snsr}", "{ECMs}", "{Trck}", "{Repr}", "{Cmdr}", "{Wepn}"};
constexpr std::array<std::string_view, kTurretTypes> kNullIds{
    "", "ZNULLSENSOR", "ZNULLECM", "ZNULLCONSTRUCT", "ZNULLREPAIR", "ZNULLBRAIN", "ZNULLWEAPON"};

// Bounds-checked lookup: a negative or too-large index gives an empty view, so At(kTurretTexts, 7)
// is empty.
template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& texts, int index) {
  return index >= 0 && index < static_cast<int>(N) ? texts[static_cast<std::size_t>(index)]
                                                   : std::string_view{};
}

}  // namespace

std::string_view TemplateTypeText(int type) {
  return At(kTypeTexts, type);
}

std::string_view TemplatePlayerText(int player) {
  return At(kPlayerTexts, player);
}

std::string_view TurretTypeText(int turretType) {
  return At(kTurretTexts, turretType);
}

std::string_view TurretCode(int turretType, bool older) {
  // Checked here instead of relying on At, so an out-of-range type gives "{NA}" rather than an
  // empty code; TurretCode(9, true) is "{NA}".
  if (turretType <= 0 || turretType >= kTurretTypes) return kCodes[0];
  return At(older ? kOlderCodes : kCodes, turretType);
}

int TurretTypeOfCode(std::string_view code, bool digits) {
  // The loop starts at 1, so "{NA}" never matches and ends at 0. With digits, "6" reads as 6
  // (weapon), while "0" or "7" read as 0.
  for (int type = 1; type < kTurretTypes; ++type) {
    if (code == At(kCodes, type) || code == At(kOlderCodes, type)) return type;
    if (digits && code.size() == 1 && code[0] == static_cast<char>('0' + type)) return type;
  }
  return 0;
}

// Index 0 holds an empty ID, so turret type none has no null component.
std::string_view NullTurretId(int turretType) {
  return At(kNullIds, turretType);
}

}  // namespace tb
