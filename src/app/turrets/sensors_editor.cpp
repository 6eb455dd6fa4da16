/*
 * Runs the sensors editor window over the Sensors records of the data set, with sensor and ECM
 * systems sharing one pair of lists. Build creates the lists, three edit tabs and the menus.
 * ChangeData fills every control for the current record while the editor is marked busy. The kind
 * and type handlers write into the editable record, refill the type list and recompute the
 * defaults and flag controls. Stock looks a record up by ID in the standard set so colouring
 * compares against the shipped system. Refresh updates the stat sheet and the values calculated
 * from range.
 */
#include "turrets/sensors_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/session.h"
#include "data/data_set.h"
#include "shell/editor_hub.h"
#include "turrets/sensor_calculations.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

namespace {

constexpr int kSensorsKind = 1;
// At 15 twips per pixel, 4410 twips gives 294; the value is handed to SetMinimumWindowHeight in
// Build.
constexpr int kMinimumHeight = 294;  // 4410 twips

// Starts from ListSpecOf for sensors and replaces the captions, prompts, status texts and options
// with the sensor wording.
KindListSpec SensorListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Sensor);
  spec.TypeDigits = 1;
  spec.SortByTypeCaption = QStringLiteral("Sort By Type");
  spec.StockListCaption = QStringLiteral("Default Sensors:");
  spec.ProjectCaption = QStringLiteral("Custom Sensors:");
  spec.GhostAcrossSubKinds = true;
  spec.NameMarkMode = 2;
  spec.LogName = "formSensors";
  spec.AddCaption = QStringLiteral("<- Add Sensor");
  spec.RemoveCaption = QStringLiteral("Remove Sensor ->");
  spec.NewCaption = QStringLiteral("New Sensor");
  spec.NewId = "NewSensor";
  spec.NewName = "New Sensor";
  spec.AlreadyUsedQuestion =
      "This item already exists in your mod.  Do you want to re-set it to its default values?";
  spec.AlreadyUsedIcon = MessageIcon::Question;
  // Replacing and adding an item set no status text.
  spec.ReplacingStatus = "";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this item from your mod?";
  spec.RemoveIcon = MessageIcon::Question;
  spec.NoDefaultText = "This sensor has no default data to reset to.";
  spec.ResetQuestion = "Re-set this sensor to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized sensor types?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all customized sensors";
  spec.DuplicateFullStatus = "5|Cannot add any more sensors to this project";
  spec.DefaultEntryError = "4|Internal error:  Could not load default entry for %1";
  spec.ListEntryError = "4|Internal error:  Could not load list entry for %1";
  spec.ListErrorsAsStatus = true;
  spec.ExportedStatus = "1|Exported sensors data to disk";
  return spec;
}

}  // namespace

SensorsEditor::SensorsEditor(EditorHub& hub, QWidget* parent)
    : RecordEditor(hub, kModuleSensors, QStringLiteral("formSensors"), QStringLiteral("Sensors"),
                   {&DataSet::Sensors, kSensorsKind, "formSensors"}, parent) {
  setWindowTitle(QStringLiteral("Sensors Editor"));
}

SensorsEditor::~SensorsEditor() = default;

void SensorsEditor::Build() {
  // Every tab is attached to this list pair, so the pair has to exist before the tabs are added.
  ItemLists* lists = AddListPair(SensorListSpec());
  AddListTab(QStringLiteral("General"), lists, 100);
  AddEditTab(QStringLiteral("Edit ->"), BuildEditPage(), lists, 200);
  AddEditTab(QStringLiteral("Specs."), BuildSpecsPage(), lists, 300);
  AddEditTab(QStringLiteral("Stat Sheet"), BuildStatSheet(), lists, 400);
  // Whenever the lists report changed records, the flag controls are brought up to date for the
  // current record.
  connect(lists, &ItemLists::RecordsChanged, this, [this] { UpdateFlagControls(); });
  BuildMenus(QStringLiteral("Begin Ne&w Sensors"), QStringLiteral("&Export Sensors..."));
  SetMinimumWindowHeight(kMinimumHeight);
  resize(760, 400);
}

void SensorsEditor::Initialize() {
  // Initialized is read before the base Initialize runs, so PlaceWindow happens only on the first
  // call.
  const bool first = !Initialized();
  EditorWindow::Initialize();
  if (first) PlaceWindow(this, 40, 50);
}

// ---------------------------------------------------------------------------------------------
// The current system

// The stock system of the current one's ID, of either kind; the system itself when none.
const SensorData& SensorsEditor::Stock() const {
  // With no current record the lookup is skipped and stock stays -1. The search is by ID only, so
  // a system whose kind was changed still finds its stock.
  const SensorData* current = Current();
  const tb::Session& session = Session();
  const int stock =
      current ? FindById(session.StandardSet, ComponentKind::Sensor, current->ID) : -1;
  // stock is an index into the standard set's sensor items.
  if (stock >= 0) return session.StandardSet.Sensors.Items[static_cast<std::size_t>(stock)];
  return *current;
}

bool SensorsEditor::CurrentHasStock() const {
  const SensorData* current = Current();
  return current && FindById(Session().StandardSet, ComponentKind::Sensor, current->ID) >= 0;
}

// ---------------------------------------------------------------------------------------------
// Filling and colouring

void SensorsEditor::ChangeData() {
  tb::Session& session = Session();
  // Both exits write a line starting with "]", so the "ChangeData[" entry is always closed.
  session.WriteLog("formSensors.ChangeData[");
  const SensorData* sensor = Current();
  if (!sensor) {
    session.WriteLog("]{\\cf12 Must first select a sensor to edit}");
    return;
  }
  // The previous busy state is restored afterwards rather than cleared, so a call made while
  // already busy leaves the editor busy.
  const bool wasBusy = Busy();
  SetBusy(true);
  // The type list is refilled for the record's kind before the bindings fill, so the type is
  // chosen from the right set of rows.
  FillTypeList(sensor->Kind);
  FillBindings();
  {
    // Blocked so that setting the kind list does not reach OnKindChosen and write the record back.
    const QSignalBlocker block(lstECM_);
    lstECM_->setCurrentIndex(sensor->Kind == kEcmKind ? 1 : 0);
  }
  ChangeDef();
  UpdateFlagControls();
  Refresh();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing sensor {\\cf3 " + sensor->Name + "}");
}

// ---------------------------------------------------------------------------------------------
// Kind, type and the flags that follow them

void SensorsEditor::FillTypeList(int kind) {
  // Blocked so that clearing and refilling the list does not call OnTypeChosen, which would
  // overwrite Type with the new index 0.
  const QSignalBlocker block(cboType_);
  cboType_->clear();
  // The ECM kind lists two types and any other kind lists six, and the row index is the stored
  // Type.
  if (kind == kEcmKind) {
    cboType_->addItems({QStringLiteral("Internal ECM"), QStringLiteral("ECM Turret")});
  } else {
    cboType_->addItems({QStringLiteral("Internal Sensor"), QStringLiteral("Artillery Spotter"),
                        QStringLiteral("Artillery CB"), QStringLiteral("VTOL Strike"),
                        QStringLiteral("VTOL CB"), QStringLiteral("Wide Spectrum")});
  }
  if (const SensorData* sensor = Current()) cboType_->setCurrentIndex(sensor->Type);
}

void SensorsEditor::OnKindChosen(int kind) {
  SensorData* sensor = Bindings().Editable();
  // Returns when nothing is editable, for the -1 index of an emptied list, or when the kind is
  // unchanged, which also absorbs repeated signals.
  if (!sensor || kind < 0 || kind == sensor->Kind) return;
  sensor->Kind = static_cast<std::int16_t>(kind);
  // An ECM system is internal or a turret.
  if (kind == kEcmKind && sensor->Type > 1) sensor->Type = 1;
  FillTypeList(kind);
  // The change is stamped with 2 and the current list row is refreshed; the defaults and flag
  // controls are recomputed afterwards from the updated record.
  Bindings().Changed(2, [this] { PrimaryLists()->RefreshCurrentRow(); });
  ChangeDef();
  UpdateFlagControls();
}

void SensorsEditor::OnTypeChosen(int type) {
  SensorData* sensor = Bindings().Editable();
  if (!sensor || type < 0 || type == sensor->Type) return;
  sensor->Type = static_cast<std::int16_t>(type);
  Bindings().Changed(2, [this] { PrimaryLists()->RefreshCurrentRow(); });
  ChangeDef();
  UpdateFlagControls();
}

// Only a turret can be put on the design screen or enabled without research; "Auto-Enable"
// reads grey while the system is not on the design screen. The locked checks of an internal
// system show what it keeps, and the note says what the game file gets. The range means nothing
// to an ECM system (ECM.txt has no range), so an ECM system shows neither the range nor what
// is worked out from it.
void SensorsEditor::UpdateFlagControls() {
  const SensorData* sensor = Current();
  if (!sensor) return;
  // Type 0 is the first row, the internal one, in both type lists, and any higher type counts as a
  // turret.
  const bool turret = sensor->Type > 0;
  const bool ecm = sensor->Kind == kEcmKind;
  chkDesign_->setEnabled(turret);
  chkAutoEnable_->setEnabled(turret);
  // Auto-Enable reads black when DesignWindow is set and grey (128, 128, 128) otherwise, even
  // while it stays enabled for a turret.
  SetTextColour(chkAutoEnable_, sensor->DesignWindow ? QColor(Qt::black) : QColor(128, 128, 128));
  // The note is shown for an internal system and names ECM.txt or Sensor.txt depending on the
  // kind.
  ShowInternalSystemNote(lblFlagsNote_, !turret, ecm ? "ECM.txt" : "Sensor.txt");
  fraCalculation_->setVisible(!ecm);
  // The casts give the initializer list a single element type.
  for (QWidget* range : {static_cast<QWidget*>(lblRange_), static_cast<QWidget*>(txtRange_),
                         static_cast<QWidget*>(cmdRangeUnit_)}) {
    range->setVisible(!ecm);
  }
}

// ---------------------------------------------------------------------------------------------
// Range and the calculated values

void SensorsEditor::ToggleRangeUnit() {
  // Flips the divisor between kUnitsPerSquare and 1, then updates the caption and the tag that
  // record it.
  rangeDivisor_ = rangeDivisor_ == kUnitsPerSquare ? 1 : kUnitsPerSquare;
  cmdRangeUnit_->setText(rangeDivisor_ == 1 ? QStringLiteral("dst") : QStringLiteral("sq."));
  SetTag(cmdRangeUnit_, QString::number(rangeDivisor_));
  if (const SensorData* sensor = Current()) {
    // The stored range is reformatted for the new divisor, and the record itself is not written
    // here.
    SetBoxQuietly(*this, txtRange_, FromBytes(BoxTextOfStored(sensor->Range, rangeDivisor_)));
    ChangeDef();
  }
  // Focus returns to the range box after the button click.
  txtRange_->setFocus();
}

void SensorsEditor::Refresh() {
  const SensorData* sensor = Current();
  if (!sensor) return;
  // The stat sheet is refreshed for both kinds, and only the calculated boxes depend on the kind.
  RefreshStatSheet(*sensor);
  if (sensor->Kind == kEcmKind) {
    // An ECM record has no range, so both calculated values read N/A.
    txtResolution_->setText(QStringLiteral("- N/A -"));
    txtDetection_->setText(QStringLiteral("- N/A -"));
    return;
  }
  // Resolution and detection are computed from Range as stored, whatever unit the box shows.
  txtResolution_->setText(FromBytes(PercentText(SensorResolution(sensor->Range))));
  txtDetection_->setText(FromBytes(PercentText(SensorDetection(sensor->Range))));
}

}  // namespace tb::app
