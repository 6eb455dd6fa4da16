/*
 * Builds the design editor's two list pairs, chassis first and propulsion second, with their tabs
 * and menus, and keeps the pages in step with the current project record of each kind. Picking an
 * item goes through the lists' SetCurrent to OnCurrentChanged, then ChangeData_Bodys or
 * ChangeData_Props, which fill the bindings and pickers; ChangeDef_* colours the controls against
 * the stock record, and the Refresh* methods rewrite the read-only derived boxes. Each fill runs
 * with Busy set, so the record getters handed to the bindings yield null while the code writes
 * controls. Undo (AfterRevert) and project changes (FollowProject) go back through these fill and
 * refresh paths.
 */
#include "vehicles/design_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "shell/text_codec.h"
#include "turrets/current_records.h"
#include "turrets/editor_boxes.h"
#include "turrets/references_panel.h"
#include "turrets/resource_picker.h"
#include "turrets/warhead_strip.h"
#include "turrets/weapon_calculations.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/design_calculations.h"
#include "vehicles/propulsion_stats.h"
#include "vehicles/speed_table_chart.h"

namespace tb::app {

namespace {

// Kind numbers under which chassis and propulsion edits are marked changed, and under which
// chassis references are looked up.
constexpr int kChassisKind = 8;
constexpr int kPropulsionKind = 9;
// Passed to SetMinimumWindowHeight at the end of Build.
constexpr int kMinimumHeight = 330;

// Starts from the generic chassis spec and overrides its captions, prompts and statuses. Unlike
// propulsion, an already-held chassis gets an OK/Cancel question offering a reset, and names have
// a blank before them.
KindListSpec ChassisListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Chassis);
  spec.TypeDigits = 1;
  spec.BlankBeforeName = true;
  spec.SortByTypeCaption = QStringLiteral("Sort by Size");
  spec.StockListCaption = QStringLiteral("Default Chassis:");
  spec.AddCaption = QStringLiteral("<- Add Chassis");
  spec.RemoveCaption = QStringLiteral("Remove Chassis ->");
  // kCrLf puts the hint in parentheses on its own line below the question.
  spec.AlreadyUsedQuestion =
      "This chassis already exists in your mod.  Do you want to re-set your chassis to its "
      "default values?  " +
      std::string(kCrLf) +
      "(To avoid seeing this message, give your chassis a new internal ID, then try again)";
  spec.AlreadyUsedIcon = MessageIcon::Question;
  spec.AlreadyUsedTitle = "Confirmation";
  spec.AlreadyUsedButtons = MessageButtons::OkCancel;
  spec.AddingStatus = "adding chassis....";
  spec.RemoveQuestion = "Remove this Chassis from your mod?";
  spec.NoDefaultText = "This chassis has no default data to reset to.";
  spec.ResetQuestion = "Re-set this chassis to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized chassis data?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all custom chassis data";
  spec.DuplicateFullStatus = "5|Cannot add any more chassis to this project";
  spec.NewCaption = QStringLiteral("New Chassis");
  spec.NewId = "NewChassis";
  spec.NewName = "New Chassis";
  spec.ExportTitle = "Export Chassis Data";
  spec.ExportFilter = "KVTB Binary Data (*.kvp)|*.kvp";
  spec.ExportedStatus = "1|Exported chassis data to disk";
  return spec;
}

// Same shape as the chassis spec, but with no size sort caption and no blank before names. An
// already-held propulsion only gets the plain AlreadyHeldText, with no reset offer.
KindListSpec PropulsionListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Propulsion);
  spec.TypeDigits = 1;
  spec.StockListCaption = QStringLiteral("Default Propulsion:");
  spec.AddCaption = QStringLiteral("<- Add Propulsion");
  spec.RemoveCaption = QStringLiteral("Remove Propulsion ->");
  spec.AlreadyHeldText = "This propulsion already exists in your mod.";
  spec.AddingStatus = "adding propulsion....";
  spec.RemoveQuestion = "Remove this propulsion from your mod?";
  spec.NoDefaultText = "This propulsion has no default data to reset to.";
  spec.ResetQuestion = "Re-set this propulsion to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized propulsion data?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all customized propulsion data";
  spec.DuplicateFullStatus = "5|Cannot add any more propulsion systems to this project";
  spec.NewCaption = QStringLiteral("New Propulsion");
  spec.NewId = "NewPropulsion";
  spec.NewName = "New Propulsion";
  spec.ExportTitle = "Export Propulsions Data";
  spec.ExportFilter = "KVTB Binary Data (*.kvp)|*.kvp";
  spec.ExportedStatus = "1|Exported propulsion data to disk";
  return spec;
}

}  // namespace

// Each binding gets four callbacks: the record to store into, the stock record to colour against,
// the marker for changes, and a refresh of that kind's stats line.
DesignEditor::DesignEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleDesign, QStringLiteral("formBody"), QStringLiteral("Bodys"),
                   parent),
      chassisBindings_(this, {[this]() -> ChassisData* {
                                // Null while Busy or with no chassis selected, so values that the
                                // fill code writes into the controls are never stored back into
                                // the record.
                                return EditingChassis() ? Chassis() : nullptr;
                              },
                              [this]() -> const ChassisData& { return StockChassis(); },
                              [this](int mode) { MarkChassis(mode); },
                              [this] { RefreshChassisLine(); }}),
      propulsionBindings_(this, {[this]() -> PropulsionData* {
                                   // Same rule for propulsion: null while Busy or when no
                                   // propulsion is current.
                                   return EditingPropulsion() ? Propulsion() : nullptr;
                                 },
                                 [this]() -> const PropulsionData& { return StockPropulsion(); },
                                 [this](int mode) { MarkPropulsion(mode); },
                                 [this] { RefreshPropulsionLine(); }}) {
  setWindowTitle(QStringLiteral("Design Editor"));
}

DesignEditor::~DesignEditor() = default;

// The chassis pair must be added first: ChassisLists uses the primary lists and PropulsionLists
// uses Lists()[1].
void DesignEditor::Build() {
  ItemLists* chassis = AddListPair(ChassisListSpec());
  ItemLists* propulsion = AddListPair(PropulsionListSpec());
  AddListTab(QStringLiteral("Chassis"), chassis, 100);
  AddEditTab(QStringLiteral("Edit"), BuildChassisEditPage(), chassis, 200);
  AddEditTab(QStringLiteral("Specs."), BuildSpecsPage(), chassis, 300);
  AddEditTab(QStringLiteral("Speed Table"), BuildSpeedTablePage(), chassis, 400);
  AddEditTab(QStringLiteral("Misc."), BuildChassisMiscPage(), chassis, 500);
  AddListTab(QStringLiteral("Propulsions"), propulsion, 600);
  AddEditTab(QStringLiteral("Edit"), BuildPropulsionEditPage(), propulsion, 700);
  AddEditTab(QStringLiteral("Mobility"), BuildMobilityPage(), propulsion, 800);
  AddEditTab(QStringLiteral("Graphics"), BuildGraphicsPage(), propulsion, 900);
  AddEditTab(QStringLiteral("Misc."), BuildPropulsionMiscPage(), propulsion, 1000);
  connect(Tabs(), &QTabBar::currentChanged, this, [this](int index) {
    // QTabBar indices start at 0 and the Tab enum at 1, so the Speed Table tab at index 3 matches
    // kTabSpeedTable (4). The table is rebuilt each time that tab is shown.
    if (index + 1 == kTabSpeedTable) RebuildSpeedTable();
  });
  // The weaknesses on the Mobility page edit the warheads chart.
  AddUndoKind(KindNumber(ComponentKind::Warheads));
  BuildMenus();
  SetMinimumWindowHeight(kMinimumHeight);
  resize(900, 480);
}

void DesignEditor::BuildMenus() {
  ItemLists* chassis = ChassisLists();
  ItemLists* propulsion = PropulsionLists();
  // Each entry of the delete-all submenu clears the customised data of one kind only.
  QMenu* file = BuildFileMenu({{QStringLiteral("&Chassis"), [chassis] { chassis->DeleteAll(); }},
                               {QStringLiteral("&Propulsions"),
                                [propulsion] { propulsion->DeleteAll(); }}},
                              {});
  // "&Export" with one entry per kind, in front of "&Close".
  QAction* close = nullptr;
  // Finds the Close action by its text. If several match, the last one wins. If none matches,
  // close stays null and the inserts below append at the end of the menu.
  for (QAction* action : file->actions()) {
    if (action->text() == QStringLiteral("&Close")) close = action;
  }
  auto* exports = new QMenu(QStringLiteral("&Export"), file);
  exports->addAction(QStringLiteral("&Chassis..."), this, [chassis] { chassis->Export(); });
  exports->addAction(QStringLiteral("&Propulsions..."), this,
                     [propulsion] { propulsion->Export(); });
  // Export submenu and separator both go in front of Close, in that order.
  file->insertMenu(close, exports);
  file->insertSeparator(close);
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(QStringLiteral("&Import Data..."), this, [this] {
    // Does nothing when the hub has no import command set.
    if (Hub().Commands.ImportData) Hub().Commands.ImportData();
  });
}

// ---------------------------------------------------------------------------------------------
// The current records

int DesignEditor::getCurBody() const {
  // 0 when the lists do not exist yet, which is before Build has run.
  const ItemLists* lists = ChassisLists();
  return lists ? lists->Current() : 0;
}

int DesignEditor::getCurProp() const {
  const ItemLists* lists = PropulsionLists();
  return lists ? lists->Current() : 0;
}

void DesignEditor::SetCurBody(int element) {
  // Selecting through the lists calls back OnCurrentChanged, which does the filling.
  if (ItemLists* lists = ChassisLists()) lists->SetCurrent(element);
}

void DesignEditor::SetCurProp(int element) {
  if (ItemLists* lists = PropulsionLists()) lists->SetCurrent(element);
}

void DesignEditor::LoadBodys() {
  // MyData is set again after the rebuild so it matches the reselected chassis.
  if (ItemLists* lists = ChassisLists()) lists->BuildProjectList();
  MyData = getCurBody();
}

void DesignEditor::LoadProps() {
  if (ItemLists* lists = PropulsionLists()) lists->BuildProjectList();
}

ChassisData* DesignEditor::Chassis() {
  // Null when there is no current project chassis; every caller checks for this.
  return CurrentRecordOf(ChassisLists(), Session().ProjectSet.Chassis);
}

const ChassisData& DesignEditor::StockChassis() const {
  return StockRecordOf(ChassisLists(), Session().StandardSet.Chassis, Session().ProjectSet.Chassis);
}

PropulsionData* DesignEditor::Propulsion() {
  return CurrentRecordOf(PropulsionLists(), Session().ProjectSet.Propulsion);
}

const PropulsionData& DesignEditor::StockPropulsion() const {
  return StockRecordOf(PropulsionLists(), Session().StandardSet.Propulsion,
                       Session().ProjectSet.Propulsion);
}

bool DesignEditor::EditingChassis() const {
  // False during any fill, so the bindings' getters return null and nothing typed by code is
  // stored.
  return !Busy() && getCurBody() > 0;
}

bool DesignEditor::EditingPropulsion() const {
  return !Busy() && getCurProp() > 0;
}

void DesignEditor::MarkChassis(int mode) {
  // The mode is passed through unchanged; the edits in this file pass 1.
  MarkChanged(Session(), Session().ProjectSet, kChassisKind, mode);
}

void DesignEditor::MarkPropulsion(int mode) {
  MarkChanged(Session(), Session().ProjectSet, kPropulsionKind, mode);
}

bool DesignEditor::CurrentHasStock() const {
  // Tabs from kTabPropulsion on belong to propulsion. For example, Mobility (8) checks the
  // propulsion lists and Specs. (3) checks the chassis lists. An index above 0 means a stock
  // counterpart exists.
  const ItemLists* lists = CurrentTab() >= kTabPropulsion ? PropulsionLists() : ChassisLists();
  return lists && lists->StockIndexOfCurrent() > 0;
}

void DesignEditor::OnCurrentChanged(ItemLists& lists, int element) {
  if (&lists == ChassisLists()) {
    // MyData follows every chassis selection, including 0. The pages are only refilled for a real
    // element, so clearing leaves them as they were.
    MyData = element;
    if (element > 0) ChangeData_Bodys();
  } else if (element > 0) {
    ChangeData_Props();
  }
}

// ---------------------------------------------------------------------------------------------
// Filling and colouring

void DesignEditor::ChangeData_Bodys(int element) {
  // Selecting a different element triggers OnCurrentChanged, which calls back with element 0 and
  // does the fill, so returning here avoids filling twice. Example: ChangeData_Bodys(3) while 1 is
  // current selects 3, and the callback fills from 3.
  if (element > 0 && element != getCurBody()) {
    SetCurBody(element);  // fills through the list's current item
    return;
  }
  ChassisData* chassis = Chassis();
  if (!chassis) return;
  tb::Session& session = Session();
  session.WriteLog("formBody.ChangeData[");
  // The earlier Busy state is restored rather than cleared, so a fill nested in another busy
  // stretch leaves that stretch busy.
  const bool wasBusy = Busy();
  SetBusy(true);
  // Recomputed before RefreshChassisDerived, which reads upgrades_ for every upgraded value.
  upgrades_ = ChassisUpgradesFor(session, upgradeClass_);
  ChangeDef_Body();
  chassisBindings_.Fill(*chassis);
  for (ResourcePicker<ChassisData>* picker : chassisPickers_) picker->Fill(*chassis);
  // Resets the lock's reference weight to the newly shown chassis, so CommitWeight never compares
  // against the previous chassis' weight.
  weightAtFocus_ = chassis->Weight;
  RefreshChassisDerived();
  ListRefs();
  // On other tabs, the rebuild waits for the tab-change handler set up in Build.
  if (CurrentTab() == kTabSpeedTable) RebuildSpeedTable();
  SetBusy(wasBusy);
  session.WriteLog("]Switched to chassis #" + FormatInt(getCurBody()) + ", {\\cf2 " +
                   chassis->Name + "}");
}

void DesignEditor::ChangeData_Props(int element) {
  if (element > 0 && element != getCurProp()) {
    SetCurProp(element);
    return;
  }
  PropulsionData* propulsion = Propulsion();
  if (!propulsion) return;
  tb::Session& session = Session();
  session.WriteLog("formBody.ChangeData[");
  // Entries without a model mean nothing; they go when the propulsion is shown (not while an
  // undo puts one back: that would be a change of its own and undo could never pass it).
  if (!reverting_) {
    // Size compared before and after, so the record is marked changed only when entries were
    // actually removed.
    const auto before = propulsion->GfxList.size();
    std::erase_if(propulsion->GfxList,
                  [](const PropulsionGfxData& entry) { return !HasGfxModels(entry); });
    if (propulsion->GfxList.size() != before) MarkPropulsion(1);
  }
  const bool wasBusy = Busy();
  SetBusy(true);
  ChangeDef_Prop();
  propulsionBindings_.Fill(*propulsion);
  if (iconPicker_) iconPicker_->Fill(*propulsion);
  // Selects the first graphics entry, or -1 when the list is empty, before the list is redrawn.
  gfxEntry_ = propulsion->GfxList.empty() ? -1 : 0;
  RefreshGfxList();
  RefreshPropulsionDerived();
  SetBusy(wasBusy);
  session.WriteLog("]Switched to propulsion #" + FormatInt(getCurProp()) + ", {\\cf2 " +
                   propulsion->Name + "}");
}

void DesignEditor::AfterRevert(const tb::RevertedStep& step) {
  // Set across the base class' refill, so any ChangeData_Props it triggers skips the
  // graphics-entry pruning; cleared once done.
  reverting_ = true;
  EditorWindow::AfterRevert(step);
  // A warheads step changes no propulsion field, but the weaknesses and durability figures read
  // the chart, so the propulsion pages are refilled.
  if (step.Kind == KindNumber(ComponentKind::Warheads)) ChangeData_Props();
  reverting_ = false;
}

void DesignEditor::ChangeDef() {
  // Chassis first, then propulsion; each returns early when its kind has no current record.
  ChangeDef_Body();
  ChangeDef_Prop();
}

void DesignEditor::ChangeDef_Body() {
  const ChassisData* chassis = Chassis();
  if (!chassis) return;
  Session().WriteLog("formBody.ChangeDef[");
  const bool wasBusy = Busy();
  SetBusy(true);
  const ChassisData& stock = StockChassis();
  // Colours every bound control and picker against the stock record, which is the record itself
  // when there is no stock version.
  chassisBindings_.Colour(*chassis, stock);
  for (ResourcePicker<ChassisData>* picker : chassisPickers_) picker->Colour(*chassis, stock);
  ChassisLists()->ColourIdAndName();
  ColourFlagsOf(chkBodyIgnore_, chassis->Ignore);
  SetBusy(wasBusy);
  Session().WriteLog("]");
}

void DesignEditor::ChangeDef_Prop() {
  const PropulsionData* propulsion = Propulsion();
  if (!propulsion) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  const PropulsionData& stock = StockPropulsion();
  propulsionBindings_.Colour(*propulsion, stock);
  if (iconPicker_) iconPicker_->Colour(*propulsion, stock);
  PropulsionLists()->ColourIdAndName();
  ColourFlagsOf(chkPropIgnore_, propulsion->Ignore);
  SetBusy(wasBusy);
}

// Shared by both kinds' "Add to KVA" boxes; only the text colour depends on the flag, and the
// stock tag is always "Yes".
void DesignEditor::ColourFlagsOf(QCheckBox* ignore, bool ignored) {
  // "Add to KVA" is red while the item is left out.
  SetTextColour(ignore, ignored ? QColor(255, 0, 0) : QColor(0, 0, 0));
  SetDefTag(ignore, QStringLiteral("Yes"));
}

void DesignEditor::LoadDefItems(bool force) {
  // The stamp is read before the base reload. Pickers are refilled when forced, when the stamp
  // differs from the one last filled for, or when it is 0, which never counts as up to date.
  // Example: built for 5, stamp still 5, so no refill.
  const std::int32_t stamp = Session().StandardInfo.LoadStamp;
  EditorWindow::LoadDefItems(force);
  if (force || pickersBuiltFor_ != stamp || stamp == 0) RefillPickers();
  pickersBuiltFor_ = stamp;
}

void DesignEditor::RefillPickers() {
  const GraphicsList& graphics = Session().Master.Graphics;
  // Filled only when exactly two chassis pickers were built: the first takes body models and the
  // second trail models.
  if (chassisPickers_.size() == 2) {
    chassisPickers_[0]->SetEntries(ModelPickerEntries(graphics, kBodyGraphics, "None (invisible)"));
    chassisPickers_[1]->SetEntries(
        ModelPickerEntries(graphics, kTrailGraphics, "No Trails (invisible)"));
  }
  // Built once and shared by the icon picker and both segment pickers; null segment pickers are
  // skipped.
  const auto propulsionModels =
      ModelPickerEntries(graphics, kPropulsionGraphics, "None (invisible)");
  if (iconPicker_) iconPicker_->SetEntries(propulsionModels);
  for (ResourcePicker<PropulsionGfxData>* picker : segmentPickers_) {
    if (picker) picker->SetEntries(propulsionModels);
  }
}

void DesignEditor::FollowProject(const KindChanges& changes) {
  // Base first, then the chassis references are shown again for changes to kinds 10 or 13, except
  // for the null chassis.
  EditorWindow::FollowProject(changes);
  const ChassisData* chassis = Chassis();
  if (chassis && chassis->ID != kNullChassisId && changes.Touches({10, 13})) {
    references_->Show(Session(), kChassisKind, chassis->ID);
  }
  // The upgraded values come from the functions.
  if (chassis && changes.Touches({15})) {
    const bool wasBusy = Busy();
    SetBusy(true);
    upgrades_ = ChassisUpgradesFor(Session(), upgradeClass_);
    RefreshChassisDerived();
    SetBusy(wasBusy);
  }
  // The graphics entries name chassis, so a relisted chassis kind redraws the entry list.
  if (Propulsion() && changes.Relisted({KindNumber(ComponentKind::Chassis)})) {
    const bool wasBusy = Busy();
    SetBusy(true);
    RefreshGfxList();
    SetBusy(wasBusy);
  }
}

void DesignEditor::ListRefs() {
  tb::Session& session = Session();
  session.WriteLog("formBody.ListRefs[");
  const ChassisData* chassis = Chassis();
  // Both early returns clear the panel so it never shows another chassis' references. The log's
  // opening bracket is closed in every branch.
  if (!chassis) {
    session.WriteLog("]{\\cf12 No current chassis selected");
    references_->Clear();
    return;
  }
  if (chassis->ID == kNullChassisId) {
    session.WriteLog("]{\\cf12 Cannot list references for ZNULLBODY}");
    references_->Clear();
    return;
  }
  session.WriteLog("]This chassis is referred to by:");
  references_->Show(session, kChassisKind, chassis->ID);
  session.WriteLog("]");
}

// ---------------------------------------------------------------------------------------------
// Derived values

void DesignEditor::RefreshChassisDerived() {
  const ChassisData* chassis = Chassis();
  if (!chassis) return;
  // Each "Up" box pairs a base value with its upgrade: engine output with engine, Armor[0] with
  // kinetic, Armor[1] with thermal, and body points with durability.
  txtRatio_->setText(FromBytes(SpeedWeightText(*chassis, upgrades_.Engine)));
  txtEngineUp_->setText(FromBytes(UpgradedValueText(chassis->EngineOutput, upgrades_.Engine)));
  txtKineticUp_->setText(FromBytes(UpgradedValueText(chassis->Armor[0], upgrades_.Kinetic)));
  txtThermalUp_->setText(FromBytes(UpgradedValueText(chassis->Armor[1], upgrades_.Thermal)));
  txtBodyPtsUp_->setText(FromBytes(UpgradedValueText(chassis->BodyPts, upgrades_.Durability)));
  RefreshChassisLine();
}

void DesignEditor::RefreshChassisLine() {
  if (const ChassisData* chassis = Chassis()) {
    txtBodyLine_->setPlainText(FromBytes(ChassisRowText(*chassis)));
  }
}

void DesignEditor::RefreshPropulsionLine() {
  if (const PropulsionData* propulsion = Propulsion()) {
    txtPropLine_->setPlainText(FromBytes(PropulsionStatsLine(*propulsion)));
  }
}

void DesignEditor::RefreshPropulsionDerived() {
  const PropulsionData* propulsion = Propulsion();
  if (!propulsion) return;
  const tb::Session& session = Session();
  const TerrainTable& table = session.ProjectSet.Terrain;
  // Notes come from the propulsion type alone; the box is disabled when the type has no notes.
  const QString notes = FromBytes(PropulsionNotes(propulsion->Type));
  txtNotes_->setPlainText(notes);
  txtNotes_->setEnabled(!notes.isEmpty());
  // Both ratings use the project's terrain table; the speed rating also takes the propulsion's
  // weight.
  txtLoadRating_->setText(FromBytes(LoadRatingText(table, propulsion->Type)));
  txtSpeedRating_->setText(
      FromBytes(SpeedRatingText(table, propulsion->Type, propulsion->Weight)));
  weakness_->SetTarget(propulsion->Type);
  const WarheadChart& chart = session.ProjectSet.Warheads;
  // Both figures use the project's warhead chart and the propulsion's body points; the overall one
  // is also weighted by the warhead use counted in the session.
  const DurabilityFigure average = AverageDurability(chart, propulsion->Type, propulsion->BodyPts);
  const DurabilityFigure overall = OverallDurability(chart, propulsion->Type, propulsion->BodyPts,
                                                     CountWarheadUse(session));
  for (const auto& [label, figure] : {std::pair{lblAvgDurability_, average},
                                      std::pair{lblOverallDurability_, overall}}) {
    label->setText(FromBytes(figure.Text()));
    // A negative figure is shown in red, any other in black, for each of the two labels.
    SetTextColour(label, figure.Negative() ? QColor(255, 0, 0) : QColor(0, 0, 0));
  }
  RefreshPropulsionLine();
}

// ---------------------------------------------------------------------------------------------
// Upgrades and the speed-weight lock

void DesignEditor::ChooseUpgradeClass(UpgradeClass upgradeClass) {
  upgradeClass_ = upgradeClass;
  upgrades_ = ChassisUpgradesFor(Session(), upgradeClass_);
  // Rebuilt so the check mark moves to the chosen class.
  RebuildUpgradesMenu();
  RefreshChassisDerived();
}

void DesignEditor::RebuildUpgradesMenu() {
  // Cleared and rebuilt on each call; each action is checked only when it matches upgradeClass_.
  upgradesMenu_->clear();
  QAction* tank = upgradesMenu_->addAction(QStringLiteral("Use Tank Upgrades"), this,
                                           [this] { ChooseUpgradeClass(UpgradeClass::Tank); });
  QAction* cyborg = upgradesMenu_->addAction(QStringLiteral("Use Cyborg Upgrades"), this,
                                             [this] { ChooseUpgradeClass(UpgradeClass::Cyborg); });
  tank->setCheckable(true);
  cyborg->setCheckable(true);
  tank->setChecked(upgradeClass_ == UpgradeClass::Tank);
  cyborg->setChecked(upgradeClass_ == UpgradeClass::Cyborg);
}

void DesignEditor::CommitWeight() {
  ChassisData* chassis = Chassis();
  // Skipped while Busy, so a fill that writes the weight box never triggers the lock.
  if (!chassis || Busy()) return;
  const std::int32_t before = weightAtFocus_;
  // Updated before the lock test, so the next commit compares against this weight even when the
  // lock is off.
  weightAtFocus_ = chassis->Weight;
  // Nothing to hold when the lock is off or the weight did not change.
  if (!chkLock_->isChecked() || chassis->Weight == before) return;
  const auto engine = LockedEngineOutput(chassis->EngineOutput, before, chassis->Weight);
  // An empty result leaves the engine output unchanged and reports this on the status line.
  if (!engine) {
    SetStatus("4|Could not hold Speed-Weight ratio constant");
    return;
  }
  txtEngine_->setText(QString::number(*engine));  // stores it through the engine box
}

bool DesignEditor::eventFilter(QObject* watched, QEvent* event) {
  // Records the weight on focus-in so CommitWeight can see how far the typed weight moved. The
  // event is always passed on to the base filter.
  if (watched == txtWeight_ && event->type() == QEvent::FocusIn) {
    if (const ChassisData* chassis = Chassis()) weightAtFocus_ = chassis->Weight;
  }
  return EditorWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Tech levels

template <class Record>
void DesignEditor::BindTechLevels(RecordBindings<Record>& bindings,
                                  const std::array<QCheckBox*, 3>& boxes,
                                  std::function<Record*()> editing, std::function<void(int)> mark) {
  // Box i shows bit 1<<i of TechLevel. Example: TechLevel 5 (binary 101) ticks T1 and T3 and
  // leaves T2 clear.
  typename RecordBindings<Record>::Binding levels;
  levels.Fill = [boxes](const Record& record) {
    for (int level = 0; level < 3; ++level) {
      boxes[static_cast<std::size_t>(level)]->setChecked((record.TechLevel & (1 << level)) != 0);
    }
  };
  // Each box is coloured by whether its own bit matches the stock record's, and tagged e.g. "T2
  // Yes" or "T2 No" from the stock bit.
  levels.Colour = [boxes](const Record& record, const Record& stock) {
    for (int level = 0; level < 3; ++level) {
      const int bit = 1 << level;
      QCheckBox* box = boxes[static_cast<std::size_t>(level)];
      ColourAgainstStock(box, (record.TechLevel & bit) == (stock.TechLevel & bit));
      SetDefTag(box, QStringLiteral("T%1 ").arg(level + 1) +
                         ((stock.TechLevel & bit) != 0 ? QStringLiteral("Yes")
                                                       : QStringLiteral("No")));
    }
  };
  bindings.Add(levels);
  for (int level = 0; level < 3; ++level) {
    const int bit = 1 << level;
    connect(boxes[static_cast<std::size_t>(level)], &QCheckBox::clicked, this,
            [this, &bindings, boxes, editing, mark, bit, levels](bool ticked) {
              Record* record = editing();
              if (!record) return;
              // Unticking the last ticked level ticks it again.
              record->TechLevel =
                  static_cast<std::int16_t>(ToggleTechLevel(record->TechLevel, bit, ticked));
              {
                // Blocks signals while the boxes are refilled from the stored value, which may
                // tick a box again.
                const QSignalBlocker b0(boxes[0]), b1(boxes[1]), b2(boxes[2]);
                levels.Fill(*record);
              }
              // Mark first, then colour against stock, then the bindings' change callback, so the
              // line refresh sees the new value.
              mark(1);
              levels.Colour(*record, bindings.HostOf().Stock());
              if (bindings.HostOf().Changed) bindings.HostOf().Changed();
            });
  }
}

// Explicit instantiations for the two record types, because the template is defined only in this
// file.
template void DesignEditor::BindTechLevels<ChassisData>(RecordBindings<ChassisData>&,
                                                       const std::array<QCheckBox*, 3>&,
                                                       std::function<ChassisData*()>,
                                                       std::function<void(int)>);
template void DesignEditor::BindTechLevels<PropulsionData>(RecordBindings<PropulsionData>&,
                                                          const std::array<QCheckBox*, 3>&,
                                                          std::function<PropulsionData*()>,
                                                          std::function<void(int)>);

}  // namespace tb::app
