#pragma once

// The words structures and features are written with: structure types, armour strengths and
// turret codes, and feature types, as the editors list them and the game's files spell them.

#include <string_view>

namespace tb {

// Structure types 0..19: the editor's list text ("Oil Derrick") and the game's word
// ("RESOURCE EXTRACTOR"); empty out of range.
std::string_view StructureTypeListText(int type);
std::string_view StructureTypeWord(int type);
// The type of a game word (any letter case, blanks around ignored); -1 for "DEMOLISH", 0 for
// a word the game does not know.
int StructureTypeOfWord(std::string_view word);

// "Soft", "Medium", "Hard", "Bunker" and "SOFT" ... "BUNKER" for 0..3; empty out of range.
std::string_view StrengthListText(int strength);
std::string_view StrengthWord(int strength);
// "soft" 0, "medium" 1, "hard" 2, "bunker" 3 in any letter case; any other word 1.
int StrengthOfWord(std::string_view word);

// The turret code of a turret type: 1 "{Sr}", 2 "{EC}", 3 or more "{Wp}", else "{NA}".
std::string_view TurretCodeOf(int turretType);
// The turret type of a code: "{Sr}"/"{Snsr}" 1, "{EC}"/"{ECMs}" 2, any of "{Tk}", "{Trck}",
// "{Rp}", "{Repr}", "{Cr}", "{Cmdr}", "{Wp}", "{Wepn}" 3, anything else 0.
int StructureTurretTypeOfCode(std::string_view code);

// Feature types 0..8: "Artifact" / "GENERIC ARTEFACT" ... "Skyscraper" / "SKYSCRAPER".
std::string_view FeatureTypeListText(int type);
std::string_view FeatureTypeWord(int type);
// The type of a word (any letter case, blanks around ignored); 0 for an unknown one.
int FeatureTypeOfWord(std::string_view word);

}  // namespace tb
