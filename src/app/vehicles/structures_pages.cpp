// The structure pages of the structures editor: "&Edit", "&Construction" and "&Systems".

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/system_page_parts.h"
#include "turrets/turret_picker_box.h"
#include "turrets/warhead_strip.h"
#include "vehicles/structure_words.h"
#include "vehicles/structures_editor.h"

namespace tb::app {

namespace {

// A secondary-system picker: stores the chosen key, yellow when it differs from the stock
// structure's (`exactCase`: letter case counts).
void BindKeyPicker(RecordBindings<StructureData>& bindings, QComboBox* picker,
                   std::string StructureData::*field, bool exactCase) {
  // Each binding pairs a fill step, which shows the record's key, with a colour step, which
  // compares it with the stock record's key.
  bindings.Add(
      {[picker, field](const StructureData& structure) {
         // Blocks the picker's signals while the record's key is selected, so that filling does
         // not reach any handler connected to the picker.
         const QSignalBlocker block(picker);
         SelectTurretPickerKey(*picker, structure.*field);
       },
       [picker, field, exactCase](const StructureData& structure, const StructureData& stock) {
         // With `exactCase` false, keys that differ only in letter case count as equal, so the
         // picker stays uncoloured. The function picker passes true; the sensor and ECM pickers
         // pass false.
         const bool same = exactCase ? structure.*field == stock.*field
                                     : EqualsNoCase(structure.*field, stock.*field);
         ColourAgainstStock(picker, same);
         // The tag carries the stock key, so the stock value stays visible even after the project
         // record has been changed.
         SetDefTag(picker, FromBytes(stock.*field));
       }});
  // `activated` is emitted only for a choice made by the user, so the programmatic selection in
  // the fill step never stores anything through here.
  QObject::connect(
      picker, &QComboBox::activated, picker, [&bindings, picker, field, exactCase](int index) {
        StructureData* structure = bindings.Editable();
        // Nothing is stored when no record is open for editing or when the choice has no index.
        if (!structure || index < 0) return;
        // The key is taken from the item's data, not its display text, and converted back to bytes
        // before it is stored in the record.
        structure->*field = ToBytes(picker->itemData(index).toString());
        bindings.Changed(1);
        // The stock record is read again after the store so the colour matches the new value at
        // once, without waiting for a full refill.
        const StructureData& stock = bindings.HostOf().Stock();
        ColourAgainstStock(picker, exactCase ? structure->*field == stock.*field
                                             : EqualsNoCase(structure->*field, stock.*field));
      });
}

}  // namespace

QWidget* StructuresEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  // `MakeIdentityFrame` returns its inner grid through `grid`; the type and function rows below go
  // into rows 2 and 3 of that same grid.
  QGroupBox* identity = MakeIdentityFrame(page, structureBindings_, *StructureLists(),
                                          QStringLiteral("Structure Name:"), &grid);
  // The internal-name box is found by its object name. If no such box exists, no refill hook is
  // attached.
  if (auto* id = identity->findChild<QLineEdit*>(QStringLiteral("txtInterName"))) {
    connect(id, &QLineEdit::editingFinished, this, [this] {
      // The refill runs only when the editor is not `Busy()`.
      if (!Busy()) ChangeStructureData(0);  // leaving the box refills the pages
    });
  }
  cboStructType_ = new QComboBox(identity);
  cboStructType_->setObjectName(QStringLiteral("cboStructType"));
  // One item is added per type value in order, so an item's index equals the `Type` it stands for;
  // the handler below stores the index directly.
  for (int type = 0; type < kStructureTypes; ++type) {
    cboStructType_->addItem(FromBytes(std::string(StructureTypeListText(type))));
  }
  lblStructType_ = MakeCaption(identity, QStringLiteral("Type of Structure:"));
  cboFunction_ = new QComboBox(identity);
  cboFunction_->setObjectName(QStringLiteral("cboFunction"));
  cboFunction_->setMinimumWidth(220);
  grid->addWidget(lblStructType_, 2, 0);
  grid->addWidget(cboStructType_, 2, 1, Qt::AlignLeft);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Function:")), 3, 0);
  grid->addWidget(cboFunction_, 3, 1, Qt::AlignLeft);
  layout->addWidget(identity);
  // The demolish entry shows "Demolish" in first place (FillTypeList).
  auto shownType = [this](const StructureData& s) {
    // For example, the demolish entry with `Type` 3 shows index 0, while any other structure with
    // `Type` 3 shows index 3.
    return s.ID == kDemolishStructureId ? 0 : static_cast<int>(s.Type);
  };
  structureBindings_.Add(
      {[this, shownType](const StructureData& s) { cboStructType_->setCurrentIndex(shownType(s)); },
       [this](const StructureData& s, const StructureData& stock) {
         // The colour compares the stored `Type` values, not the shown index, so a demolish entry
         // is judged by its real type.
         ColourAgainstStock(cboStructType_, s.Type == stock.Type);
         SetDefTag(cboStructType_, FromBytes(std::string(StructureTypeListText(stock.Type))));
       }});
  // `currentIndexChanged` also fires when the fill step sets the index. The demolish check stops
  // that forced index 0 from overwriting the entry's real `Type`.
  connect(cboStructType_, &QComboBox::currentIndexChanged, this, [this](int index) {
    StructureData* structure = structureBindings_.Editable();
    if (!structure || index < 0 || structure->ID == kDemolishStructureId) return;
    structure->Type = static_cast<std::int16_t>(index);
    // After the change is recorded, the callback refreshes the current row of the structure list.
    structureBindings_.Changed(2, [this] { StructureLists()->RefreshCurrentRow(); });
    ColourAgainstStock(cboStructType_, structure->Type == StockStructure().Type);
  });
  // The function key is compared with letter case counting.
  BindKeyPicker(structureBindings_, cboFunction_, &StructureData::Function, true);

  auto* row = new QHBoxLayout;
  row->addWidget(MakeTechFrame(page, structureBindings_, &StructureData::TechLevel));
  QGridLayout* flagsGrid = nullptr;
  QGroupBox* flags = MakeFrame(page, QStringLiteral("Flags"), &flagsGrid);
  // The add-to control goes in the first row of the flags grid, with "Auto Enable" below it.
  flagsGrid->addWidget(MakeAddToKva(flags, structureBindings_, *StructureLists()), 0, 0);
  chkAutoEnable_ = new QCheckBox(QStringLiteral("Auto Enable"), flags);
  chkAutoEnable_->setObjectName(QStringLiteral("chkAutoEnable"));
  flagsGrid->addWidget(chkAutoEnable_, 1, 0);
  // The stretch row below the two flags keeps them at the top of the frame.
  flagsGrid->setRowStretch(2, 1);
  // "Auto Enable" is not compared with stock (its caption stays black) but marks a change.
  structureBindings_.Add(
      {[this](const StructureData& s) { chkAutoEnable_->setChecked(s.AutoEnable); },
       [](const StructureData&, const StructureData&) {}});
  connect(chkAutoEnable_, &QCheckBox::toggled, this, [this](bool on) {
    StructureData* structure = structureBindings_.Editable();
    if (!structure) return;
    structure->AutoEnable = on;
    structureBindings_.Changed(1);
  });
  row->addWidget(flags);
  QGridLayout* sizeGrid = nullptr;
  QGroupBox* size = MakeFrame(page, QStringLiteral("Size"), &sizeGrid);
  // Width and length also appear on the Construction page. `After` copies each stored value into
  // the other page's box, so the two boxes never disagree.
  txtWidth_[0] = AddNumberRow(
      sizeGrid, 0, 0, QStringLiteral("Width (sq):"), QStringLiteral("txtWidth"), 1, kPositiveIntBox,
      structureBindings_, &StructureData::Width, {.After = [this] { MirrorSize(txtWidth_[0]); }});
  txtLength_[0] =
      AddNumberRow(sizeGrid, 1, 0, QStringLiteral("Length (sq):"), QStringLiteral("txtLength"), 1,
                   kPositiveIntBox, structureBindings_, &StructureData::Length,
                   {.After = [this] { MirrorSize(txtLength_[0]); }});
  sizeGrid->setRowStretch(2, 1);
  row->addWidget(size);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addStretch(1);
  // Help ids on this page are numbered from 201; the Construction and Systems pages use 301 and
  // 401.
  NumberHelpIds(page, 201);
  return page;
}

QWidget* StructuresEditor::BuildConstructionPage() {
  // The page has a left column (construction and size) and a right column (armour and models).
  const TwoColumnPage page = MakeTwoColumnPage(this);
  using Rule = RecordBindings<StructureData>::NumberRule;
  QGridLayout* grid = nullptr;
  QGroupBox* build = MakeFrame(page.Page, QStringLiteral("Construction"), &grid);
  AddNumberRow(grid, 0, 0, QStringLiteral("Build power"), QStringLiteral("txtCost"), 5, kIntBox,
               structureBindings_, &StructureData::Cost);
  AddNumberRow(grid, 1, 0, QStringLiteral("Build time"), QStringLiteral("txtBuildTime"), 5, kIntBox,
               structureBindings_, &StructureData::BuildTime);
  // The total is read-only. It is worked out from the stored values for the builder chosen with
  // the ">" button.
  txtTotal_ = MakeLockedBox(build, QStringLiteral("txtTotal"), 80);
  cmdBuildRate_ = new QPushButton(QStringLiteral(">"), build);
  cmdBuildRate_->setObjectName(QStringLiteral("cmdBuildRate"));
  cmdBuildRate_->setFixedWidth(24);
  cmdBuildRate_->setToolTip(QStringLiteral("The builder the total is worked out for"));
  connect(cmdBuildRate_, &QPushButton::clicked, this, [this] {
    // The menu opens at the button's top-right corner, mapped to screen coordinates.
    buildTimesMenu_->popup(cmdBuildRate_->mapToGlobal(QPoint(cmdBuildRate_->width(), 0)));
  });
  grid->addWidget(MakeCaption(build, QStringLiteral("Total:")), 2, 0);
  auto* total = new QHBoxLayout;
  total->addWidget(txtTotal_);
  total->addWidget(cmdBuildRate_);
  total->addStretch(1);
  grid->addLayout(total, 2, 1);
  AddNumberRow(grid, 3, 0, QStringLiteral("Qty. Limit:"), QStringLiteral("txtLimit"), 3,
               kPositiveIntBox, structureBindings_, &StructureData::Limit);
  grid->setColumnStretch(2, 1);
  page.Left->addWidget(build);

  QGridLayout* sizeGrid = nullptr;
  QGroupBox* size = MakeFrame(page.Page, QStringLiteral("Size"), &sizeGrid);
  // These are the Construction-page twins of the Edit-page size boxes. Distinct object names
  // (`txtWidth2`, `txtLength2`) keep lookups by name apart, and both pairs are bound to the same
  // fields.
  txtWidth_[1] =
      AddNumberRow(sizeGrid, 0, 0, QStringLiteral("Width (sq):"), QStringLiteral("txtWidth2"), 1,
                   kPositiveIntBox, structureBindings_, &StructureData::Width,
                   Rule{.After = [this] { MirrorSize(txtWidth_[1]); }});
  txtLength_[1] =
      AddNumberRow(sizeGrid, 1, 0, QStringLiteral("Length (sq):"), QStringLiteral("txtLength2"), 1,
                   kPositiveIntBox, structureBindings_, &StructureData::Length,
                   Rule{.After = [this] { MirrorSize(txtLength_[1]); }});
  AddNumberRow(sizeGrid, 0, 2, QStringLiteral("Diameter:"), QStringLiteral("txtDiameter"), 1,
               kPositiveIntBox, structureBindings_, &StructureData::Diameter);
  AddNumberRow(sizeGrid, 1, 2, QStringLiteral("Height:"), QStringLiteral("txtHeight"), 1,
               kPositiveIntBox, structureBindings_, &StructureData::Height);
  AddNumberRow(sizeGrid, 2, 0, QStringLiteral("Misc:"), QStringLiteral("txtMisc"), 1,
               kPositiveIntBox, structureBindings_, &StructureData::Misc);
  sizeGrid->setColumnStretch(4, 1);
  page.Left->addWidget(size);
  page.Left->addStretch(1);

  QGridLayout* armourGrid = nullptr;
  QGroupBox* armour = MakeFrame(page.Page, QStringLiteral("Armour"), &armourGrid);
  auto* strength = new QComboBox(armour);
  strength->setObjectName(QStringLiteral("cboStrength"));
  // Items are added in strength order, so the combo binding can map item index and `Strength`
  // value one to one.
  for (int value = 0; value < kStructureStrengthCount; ++value) {
    strength->addItem(FromBytes(std::string(StrengthListText(value))));
  }
  armourGrid->addWidget(MakeCaption(armour, QStringLiteral("Armor Type:")), 0, 0);
  armourGrid->addWidget(strength, 0, 1, Qt::AlignLeft);
  structureBindings_.Combo(
      strength, [](const StructureData& s) { return static_cast<int>(s.Strength); },
      [](StructureData& s, int value) { s.Strength = static_cast<std::int16_t>(value); });
  AddNumberRow(armourGrid, 1, 0, QStringLiteral("Kin/Thm. Armor:"), QStringLiteral("txtArmor"), 3,
               kPositiveIntBox, structureBindings_, &StructureData::Armor);
  AddNumberRow(armourGrid, 2, 0, QStringLiteral("Durability:"), QStringLiteral("txtBodyPts"), 4,
               kPositiveIntBox, structureBindings_, &StructureData::BodyPts);
  // The weakness strip is laid along the warhead axis. Its values are refreshed with the other
  // derived values when a structure value is stored.
  weakness_ = new WarheadStrip(*this, armour, WarheadStrip::Axis::Warheads);
  armourGrid->addWidget(MakeCaption(armour, QStringLiteral("Weaknesses:")), 3, 0);
  armourGrid->addWidget(weakness_, 3, 1, Qt::AlignLeft);
  // The legend spans three columns under the strip.
  armourGrid->addLayout(
      MakeChartLegend(armour, QStringLiteral("Resists"), QStringLiteral("Weak to"), true), 4, 0, 1,
      3);
  armourGrid->setColumnStretch(2, 1);
  page.Right->addWidget(armour);

  QGridLayout* models = nullptr;
  QGroupBox* modelFrame = MakeFrame(page.Page, QStringLiteral("Models"), &models);
  // Each model picker takes two grid rows, so the material picker starts at row 2. Both offer a
  // "<User specified>" entry alongside the listed graphics.
  formPicker_ = AddModelRows(models, 0, QStringLiteral("Structure GFX:"), QStringLiteral("FormGfx"),
                             structureBindings_, &StructureData::FormGFX, kStructureGraphics,
                             "<User specified>");
  matPicker_ = AddModelRows(models, 2, QStringLiteral("Structure Mat GFX:"),
                            QStringLiteral("MatGfx"), structureBindings_, &StructureData::MatGFX,
                            kBasePlateGraphics, "<User specified>");
  page.Right->addWidget(modelFrame);
  page.Right->addStretch(1);
  // Help ids on this page are numbered from 301.
  NumberHelpIds(page.Page, 301);
  return page.Page;
}

QWidget* StructuresEditor::BuildSystemsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* systems = MakeFrame(page, QString(), &grid);
  cboTurretType_ = new QComboBox(systems);
  cboTurretType_->setObjectName(QStringLiteral("cboTurretType"));
  // The item order must follow `kTurretTypeValues`: index 0 to 2 store 0 to 2, and "Weapon", index
  // 3, stores `kEditorTurretWeapon`.
  cboTurretType_->addItems({QStringLiteral("None"), QStringLiteral("Sensor"), QStringLiteral("ECM"),
                            QStringLiteral("Weapon")});
  cboTurret_ = new QComboBox(systems);
  cboTurret_->setObjectName(QStringLiteral("cboTurret"));
  cboTurret_->setMinimumWidth(260);
  // Only a user choice refills the turret picker, because `activated` is not emitted when the type
  // index is set in code.
  connect(cboTurretType_, &QComboBox::activated, this, &StructuresEditor::ChooseTurretType);
  // The record's turret changes only here, when a turret is picked from the refilled list.
  connect(cboTurret_, &QComboBox::activated, this, &StructuresEditor::OnTurretPicked);
  grid->addWidget(MakeCaption(systems, QStringLiteral("Turret:")), 0, 0);
  grid->addWidget(cboTurretType_, 0, 1);
  grid->addWidget(cboTurret_, 0, 2, Qt::AlignLeft);

  cboSensor_ = new QComboBox(systems);
  cboSensor_->setObjectName(QStringLiteral("cboSensor"));
  cboSensor_->setMinimumWidth(260);
  // The sight range is read-only and is worked out from the chosen sensor, not typed.
  txtSightRange_ = MakeLockedBox(systems, QStringLiteral("txtSightRange"), 70);
  grid->addWidget(MakeCaption(systems, QStringLiteral("Sensors:")), 1, 0);
  grid->addWidget(cboSensor_, 1, 1, 1, 2, Qt::AlignLeft);
  grid->addWidget(MakeCaption(systems, QStringLiteral("Sight Range:")), 2, 0);
  grid->addWidget(txtSightRange_, 2, 1, Qt::AlignLeft);
  // Sensor keys are compared without regard to letter case.
  BindKeyPicker(structureBindings_, cboSensor_, &StructureData::Sensor, false);

  cboEcm_ = new QComboBox(systems);
  cboEcm_->setObjectName(QStringLiteral("cboECM"));
  cboEcm_->setMinimumWidth(260);
  grid->addWidget(MakeCaption(systems, QStringLiteral("ECM:")), 3, 0);
  grid->addWidget(cboEcm_, 3, 1, 1, 2, Qt::AlignLeft);
  // ECM keys are likewise compared without regard to letter case.
  BindKeyPicker(structureBindings_, cboEcm_, &StructureData::ECM, false);
  grid->setColumnStretch(3, 1);
  layout->addWidget(systems);
  auto* note = new QLabel(QStringLiteral("Note:  Assigning a sensor/ECM type of turret will "
                                         "override the secondary sensor/ECM."),
                          page);
  note->setObjectName(QStringLiteral("lblNote"));
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addStretch(1);
  // Help ids on this page are numbered from 401.
  NumberHelpIds(page, 401);
  return page;
}

}  // namespace tb::app
