/*
 * Fills a compile report with one or more sample messages for each code the catalogue defines, so
 * that each title and text can be read in the report tree. The loop walks codes 1 through
 * kMsgLastCode and skips numbers the catalogue does not define. A switch picks sample items and
 * flags for each code. Codes it does not list get one bare warning. Some flags are drawn from
 * `random`, so repeated runs show different variants of the same text. The test-completed code is
 * skipped in the loop and added once at the end as an error.
 */
#include "compiler/message_test.h"

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "core/numbers.h"

namespace tb {

namespace {

// Both ends are inclusive, because uniform_int_distribution includes `high`; Between(random, 1, 6)
// yields any of 1 to 6.
int Between(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace

void FillMessageTest(CompileReport& report, std::mt19937& random) {
  ClearReport(report);
  report.TestMarker = -1;
  // The defaults (empty items, Flags1 0, empty Flags2) make warn(code) a bare message; the strings
  // are moved into MakeMessage.
  auto warn = [&](std::int32_t code, std::string item1 = {}, std::string item2 = {},
                  std::int32_t flags1 = 0, std::string flags2 = {}) {
    AddWarning(report,
               MakeMessage(code, std::move(item1), std::move(item2), flags1, std::move(flags2)));
  };
  // The loop goes up to and including kMsgLastCode; gaps in the numbering are left out by
  // IsCatalogueCode.
  for (std::int32_t code = 1; code <= kMsgLastCode; ++code) {
    if (!IsCatalogueCode(code)) continue;
    switch (code) {
      case kMsgTooManyWeapons:
        warn(code, "GND");
        warn(code, "AIR");
        break;
      case kMsgUnknownPrerequisite:
        warn(code, "<Topic>", "<Prereq>");
        break;
      // Three variants show the text with no Flags2, with "PR" and with "SPR".
      case kMsgResearchOverflow:
        warn(code);
        warn(code, {}, {}, 0, "PR");
        warn(code, {}, {}, 0, "SPR");
        break;
      case kMsgUnknownNewTech:
      case kMsgUnknownOldTech:
        warn(code, "<Topic>", "<Item>");
        break;
      case kMsgInvalidReplaceTech:
        warn(code, "<Topic>", {}, 6, "<AirWep>|<GndWep>");
        break;
      case kMsgUnknownFunction:
        warn(code, "<Topic>", "<ResFunc>", 13);
        warn(code, "<Strux>", "<StruxFunc>", 7);
        break;
      case kMsgInvalidFunction:
        warn(code, "<Topic>", "<StruxFunc>", 13);
        warn(code, "<Strux>", "<ResFunc>", 7);
        break;
      case kMsgBadBuildTime:
        warn(code, "<Object>");
        break;
      case kMsgSalvoFire:
      case kMsgUnknownWarhead:
        // The shared case gives Flags1 9 only to the unknown-warhead code and 0 to the salvo code.
        warn(code, "<Weapon>", {}, code == kMsgUnknownWarhead ? 9 : 0);
        break;
      case kMsgUnknownStructureTurret:
      case kMsgInvalidStructureTurret:
        warn(code, "<Strux>", "<Turret>", 1);
        break;
      case kMsgUnknownStructureSystem:
      case kMsgInvalidStructureSystem:
      case kMsgUnknownUnitSystem:
      case kMsgInvalidUnitSystem:
        warn(code, "<Strux>", "<System>", 1);
        break;
      case kMsgUnknownChassis:
        warn(code, "<Unit>", "<Body>");
        break;
      case kMsgUnknownPropulsion:
        warn(code, "<Unit>", "<Prop>");
        break;
      case kMsgUnknownUnitTurret:
        warn(code, "<Unit>", "<Turret>", Between(random, 1, 6));
        break;
      case kMsgUnsupportedTurretType:
        // Flags1 is either 0 or 3 (0 * 3 or 1 * 3), and Flags2 is the text of a number from 1 to
        // 5.
        warn(code, "<Unit>", {}, Between(random, 0, 1) * 3, FormatInt(Between(random, 1, 5)));
        break;
      case kMsgInvalidUnitTurret:
        warn(code, "<Unit>", "<Turret>", Between(random, 1, 5));
        warn(code, "<Unit>", "<Weapon>", 6, "AIR");
        warn(code, "<Unit>", "<Weapon>", 6, "GND");
        break;
      case kMsgInvalidSensorRange:
        warn(code, "<Sensor>");
        break;
      // No warning is added here; this code is added once, as the error after the loop.
      case kMsgTestCompleted:
        break;
      case kMsgInvalidArchiveFile:
        warn(code, "<File>");
        break;
      case kMsgInvalidInternalName:
        warn(code, "<Name>");
        break;
      case kMsgPriorityTooLow:
        warn(code, "<KVA>", "<Name>", 100);
        break;
      case kMsgNotModArchive:
        warn(code, "<KVA>", "<Name>", -1);
        break;
      case kMsgMissingIdOrName:
        warn(code, "<Item>", {}, 6, "ID");
        break;
      case kMsgInvalidCharacters:
        warn(code, "<Item>", "<Text,>", 6, "Name");
        break;
      case kMsgTooManyItems:
        warn(code, "weapons", {}, 256, "255");
        break;
      case kMsgReservedArchiveFile:
        warn(code, "<File>");
        break;
      case kMsgDuplicateId:
        warn(code, "<Weapon>", "<Weapon>", 6, "<ID>");
        break;
      case kMsgSharedId:
        // Flags1 packs two kind numbers as first * 32 + second, the form CheckRecordIds uses: 6 *
        // 32 + 7 = 199.
        warn(code, "<Weapon>", "<Strux>", 6 * 32 + 7, "<ID>");
        break;
      case kMsgInvalidFunctionParam:
        warn(code, "<Function>", "Parameter 2 (ROF Up)", 20, "\"abc\" is not a whole number");
        break;
      case kMsgBrokenGameText:
        warn(code, "<Topic>", "Left Icon", 13, "<Icon,1>");
        warn(code, "<Message>", "Movie", 14, "<Movie,1>");
        warn(code, "<Function>", "Parameter 1", 15, "<Value,1>");
        break;
      // Every catalogue code without its own case gets one warning with no items and no flags.
      default:
        warn(code);
        break;
    }
  }
  // Added after all warnings, as the report's only error.
  AddError(report, MakeMessage(kMsgTestCompleted, {}));
}

}  // namespace tb
