/*
 * Builds and writes the research jump. The compile set's topics are grouped by auto-research
 * level. Each value file lists the groups of its tech level, in order, into two script arrays and
 * adds the counts the script reads. The fixed program text completes those arrays for each player
 * at game start. WriteResearchJumpScript merges the topic kind, groups the topics, deletes the old
 * outputs, then writes the three value files and the program, and reports the mask only once all
 * four are written. Every line ends in CRLF through Line.
 */
#include "compiler/research_jump_script.h"

#include "compiler/build_folder.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "compiler/script_ids.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

namespace {

constexpr int kAlways = 5;

// The comment before a group of a value file, with the empty line that precedes it.
struct GroupComment {
  bool EmptyLineBefore = false;
  std::string_view Text;
};

// Tech 1 files head levels 5, 4 and 3 each with a comment after an empty line. Tech 2 and 3 files
// head only level 5, with no empty line. Other levels get no comment.
GroupComment CommentBefore(const JumpFile& file, int level) {
  if (file.TechLevel == 1) {
    switch (level) {
      case 5:
        return {true, "  // Tech 1, No Bases Auto Research"};
      case 4:
        return {true, "  // Tech 1, Small Bases Auto Research"};
      case 3:
        return {true, "  // Tech 1, Full Bases Auto Research"};
      default:
        return {};
    }
  }
  if (level != kAlways) return {};
  return {false, file.TechLevel == 2 ? "  // Tech 2 Auto Research" : "  // Tech 3 Auto Research"};
}

void Line(std::string& out, std::string_view text) {
  out += text;
  out += kCrLf;
}

}  // namespace

ResearchJumpGroups GroupJumpTopics(const DataSet& set, std::vector<std::string>* skipped) {
  ResearchJumpGroups result;
  const auto& topics = set.Topics.Items;
  for (std::size_t i = 1; i < topics.size(); ++i) {
    const ResearchTopicData& topic = topics[i];
    const int level = topic.AutoResearch;
    if (level < 0 || level >= kAutoResearchLevels) continue;
    // The mask takes every level in range, even for topics dropped below for an empty or
    // unscriptable ID, so a mask can be set with no entries. Level 5 sets bit 0, level 1 sets bit
    // 4 and level 0 sets bit 5.
    result.Mask |= 1 << (kAlways - level);
    if (topic.ID.empty()) continue;
    if (!IsScriptableId(topic.ID)) {
      if (skipped) skipped->push_back(topic.ID);
      continue;
    }
    // Within each level, topics stay in compile-set order.
    result.Groups[static_cast<std::size_t>(level)].push_back({topic.ID, topic.Name});
  }
  return result;
}

const std::vector<JumpFile>& JumpFiles() {
  // Built once. Each file lists levels from 5 down: tech 3 to level 1, tech 2 to level 2 and tech
  // 1 to level 3.
  static const std::vector<JumpFile> files{{"cam3Tech.vlo", 3, {5, 4, 3, 2, 1}},
                                           {"cam2Tech.vlo", 2, {5, 4, 3, 2}},
                                           {"cam1Tech.vlo", 1, {5, 4, 3}}};
  return files;
}

std::size_t JumpEntryCount(const ResearchJumpGroups& groups, const JumpFile& file) {
  std::size_t count = 0;
  for (int level : file.Levels) count += groups.Groups[static_cast<std::size_t>(level)].size();
  return count;
}

std::string JumpValuesText(const ResearchJumpGroups& groups, const JumpFile& file) {
  std::string out;
  Line(out, "// Values for KVTB Research Jumper (T" + FormatInt(file.TechLevel) + " version)");
  Line(out, "script \"camTech.slo\"");
  Line(out, "run");
  Line(out, "{");
  // k counts the entries in the current array. When Topics reaches 250, all three base-type counts
  // are written as 250 at that point and two empty lines follow. The remaining entries then go to
  // Topics2, starting again from 0.
  int k = 0;
  bool second = false;
  std::array<int, kAutoResearchLevels> countAfter{};
  for (int level : file.Levels) {
    const GroupComment comment = CommentBefore(file, level);
    if (comment.EmptyLineBefore) Line(out, "");
    if (!comment.Text.empty()) Line(out, comment.Text);
    for (const JumpTopic& topic : groups.Groups[static_cast<std::size_t>(level)]) {
      Line(out, std::string("  ") + (second ? "Topics2" : "Topics") + "[" + FormatInt(k) +
                    "]  RESEARCHSTAT  \"" + topic.ID + "\"       // " + topic.Name);
      ++k;
      if (!second && k == kJumpArraySize) {
        for (std::string_view name : {"numCleanTech", "numSomeTech", "numFullTech"}) {
          Line(out, "  " + std::string(name) + "  INT  " + FormatInt(kJumpArraySize));
        }
        Line(out, "");
        Line(out, "");
        k = 0;
        second = true;
      }
    }
    // Records k after each level. It is read below only when the first array never filled.
    countAfter[static_cast<std::size_t>(level)] = k;
  }
  // After an overflow, numTech2 is the number of Topics2 entries, and the three base counts have
  // already been written.
  if (second) {
    Line(out, "  numTech2  INT  " + FormatInt(k));
  } else {
    std::array<int, 3> counts{};
    if (file.TechLevel == 1) {
      // Tech 1 counts are running totals. Groups of 10, 4 and 6 topics at levels 5, 4 and 3 give
      // 10, 14 and 20.
      counts = {countAfter[5], countAfter[4], countAfter[3]};
    } else {
      // Other tech levels give every base type the whole file, which is the count after the last
      // level.
      counts.fill(countAfter[static_cast<std::size_t>(file.Levels.back())]);
    }
    Line(out, "  numCleanTech  INT  " + FormatInt(counts[0]));
    Line(out, "  numSomeTech  INT  " + FormatInt(counts[1]));
    Line(out, "  numFullTech  INT  " + FormatInt(counts[2]));
    Line(out, "  numTech2  INT  0");
  }
  Line(out, "}");
  return out;
}

std::string JumpProgramText() {
  // The script picks numTech from multiPlayerBaseType, then completes Topics[0..numTech) and
  // Topics2[0..numTech2) for players 0 to 7. Both arrays are declared with 250 entries, matching
  // kJumpArraySize.
  static constexpr std::string_view kLines[] = {
      "/* ************************* */",
      "/*                           */",
      "/*   Research Jump Script    */",
      "/*  Compiled by KVTB 2.0RE   */",
      "/*                           */",
      "/* ************************* */",
      "",
      "// Variables",
      "private  INT  numCleanTech, numSomeTech, numFullTech;",
      "private  INT  numTech;",
      "private  RESEARCHSTAT  Topics[250];",
      "private  INT  numTech2;",
      "private RESEARCHSTAT  Topics2[250];",
      "private  INT  count, player;",
      "",
      "// Game initialization (do this for all players)",
      "event AutoComplete(CALL_GAMEINIT)",
      "{",
      "  player = 0;",
      "  if(multiPlayerBaseType == CAMP_CLEAN)",
      "  {",
      "    numTech = numCleanTech;",
      "  }",
      "  else if(multiPlayerBaseType == CAMP_BASE)",
      "  {",
      "    numTech = numSomeTech;",
      "  }",
      "  else",
      "  {",
      "    numTech = numFullTech;",
      "  }",
      "",
      "  while (player < 8)",
      "  {",
      "    count = 0;",
      "    while (count < numTech)",
      "    {",
      "      completeResearch(Topics[count], player);",
      "      count = count + 1;",
      "    }",
      "",
      "    count = 0;",
      "    while (count < numTech2)",
      "    {",
      "      completeResearch(Topics2[count], player);",
      "      count = count + 1;",
      "    }",
      "",
      "    player = player + 1;",
      "  }",
      "}",
  };
  std::string out;
  for (std::string_view line : kLines) Line(out, line);
  return out;
}

int WriteResearchJumpScript(Session& session, int& mask) {
  session.CurrentOperation = "CompileKVA: AutoComplete Script";
  // Zeroed first, so any early return leaves the mask at 0.
  mask = 0;
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // A project without research topics writes no jump script, as it writes no research files.
    ResearchJumpGroups groups;
    std::vector<std::string> skipped;
    // Topics are merged and grouped only when the project has its own topics. Otherwise groups
    // stays empty, with mask 0.
    if (CountOf(session.ProjectSet, ComponentKind::Topic) > 0) {
      if (const int error = MergeKind(session, session.CompileSet, ComponentKind::Topic)) {
        return error;
      }
      groups = GroupJumpTopics(session.CompileSet, &skipped);
    }
    // Old outputs are deleted before anything is written, so a run that writes nothing leaves none
    // of the four files.
    if (const int error = DeleteOutputFile(folder, kJumpProgramName)) return error;
    for (const JumpFile& file : JumpFiles()) {
      if (const int error = DeleteOutputFile(folder, file.Name)) return error;
    }
    if (groups.Mask == 0) return 0;
    // Skipped IDs are logged only when the files are actually written.
    for (const std::string& id : skipped) {
      session.WriteLog("{\\cf12 Warning}:  \"" + id +
                       "\" cannot be written into the research-jump script; left out");
    }
    // Value files are written first and the program last. Any write error stops the run at once,
    // and the mask stays 0.
    for (const JumpFile& file : JumpFiles()) {
      if (const int error = WriteOutputFile(folder, file.Name, JumpValuesText(groups, file))) {
        return error;
      }
    }
    if (const int error = WriteOutputFile(folder, kJumpProgramName, JumpProgramText())) {
      return error;
    }
    mask = groups.Mask;
    return 0;
  });
}

}  // namespace tb
