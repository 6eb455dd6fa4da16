/*
 * Runs the research checks of the compile set through one ResearchCheck object that lives for a
 * single call of CheckCompileResearch. Run first notes the topic count, then walks each topic: its
 * prerequisites, loops, completion message, icons, upgrade function, results and texts. Warnings
 * and errors go into the report as it goes. During the walk it collects the names of each
 * auto-research level and the counts in counts_, and turns these into notes only after every topic
 * is seen. Message texts are checked last. Item facts come from FindItem, which reads whatever
 * fields the item's record type has.
 */
#include "compiler/research_checks.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_report.h"
#include "compiler/game_text_checks.h"
#include "compiler/limits.h"
#include "compiler/message_catalogue.h"
#include "compiler/verify_compile_set.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/id_index.h"
#include "research/item_index.h"
#include "research/item_kinds.h"
#include "research/research_loops.h"

namespace tb {

namespace {

constexpr int kTopicKindNumber = 13;
constexpr int kMessageKindNumber = 14;
constexpr int kAlwaysResearched = 5;

// Delegates to IsFindableId. Every test in this file of whether a completion message, function,
// new item or old item is given goes through here, so changing it changes which fields count as
// filled in.
bool IsGiven(const std::string& id) {
  return IsFindableId(id);
}

// What the checks need to know of a result's item.
struct ItemFacts {
  // Stays false in a default ItemFacts, which is what FindItem returns for an id the index does
  // not know.
  bool Found = false;
  std::string Name;
  bool DesignWindow = true;      // kinds without the field are never off the design screen
  bool Aircraft = false;         // weapons with VTOL salvoes
  // Stays empty when the record type has no IsInternalSystem overload, so MixesTurretAndInternal
  // never fires for such items.
  std::optional<bool> Internal;  // sensors, ECM, repair: internal system, not a turret
  std::optional<int> StructureType;

  bool operator==(const ItemFacts&) const = default;
};

// Each if constexpr copies a field only when the record type has it, and otherwise the default
// stays. A kind without DesignWindow always counts as on the design screen, and a kind without
// Name reports its ID as its name.
template <class Record>
ItemFacts FactsOf(const Record& record) {
  ItemFacts facts;
  facts.Found = true;
  if constexpr (requires { record.Name; }) {
    facts.Name = record.Name;
  } else {
    facts.Name = record.ID;
  }
  if constexpr (requires { record.DesignWindow; }) facts.DesignWindow = record.DesignWindow;
  if constexpr (requires { record.VTOLSalvoes; }) facts.Aircraft = record.VTOLSalvoes > 0;
  if constexpr (requires { IsInternalSystem(record); }) facts.Internal = IsInternalSystem(record);
  if constexpr (requires { StructureTypeOf(record); }) {
    facts.StructureType = StructureTypeOf(record);
  }
  return facts;
}

// What the checks learn of the item a result or a menu picture names.
ItemFacts FindItem(ItemIndex& items, int kindCode, const std::string& id) {
  ItemFacts facts;
  const int at = items.Find(kindCode, id);
  // Anything the index cannot find comes back with Found false, which callers use to tell unknown
  // items apart.
  if (at < 0) return facts;
  // The position from items.Find is used directly in the visited kind's record list, so the index
  // and the records must share positions. ComponentKindOfItem is dereferenced without a check, so
  // once Find has succeeded the kind code must map to a component kind.
  VisitKindRecords(items.Set(), *ComponentKindOfItem(kindCode), [&](const auto& records) {
    facts = FactsOf(records.Items[static_cast<std::size_t>(at)]);
  });
  return facts;
}

// True only when both sides know whether they are internal and the answers differ. An internal
// system replacing a turret gives true, while a side with no answer gives false.
bool MixesTurretAndInternal(const ItemFacts& a, const ItemFacts& b) {
  return a.Internal && b.Internal && *a.Internal != *b.Internal;
}

class ResearchCheck {
 public:
  // topics_ is bound before loops_ is built from it, because the members below are declared in
  // that order. Reordering the declarations would hand loops_ an unbound reference.
  ResearchCheck(Session& session, CompileReport& report, const VerifyOptions& options)
      : session_(session),
        report_(report),
        options_(options),
        set_(session.CompileSet),
        topics_(session.CompileSet.Topics.Items),
        loops_(topics_),
        topicIndex_(set_, ComponentKind::Topic),
        projectTopics_(session.ProjectSet, ComponentKind::Topic),
        messages_(set_, ComponentKind::Message),
        functions_(set_, ComponentKind::Function),
        structures_(set_, ComponentKind::Structure),
        items_(set_) {}

  // The count note is added first so an overflow can turn it red. counts_ and autoResearched_ fill
  // up during the topic loop and must be complete before the two note steps that read them.
  void Run() {
    const int total = CountOf(set_, ComponentKind::Topic);
    const int custom = CountOf(session_.ProjectSet, ComponentKind::Topic);
    std::optional<std::size_t> note;
    if (custom > 0) {
      note = AddNote(report_, FormatTopics(total, custom));
    }
    if (total > kMostResearchTopics) {
      // With no custom topics there is no note to recolour, but the overflow error is still added.
      if (note) report_.Notes[*note].Color = kReportRed;
      AddError(report_, MakeMessage(kMsgResearchOverflow, {}, {}, 0, "ALL"));
    }
    // Starts at index 1, so element 0 of the topic list is never checked; the message loop below
    // does the same.
    for (std::size_t i = 1; i < topics_.size(); ++i) CheckTopic(i);
    AddAutoResearchNotes();
    AddResearchLimitNotes(counts_, report_);
    CheckMessageTexts();
  }

 private:
  static std::string FormatTopics(int total, int custom) {
    return FormatInt(total) + " research topics (" + FormatInt(custom) + " custom)";
  }

  void CheckTopic(std::size_t index) {
    const ResearchTopicData& t = topics_[index];
    // Only levels 1 to 5 are collected for the AC lists; level 0 and out-of-range levels are not
    // listed.
    if (t.AutoResearch >= 1 && t.AutoResearch <= kAlwaysResearched) {
      autoResearched_[static_cast<std::size_t>(t.AutoResearch)].push_back(t.Name);
    }
    // Must run before the missing-prerequisite test below, which uses its result.
    const bool researchPrerequisite = CheckPrerequisites(t);
    if (!t.Prerequisites.empty()) CheckLoop(index);
    // Only project topics below level 5 are warned. A topic whose research prerequisites are all
    // unknown is warned too, because unknown ones do not set the flag.
    if (!researchPrerequisite && t.AutoResearch < kAlwaysResearched &&
        projectTopics_.Find(t.ID) >= 0) {
      AddWarning(report_, MakeMessage(kMsgMissingPrerequisites, t.Name, {}, t.AutoResearch));
    }
    if (IsGiven(t.CompletionMessage) && messages_.Find(t.CompletionMessage) < 0) {
      AddWarning(report_, MakeMessage(kMsgUnknownCompletionMessage, t.Name, t.CompletionMessage));
    }
    // A left icon of exactly "0" is an error rather than a warning.
    if (t.LeftIcon == "0") AddError(report_, MakeMessage(kMsgMissingSmallIcon, t.Name, "0"));
    // A MenuIconKind of 0 or less means there is no menu picture to look up.
    if (t.MenuIconKind > 0 && !FindItem(items_, t.MenuIconKind, t.MenuIconItem).Found) {
      AddWarning(report_, MakeMessage(kMsgUnknownResearchIcon, t.Name, t.MenuIconItem));
    }
    if (IsGiven(t.Function)) {
      // Counted whenever a function is given, whether or not it exists.
      ++counts_.UpgradeFunctions;
      if (functions_.Find(t.Function) < 0) {
        AddWarning(report_, MakeMessage(kMsgUnknownFunction, t.Name, t.Function, kTopicKindNumber));
      }
    }
    for (const ResultEntry& result : t.Results) CheckResult(t, result);
    CheckTopicTexts(t);
  }

  // Returns whether the topic has a research-type prerequisite.
  bool CheckPrerequisites(const ResearchTopicData& t) {
    bool research = false;
    // Index of the first auto-research conflict warning. Later conflicting prerequisites of the
    // same topic are appended to its Item2, one per line, instead of adding new warnings.
    std::optional<std::size_t> conflict;
    for (const PrerequisiteEntry& p : t.Prerequisites) {
      // Prerequisites of any other kind are neither counted nor checked.
      if (p.Kind == kPrerequisiteTopic) {
        ++counts_.TopicPrerequisites;
        const int q = topicIndex_.Find(p.ID);
        if (q < 0) {
          AddWarning(report_, MakeMessage(kMsgUnknownPrerequisite, t.Name, p.ID));
          continue;
        }
        research = true;
        const ResearchTopicData& other = topics_[static_cast<std::size_t>(q)];
        // A conflict is a known prerequisite whose auto-research level is lower than the topic's
        // own.
        if (other.AutoResearch >= t.AutoResearch) continue;
        if (conflict) {
          report_.Warnings[*conflict].Item2 += "\n" + p.ID;
        } else {
          // The flag packs both levels: a topic at level 3 with a prerequisite at level 1 gives 3
          // * 16 + 1 = 49.
          conflict = AddWarning(report_, MakeMessage(kMsgAutoResearchConflict, t.Name, other.Name,
                                                     t.AutoResearch * 16 + other.AutoResearch));
        }
      } else if (p.Kind == kPrerequisiteStructure) {
        ++counts_.StructurePrerequisites;
        if (structures_.Find(p.ID) < 0) {
          AddWarning(report_, MakeMessage(kMsgUnknownPrerequisite, t.Name, p.ID));
          continue;
        }
        // A structure prerequisite that the topic's own results yield as a new structure is warned
        // once, however many results match.
        for (const ResultEntry& r : t.Results) {
          if (r.Kind == kItemStructure && r.NewItem == p.ID) {
            AddWarning(report_, MakeMessage(kMsgInvalidPrerequisite, t.Name, p.ID, kItemStructure));
            break;
          }
        }
      }
    }
    return research;
  }

  void CheckLoop(std::size_t index) {
    // Looks for a loop through this topic no deeper than the wizard's ResearchDepth; finding no
    // loop adds no warning.
    const auto loop = loops_.Find(index, options_.ResearchDepth);
    if (!loop) return;
    std::string chain;
    // Names are joined with a newline and an arrow, so a chain of A then B reads "A\n -> B". The
    // warning is filed under the topic that closes the loop.
    for (std::size_t element : loop->Chain) {
      if (!chain.empty()) chain += "\n -> ";
      chain += topics_[element].Name;
    }
    AddWarning(report_, MakeMessage(kMsgInvalidPrerequisite, topics_[loop->Closing].Name, {},
                                    loop->Depth, chain));
  }

  void CheckResult(const ResearchTopicData& t, const ResultEntry& r) {
    const bool newGiven = IsGiven(r.NewItem);
    const bool oldGiven = IsGiven(r.OldItem);
    // Both lookups run for every result. The given flags above then separate an item that is not
    // given from one that is given but unknown.
    const ItemFacts added = FindItem(items_, r.Kind, r.NewItem);
    const ItemFacts removed = FindItem(items_, r.Kind, r.OldItem);
    auto warn = [&](std::int32_t code, const std::string& item, int flags) {
      AddWarning(report_, MakeMessage(code, t.Name, item, flags));
    };
    auto replaceFault = [&](bool error, int flags) {
      CompileMessage message =
          MakeMessage(kMsgInvalidReplaceTech, t.Name, {}, flags, added.Name + "|" + removed.Name);
      error ? AddError(report_, std::move(message)) : AddWarning(report_, std::move(message));
    };
    const bool both = added.Found && removed.Found;
    switch (r.Kind) {
      case kItemSensor:
      case kItemEcm:
      case kItemRepair: {
        if (newGiven && !added.Found) {
          warn(kMsgUnknownNewTech, r.NewItem, r.Kind);
        } else if (added.Found && !added.DesignWindow &&
                   (r.Kind != kItemRepair || !added.Internal.value_or(false))) {
          warn(kMsgNotOnDesignWindow, added.Name, r.Kind);
        }
        if (oldGiven && !removed.Found) warn(kMsgUnknownOldTech, r.OldItem, r.Kind);
        // Replacing a turret with an internal system, or the reverse, is an error.
        if (both && MixesTurretAndInternal(added, removed)) replaceFault(true, r.Kind);
        break;
      }
      case kItemConstruct:
      case kItemCommander:
        if (newGiven && !added.Found) warn(kMsgUnknownNewTech, r.NewItem, r.Kind);
        if (oldGiven && !removed.Found) warn(kMsgUnknownOldTech, r.OldItem, r.Kind);
        break;
      case kItemWeapon:
        if (newGiven && !added.Found) {
          // Weapons pass flags 0 on unknown items, while the other kinds pass their kind code.
          warn(kMsgUnknownNewTech, r.NewItem, 0);
        } else if (added.Found && !added.DesignWindow) {
          warn(kMsgNotOnDesignWindow, added.Name, kItemWeapon);
        }
        if (oldGiven && !removed.Found) warn(kMsgUnknownOldTech, r.OldItem, 0);
        // Swapping an aircraft weapon for a ground weapon, or the reverse, is an error.
        if (both && added.Aircraft != removed.Aircraft) replaceFault(true, kItemWeapon);
        break;
      case kItemStructure:
        // Only a new structure whose StructureTypeOf gives 2 gets this warning. A record type
        // without that overload leaves StructureType empty and never matches.
        if (added.Found && added.StructureType == 2) {
          AddWarning(report_, MakeMessage(kMsgInvalidNewTech, t.Name, added.Name, 2, "Sx"));
        }
        // Any found structure replacing a found structure is reported, as a warning rather than an
        // error.
        if (both) replaceFault(false, kItemStructure);
        break;
      case kItemPropulsion:
        if (added.Found && !added.DesignWindow) {
          warn(kMsgNotOnDesignWindow, added.Name, kItemPropulsion);
        }
        break;
      // Results of other kinds are only counted.
      default:
        break;
    }
    Count(r, newGiven, oldGiven, added);
  }

  void Count(const ResultEntry& r, bool newGiven, bool oldGiven, const ItemFacts& added) {
    const bool structure = r.Kind == kItemStructure;
    // A result naming both a new and an old item counts as new only.
    if (newGiven) {
      ++(structure ? counts_.NewStructures : counts_.NewComponents);
    } else if (oldGiven) {
      ++(structure ? counts_.OutdatedStructures : counts_.OutdatedComponents);
    }
    if (newGiven == oldGiven) return;  // a replacement, or nothing
    const int step = newGiven ? 1 : -1;
    if (structure) {
      counts_.NetStructures += step;
    } else if (r.Kind == kItemWeapon) {
      // A removed weapon is looked up again. An unknown old weapon has Aircraft false, so it
      // counts against ground weapons. Adding a weapon with VTOLSalvoes 2 adds 1 to
      // NetAircraftWeapons. Components other than weapons change no net count.
      const ItemFacts& weapon = newGiven ? added : FindItem(items_, r.Kind, r.OldItem);
      (weapon.Aircraft ? counts_.NetAircraftWeapons : counts_.NetGroundWeapons) += step;
    }
  }

  void CheckTopicTexts(const ResearchTopicData& t) {
    auto check = [&](std::string_view field, const std::string& text) {
      CheckGameText(report_, kTopicKindNumber, t.Name, field, text);
    };
    check("internal ID", t.ID);
    // The name alone is checked in the Quoted form; every other topic field uses the default form.
    CheckGameText(report_, kTopicKindNumber, t.Name, "name", t.Name, GameTextForm::Quoted);
    check("right icon", t.RightIcon);
    check("left icon", t.LeftIcon);
    check("first menu model", t.MenuModel1);
    check("second menu model", t.MenuModel2);
    check("completion message", t.CompletionMessage);
    check("menu icon item", t.MenuIconItem);
    check("upgrade function", t.Function);
    for (const PrerequisiteEntry& p : t.Prerequisites) check("prerequisite", p.ID);
    for (const ResultEntry& r : t.Results) {
      check("new item", r.NewItem);
      check("old item", r.OldItem);
    }
  }

  void CheckMessageTexts() {
    const auto& messages = set_.Messages.Items;
    for (std::size_t i = 1; i < messages.size(); ++i) {
      const ResearchMessageData& m = messages[i];
      CheckGameText(report_, kMessageKindNumber, m.ID, "message ID", m.ID);
      CheckGameText(report_, kMessageKindNumber, m.ID, "movie", m.Movie);
      for (std::size_t s = 0; s < m.Slots.size(); ++s) {
        CheckGameText(report_, kMessageKindNumber, m.ID,
                      "text line " + FormatInt(static_cast<long long>(s) + 1), m.Slots[s].Text,
                      GameTextForm::QuotedApostrophes);
      }
    }
  }

  // "AC<d>" lists the topics researched by themselves at level d or higher.
  void AddAutoResearchNotes() {
    // For each d, every level from 5 down to d is listed. A level-5 topic therefore appears under
    // AC5 through AC1, five notes in all, and a level-2 topic appears under AC2 and AC1.
    for (int d = kAlwaysResearched; d >= 1; --d) {
      for (int e = kAlwaysResearched; e >= d; --e) {
        for (const std::string& name : autoResearched_[static_cast<std::size_t>(e)]) {
          AddNote(report_, name, "AC" + FormatInt(d));
        }
      }
    }
  }

  Session& session_;
  CompileReport& report_;
  const VerifyOptions& options_;
  DataSet& set_;
  const std::vector<ResearchTopicData>& topics_;
  PrerequisiteLoops loops_;
  IdIndex topicIndex_;
  IdIndex projectTopics_;
  IdIndex messages_;
  IdIndex functions_;
  IdIndex structures_;
  ItemIndex items_;
  ResearchCounts counts_;
  // Indexed by auto-research level; slot 0 stays empty because CheckTopic fills only levels 1 to
  // 5.
  std::array<std::vector<std::string>, kAlwaysResearched + 1> autoResearched_;
};

}  // namespace

// The checker holds references into the session and the report. It is built and run in one
// expression and does not outlive the call.
void CheckCompileResearch(Session& session, CompileReport& report, const VerifyOptions& options) {
  ResearchCheck(session, report, options).Run();
}

}  // namespace tb
