/*
 * Reads a game's Research.txt and its seven companion files into a new topic list, then gives that
 * list to the set. ImportResearchStats first locates all eight files plus Names.txt and
 * ResStrings.txt, and cancels before reading anything if one of the eight is not found.
 * ResearchReader must read Research.txt first, because that pass numbers the topics from 1, maps
 * each ID to its element and records the line counts that columns 13 to 19 announce. Each
 * companion pass then uses those to attach its lines to topics. A malformed line or a failed read
 * throws ImportStop and leaves the set untouched, so the topics are replaced only after every file
 * has been read.
 */
#include <array>
#include <unordered_map>
#include <vector>

#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "research/function_stats.h"
#include "research/item_kinds.h"
#include "research/message_stats.h"
#include "research/research_stats.h"

namespace tb {

namespace {

using Values = std::vector<std::string>;

// A companion file: the Research.txt column that announces its lines, the values a line needs
// and what a line adds to its topic.
struct CompanionFile {
  std::string_view Name;
  // One of columns 13 to 19. ReadCompanion subtracts 13 to pick the announced count, so
  // ResultComponent.txt's 19 selects element 6.
  int CountColumn;
  // A shorter line stops the import, which keeps Apply's indexing in range: ResultComponent.txt
  // needs 4 values because its Apply reads v[3].
  std::size_t MinValues;
  // "More <what> found than specified ..."; empty: the upgrades, which allow no excess.
  std::string_view What;
  // Set from captureless lambdas. It receives a line whose first value matched the topic and whose
  // count is still allowed.
  void (*Apply)(const Values& values, ResearchTopicData& topic);
};

void AddPrerequisite(ResearchTopicData& topic, std::int16_t kind, const std::string& id) {
  topic.Prerequisites.push_back({kind, id});
}

void AddResult(ResearchTopicData& topic, int kind, const std::string& newItem,
               const std::string& oldItem) {
  // Kind codes are narrowed to 16 bits to fit ResultEntry.
  topic.Results.push_back({static_cast<std::int16_t>(kind), newItem, oldItem});
}

// In the order they are read.
const std::array<CompanionFile, 7> kCompanions{{
    {kPrerequisitesFileName, 13, 2, "prerequisite topics",
     [](const Values& v, ResearchTopicData& t) { AddPrerequisite(t, kPrerequisiteTopic, v[1]); }},
    {kStructurePrerequisitesFileName, 15, 2, "prerequisite structures",
     [](const Values& v, ResearchTopicData& t) {
       AddPrerequisite(t, kPrerequisiteStructure, v[1]);
     }},
    {kResearchFunctionsFileName,
     14,
     2,
     {},
     [](const Values& v, ResearchTopicData& t) { t.Function = v[1]; }},
    {kResultComponentsFileName, 19, 4, "new components",
     [](const Values& v, ResearchTopicData& t) {
       // Value 1 is the new item, value 2 is a type name turned into the kind code, and value 3 is
       // the item it replaces.
       AddResult(t, KindCodeFromTypeName(v[2]), v[1], v[3]);
     }},
    {kResultStructuresFileName, 17, 3, "new structures",
     [](const Values& v, ResearchTopicData& t) { AddResult(t, kItemStructure, v[1], v[2]); }},
    {kObsoleteComponentsFileName, 18, 3, "obsolete components",
     [](const Values& v, ResearchTopicData& t) {
       // The new item "0" with value 1 as the old item makes the component obsolete, following
       // ResultEntry's rule.
       AddResult(t, KindCodeFromTypeName(v[2]), "0", v[1]);
     }},
    {kObsoleteStructuresFileName, 16, 2, "obsolete structures",
     [](const Values& v, ResearchTopicData& t) { AddResult(t, kItemStructure, "0", v[1]); }},
}};

// The files in the order they are asked for.
constexpr std::array<std::string_view, 8> kAskOrder{
    "*Research.txt",     "PRResearch.txt",      "ResearchStruct.txt", "ResearchFunctions.txt",
    "RedComponents.txt", "ResultComponent.txt", "RedStructure.txt",   "ResultStructure.txt"};

// An import stops on a malformed line: the reason names the file and the line.
struct ImportStop {
  // Becomes the import's error: kErrTypeMismatch from Stop, or the code a failed read returned.
  int Error = 0;
};

class ResearchReader {
 public:
  explicit ResearchReader(Session& session) : session_(session) {}

  // Element 0 is a placeholder so that topics are numbered from 1, in step with expected_. A
  // topic's number is Topics.size() at the moment it is pushed.
  std::vector<ResearchTopicData> Topics = std::vector<ResearchTopicData>(1);

  void ReadResearch(const std::string& bytes) {
    int lineNumber = 0;
    for (const std::string& line : SplitLines(bytes)) {
      ++lineNumber;
      if (Trim(line).empty()) continue;
      const Values values = SplitStatsLine(line);
      const std::string where = std::string(kResearchFileName) + ", line " + FormatInt(lineNumber);
      // Stop throws, so TopicOf only ever sees exactly 20 values and can index them freely.
      if (values.size() != kResearchColumns) {
        Stop(where, FormatInt(static_cast<long long>(values.size())) + " values where " +
                        FormatInt(kResearchColumns) + " are expected");
      }
      ResearchTopicData topic = TopicOf(values, where);
      // try_emplace keeps the first element for a repeated ID. The later copy is still added, but
      // every companion line goes to the first one.
      indexOf_.try_emplace(topic.ID, Topics.size());
      Topics.push_back(std::move(topic));
    }
  }

  void ReadCompanion(const CompanionFile& file, const std::string& bytes) {
    // Counts start afresh for each file. A counter of -1 means the user accepted the excess for
    // that topic, so counting stops and every further line is applied.
    std::vector<int> counters(Topics.size(), 0);
    int lineNumber = 0;
    for (const std::string& line : SplitLines(bytes)) {
      ++lineNumber;
      if (Trim(line).empty()) continue;
      const Values values = SplitStatsLine(line);
      if (values.size() < file.MinValues) {
        Stop(std::string(file.Name) + ", line " + FormatInt(lineNumber),
             FormatInt(static_cast<long long>(values.size())) + " values where " +
                 FormatInt(static_cast<long long>(file.MinValues)) + " are needed");
      }
      const auto found = indexOf_.find(values[0]);
      if (found == indexOf_.end()) continue;  // a topic Research.txt does not have
      const std::size_t at = found->second;
      ResearchTopicData& topic = Topics[at];
      int& counter = counters[at];
      if (counter != -1) ++counter;
      const int expected = expected_[at][static_cast<std::size_t>(file.CountColumn - 13)];
      if (counter == expected + 1) AskAboutExcess(file, topic, counter);
      if (counter == -1 || counter <= expected) file.Apply(values, topic);
    }
  }

 private:
  // Shows the failure and then throws, so callers need no else branch after it.
  [[noreturn]] void Stop(const std::string& where, const std::string& reason) {
    ShowImportFailure(session_, where, reason);
    throw ImportStop{kErrTypeMismatch};
  }

  // Parses the column as a number and rounds it to a whole one. The import stops if the text is
  // not a number or the value falls outside the 32-bit range.
  int Count(const Values& values, int column, const std::string& where) {
    const auto number = ParseNumber(values[static_cast<std::size_t>(column)]);
    if (!number) {
      Stop(where, "column " + FormatInt(column) + " \"" + values[static_cast<std::size_t>(column)] +
                      "\" is not a number");
    }
    const long long whole = RoundHalfEven(*number);
    if (whole < INT32_MIN || whole > INT32_MAX) {
      Stop(where, "column " + FormatInt(column) + " is out of range");
    }
    return static_cast<int>(whole);
  }

  ResearchTopicData TopicOf(const Values& v, const std::string& where) {
    ResearchTopicData t;
    t.ID = v[0];
    // The name starts as the ID; Names.txt may replace it later.
    t.Name = v[0];
    t.TechLevel = ParseTechLevel(v[1]);
    t.RightIcon = v[2];
    // A "0" in column 3 marks the topic major; any other text does not.
    t.Major = v[3] == "0";
    t.LeftIcon = v[4];
    t.MenuModel1 = v[5];
    t.MenuModel2 = v[6];
    t.CompletionMessage = v[7];
    t.MenuIconKind = 0;
    t.MenuIconItem = "0";
    // Column 8 names a structure shown in the menu. Failing that, column 9 names an item whose
    // kind comes from column 10. When both are "0", the menu keeps the two models.
    if (v[8] != "0") {
      t.MenuIconKind = kItemStructure;
      t.MenuIconItem = v[8];
    } else if (v[9] != "0") {
      t.MenuIconItem = v[9];
      t.MenuIconKind = static_cast<std::int16_t>(KindCodeFromTypeName(v[10]));
    }
    t.ResearchPoints = Count(v, 11, where);
    // Unlike the counts, an unparsable column 12 is not an error; it just leaves NoShare false.
    const auto noShare = ParseNumber(v[12]);
    t.NoShare = noShare && *noShare != 0;
    std::array<int, 7> expected{};
    for (int column = 13; column < kResearchColumns; ++column) {
      expected[static_cast<std::size_t>(column - 13)] = Count(v, column, where);
    }
    // For example, 3 announced upgrades become 1, so the second ResearchFunctions.txt line already
    // brings the notice. A count of 0 or a negative count becomes 0.
    expected[1] = expected[1] > 0 ? 1 : 0;  // column 14: one upgrade at most
    expected_.push_back(expected);
    return t;
  }

  // Called once per topic and file, when the count first passes the announced one. For upgrades it
  // only informs; for the other files, Yes sets the counter to -1.
  void AskAboutExcess(const CompanionFile& file, const ResearchTopicData& topic, int& counter) {
    const std::string name = "\"" + topic.Name + "\"";
    if (file.What.empty()) {
      ShowInfo(session_.Ui, "Database error: More upgrades found than allowed for research topic " +
                                name + ".  They will be ignored.");
      return;
    }
    Message question;
    question.Text = "More " + std::string(file.What) + " found than specified for research topic " +
                    name + ".  Add them anyway?";
    question.Buttons = MessageButtons::YesNo;
    question.Icon = MessageIcon::Information;
    if (session_.Ui.ShowMessage(question) == Answer::Yes) counter = -1;
  }

  Session& session_;
  // Filled by ReadResearch; ReadCompanion skips lines whose first value is not a key here.
  std::unordered_map<std::string, std::size_t> indexOf_;
  // Per topic (from element 1), the lines Research.txt announces in columns 13 to 19.
  std::vector<std::array<int, 7>> expected_ = std::vector<std::array<int, 7>>(1);
};

}  // namespace

StatsImportResult ImportResearchStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  StatsImportResult result;
  session.WriteLog("ResearchStats.ImportResearchStats[");
  std::unordered_map<std::string_view, std::string> paths;
  // Every path is located before any file is read, so a cancel leaves the set as it was.
  for (std::string_view name : kAskOrder) {
    std::string path = LocateSourceFile(session, dialog, name);
    if (path.empty()) {
      result.Cancelled = true;
      session.WriteLog("]Cancelled");
      return result;
    }
    // The star is dropped from the key so that read(kResearchFileName) finds the path.
    paths[name.starts_with('*') ? name.substr(1) : name] = std::move(path);
  }
  // May be empty; in that case the names are simply not assigned.
  const std::string namesPath = LocateSourceFile(session, dialog, "Names.txt");
  LocateSourceFile(session, dialog, kResStringsFileName);  // asked for; the messages read it

  ResearchReader reader(session);
  // The lambda's result, either 0 or ImportStop's code, becomes result.Error.
  result.Error = Guarded([&] {
    try {
      auto read = [&](std::string_view name) {
        std::string bytes;
        if (const int error = ReadImportOrTell(session, paths[name], bytes))
          throw ImportStop{error};
        return bytes;
      };
      reader.ReadResearch(read(kResearchFileName));
      // Each file is read and applied in turn, in kCompanions order. A stop in any of them drops
      // every topic read so far.
      for (const CompanionFile& file : kCompanions) reader.ReadCompanion(file, read(file.Name));
    } catch (const ImportStop& stop) {
      return stop.Error;
    }
    return 0;
  });
  // On error the set's topics stay as they were, and the functions and messages are not imported.
  if (result.Error != 0) {
    LogImportEnd(session, result, "research topics");
    return result;
  }

  // These run as separate imports, and their outcome does not change this result.
  ImportFunctionStats(session, set, dialog);
  ImportMessageStats(session, set, dialog);

  std::string names;
  // If Names.txt cannot be read, the names are not assigned and the import goes on.
  if (!namesPath.empty() && ReadImportFile(namesPath, names) == 0) {
    AssignGameNames(session, std::move(names), reader.Topics,
                    "Internal error: unable to locate name for ");
  }
  // Replaces the whole list, including the placeholder element 0.
  set.Topics.Items = std::move(reader.Topics);
  result.Records = set.Topics.Last();
  FinishStatsImport(session, set, ComponentKind::Topic);
  LogImportEnd(session, result, "research topics");
  return result;
}

}  // namespace tb
