/*
 * Runs the structures editor: one list pair for structures and one for features, their edit pages,
 * the menus, and the code that fills, colours and writes the current record. Each binding gets its
 * writable record only through EditingStructure or EditingFeature, which refuse while Busy().
 * Fills therefore run under SetBusy(true) and restore the earlier busy state, so nothing is
 * written back while they run. The rest covers derived values, the build-rate menu, the mirrored
 * size boxes, the extra "Demolish" type item, and the turret type and turret pair.
 */
#include "vehicles/structures_editor.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"
#include "turrets/current_records.h"
#include "turrets/editor_boxes.h"
#include "turrets/resource_picker.h"
#include "turrets/turret_picker_box.h"
#include "turrets/turret_pickers.h"
#include "turrets/warhead_chart.h"
#include "turrets/warhead_strip.h"
#include "vehicles/structure_calculations.h"

namespace tb::app {

namespace {

// Kind numbers passed to MarkChanged when the structures or the features are marked.
constexpr int kStructuresKind = 7;
constexpr int kFeaturesKind = 16;
constexpr int kMinimumHeight = 311;  // 4665 twips

// The settings and texts the shared list pair uses for structures; the status texts keep their
// leading number and bar as written.
KindListSpec StructureListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Structure);
  spec.TypeDigits = 2;
  spec.TypeOffset = 2;
  spec.BlankBeforeName = true;
  spec.LogName = "formStrucs";
  spec.StockListCaption = QStringLiteral("Default Structures:");
  spec.ProjectCaption = QStringLiteral("Custom Structures:");
  spec.AddCaption = QStringLiteral("<- Add Structure");
  spec.RemoveCaption = QStringLiteral("Remove Structure ->");
  spec.AlreadyHeldText = "This structure already exists in your mod.";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this structure from your mod?";
  spec.RemoveTitle = "KVTB Confirmation";
  spec.NoDefaultText = "This structure has no default data to reset to.";
  spec.ResetQuestion = "Re-set this structure to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized structure data?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all custom structure data";
  spec.DuplicateFullStatus = "5|Cannot add any more structures to this project";
  spec.NewCaption = QStringLiteral("New Structure");
  spec.NewId = "NewStructure";
  spec.NewName = "New Structure";
  spec.ExportTitle = "Export Structures";
  spec.ExportFilter = "KVTB Binary Data (*.kvp)|*.kvp";
  spec.ExportedStatus = "1|Exported structure data to disk";
  return spec;
}

// Unlike the structure spec, this sets no export title, filter or status, so those keep the values
// from ListSpecOf.
KindListSpec FeatureListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Feature);
  spec.TypeDigits = 2;
  spec.NameMarkMode = 1;
  spec.StockListCaption = QStringLiteral("Default Features:");
  spec.ProjectCaption = QStringLiteral("Custom Features:");
  spec.AddCaption = QStringLiteral("<- Add Feature");
  spec.RemoveCaption = QStringLiteral("Remove Feature");
  spec.AlreadyHeldText = "This feature type already exists in your mod.";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this feature type from your mod?";
  spec.RemoveTitle = "KVTB Confirmation";
  spec.NoDefaultText = "This feature has no default data to reset to.";
  spec.ResetQuestion = "Re-set this feature to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized feature types?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all custom feature data";
  spec.DuplicateFullStatus = "5|Cannot add any more features to this project";
  spec.NewCaption = QStringLiteral("New Feature");
  spec.NewId = "NewFeature";
  spec.NewName = "New Feature";
  return spec;
}

}  // namespace

// Each binding set gets a getter for the writable record, a getter for the stock record, a mark
// callback and an after-change callback. Features pass an empty after-change callback.
StructuresEditor::StructuresEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleStructures, QStringLiteral("formStrucs"), QStringLiteral("Strux"),
                   parent),
      structureBindings_(
          this,
          {[this]() -> StructureData* { return EditingStructure() ? Structure() : nullptr; },
           [this]() -> const StructureData& { return StockStructure(); },
           [this](int mode) { MarkStructures(mode); }, [this] { RefreshStructureDerived(); }}),
      featureBindings_(this,
                       {[this]() -> FeatureData* { return EditingFeature() ? Feature() : nullptr; },
                        [this]() -> const FeatureData& { return StockFeature(); },
                        [this](int mode) { MarkFeatures(mode); },
                        {}}) {
  setWindowTitle(QStringLiteral("Structures Editor"));
}

StructuresEditor::~StructuresEditor() = default;

// The list pairs are made first because the pages use StructureLists() and FeatureLists(); for
// example, the feature page attaches its id box to FeatureLists().
void StructuresEditor::Build() {
  ItemLists* structures = AddListPair(StructureListSpec());
  ItemLists* features = AddListPair(FeatureListSpec());
  AddListTab(QStringLiteral("&Structures ->"), structures, 100);
  AddEditTab(QStringLiteral("&Edit"), BuildEditPage(), structures, 200);
  AddEditTab(QStringLiteral("&Construction"), BuildConstructionPage(), structures, 300);
  AddEditTab(QStringLiteral("&Systems"), BuildSystemsPage(), structures, 400);
  AddListTab(QStringLiteral("&Features ->"), features, 500);
  AddEditTab(QStringLiteral("Edit"), BuildFeatureEditPage(), features, 600);
  // The weaknesses on the Construction page edit the warheads chart.
  AddUndoKind(KindNumber(ComponentKind::Warheads));
  BuildMenus();
  SetMinimumWindowHeight(kMinimumHeight);
  resize(900, 500);
}

void StructuresEditor::BuildMenus() {
  ItemLists* structures = StructureLists();
  BuildFileMenu(
      {{QStringLiteral("Begin Ne&w Structures"), [structures] { structures->DeleteAll(); }}},
      {QStringLiteral("&Export Structures..."), [structures] { structures->Export(); }},
      QStringLiteral("Begin &New Project"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(QStringLiteral("&Import Data..."), this, [this] {
    // ImportData may be unset, in which case the item does nothing.
    if (Hub().Commands.ImportData) Hub().Commands.ImportData();
  });

  // The ">" button's pop-up: the builder the total time is worked out for.
  buildTimesMenu_ = new QMenu(QStringLiteral("Build Times"), this);
  buildTimesMenu_->setObjectName(QStringLiteral("mnuBuildTimes"));
  auto* group = new QActionGroup(buildTimesMenu_);
  // Each action captures its own rate. The QActionGroup makes the checks exclusive, and the
  // starting check follows buildRate_.
  const std::array<std::pair<QString, int>, 3> builders{
      std::pair{QStringLiteral("Engineer Cyborg (5)"), kEngineerBuildRate},
      std::pair{QStringLiteral("Truck (10)"), kTruckBuildRate},
      std::pair{QStringLiteral("Upgraded Truck (15)"), kUpgradedTruckBuildRate}};
  for (std::size_t i = 0; i < builders.size(); ++i) {
    const int rate = builders[i].second;
    QAction* action = buildTimesMenu_->addAction(builders[i].first, this,
                                                 [this, rate] { ChooseBuildRate(rate); });
    action->setCheckable(true);
    action->setChecked(rate == buildRate_);
    group->addAction(action);
    buildRateActions_[i] = action;
  }
}

// ---------------------------------------------------------------------------------------------
// The current records

int StructuresEditor::getCurStrux() const {
  // Gives 0 when there are no lists; EditingStructure treats 0 as no record.
  const ItemLists* lists = StructureLists();
  return lists ? lists->Current() : 0;
}

int StructuresEditor::MyFeature() const {
  const ItemLists* lists = FeatureLists();
  return lists ? lists->Current() : 0;
}

void StructuresEditor::SetCurStrux(int element) {
  if (ItemLists* lists = StructureLists()) lists->SetCurrent(element);
}

void StructuresEditor::SetCurFeature(int element) {
  if (ItemLists* lists = FeatureLists()) lists->SetCurrent(element);
}

void StructuresEditor::LoadItems() {
  EditorWindow::LoadItems();
  // After the base load, the sensor, ECM and function pickers are refilled, and so is the current
  // structure.
  RefillSecondaryLists();
}

void StructuresEditor::LoadFeatures() {
  if (ItemLists* lists = FeatureLists()) lists->BuildProjectList();
}

StructureData* StructuresEditor::Structure() {
  return CurrentRecordOf(StructureLists(), Session().ProjectSet.Structures);
}

// Finds the stock record through the lists. When that record has the demolish id and the
// standard's first entry has the same id, that first entry is returned instead.
const StructureData& StructuresEditor::StockStructure() const {
  const tb::Session& session = Session();
  const StructureData& stock = StockRecordOf(StructureLists(), session.StandardSet.Structures,
                                             session.ProjectSet.Structures);
  // The demolish entry is element 0 of the standard.
  const auto& standard = session.StandardSet.Structures.Items;
  if (stock.ID == kDemolishStructureId && !standard.empty() && standard.front().ID == stock.ID) {
    return standard.front();
  }
  return stock;
}

FeatureData* StructuresEditor::Feature() {
  return CurrentRecordOf(FeatureLists(), Session().ProjectSet.Features);
}

const FeatureData& StructuresEditor::StockFeature() const {
  return StockRecordOf(FeatureLists(), Session().StandardSet.Features,
                       Session().ProjectSet.Features);
}

bool StructuresEditor::EditingStructure() const {
  // Editing needs the window not to be busy and a current element above 0; element 0 counts as
  // none.
  return !Busy() && getCurStrux() > 0;
}

bool StructuresEditor::EditingFeature() const {
  return !Busy() && MyFeature() > 0;
}

void StructuresEditor::MarkStructures(int mode) {
  MarkChanged(Session(), Session().ProjectSet, kStructuresKind, mode);
}

void StructuresEditor::MarkFeatures(int mode) {
  MarkChanged(Session(), Session().ProjectSet, kFeaturesKind, mode);
}

bool StructuresEditor::CurrentHasStock() const {
  // A tab index at or past kTabFeatures uses the feature lists. A stock index of 0 counts as
  // having no stock record.
  const ItemLists* lists = CurrentTab() >= kTabFeatures ? FeatureLists() : StructureLists();
  return lists && lists->StockIndexOfCurrent() > 0;
}

// For structures, MyData follows the element. Element 0 fills nothing for either kind.
void StructuresEditor::OnCurrentChanged(ItemLists& lists, int element) {
  if (&lists == StructureLists()) {
    MyData = element;
    if (element > 0) ChangeStructureData(0);
  } else if (element > 0) {
    ChangeFeatureData(0);
  }
}

// ---------------------------------------------------------------------------------------------
// Filling and colouring

void StructuresEditor::ChangeStructureData(int element) {
  // When asked for another element, it only moves the list; the list's change of current item
  // brings it back here with 0 for the actual fill.
  if (element > 0 && element != getCurStrux()) {
    SetCurStrux(element);  // fills through the list's current item
    return;
  }
  tb::Session& session = Session();
  session.WriteLog("formStrucs.ChangeData[");
  StructureData* structure = Structure();
  if (!structure) {
    session.WriteLog("]{\\cf12 Must first select a structure to edit}");
    return;
  }
  const bool wasBusy = Busy();
  // The previous busy state is saved and restored rather than cleared, so a call made during
  // another fill leaves that fill busy.
  SetBusy(true);
  // FillTypeList runs first so the "Demolish" item is in place or gone before the bindings set the
  // type list's index.
  FillTypeList(*structure);
  structureBindings_.Fill(*structure);
  FillTurret(*structure);
  ChangeDef();
  RefreshStructureDerived();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing structure #" + FormatInt(getCurStrux()) + ", {\\cf2 " +
                   structure->Name + "}");
}

// Works like ChangeStructureData, but colours the feature here instead of through ChangeDef.
void StructuresEditor::ChangeFeatureData(int element) {
  if (element > 0 && element != MyFeature()) {
    SetCurFeature(element);
    return;
  }
  tb::Session& session = Session();
  session.WriteLog("formStrucs.ChangeFeatureData[");
  const FeatureData* feature = Feature();
  if (!feature) {
    session.WriteLog("]{\\cf12 Must first select a feature type to edit}");
    return;
  }
  const bool wasBusy = Busy();
  SetBusy(true);
  featureBindings_.Fill(*feature);
  featureBindings_.Colour(*feature, StockFeature());
  FeatureLists()->ColourIdAndName();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing feature #" + FormatInt(MyFeature()) + ", {\\cf2 " + feature->Name +
                   "}");
}

// Recolours the current structure (bindings, turret, id and name) and the current feature against
// their stock records; either part is skipped when it has no record.
void StructuresEditor::ChangeDef() {
  const bool wasBusy = Busy();
  SetBusy(true);
  if (const StructureData* structure = Structure()) {
    const StructureData& stock = StockStructure();
    structureBindings_.Colour(*structure, stock);
    ColourTurret(*structure, stock);
    StructureLists()->ColourIdAndName();
  }
  if (const FeatureData* feature = Feature()) {
    featureBindings_.Colour(*feature, StockFeature());
    FeatureLists()->ColourIdAndName();
  }
  SetBusy(wasBusy);
}

// Skips the reload unless forced or the standard's LoadStamp has changed; a stamp of 0 always
// reloads. The model pickers are rebuilt only when forced, when the stamp is 0, or when it differs
// from pickersBuiltFor_.
void StructuresEditor::LoadDefItems(bool force) {
  const std::int32_t stamp = Session().StandardInfo.LoadStamp;
  if (!force && LastSDB == stamp && LastSDB != 0) return;
  Session().WriteLog("formStrucs.LoadDef[");
  EditorWindow::LoadDefItems(true);
  if (force || pickersBuiltFor_ != stamp || stamp == 0) RefillModelPickers();
  pickersBuiltFor_ = stamp;
  RefillSecondaryLists();
  Session().WriteLog("]Default list updated");
}

void StructuresEditor::FollowProject(const KindChanges& changes) {
  EditorWindow::FollowProject(changes);
  // Only a relisting of kinds 1, 2, 6 or 15 refills the secondary lists and the turret.
  if (!changes.Relisted({1, 2, 6, 15})) return;
  RefillSecondaryLists();
  if (const StructureData* structure = Structure()) {
    const bool wasBusy = Busy();
    SetBusy(true);
    FillTurret(*structure);
    SetBusy(wasBusy);
  }
}

// Pickers that are null are skipped. The form and appearance pickers get the same entries; the mat
// picker gets the base-plate models.
void StructuresEditor::RefillModelPickers() {
  const GraphicsList& graphics = Session().Master.Graphics;
  // Structure and feature models are offered for both kinds.
  const auto models = GraphicsPickerEntries(graphics, {kStructureGraphics, kFeatureGraphics});
  if (formPicker_) formPicker_->SetEntries(models);
  if (appearancePicker_) appearancePicker_->SetEntries(models);
  if (matPicker_) matPicker_->SetEntries(GraphicsPickerEntries(graphics, kBasePlateGraphics));
}

void StructuresEditor::RefillSecondaryLists() {
  const SecondaryLists lists = LoadSecondaryLists(Session(), SecondaryEditor::Structures);
  FillTurretPicker(*cboSensor_, lists.Sensors);
  FillTurretPicker(*cboEcm_, lists.Ecms);
  FillTurretPicker(*cboFunction_, lists.Functions);
  // Fills and colours the structure again so its choices show in the refilled pickers.
  if (const StructureData* structure = Structure()) {
    const bool wasBusy = Busy();
    SetBusy(true);
    structureBindings_.Fill(*structure);
    structureBindings_.Colour(*structure, StockStructure());
    SetBusy(wasBusy);
  }
}

// ---------------------------------------------------------------------------------------------
// Derived values

void StructuresEditor::RefreshStructureDerived() {
  const StructureData* structure = Structure();
  if (!structure) return;
  txtTotal_->setText(
      FromBytes(StructureBuildTimeText(structure->Cost, structure->BuildTime, buildRate_)));
  weakness_->SetTarget(kTargetTypeCount - kStructureStrengthCount +
                       std::clamp<int>(structure->Strength, 0, kStructureStrengthCount - 1));
  txtSightRange_->setText(FromBytes(SightRangeText(Session(), structure->Sensor)));
}

void StructuresEditor::ChooseBuildRate(int rate) {
  buildRate_ = rate;
  for (QAction* action : buildRateActions_) {
    // Checks an action by looking for "(rate)" in its text. For example, rate 5 matches "Engineer
    // Cyborg (5)" but not "Upgraded Truck (15)", because "(15)" does not contain "(5)".
    if (action) action->setChecked(action->text().contains(QStringLiteral("(%1)").arg(rate)));
  }
  RefreshStructureDerived();
}

// txtWidth_ and txtLength_ each hold two boxes for the same value. Text typed into one box is
// copied quietly into its twin, and the twin takes the typed box's stock colouring. For example,
// typing in txtWidth_[1] updates txtWidth_[0].
void StructuresEditor::MirrorSize(QLineEdit* typed) {
  for (const auto* twins : {&txtWidth_, &txtLength_}) {
    for (std::size_t i = 0; i < 2; ++i) {
      if ((*twins)[i] != typed) continue;
      QLineEdit* other = (*twins)[1 - i];
      if (other->text() != typed->text()) SetBoxQuietly(*this, other, typed->text());
      ColourAgainstStock(other, StockColourOf(typed) == kStockColour);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The type list and the demolish entry

void StructuresEditor::FillTypeList(const StructureData& structure) {
  const QSignalBlocker block(cboStructType_);
  const bool demolish = structure.ID == kDemolishStructureId;
  // A count above kStructureTypes means "Demolish" is at position 0. It is inserted only for the
  // demolish record and removed for any other, with signals blocked so neither change reaches the
  // type handler.
  const bool listed = cboStructType_->count() > kStructureTypes;
  if (demolish && !listed) cboStructType_->insertItem(0, QStringLiteral("Demolish"));
  if (!demolish && listed) cboStructType_->removeItem(0);
  cboStructType_->setEnabled(!demolish);
  lblStructType_->setEnabled(!demolish);
}

// ---------------------------------------------------------------------------------------------
// The turret

namespace {

// Maps a stored turret type to a position in the type list. Values at or above
// kStructureTurretWeapon become 3, and 0 or negative values become 0; for example, -1 maps to 0.
int TurretTypeIndex(int turretType) {
  if (turretType >= kStructureTurretWeapon) return 3;
  return turretType > 0 ? turretType : 0;
}

}  // namespace

void StructuresEditor::FillTurret(const StructureData& structure) {
  // The type list is set first, then the turret picker is refilled for that type, and only then is
  // the record's turret selected in it.
  turretTypeShown_ = TurretTypeIndex(structure.TurretType);
  {
    const QSignalBlocker block(cboTurretType_);
    cboTurretType_->setCurrentIndex(turretTypeShown_);
  }
  RefillTurretPicker(turretTypeShown_);
  const QSignalBlocker block(cboTurret_);
  SelectTurretPickerKey(*cboTurret_, structure.Turret);
}

void StructuresEditor::ColourTurret(const StructureData& structure, const StructureData& stock) {
  // The type is compared by list position, not by raw value, so two stored values that map to the
  // same position colour as equal.
  ColourAgainstStock(cboTurretType_, TurretTypeIndex(stock.TurretType) == turretTypeShown_);
  SetDefTag(cboTurretType_, cboTurretType_->itemText(TurretTypeIndex(stock.TurretType)));
  ColourAgainstStock(cboTurret_, structure.Turret == stock.Turret);
  SetDefTag(cboTurret_, FromBytes(stock.Turret));
}

void StructuresEditor::RefillTurretPicker(int typeIndex) {
  const QSignalBlocker block(cboTurret_);
  // Position 0 asks for an empty kind. The picker is hidden at position 0 or when it has no
  // entries.
  const std::string kind = typeIndex > 0 ? ToBytes(cboTurretType_->itemText(typeIndex)) : "";
  FillTurretPicker(*cboTurret_, LoadRefTurrets(Session(), kind));
  cboTurret_->setVisible(typeIndex > 0 && cboTurret_->count() > 0);
}

// Choosing "no turret" writes the record at once. Any other type only changes what is shown until
// OnTurretPicked writes it. The stock structure's turret is offered only when stock is a different
// object from the record.
void StructuresEditor::ChooseTurretType(int index) {
  StructureData* structure = structureBindings_.Editable();
  if (!structure || index < 0 || index > 3) return;
  turretTypeShown_ = index;
  const StructureData& stock = StockStructure();
  RefillTurretPicker(index);
  if (index == 0) {
    // No turret: nothing to pick, so the record changes now.
    if (structure->TurretType != 0 || !structure->Turret.empty()) {
      structure->TurretType = 0;
      structure->Turret.clear();
      structureBindings_.Changed(1);
    }
  } else {
    // The stock structure's turret when it has one of this type, else "- None -"; the record
    // waits for a turret to be picked.
    const QSignalBlocker block(cboTurret_);
    const bool stockType = &stock != structure && TurretTypeIndex(stock.TurretType) == index;
    SelectTurretPickerKey(*cboTurret_, stockType ? stock.Turret : std::string());
    if (!stockType) cboTurret_->setCurrentIndex(0);
  }
  ColourTurret(*structure, stock);
}

// Writes the type value for the type shown and the picked item's data as the turret, then marks
// and recolours.
void StructuresEditor::OnTurretPicked(int index) {
  StructureData* structure = structureBindings_.Editable();
  if (!structure || index < 0) return;
  structure->TurretType = kTurretTypeValues[static_cast<std::size_t>(turretTypeShown_)];
  structure->Turret = ToBytes(cboTurret_->itemData(index).toString());
  structureBindings_.Changed(1);
  ColourTurret(*structure, StockStructure());
}

}  // namespace tb::app
