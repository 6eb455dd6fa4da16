/*
 * Maps structure types, armour strengths and feature types between an index number, the editor's
 * list text and the game's upper-case word, using three fixed tables of text pairs in which an
 * entry's position is its number. Lookups by number return an empty view when out of range.
 * Lookups by word trim the word, ignore letter case and fall back to a default set per table.
 * Turret codes are handled on their own: only sensor, ECM and weapon are told apart, and every
 * other known template code except "{NA}" reads as a weapon.
 */
#include "vehicles/structure_words.h"

#include <array>
#include <string>

#include "core/text.h"
#include "vehicles/feature_data.h"
#include "vehicles/structure_data.h"

namespace tb {

namespace {

// List is the text the editor shows and Word is the spelling in the game's files; the pair's
// position in its table is the number it stands for.
struct TypeWords {
  std::string_view List;
  std::string_view Word;
};

// The order fixes the numbers, 0 Door through 19 Repair Facility, so reordering or inserting
// entries changes what every stored type number means.
constexpr std::array<TypeWords, kStructureTypes> kStructureTypeWords{{
    {"Door", "DOOR"},
    {"Wall", "WALL"},
    {"Corner Wall", "CORNER WALL"},
    {"Defense", "DEFENSE"},
    {"Missile Silo", "MISSILE SILO"},
    {"Oil Derrick", "RESOURCE EXTRACTOR"},
    {"Power Generator", "POWER GENERATOR"},
    {"Power Module", "POWER MODULE"},
    {"HQ", "HQ"},
    {"Command Relay", "COMMAND RELAY"},
    {"Satellite Uplink", "SAT UPLINK"},
    {"Lab", "LAB"},
    {"Research Facility", "RESEARCH"},
    {"Research Module", "RESEARCH MODULE"},
    {"Factory", "FACTORY"},
    {"Factory Module", "FACTORY MODULE"},
    {"Cyborg Factory", "CYBORG FACTORY"},
    {"VTOL Factory", "VTOL FACTORY"},
    {"Rearming Pad", "REARM PAD"},
    {"Repair Facility", "REPAIR FACILITY"},
}};

// Index 1, Medium, is also what StrengthOfWord returns for a word it does not know.
constexpr std::array<TypeWords, kStructureStrengthCount> kStrengthWords{{
    {"Soft", "SOFT"},
    {"Medium", "MEDIUM"},
    {"Hard", "HARD"},
    {"Bunker", "BUNKER"},
}};

// Index 0, Artifact, is also what FeatureTypeOfWord returns for an unknown word.
constexpr std::array<TypeWords, kFeatureTypes> kFeatureTypeWords{{
    {"Artifact", "GENERIC ARTEFACT"},
    {"Oil Drum", "OIL DRUM"},
    {"Oil Resource", "OIL RESOURCE"},
    {"Tree", "TREE"},
    {"Boulder", "BOULDER"},
    {"Tank Wreck", "TANK WRECK"},
    {"Vehicle", "VEHICLE"},
    {"Building", "BUILDING"},
    {"Skyscraper", "SKYSCRAPER"},
}};

template <std::size_t N>
std::string_view ListAt(const std::array<TypeWords, N>& words, int index) {
  // Any number out of range gives an empty view instead of reading past the table, including the
  // -1 used for demolish.
  return index >= 0 && static_cast<std::size_t>(index) < N
             ? words[static_cast<std::size_t>(index)].List
             : std::string_view();
}

template <std::size_t N>
std::string_view WordAt(const std::array<TypeWords, N>& words, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N
             ? words[static_cast<std::size_t>(index)].Word
             : std::string_view();
}

template <std::size_t N>
int IndexOfWord(const std::array<TypeWords, N>& words, std::string_view word, int otherwise) {
  // Trimming first means " hard " matches "HARD", and the case-blind compare lets "Hard" match
  // too.
  const std::string text = Trim(word);
  for (std::size_t i = 0; i < N; ++i) {
    if (EqualsNoCase(text, words[i].Word)) return static_cast<int>(i);
  }
  return otherwise;
}

}  // namespace

std::string_view StructureTypeListText(int type) {
  return ListAt(kStructureTypeWords, type);
}

std::string_view StructureTypeWord(int type) {
  return WordAt(kStructureTypeWords, type);
}

int StructureTypeOfWord(std::string_view word) {
  // DEMOLISH has no table entry, so it is checked first; -1 keeps it apart from 0, which is both
  // Door and the result for an unknown word.
  if (EqualsNoCase(Trim(word), "DEMOLISH")) return -1;
  return IndexOfWord(kStructureTypeWords, word, 0);
}

std::string_view StrengthListText(int strength) {
  return ListAt(kStrengthWords, strength);
}

std::string_view StrengthWord(int strength) {
  return WordAt(kStrengthWords, strength);
}

int StrengthOfWord(std::string_view word) {
  // The fallback of 1 means an unrecognised word such as "steel" reads as Medium.
  return IndexOfWord(kStrengthWords, word, 1);
}

std::string_view TurretCodeOf(int turretType) {
  if (turretType == kStructureTurretSensor) return "{Sr}";
  if (turretType == kStructureTurretEcm) return "{EC}";
  // Every number from 3 up prints as "{Wp}", so 5 also gives "{Wp}"; 0 and negative numbers give
  // "{NA}".
  if (turretType >= kStructureTurretWeapon) return "{Wp}";
  return "{NA}";
}

int StructureTurretTypeOfCode(std::string_view code) {
  if (code == "{Sr}" || code == "{Snsr}") return kStructureTurretSensor;
  if (code == "{EC}" || code == "{ECMs}") return kStructureTurretEcm;
  // Construction, repair, commander and weapon codes, in both short and six-character forms, all
  // collapse to the weapon type; "{NA}" and unknown codes fall through to 0.
  for (std::string_view weapon :
       {"{Tk}", "{Trck}", "{Rp}", "{Repr}", "{Cr}", "{Cmdr}", "{Wp}", "{Wepn}"}) {
    if (code == weapon) return kStructureTurretWeapon;
  }
  return 0;
}

std::string_view FeatureTypeListText(int type) {
  return ListAt(kFeatureTypeWords, type);
}

std::string_view FeatureTypeWord(int type) {
  return WordAt(kFeatureTypeWords, type);
}

int FeatureTypeOfWord(std::string_view word) {
  // An unknown feature word reads as 0, Artifact.
  return IndexOfWord(kFeatureTypeWords, word, 0);
}

}  // namespace tb
