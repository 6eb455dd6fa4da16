#pragma once

// The catalogue of report messages: for every code a short title and an explanation (the
// lines of the report's tree that group the messages of one code), and for every message its
// own line and its detail text, built from the message's fields. Texts break lines with "\n".

#include <cstdint>
#include <string>

#include "compiler/compile_report.h"

namespace tb {

// The codes the checks raise, and those only the message test shows.
inline constexpr std::int32_t kMsgTooManyWeapons = 1;
inline constexpr std::int32_t kMsgTooManyStructures = 2;
inline constexpr std::int32_t kMsgTooManyChassis = 3;
inline constexpr std::int32_t kMsgTooManyPropulsions = 4;
inline constexpr std::int32_t kMsgTooManyCyborgs = 5;
inline constexpr std::int32_t kMsgTooManySystemTurrets = 6;
inline constexpr std::int32_t kMsgUnknownPrerequisite = 7;
inline constexpr std::int32_t kMsgMissingPrerequisites = 8;
inline constexpr std::int32_t kMsgInvalidPrerequisite = 9;
inline constexpr std::int32_t kMsgAutoResearchConflict = 10;
inline constexpr std::int32_t kMsgResearchOverflow = 11;
inline constexpr std::int32_t kMsgUnknownCompletionMessage = 12;
inline constexpr std::int32_t kMsgUnknownNewTech = 13;
inline constexpr std::int32_t kMsgInvalidNewTech = 14;
inline constexpr std::int32_t kMsgUnknownOldTech = 15;
inline constexpr std::int32_t kMsgInvalidReplaceTech = 16;
inline constexpr std::int32_t kMsgNotOnDesignWindow = 17;
inline constexpr std::int32_t kMsgMissingSmallIcon = 18;
inline constexpr std::int32_t kMsgUnknownResearchIcon = 19;
inline constexpr std::int32_t kMsgUnknownFunction = 20;
inline constexpr std::int32_t kMsgInvalidFunction = 21;
inline constexpr std::int32_t kMsgUnusedFunction = 22;
inline constexpr std::int32_t kMsgBadBuildTime = 23;
inline constexpr std::int32_t kMsgSalvoFire = 24;
inline constexpr std::int32_t kMsgFlightPath = 25;
inline constexpr std::int32_t kMsgUnknownCommanderWeapon = 26;
inline constexpr std::int32_t kMsgQuantityLimit = 27;
inline constexpr std::int32_t kMsgUnknownStructureTurret = 28;
inline constexpr std::int32_t kMsgInvalidStructureTurret = 29;
inline constexpr std::int32_t kMsgUnknownStructureSystem = 30;
inline constexpr std::int32_t kMsgInvalidStructureSystem = 31;
inline constexpr std::int32_t kMsgUnknownChassis = 32;
inline constexpr std::int32_t kMsgUnknownPropulsion = 33;
inline constexpr std::int32_t kMsgMissingPropulsionGfx = 34;
inline constexpr std::int32_t kMsgMissingWeaponGfx = 35;
inline constexpr std::int32_t kMsgRedundantPropulsionGfx = 36;
inline constexpr std::int32_t kMsgDuplicatePropulsionGfx = 37;
inline constexpr std::int32_t kMsgModelFilesNotFound = 38;
inline constexpr std::int32_t kMsgInvalidModelFileSpec = 39;
inline constexpr std::int32_t kMsgUnknownUnitTurret = 40;
inline constexpr std::int32_t kMsgUnsupportedTurretType = 41;
inline constexpr std::int32_t kMsgInvalidUnitTurret = 42;
inline constexpr std::int32_t kMsgUnknownUnitSystem = 43;
inline constexpr std::int32_t kMsgInvalidUnitSystem = 44;
inline constexpr std::int32_t kMsgSightRangeTooShort = 45;
inline constexpr std::int32_t kMsgInvalidSensorRange = 46;
inline constexpr std::int32_t kMsgTestCompleted = 47;
inline constexpr std::int32_t kMsgInvalidArchiveFile = 48;
inline constexpr std::int32_t kMsgInvalidInternalName = 49;
inline constexpr std::int32_t kMsgPriorityTooLow = 50;
inline constexpr std::int32_t kMsgNotModArchive = 51;
inline constexpr std::int32_t kMsgUnknownWarhead = 52;
inline constexpr std::int32_t kMsgMissingIdOrName = 53;
inline constexpr std::int32_t kMsgInvalidCharacters = 54;
inline constexpr std::int32_t kMsgTooManyItems = 55;
inline constexpr std::int32_t kMsgReservedArchiveFile = 56;
// Two items of one kind with one ID (an error): Item1 and Item2 the items, Flags1 the kind
// number, Flags2 the ID. One ID in two kinds that Names.txt names (a warning): Item1 and Item2
// the items, Flags1 the first kind's number x 32 + the second's, Flags2 the ID.
inline constexpr std::int32_t kMsgDuplicateId = 60;
inline constexpr std::int32_t kMsgSharedId = 61;
// A text the compile writes into a game file holds what that file cannot carry.
inline constexpr std::int32_t kMsgBrokenGameText = 70;
// A function's parameter does not fit its slot (FunctionParamProblem): Item1 the function's
// ID, Item2 "Parameter <n> (<name>)", Flags1 the type, Flags2 the problem.
inline constexpr std::int32_t kMsgInvalidFunctionParam = 71;
// A research-jump value file holds more topics than its arrays, or a tech-level-1 file reaches
// the end of its first array with small- or full-base topics (an error); a tech-level-2 or -3
// file spills into its second array (a warning). Item1 the file, Item2 the groups' counts,
// Flags1 the tech level, Flags2 the number of entries.
inline constexpr std::int32_t kMsgResearchJumpOverflow = 90;
inline constexpr std::int32_t kMsgResearchJumpSpill = 91;
// An ID with a double quote or a line break cannot be written into a game script.
inline constexpr std::int32_t kMsgUnscriptableId = 92;
inline constexpr std::int32_t kMsgDebugModeOn = -1;
// The highest code the catalogue defines (not every code below it is defined).
inline constexpr std::int32_t kMsgLastCode = 92;

// Code 49's Flags1: whose internal name it is.
inline constexpr std::int32_t kNameOfProject = 0;
inline constexpr std::int32_t kNameOfStandardArchive = 1;
inline constexpr std::int32_t kNameOfProjectArchive = 2;

// Whether the catalogue has an entry for the code.
bool IsCatalogueCode(std::int32_t code);

// The short title (`brief` true) or the explanation of a code. A code the catalogue does not
// define is titled "(Undefined) code <n>" and has no explanation.
std::string MessageTitle(std::int32_t code, bool brief);

// The message's own line (`brief` true) or its detail text.
std::string MessageText(const CompileMessage& message, bool brief);

// The words of the units editor's lists that some texts use.
std::string TurretTypeWord(int turretType);
std::string TemplateTypeWord(int templateType);

}  // namespace tb
