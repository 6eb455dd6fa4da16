/*
 * Reads and writes research topics in the text database. A topic is stored as its values, then one
 * line per prerequisite ("P"), upgrade ("F") and result ("R"), closed by a line holding "".
 * WriteTopicRow writes the values in the order ReadTopicValues reads them, and ReadTaggedLines
 * reads the tagged lines that follow. ReadResearchRows fills the standard set's topics through
 * ReadKindRows, and WriteResearchRows writes every topic from element 1.
 */
#include "research/topic_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "data/database_file.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "research/research_topic_data.h"

namespace tb {

namespace {

// Both empty and "0" mean no item.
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
      // Only the first "F" line counts; any later ones are read and dropped.
      if (!haveFunction) topic.Function = std::move(function);
      haveFunction = true;
    } else if (tag == "R") {
      ResultEntry entry;
      entry.Kind = row.I16();
      entry.NewItem = row.Text();
      entry.OldItem = row.Text();
      topic.Results.push_back(std::move(entry));
    } else {
      // The closing "" is consumed, while any other value is left for the next row.
      if (!tag.empty()) reader.Seek(before);
      return;
    }
  }
}

void ReadTopicValues(DtbReader& reader, RowReader& row, ResearchTopicData& t, int version) {
  t.Name = row.Text();
  t.TechLevel = TechLevelOfRow(row);
  t.NoShare = row.Truth();
  t.Major = row.Truth();
  // Rows of version 200 or below hold no auto-research value, so it stays 0.
  if (version > 200) t.AutoResearch = row.I16();
  t.ResearchPoints = row.I32();
  t.RightIcon = row.Text();
  t.LeftIcon = row.Text();
  t.MenuModel1 = row.Text();
  t.MenuModel2 = row.Text();
  t.MenuIconKind = row.I16();
  t.MenuIconItem = row.Text();
  // An empty menu item reads as "0", the form this data uses for none.
  if (t.MenuIconItem.empty()) t.MenuIconItem = "0";
  t.CompletionMessage = row.Text();
  ReadTaggedLines(reader, row, t);
}

}  // namespace

int ReadResearchRows(Session& session, DtbReader& reader, int mode, int version) {
  return ReadKindRows(session, reader, mode, session.StandardSet.Topics, {}, "research topics",
                      [&](RowReader& row, ResearchTopicData& topic) {
                        ReadTopicValues(reader, row, topic, version);
                        return true;
                      });
}

void WriteTopicRow(DtbWriter& out, const ResearchTopicData& t) {
  out.Text(t.ID).Text(t.Name).EndRow();
  WriteTechLevelOfRow(out, t.TechLevel);
  out.Truth(t.NoShare, true).Truth(t.Major, true).Number(t.AutoResearch).Number(t.ResearchPoints);
  out.Text(t.RightIcon).Text(t.LeftIcon).Text(t.MenuModel1).Text(t.MenuModel2);
  out.Number(t.MenuIconKind).Text(t.MenuIconItem).Text(t.CompletionMessage).EndRow();
  for (const PrerequisiteEntry& entry : t.Prerequisites) {
    out.Line("P," + FormatInt(entry.Kind) + "," + entry.ID);
  }
  // A Function of "0" or empty writes no "F" line, so either one reads back as an empty Function.
  if (!IsNone(t.Function)) out.Line("F," + t.Function);
  for (const ResultEntry& entry : t.Results) {
    out.Line("R," + FormatInt(entry.Kind) + "," + entry.NewItem + "," + entry.OldItem);
  }
  // The closing line, where ReadTaggedLines stops.
  out.Line("\"\"");
}

int WriteResearchRows(Session& session) {
  return WriteDatabaseFile(
      session, ComponentKind::Topic, "research",
      [](DtbWriter& out, const DataSet& tools) {
        // Element 0 is skipped.
        for (std::size_t i = 1; i < tools.Topics.Items.size(); ++i) {
          WriteTopicRow(out, tools.Topics.Items[i]);
        }
      },
      "New.Topics." + FormatInt(kTopicRowVersion));
}

}  // namespace tb
