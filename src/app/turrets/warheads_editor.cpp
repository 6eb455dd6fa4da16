#include "turrets/warheads_editor.h"

#include "data/data_set.h"
#include "shell/editor_hub.h"

namespace tb::app {

WarheadsEditor::WarheadsEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleWarheads, QStringLiteral("formWarheads"), QStringLiteral("WarH"),
                   parent) {
  setWindowTitle(QStringLiteral("Warhead Editor"));
}

void WarheadsEditor::Build() {}
void WarheadsEditor::LoadDefItems(bool /*force*/) {}
void WarheadsEditor::LoadItems() {}
void WarheadsEditor::RefreshFrom(const tb::DataSet& /*set*/) {}
bool WarheadsEditor::ShowsDataOf(const tb::DataSet& set) const {
  return set.WarheadsVersion > 0;
}
void WarheadsEditor::ResetChart() {}
void WarheadsEditor::ExportChart() {}

}  // namespace tb::app
