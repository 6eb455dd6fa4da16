#include "research/topic_rows.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/database_dump.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/section_readers.h"
#include "research/research_topic_data.h"

namespace tb {

namespace {

bool IsNone(const std::string& id) {
  return id.empty() || id == "0";
}

// The tagged lines after the values. A value that is no tag ends them; unless it is the
// closing "" it belongs to what follows (a row without its closing line), so the reader is put
// back in front of it.
void ReadTaggedLines(DtbReader& reader, RowReader& row, ResearchTopicData& topic) {
  bool haveFunction = false;
  while (!reader.AtEnd()) {
    const std::size_t before = reader.Position();
    const std::string tag = reader.ReadValue(true);
    if (tag == "P") {
      PrerequisiteEntry entry;
      entry.Kind = row.I16();
      entry.ID = row.Text();
      topic.Prerequisites.push_back(std::move(entry));
    } else if (tag == "F") {
      std::string function = row.Text();
      if (!haveFunction) topic.Function = std::move(function);
      haveFunction = true;
    } else if (tag == "R") {
      ResultEntry entry;
      entry.Kind = row.I16();
      entry.NewItem = row.Text();
      entry.OldItem = row.Text();
      topic.Results.push_back(std::move(entry));
    } else {
      if (!tag.empty()) reader.Seek(before);
      return;
    }
  }
}

void ReadTopicValues(DtbReader& reader, RowReader& row, ResearchTopicData& t, int version) {
  t.Name = row.Text();
  const bool level1 = row.Truth();
  const bool level2 = row.Truth();
  const bool level3 = row.Truth();
  t.TechLevel = static_cast<std::int16_t>((level1 ? 1 : 0) | (level2 ? 2 : 0) | (level3 ? 4 : 0));
  t.NoShare = row.Truth();
  t.Major = row.Truth();
  if (version > 200) t.AutoResearch = row.I16();
  t.ResearchPoints = row.I32();
  t.RightIcon = row.Text();
  t.LeftIcon = row.Text();
  t.MenuModel1 = row.Text();
  t.MenuModel2 = row.Text();
  t.MenuIconKind = row.I16();
  t.MenuIconItem = row.Text();
  if (t.MenuIconItem.empty()) t.MenuIconItem = "0";
  t.CompletionMessage = row.Text();
  ReadTaggedLines(reader, row, t);
}

}  // namespace

int ReadResearchRows(Session& session, DtbReader& reader, int mode, int version) {
  auto& items = session.StandardSet.Topics.Items;
  if (mode == kSectionAdd) session.StandardSet.Topics.Clear();
  session.WriteLog("[");
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    std::string after, before;
    if (mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    ResearchTopicData topic;
    topic.ID = id;
    RowReader row(reader);
    ReadTopicValues(reader, row, topic, version);
    if (row.HasProblem()) {
      session.WriteLog("{\\cf12 Warning}:  Bad value " + row.Problem() + " in the row of " + id);
    }
    if (mode == kSectionAdd) {
      items.push_back(std::move(topic));
    } else {
      PlaceRecord(items, std::move(topic), after, before, 1);
    }
  }
  const int last = static_cast<int>(items.size()) - 1;
  session.WriteLog("]{\\cf3 " + FormatInt(last) + "} research topics available");
  return last;
}

void WriteTopicRow(DtbWriter& out, const ResearchTopicData& t) {
  out.Text(t.ID).Text(t.Name).EndRow();
  out.Truth((t.TechLevel & 1) != 0).Truth((t.TechLevel & 2) != 0).Truth((t.TechLevel & 4) != 0);
  out.Truth(t.NoShare, true).Truth(t.Major, true).Number(t.AutoResearch).Number(t.ResearchPoints);
  out.Text(t.RightIcon).Text(t.LeftIcon).Text(t.MenuModel1).Text(t.MenuModel2);
  out.Number(t.MenuIconKind).Text(t.MenuIconItem).Text(t.CompletionMessage).EndRow();
  for (const PrerequisiteEntry& entry : t.Prerequisites) {
    out.Line("P," + FormatInt(entry.Kind) + "," + entry.ID);
  }
  if (!IsNone(t.Function)) out.Line("F," + t.Function);
  for (const ResultEntry& entry : t.Results) {
    out.Line("R," + FormatInt(entry.Kind) + "," + entry.NewItem + "," + entry.OldItem);
  }
  out.Line("\"\"");
}

int WriteResearchRows(Session& session) {
  return Guarded([&] {
    if (const int error = MergeKind(session, session.ToolSet, ComponentKind::Topic)) return error;
    DtbWriter rows;
    const auto& topics = session.ToolSet.Topics.Items;
    for (std::size_t i = 1; i < topics.size(); ++i) WriteTopicRow(rows, topics[i]);
    return WriteDatabaseDump(session, "research - ", "New.Topics." + FormatInt(kTopicRowVersion),
                             "Topics", rows.Bytes());
  });
}

}  // namespace tb
