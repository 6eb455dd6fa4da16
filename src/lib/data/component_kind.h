#pragma once

// The kinds of component data, with the numbers, codes, words and bits that identify them in
// lists, files and change stamps.

#include <cstdint>
#include <string_view>

namespace tb {

enum class ComponentKind : int {
  Whole = 0,  // the whole data set (change stamps)
  Sensor = 1,
  Ecm = 2,
  Construct = 3,
  Repair = 4,
  Commander = 5,
  Weapon = 6,
  Structure = 7,
  Chassis = 8,
  Propulsion = 9,
  Template = 10,
  Warheads = 11,
  Terrain = 12,
  Topic = 13,
  Message = 14,
  Function = 15,
  Feature = 16,
};

inline constexpr int kKindCount = 17;  // kind numbers 0 to 16

struct ComponentKindInfo {
  ComponentKind Kind;
  std::string_view Code;     // list-item key prefix ("Wp")
  std::string_view Section;  // master-database section word ("Weps")
  std::string_view Tag;      // project-file record tag ("[Wepn]")
  std::uint32_t LoadedBit;   // bit in a data set's LoadedKinds
  std::string_view NullId;   // the null record's ID, empty for kinds without one
  int NullIndex;             // element of the null record
  int Capacity;              // most project records, 0 when unlimited or fixed
  std::string_view Words;    // plural words in messages ("weapons")
};

// Kind numbers 1 to 16; nothing for 0 or a number out of range.
const ComponentKindInfo* FindKindInfo(int kindNumber);
const ComponentKindInfo& KindInfo(ComponentKind kind);
inline int KindNumber(ComponentKind kind) {
  return static_cast<int>(kind);
}

// The kind whose master-database section word this is (case-insensitive), or nothing.
const ComponentKindInfo* FindKindBySection(std::string_view word);

// Kind number of an icon-table word of the master file ("weps", "snsr" ...), or 0.
int KindNumberOfIconWord(std::string_view word);

inline constexpr std::uint32_t kLoadedModelLinks = 0x100000;

// Display names of size classes (0 to 3) and weapon classes (0 to 16); empty otherwise.
std::string_view SizeClassName(int size);
std::string_view WeaponClassName(int type);

}  // namespace tb
