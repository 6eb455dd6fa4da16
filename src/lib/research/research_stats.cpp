/*
 * Compiles the compile set's research topics into eight comma-separated stats files.
 * WriteResearchStats deletes the old outputs first, and stops with 0 when the project has no
 * topics. Otherwise it merges each kind from Sensor onwards into the compile set, and indexes
 * topics, structures and items by ID. BuildTopicLines then produces each topic's line for every
 * file. Each main line's column count is checked before its text is added to the file buffers,
 * which are written at the end. The work runs inside Guarded, and errors come back as return
 * codes.
 */
#include "research/research_stats.h"

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "research/item_index.h"
#include "research/item_kinds.h"

namespace tb {

namespace {

// The enum values index kFileNames and the arrays in TopicLines, so their order must match
// kFileNames.
enum ResearchFile : std::size_t {
  kResearch,
  kPrerequisites,
  kStructurePrerequisites,
  kFunctions,
  kResultComponents,
  kObsoleteComponents,
  kResultStructures,
  kObsoleteStructures,
  kFileCount
};

constexpr std::array<std::string_view, kFileCount> kFileNames{
    kResearchFileName,          kPrerequisitesFileName,     kStructurePrerequisitesFileName,
    kResearchFunctionsFileName, kResultComponentsFileName,  kObsoleteComponentsFileName,
    kResultStructuresFileName,  kObsoleteStructuresFileName};

bool IsNone(const std::string& id) {
  return id.empty() || id == "0";
}

// The compile set's elements by ID, for the many look-ups of one writer run.
struct CompileIndex {
  // Built once the merges are done, since the indexes cover the merged set.
  explicit CompileIndex(const DataSet& set)
      : Topics(set, ComponentKind::Topic), Structures(set, ComponentKind::Structure), Items(set) {}
  IdIndex Topics;
  IdIndex Structures;
  ItemIndex Items;
};

// Values joined with commas, ended with CR LF.
class LineBuilder {
 public:
  LineBuilder& Add(std::string_view value) {
    if (!first_) line_ += ',';  // an empty first value still takes its column
    first_ = false;
    line_ += value;
    return *this;
  }
  LineBuilder& Add(long long value) { return Add(FormatInt(value)); }
  // Appends CR LF, then hands the line over by move.
  std::string Take() {
    line_ += kCrLf;
    return std::move(line_);
  }

 private:
  std::string line_;
  bool first_ = true;
};

// One topic's Research.txt line and its companion lines. `index` is the topic's element.
struct TopicLines {
  std::array<std::string, kFileCount> Text;
  // Per-file line counts, which become count columns of the topic's Research.txt line.
  std::array<int, kFileCount> Count{};

  void Add(ResearchFile file, LineBuilder line) {
    Text[file] += line.Take();
    ++Count[file];
  }
};

// Side effect: ResearchPoints below 32 is raised to 32 in the compile set's topic itself. The line
// numbers written are index + 100 and index + 500 for this topic's own element.
TopicLines BuildTopicLines(CompileIndex& find, ResearchTopicData& t, int index) {
  TopicLines lines;
  const std::string& id = t.ID;
  for (const PrerequisiteEntry& entry : t.Prerequisites) {
    if (entry.Kind == kPrerequisiteTopic) {
      // Prerequisites whose topic is not in the compile set are dropped and not counted. The
      // number written is this topic's element + 100; element 3, for example, gives 103.
      if (find.Topics.Find(entry.ID) < 0) continue;
      lines.Add(kPrerequisites, LineBuilder().Add(id).Add(entry.ID).Add(index + 100));
    } else if (entry.Kind == kPrerequisiteStructure) {
      const int structure = find.Structures.Find(entry.ID);
      if (structure < 0) continue;
      // The number here is the structure's own element + 100, not the topic's.
      lines.Add(kStructurePrerequisites, LineBuilder().Add(id).Add(entry.ID).Add(structure + 100));
    }
  }
  if (!IsNone(t.Function)) {
    lines.Add(kFunctions, LineBuilder().Add(id).Add(t.Function).Add(index + 500));
  }
  for (const ResultEntry& entry : t.Results) {
    // Only result kinds from kItemSensor to kItemPropulsion are written; every other kind is
    // skipped.
    if (entry.Kind < kItemSensor || entry.Kind > kItemPropulsion) continue;
    const int newAt = find.Items.Find(entry.Kind, entry.NewItem);
    const int oldAt = find.Items.Find(entry.Kind, entry.OldItem);
    // If the new structure is found, a result line is written, with the old item or "0". If only
    // the old one is found, the entry becomes an obsolete line; if neither is found, nothing is
    // written.
    if (entry.Kind == kItemStructure) {
      if (newAt >= 0) {
        lines.Add(kResultStructures, LineBuilder()
                                         .Add(id)
                                         .Add(entry.NewItem)
                                         .Add(oldAt >= 0 ? entry.OldItem : std::string("0"))
                                         .Add(newAt + 100));
      } else if (oldAt >= 0) {
        lines.Add(kObsoleteStructures, LineBuilder().Add(id).Add(entry.OldItem).Add(oldAt + 100));
      }
      continue;
    }
    const std::string_view type = TypeNameFromKindCode(entry.Kind);
    const std::string_view number = ResultKindNumber(entry.Kind);
    if (newAt >= 0) {
      LineBuilder line;
      line.Add(id).Add(entry.NewItem).Add(type);
      if (oldAt >= 0) {
        line.Add(entry.OldItem).Add(type);
      } else {
        // With no old item, two "0" columns keep the column count of a replace line.
        line.Add("0").Add("0");
      }
      lines.Add(kResultComponents, std::move(line.Add(number)));
    } else if (oldAt >= 0) {
      lines.Add(kObsoleteComponents,
                LineBuilder().Add(id).Add(entry.OldItem).Add(type).Add(number));
    }
  }

  if (t.ResearchPoints < 32) t.ResearchPoints = 32;
  // Any nonzero icon kind writes "0" for both menu models.
  const bool iconItem = t.MenuIconKind != 0;
  const bool structureIcon = t.MenuIconKind == kItemStructure;
  // A component icon is any kind in the item range except a structure, which has its own column.
  const bool componentIcon =
      t.MenuIconKind >= kItemSensor && t.MenuIconKind <= kItemPropulsion && !structureIcon;
  LineBuilder line;
  // Major is written inverted ("0" when set). The last seven columns are the counts gathered
  // above, and the functions column is 1 or 0. The caller checks the total against
  // kResearchColumns.
  line.Add(id)
      .Add(TechLevelText(t.TechLevel))
      .Add(t.RightIcon)
      .Add(t.Major ? "0" : "1")
      .Add(t.LeftIcon)
      .Add(iconItem ? std::string("0") : t.MenuModel1)
      .Add(iconItem ? std::string("0") : t.MenuModel2)
      .Add(t.CompletionMessage)
      .Add(structureIcon ? t.MenuIconItem : std::string("0"))
      .Add(componentIcon ? t.MenuIconItem : std::string("0"))
      .Add(componentIcon ? TypeNameFromKindCode(t.MenuIconKind) : std::string_view("0"))
      .Add(t.ResearchPoints)
      .Add(t.NoShare ? "1" : "0")
      .Add(lines.Count[kPrerequisites])
      .Add(lines.Count[kFunctions] > 0 ? 1 : 0)
      .Add(lines.Count[kStructurePrerequisites])
      .Add(lines.Count[kObsoleteStructures])
      .Add(lines.Count[kResultStructures])
      .Add(lines.Count[kObsoleteComponents])
      .Add(lines.Count[kResultComponents]);
  lines.Text[kResearch] = line.Take();
  return lines;
}

void ShowResearchFailure(Session& session) {
  Message message;
  message.Text = "Internal Error:  Could not compile the research data.";
  message.Icon = MessageIcon::Critical;
  session.Ui.ShowMessage(message);
}

}  // namespace

const std::array<std::string_view, 8>& ResearchFileNames() {
  return kFileNames;
}

int WriteResearchStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Research Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Deleting first means a project with no topics, or a failed compile, leaves no stale research
    // files behind.
    for (std::string_view name : kFileNames) {
      if (const int error = DeleteOutputFile(folder, name)) return error;
    }
    if (CountOf(session.ProjectSet, ComponentKind::Topic) == 0) return 0;
    DrawProgress(session, "Compiling research data");
    // The topics, and every kind their prerequisites and results name.
    for (int kind = KindNumber(ComponentKind::Sensor); kind < kKindCount; ++kind) {
      if (const int error =
              MergeKind(session, session.CompileSet, static_cast<ComponentKind>(kind))) {
        return error;
      }
    }
    DataSet& set = session.CompileSet;
    CompileIndex find(set);
    std::array<std::string, kFileCount> files;
    // Element 0 is skipped; topics are built in element order.
    for (std::size_t i = 1; i < set.Topics.Items.size(); ++i) {
      ResearchTopicData& topic = set.Topics.Items[i];
      session.CurrentOperation = "CompileKVA: Research (" + topic.ID + ")";
      TopicLines lines = BuildTopicLines(find, topic, static_cast<int>(i));
      // Strips the trailing CR LF before the column check.
      const std::string_view line = std::string_view(lines.Text[kResearch])
                                        .substr(0, lines.Text[kResearch].size() - kCrLf.size());
      // A line break inside a value would split the line just as a comma would.
      if (SplitStatsLine(line).size() != kResearchColumns ||
          line.find_first_of("\r\n") != std::string_view::npos) {
        // Any bad line stops the whole compile before anything is written, with the old files
        // already deleted.
        ShowResearchFailure(session);
        return static_cast<int>(kErrInvalidCall);
      }
      for (std::size_t f = 0; f < kFileCount; ++f) files[f] += lines.Text[f];
      // ProgressDotDue is asked with the 0-based topic count, i - 1.
      if (ProgressDotDue(i - 1)) DrawProgress(session, ".");
    }
    session.CurrentOperation = "CompileKVA: Research Data";
    for (std::size_t f = 0; f < kFileCount; ++f) {
      // WriteOutputFile is called for every file, even one with empty text. Files are written in
      // enum order, the first error stops the rest, and earlier files stay written.
      if (const int error = WriteOutputFile(folder, kFileNames[f], files[f])) return error;
    }
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
