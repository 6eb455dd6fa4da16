/*
 * Runs the units editor on the template kind. Build lays out the list pair and four edit tabs, and
 * the rest moves the current project template into the controls and keeps the derived figures in
 * step. ShowCurrent is the main path: with Busy raised it rebuilds the pickers, fills the
 * bindings, colours them against the stock template and refreshes the part labels. It then
 * restores Busy and draws the Stat Sheet. Project changes from other editors and window activation
 * call it again, while Refresh redoes only the labels and the report. turretListType_ records
 * which turret type the turret picker lists, so that list is refilled only when the type changes.
 */
#include "vehicles/units_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"
#include "turrets/turret_picker_box.h"
#include "turrets/turret_pickers.h"
#include "vehicles/unit_report_chart.h"

namespace tb::app {

namespace {

// The kind number given both to the record editor's list binding and to each row's icon lookup.
constexpr int kTemplatesKind = 10;
constexpr int kMinimumHeight = 330;

// The list pair's captions, questions and status texts, laid over the defaults ListSpecOf gives
// the template kind; status strings keep their number-and-bar prefix as written, and questions
// keep their %1 placeholder.
KindListSpec TemplateListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Template);
  spec.TypeDigits = 1;
  spec.SortByTypeCaption = QStringLiteral("Sort by Type");
  spec.SortByGroupCaption = QStringLiteral("Sort by Group");
  spec.StockListCaption = QStringLiteral("Default Kervane Units:");
  spec.ProjectCaption = QStringLiteral("Custom Units:");
  spec.LogName = "formUnits";
  spec.AddCaption = QStringLiteral("<- Add Unit");
  spec.RemoveCaption = QStringLiteral("Remove Unit ->");
  spec.AlreadyUsedQuestion =
      "This template's ID is already used by your %1 template.  Do you want to re-set it to its "
      "default values?";
  spec.AlreadyUsedIcon = MessageIcon::Warning;
  spec.AddingStatus = "adding template....";
  spec.RemoveQuestion = "Remove the %1 from your mod?";
  spec.NoDefaultText = "This template has no default data to reset to.";
  spec.ResetQuestion = "Re-set this template to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized unit data?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all customized unit data";
  spec.DuplicateFullStatus = "5|Cannot add any more unit templates to this project";
  spec.NewCaption = QStringLiteral("New Unit");
  spec.NewId = "NewUnit";
  spec.NewName = "New Unit";
  spec.ExportTitle = "Export Unit Data";
  spec.ExportFilter = "KVTB Binary Data (*.kvp)|*.kvp";
  spec.ExportedStatus = "1|Exported unit data to disk";
  return spec;
}

}  // namespace

UnitsEditor::UnitsEditor(EditorHub& hub, QWidget* parent)
    : RecordEditor(hub, kModuleUnits, QStringLiteral("formUnits"), QStringLiteral("Units"),
                   {&DataSet::Templates, kTemplatesKind, "formUnits"}, parent) {
  setWindowTitle(QStringLiteral("Units Editor"));
}

UnitsEditor::~UnitsEditor() = default;

// The pages are built before the tab-change connection is made, and DrawReport returns at once
// until BuildStatSheet has created report_.
void UnitsEditor::Build() {
  KindListSpec spec = TemplateListSpec();
  // A template's icon tells infantry, vehicles, cyborgs (engineers and mechanics by their
  // turret), super cyborgs and transports apart.
  spec.IconOf = [this](const RecordSummary& row, bool custom) {
    // Only a custom row with Ignore set asks for variant 1; a stock row gets variant 0 even when
    // its Ignore is set.
    return IconIndex(Session().Master.Icons, kTemplatesKind, row.Type, custom && row.Ignore ? 1 : 0,
                     row.TurretType);
  };
  ItemLists* lists = AddListPair(spec);
  AddListTab(QStringLiteral("General"), lists, 100);
  AddEditTab(QStringLiteral("Edit ->"), BuildEditPage(), lists, 200);
  AddEditTab(QStringLiteral("Composition"), BuildCompositionPage(), lists, 300);
  AddEditTab(QStringLiteral("Systems"), BuildSystemsPage(), lists, 400);
  AddEditTab(QStringLiteral("Stat Sheet"), BuildStatSheet(), lists, 500);
  // Every tab change draws the report again.
  connect(Tabs(), &QTabBar::currentChanged, this, [this] { DrawReport(); });
  BuildMenus(QStringLiteral("Begin Ne&w Unit Data"), QStringLiteral("&Export Unit Data..."));
  SetMinimumWindowHeight(kMinimumHeight);
  resize(820, 460);
}

void UnitsEditor::LoadDefItems(bool force) {
  RecordEditor::LoadDefItems(force);
  Session().WriteLog("Default templates loaded");
}

// ---------------------------------------------------------------------------------------------
// Filling and colouring

void UnitsEditor::ChangeData() {
  tb::Session& session = Session();
  // The opening bracket is closed by whichever of the two later log lines runs, so each call
  // leaves one balanced entry.
  session.WriteLog("formUnits.ChangeData[");
  const UnitTemplateData* unit = Current();
  if (!unit) {
    session.WriteLog("]{\\cf12 Must first select a template to edit}");
    return;
  }
  ShowCurrent();
  session.WriteLog("]Switched to template #" + FormatInt(CurUnit()) + ": " + unit->Name);
}

void UnitsEditor::ShowCurrent() {
  // Busy is raised while the controls are filled, so FollowProject and changeEvent, which skip
  // while Busy, do not start a second ShowCurrent. The earlier value is restored rather than
  // cleared, so a caller that was already busy stays busy.
  const bool wasBusy = Busy();
  SetBusy(true);
  LoadRefBodys();
  FillBindings();
  ChangeDef();
  RefreshDerived();
  SetBusy(wasBusy);
  DrawReport();
}

void UnitsEditor::ChangeDef() {
  const UnitTemplateData* unit = Current();
  if (!unit) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  // Recolours every bound control against the stock template; it runs again after each edit so the
  // yellow marks follow the values.
  Bindings().Colour(*unit, Stock());
  SetBusy(wasBusy);
}

void UnitsEditor::LoadRefBodys() {
  tb::Session& session = Session();
  FillTurretPicker(*cboBody_, tb::LoadRefBodys(session));
  FillTurretPicker(*cboProp_, tb::LoadRefProps(session));
  const SecondaryLists secondary = LoadSecondaryLists(session, SecondaryEditor::Units);
  FillTurretPicker(*cboSensor_, secondary.Sensors);
  FillTurretPicker(*cboEcm_, secondary.Ecms);
  FillTurretPicker(*cboRepair_, secondary.Repairs);
  // Forgets the cached turret type so the next FillTurretList refills the turret picker even for
  // the same type; without this the picker would keep its list from before the reload.
  turretListType_ = -1;
  if (const UnitTemplateData* unit = Current()) FillTurretList(unit->TurretType);
}

void UnitsEditor::FillTurretList(int type) {
  // Refills only when the type differs from the cached one; the type goes to LoadRefTurrets as its
  // decimal text.
  if (type == turretListType_) return;
  turretListType_ = type;
  FillTurretPicker(*cboTurret_, LoadRefTurrets(Session(), FormatInt(type)));
}

void UnitsEditor::FollowProject(const KindChanges& changes) {
  RecordEditor::FollowProject(changes);
  if (!Current() || Busy()) return;
  // The pickers when what they list changed; the values taken from the parts (the labels and
  // the Stat Sheet) at any change of them.
  if (changes.Relisted({1, 2, 3, 4, 5, 6, 8, 9})) {
    // Relisted is tested first, so a change that both relists and touches runs only ShowCurrent,
    // which already includes what Refresh does; kinds 11 and 12 can only cause a Refresh.
    ShowCurrent();
  } else if (changes.Touches({1, 2, 3, 4, 5, 6, 8, 9, 11, 12})) {
    Refresh();
  }
}

void UnitsEditor::changeEvent(QEvent* event) {
  RecordEditor::changeEvent(event);
  // Chassis, propulsion and systems may have changed in the other editors meanwhile.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Initialized() && Current() &&
      !Busy()) {
    ShowCurrent();
  }
}

// ---------------------------------------------------------------------------------------------
// The turret and what follows a change

void UnitsEditor::OnTurretTypeChosen(int type) {
  UnitTemplateData* unit = Bindings().Editable();
  // No editable project template, a cleared picker (index -1) or the type already held leaves the
  // template untouched.
  if (!unit || type < 0 || type == unit->TurretType) return;
  unit->TurretType = static_cast<std::int16_t>(type);
  // The turret becomes the key NullTurretId gives for the new type, so no turret key of the old
  // type is left behind.
  unit->Turret = std::string(NullTurretId(type));
  FillTurretList(type);
  {
    // Blocked so that selecting the new key does not run the cboTurret_ handler, which would set
    // the turret again and stamp a second change.
    const QSignalBlocker block(cboTurret_);
    SelectTurretPickerKey(*cboTurret_, unit->Turret);
  }
  // The row is refreshed because the list icon depends on the turret type; ChangeDef then
  // recolours both turret pickers.
  Bindings().Changed(1, [this] { PrimaryLists()->RefreshCurrentRow(); });
  ChangeDef();
}

void UnitsEditor::Refresh() {
  RefreshDerived();
  DrawReport();
}

void UnitsEditor::RefreshDerived() {
  const UnitTemplateData* unit = Current();
  if (!unit) return;
  const tb::Session& session = Session();
  const auto chassis = GetRecord<ChassisData>(session.ProjectSet, session.StandardSet,
                                              ComponentKind::Chassis, unit->Body);
  // Shows the chassis's two armour values; for example, Armor {10, 8} gives "10Ki, 8Th".
  lblArmor_->setText(QStringLiteral("%1Ki, %2Th").arg(chassis.Armor[0]).arg(chassis.Armor[1]));
  const auto propulsion = GetRecord<PropulsionData>(session.ProjectSet, session.StandardSet,
                                                    ComponentKind::Propulsion, unit->Prop);
  lblSpeedLimit_->setText(QString::number(propulsion.MaxSpeed));
  const auto sensor = GetRecord<SensorData>(session.ProjectSet, session.StandardSet,
                                            ComponentKind::Sensor, unit->Sensor);
  // Range divided by 128 with two decimals: 1536 gives "12.00", while 64 gives "0.50", which is
  // shortened to ".50" below.
  QString range = FromBytes(FormatFixed(sensor.Range / 128.0, 2));
  if (range.startsWith(QLatin1String("0."))) range.remove(0, 1);
  lblSightRange_->setText(range + QStringLiteral(" sq."));
  const auto repair = GetRecord<RepairData>(session.ProjectSet, session.StandardSet,
                                            ComponentKind::Repair, unit->Repair);
  // A rate of 0 reads "- N/A -"; a rate of 5 reads "5 /sec.".
  lblRepairRate_->setText(repair.SkillRate == 0
                              ? QStringLiteral("- N/A -")
                              : QString::number(repair.SkillRate) + QStringLiteral(" /sec."));
}

void UnitsEditor::DrawReport() {
  if (!report_) return;
  const int width = reportArea_->viewport()->width();
  // Draws at the viewport's width; with no current template the report shows nothing.
  report_->Draw(Session(), Current(), width);
  // The scroll bar covers what the report holds beyond the visible part.
  reportArea_->verticalScrollBar()->setEnabled(report_->height() >
                                               reportArea_->viewport()->height());
}

bool UnitsEditor::eventFilter(QObject* watched, QEvent* event) {
  // Only a viewport resize that changes the width redraws, so height-only resizes keep the
  // picture; the event always continues to the base filter.
  if (reportArea_ && watched == reportArea_->viewport() && event->type() == QEvent::Resize &&
      report_ && report_->Picture().width() != reportArea_->viewport()->width()) {
    report_->Redraw(reportArea_->viewport()->width());
  }
  return RecordEditor::eventFilter(watched, event);
}

}  // namespace tb::app
