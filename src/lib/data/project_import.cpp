#include "data/project_import.h"

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "data/record_editing.h"

namespace tb {

namespace {

// The arrays offered for import, in list order. ECM systems and construction systems come with
// the sensor and repair arrays; research, messages, functions, features and the fixed tables
// are not offered.
constexpr ComponentKind kImportKinds[] = {
    ComponentKind::Weapon, ComponentKind::Commander, ComponentKind::Sensor,
    ComponentKind::Repair, ComponentKind::Chassis,   ComponentKind::Propulsion,
    ComponentKind::Structure,
};

}  // namespace

std::string SameIdQuestion(const std::string& name) {
  return "The " + name +
         " item uses the same internal ID as another already in your project.  Would you like to "
         "add this item under a different template?  (Pressing No will overwrite the item in your "
         "current project)\r\n";
}

std::vector<ImportRow> ListImportRows(const Session& session, const DataSet& from) {
  std::vector<ImportRow> rows;
  for (const ComponentKind kind : kImportKinds) {
    const std::string code(KindInfo(kind).Code);
    const int last = CountOf(from, kind);
    for (int element = 1; element <= last; ++element) {
      const auto summary = SummarizeRecord(from, kind, element);
      if (!summary || summary->ID.empty()) continue;
      ImportRow row;
      row.Key = code + FormatInt(element);
      row.Name = Trim(summary->Name);
      row.ID = summary->ID;
      row.Element = element;
      row.Kind = KindOfSubKind(kind, summary->SubKind);
      row.Icon = IconIndex(session.Master.Icons, KindNumber(kind), summary->Type, 0,
                           summary->SubKind < 0 ? 0 : summary->SubKind);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

ImportOutcome ImportIntoProject(Session& session, const DataSet& from,
                                const std::vector<ImportRow>& rows) {
  ImportOutcome outcome;
  // Every question first: a Cancel leaves the project as it was.
  std::vector<bool> overwrite(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ImportRow& row = rows[i];
    if (FindById(session.ProjectSet, row.Kind, row.ID, nullptr, SubKindSelector(row.Kind)) < 0) {
      continue;
    }
    Message question;
    question.Text = SameIdQuestion(row.Name);
    question.Title = "KVTB confirmation";
    question.Buttons = MessageButtons::YesNoCancel;
    question.Icon = MessageIcon::Question;
    const Answer answer = session.Ui.ShowMessage(question);
    if (answer == Answer::Cancel) {
      outcome.Cancelled = true;
      return outcome;
    }
    overwrite[i] = answer == Answer::No;
  }
  session.WriteLog("frmImport.cmdAddWeps_Click[");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ImportRow& row = rows[i];
    if (CopyToProject(session, from, row.Kind, row.ID, overwrite[i]) < 0) {
      ShowInfo(session.Ui, "Internal error: could not add " + row.Name + " to this project.");
      continue;
    }
    // The shared arrays are stamped under the kind that names them, so that the next compile
    // merges the array again whichever of its sub-kinds came in.
    MarkChanged(session, session.ProjectSet, KindNumber(ArrayKindOf(row.Kind)), 2);
    ++outcome.Copied;
  }
  session.WriteLog("]Imported " + FormatInt(outcome.Copied) + " items");
  return outcome;
}

}  // namespace tb
