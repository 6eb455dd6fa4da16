/*
 * Edits the repair and construction records on one list pair built from the Repair list spec, with
 * a list tab and two edit tabs. ChangeData fills the bound controls, then the defaults, then the
 * kind-dependent controls, all while marked busy. Choosing a kind or a location writes into the
 * editable record through Bindings, redraws the current row, and recomputes defaults and controls.
 * UpdateKindControls sets its controls behind signal blockers, so its own changes do not emit
 * their change signals.
 */
#include "turrets/maintenance_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/session.h"
#include "data/data_set.h"
#include "shell/editor_hub.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

namespace {

// The kind number handed to RecordEditor together with the Maintenance array.
constexpr int kMaintenanceKind = 4;
// 4410 twips at 15 twips per pixel (96 dpi) gives 294 pixels.
constexpr int kMinimumHeight = 294;  // 4410 twips

// The "%2" in the already-used question takes SubKindWords: sub-kind 0 reads "truck", sub-kind 1
// "repair item". With ListErrorsAsStatus set, the list errors go to the status line, so they carry
// the icon digit "4|".
KindListSpec MaintenanceListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Repair);
  spec.TypeDigits = 1;
  spec.HasSortByType = false;
  spec.StockListCaption = QStringLiteral("Default Repairs:");
  spec.ProjectCaption = QStringLiteral("Custom Repairs:");
  spec.LogName = "formRepair";
  spec.AddCaption = QStringLiteral("<- Add Repair");
  spec.RemoveCaption = QStringLiteral("Remove Repair ->");
  spec.NewCaption = QStringLiteral("New Repair");
  spec.NewId = "NewRepair";
  spec.NewName = "New Repair";
  spec.AlreadyUsedQuestion =
      "This %2 already exists in your mod.  Do you want to re-set it to its default values?";
  spec.SubKindWords = {"truck", "repair item"};
  spec.AlreadyUsedIcon = MessageIcon::Question;
  spec.ReplacingStatus = "";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this item from your mod?";
  spec.RemoveIcon = MessageIcon::Question;
  spec.NoDefaultText = "This repair type has no default data to reset to.";
  spec.ResetQuestion = "Re-set this repair type to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized Repair types?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all customized Repairs";
  spec.DuplicateFullStatus = "5|Cannot add any more repair types to this project";
  spec.DefaultEntryError = "4|Internal error:  Could not load default entry for %1";
  spec.ListEntryError = "4|Internal error:  Could not load list entry for %1";
  spec.ListErrorsAsStatus = true;
  spec.ExportedStatus = "1|Exported Repairs data to disk";
  return spec;
}

}  // namespace

MaintenanceEditor::MaintenanceEditor(EditorHub& hub, QWidget* parent)
    : RecordEditor(hub, kModuleMaintenance, QStringLiteral("formRepair"), QStringLiteral("Repr"),
                   {&DataSet::Maintenance, kMaintenanceKind, "formRepair"}, parent) {
  setWindowTitle(QStringLiteral("Maintenance Editor"));
}

MaintenanceEditor::~MaintenanceEditor() = default;

void MaintenanceEditor::Build() {
  ItemLists* lists = AddListPair(MaintenanceListSpec());
  AddListTab(QStringLiteral("General"), lists, 100);
  AddEditTab(QStringLiteral("Edit ->"), BuildEditPage(), lists, 200);
  AddEditTab(QStringLiteral("Specs."), BuildSpecsPage(), lists, 300);
  BuildMenus(QStringLiteral("Begin Ne&w Repairs"), QStringLiteral("&Export Repairs..."));
  SetMinimumWindowHeight(kMinimumHeight);
  resize(760, 400);
}

void MaintenanceEditor::ChangeData() {
  tb::Session& session = Session();
  // This log entry is closed by one of the two "]" lines below.
  session.WriteLog("formRepair.ChangeData[");
  const RepairData* system = Current();
  if (!system) {
    session.WriteLog("]{\\cf12 Must first select a repair type to edit}");
    return;
  }
  // The old busy flag is restored rather than cleared, so a caller that was already busy stays
  // busy. UpdateKindControls runs last so that enabling follows the filled record.
  const bool wasBusy = Busy();
  SetBusy(true);
  FillBindings();
  ChangeDef();
  UpdateKindControls();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing Repair {\\cf3 " + system->Name + "}");
}

// The kind and location decide the flags: a construction system is on the design screen (the
// check locked), an internal repair system never (locked, no auto-enable), a repair turret as
// the user says. A locked check shows what the record keeps, and the note under the flags says
// what the game files get instead. The repair values belong to repair systems.
void MaintenanceEditor::UpdateKindControls() {
  const RepairData* system = Current();
  if (!system) return;
  // Internal repair (repair kind, Type 0): location shown, design check and auto-enable disabled,
  // note shown. Construction: location hidden, design check disabled, auto-enable enabled, note
  // hidden.
  const bool repair = system->Kind == kRepairKind;
  const bool turret = system->Type > 0;
  const bool wasBusy = Busy();
  SetBusy(true);
  {
    // Combo index 1 is the repair kind, 0 any other.
    const QSignalBlocker block(cboKind_);
    cboKind_->setCurrentIndex(repair ? 1 : 0);
  }
  fraLocation_->setVisible(repair);
  lblLocation_->setVisible(repair);
  {
    const QSignalBlocker internal(optInternal_);
    const QSignalBlocker turretBlock(optTurret_);
    optTurret_->setChecked(turret);
    optInternal_->setChecked(!turret);
  }
  chkDesign_->setEnabled(repair && turret);
  // The check shows the stored value even while it is disabled.
  chkDesign_->setChecked(system->DesignWindow);
  chkAutoEnable_->setEnabled(!repair || turret);
  ShowInternalSystemNote(lblFlagsNote_, repair && !turret, "Repair.txt");
  txtRepairMisc_->setEnabled(repair);
  SetBusy(wasBusy);
}

void MaintenanceEditor::OnKindChosen(int kind) {
  RepairData* system = Bindings().Editable();
  // A negative kind (no combo selection) or the same kind changes nothing and records no change.
  if (!system || kind < 0 || kind == system->Kind) return;
  system->Kind = static_cast<std::int16_t>(kind);
  // A construction system goes on the design screen.
  if (kind == kConstructKind) system->DesignWindow = true;
  // The stock list is rebuilt as well as the row, because the kind decides which stock systems
  // count as held.
  Bindings().Changed(2, [this] {
    PrimaryLists()->RefreshCurrentRow();
    PrimaryLists()->BuildStockList();  // which stock systems the project holds, by kind
  });
  ChangeDef();
  UpdateKindControls();
}

void MaintenanceEditor::OnLocationChosen(int type) {
  RepairData* system = Bindings().Editable();
  if (!system || type == system->Type) return;
  system->Type = static_cast<std::int16_t>(type);
  // Unlike a kind change, only the current row is redrawn; the stock list stays as it is.
  Bindings().Changed(2, [this] { PrimaryLists()->RefreshCurrentRow(); });
  ChangeDef();
  UpdateKindControls();
}

}  // namespace tb::app
