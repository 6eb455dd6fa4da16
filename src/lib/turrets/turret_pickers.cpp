/*
 * Builds the pick lists the editors show for turrets, chassis, propulsion and secondary systems,
 * and converts between kind numbers, words and values. Each list comes from a PickerBuilder, which
 * starts with a none entry keyed by the kind's null ID. AddKind then visits the project set's
 * array and the standard set's array, filtering by sub-kind and location. Add drops any key
 * already listed, so a project record hides the stock one with the same ID. TurretKindOf maps a
 * kind text to the number that LoadRefTurrets switches on. KindWord, ParseKindValue and
 * IsTurretSystem are standalone lookups keyed by the same kind numbers.
 */
#include "turrets/turret_pickers.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

using K = ComponentKind;

struct PickerKind {
  int Kind;
  std::string_view Words;  // the kind texts that choose it, blank-separated
  std::string_view NullId;
};

// The first word of each list is the kind's own number, so "2" chooses ECM systems just as "ecms"
// does.
constexpr std::array<PickerKind, 6> kPickerKinds{{
    {1, "1 sensor", "ZNULLSENSOR"},
    {2, "2 ecm ecms", "ZNULLECM"},
    {3, "3 construction truck", "ZNULLCONSTRUCT"},
    {4, "4 repair", "ZNULLREPAIR"},
    {5, "5 command commander", "ZNULLBRAIN"},
    {6, "6 weapon", "ZNULLWEAPON"},
}};

// Whether `word` is one of the blank-separated words of `list` (whole words only).
bool IsWordOf(std::string_view list, std::string_view word) {
  // Example: "3 construction truck" splits into "3", "construction" and "truck". So "truck" alone
  // matches, but "construction truck" does not.
  for (const std::string& entry : Split(list, ' ')) {
    if (entry == word) return true;
  }
  return false;
}

const PickerKind* FindPickerKind(int kind) {
  for (const PickerKind& entry : kPickerKinds) {
    if (entry.Kind == kind) return &entry;
  }
  return nullptr;
}

// Which records of an array a picker lists.
enum class Location { Turret, Internal, Any };

template <class Record>
int TypeOf(const Record& record) {
  // Records with neither Type nor Size count as type 0, so an Internal filter keeps them and a
  // Turret filter drops them.
  if constexpr (requires { record.Type; }) {
    return static_cast<int>(record.Type);
  } else if constexpr (requires { record.Size; }) {
    return static_cast<int>(record.Size);  // chassis: their icons go by size
  } else {
    return 0;
  }
}

template <class Record>
bool IgnoredOf(const Record& record) {
  if constexpr (requires { record.Ignore; }) {
    return record.Ignore;
  } else {
    return false;
  }
}

// Builds one picker: "- None -", then the project's systems, then the stock ones the project
// does not hold. A key already listed is skipped.
class PickerBuilder {
 public:
  PickerBuilder(const Session& session, std::string_view noneKey) : session_(session) {
    // The none entry has icon -1 and counts as stock. Its key is reserved so that no record with
    // the same ID can be added after it.
    items_.push_back({std::string(noneKey), std::string(kNoneEntry), -1, false});
    keys_.insert(std::string(noneKey));
  }

  // The records of `kind`'s array (its sub-kind only in a shared array) at `location`, the
  // null ID left out. `iconKind` is the kind number the icon look-up takes.
  void AddKind(ComponentKind kind, Location location, std::string_view nullId, int iconKind) {
    // A negative selector means no sub-kind filter applies.
    const int subKind = SubKindSelector(kind);
    auto wanted = [&](const auto& record) {
      if (record.ID == nullId) return false;
      if (subKind >= 0 && SubKindOf(record) != subKind) return false;
      // Location compares TypeOf: Turret keeps types above 0 and Internal keeps only 0, so a
      // negative type passes only with Any.
      if (location == Location::Turret) return TypeOf(record) > 0;
      if (location == Location::Internal) return TypeOf(record) == 0;
      return true;
    };
    VisitKindRecords(session_.ProjectSet, kind, [&](const auto& project) {
      // Element 0 of each array is never listed.
      for (std::size_t i = 1; i < project.Items.size(); ++i) {
        const auto& record = project.Items[i];
        if (wanted(record))
          Add(record.ID, ProjectDisplayName(NameOf(record)),
              Icon(iconKind, record, IgnoredOf(record)), true);
      }
    });
    VisitKindRecords(session_.StandardSet, kind, [&](const auto& stock) {
      for (std::size_t i = 1; i < stock.Items.size(); ++i) {
        const auto& record = stock.Items[i];
        // A stock record is skipped when the project already holds its ID under the same sub-kind,
        // so the project copy takes its place.
        if (!wanted(record) ||
            FindById(session_.ProjectSet, kind, record.ID, nullptr, subKind) >= 0) {
          continue;
        }
        Add(record.ID, StockDisplayName(session_, NameOf(record)), Icon(iconKind, record, false),
            false);
      }
    });
  }

  // Each group (project, stock) in ascending order of its texts, compared as bytes.
  void SortGroups() {
    // The none entry stays first. stable_partition moves project entries ahead of stock ones
    // without reordering either group, and firstStock marks where the stock entries begin.
    const auto firstStock =
        std::stable_partition(items_.begin() + 1, items_.end(),
                              [](const TurretPickerItem& item) { return item.Project; });
    auto byText = [](const TurretPickerItem& a, const TurretPickerItem& b) {
      return a.Text < b.Text;
    };
    std::stable_sort(items_.begin() + 1, firstStock, byText);
    std::stable_sort(firstStock, items_.end(), byText);
  }

  // Leaves the builder's list moved-from, so each builder serves one list only.
  std::vector<TurretPickerItem> Take() { return std::move(items_); }

 private:
  template <class Record>
  static std::string NameOf(const Record& record) {
    if constexpr (requires { record.Name; }) {
      return record.Name;
    } else {
      return record.ID;
    }
  }

  template <class Record>
  int Icon(int iconKind, const Record& record, bool ignored) const {
    // A negative sub-kind is passed as 0.
    return IconIndex(session_.Master.Icons, iconKind, TypeOf(record), ignored ? 1 : 0,
                     std::max(0, SubKindOf(record)));
  }

  void Add(const std::string& key, std::string text, int icon, bool project) {
    // The first entry with a given key wins; later duplicates from either set are dropped.
    if (!keys_.insert(key).second) return;
    items_.push_back({key, std::move(text), icon, project});
  }

  const Session& session_;
  std::vector<TurretPickerItem> items_;
  std::set<std::string> keys_;
};

}  // namespace

int TurretKindOf(std::string_view turretKind) {
  // The text is lower-cased before matching, so "ECMs" finds "ecms" and chooses 2; text that
  // matches no word gives 0.
  const std::string word = ToLower(turretKind);
  for (const PickerKind& entry : kPickerKinds) {
    if (IsWordOf(entry.Words, word)) return entry.Kind;
  }
  return 0;
}

std::vector<TurretPickerItem> LoadRefTurrets(Session& session, std::string_view turretKind) {
  session.WriteLog("Module1.LoadRefTurrets[");
  const int kind = TurretKindOf(turretKind);
  const PickerKind* picker = FindPickerKind(kind);
  // An unknown kind gives a builder with an empty none key and no AddKind call, so the list holds
  // only the none entry.
  PickerBuilder builder(session, picker ? picker->NullId : std::string_view());
  switch (kind) {
    case 1:
      // Sensors, ECM systems and repair systems list turrets only; construction, command and
      // weapon systems list every record.
      builder.AddKind(K::Sensor, Location::Turret, picker->NullId, 1);
      break;
    case 2:
      builder.AddKind(K::Ecm, Location::Turret, picker->NullId, 1);
      break;
    case 3:
      builder.AddKind(K::Construct, Location::Any, picker->NullId, 4);
      break;
    case 4:
      builder.AddKind(K::Repair, Location::Turret, picker->NullId, 4);
      break;
    case 5:
      builder.AddKind(K::Commander, Location::Any, picker->NullId, 5);
      break;
    case 6:
      builder.AddKind(K::Weapon, Location::Any, picker->NullId, 6);
      // Only the weapon list is sorted; the other lists keep project records first, then stock
      // records, in array order.
      builder.SortGroups();
      break;
    default:
      break;
  }
  session.WriteLog("]{\\cf2 " + std::string(turretKind) + "} turrets now shown in Turrets list");
  return builder.Take();
}

std::vector<TurretPickerItem> LoadRefBodys(Session& session) {
  PickerBuilder builder(session, "ZNULLBODY");
  builder.AddKind(K::Chassis, Location::Any, "ZNULLBODY", KindNumber(K::Chassis));
  session.WriteLog("Chassis list updated");
  return builder.Take();
}

std::vector<TurretPickerItem> LoadRefProps(Session& session) {
  PickerBuilder builder(session, "ZNULLPROP");
  builder.AddKind(K::Propulsion, Location::Any, "ZNULLPROP", KindNumber(K::Propulsion));
  return builder.Take();
}

SecondaryLists LoadSecondaryLists(Session& session, SecondaryEditor editor) {
  SecondaryLists lists;
  PickerBuilder sensors(session, "ZNULLSENSOR");
  sensors.AddKind(K::Sensor, Location::Internal, "ZNULLSENSOR", 1);
  lists.Sensors = sensors.Take();
  PickerBuilder ecms(session, "ZNULLECM");
  ecms.AddKind(K::Ecm, Location::Internal, "ZNULLECM", 1);
  lists.Ecms = ecms.Take();
  // The units editor gets internal repair systems. Any other editor gets function records instead,
  // filtered only by an empty null ID.
  if (editor == SecondaryEditor::Units) {
    PickerBuilder repairs(session, "ZNULLREPAIR");
    repairs.AddKind(K::Repair, Location::Internal, "ZNULLREPAIR", 4);
    lists.Repairs = repairs.Take();
  } else {
    PickerBuilder functions(session, {});
    functions.AddKind(K::Function, Location::Any, {}, KindNumber(K::Function));
    lists.Functions = functions.Take();
  }
  session.WriteLog("Secondary system lists loaded");
  return lists;
}

std::string KindWord(int kind) {
  // Kind 7 and numbers above 9 have no word and give an empty text.
  switch (kind) {
    case 0:
      return "0";
    case 1:
      return "SENSOR";
    case 2:
      return "ECM";
    case 3:
      return "CONSTRUCT";
    case 4:
      return "REPAIR";
    case 5:
      return "BRAIN";
    case 6:
      return "WEAPON";
    case 8:
      return "BODY";
    case 9:
      return "PROPULSION";
    default:
      return {};
  }
}

int ParseKindValue(int kind, std::string_view text) {
  // Kind 80 reads a kind word by comparing the upper-cased text against KindWord for 1 to 9,
  // skipping the empty word of 7. Example: "ecm" gives 2, and an unknown word gives 0.
  if (kind == 80) {
    const std::string word = ToUpper(text);
    for (int candidate = 1; candidate <= 9; ++candidate) {
      const std::string known = KindWord(candidate);
      if (!known.empty() && known == word) return candidate;
    }
    return 0;
  }
  if (kind == 8) {
    // The index is the size, so "heavy" gives 2. An unknown size gives 0, the same as "LIGHT".
    constexpr std::array<std::string_view, 4> kSizes{"LIGHT", "MEDIUM", "HEAVY", "SUPER HEAVY"};
    const std::string word = ToUpper(text);
    for (std::size_t size = 0; size < kSizes.size(); ++size) {
      if (word == kSizes[size]) return static_cast<int>(size);
    }
    return 0;
  }
  if (kind == 6) {
    // Returns the first weapon type whose list text contains the text, ignoring case. The loop
    // stops at the first type with an empty list text.
    for (int type = 0;; ++type) {
      const std::string_view listText = WeaponTypeListText(type);
      if (listText.empty()) return 0;
      if (ContainsNoCase(listText, text)) return type;
    }
  }
  return 0;
}

bool IsTurretSystem(int kind, std::string_view id) {
  // IDs are compared upper-cased, so the exclusions match in any case. An empty ID is never a
  // turret for kinds 1, 2 and 4.
  const std::string upper = ToUpper(id);
  switch (kind) {
    case 1:
      return !upper.empty() &&
             !IsWordOf("ZNULLSENSOR BABASENSOR DEFAULTSENSOR1MK1 NAVGUNSENSOR", upper);
    case 2:
      return !upper.empty() && upper != "ZNULLECM";
    case 4:
      return !upper.empty() && !IsWordOf("ZNULLREPAIR NEXUSREPAIR AUTOREPAIR", upper);
    // Kinds 5 and 6 always count as turrets; construction and every other kind never do.
    case 5:
    case 6:
      return true;
    default:
      return false;
  }
}

}  // namespace tb
