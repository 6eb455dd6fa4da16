// The pages of the units editor: "Edit ->" (identity, unit type and group, flags),
// "Composition" (chassis, propulsion, turret), "Systems" (secondary sensor, ECM and repair) and
// "Stat Sheet" (the unit analysis report).

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/system_page_parts.h"
#include "turrets/turret_picker_box.h"
#include "vehicles/unit_report_chart.h"
#include "vehicles/units_editor.h"

namespace tb::app {

namespace {

// A minimum width of 0 or less leaves the list's own minimum in place.
QComboBox* MakeList(QWidget* parent, const QString& name, int minimumWidth = 0) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  if (minimumWidth > 0) list->setMinimumWidth(minimumWidth);
  return list;
}

// A picker whose slot the turret takes over: grey, whatever the stock template holds.
void ShowReplaced(QComboBox* picker) {
  // ColourAgainstStock runs with a matching result, so no yellow mark appears; Base and Button are
  // then set to grey.
  ColourAgainstStock(picker, true);
  QPalette palette = picker->palette();
  palette.setColor(QPalette::Base, kIgnoredGrey);
  palette.setColor(QPalette::Button, kIgnoredGrey);
  picker->setPalette(palette);
}

// The stock value of a picker: its entry's text in the "def=" tag, and the entry itself for
// "Reset to stock value".
void TagStockEntry(QComboBox* picker, const std::string& stockKey) {
  // When the stock key is not among the picker's entries, the raw key text becomes the tag and no
  // stock input is set.
  const int index = picker->findData(FromBytes(stockKey));
  SetDefTag(picker, index >= 0 ? picker->itemText(index) : FromBytes(stockKey));
  if (index >= 0) SetStockInput(picker, index);
}

// A row of a page's grid: the caption and a picker across the columns.
QComboBox* AddPickerRow(QGridLayout* grid, int row, const QString& caption, const QString& name) {
  // The picker is at least 280 pixels wide and spans columns 1 to 3 of its row.
  QWidget* parent = grid->parentWidget();
  QComboBox* picker = MakeList(parent, name, 280);
  grid->addWidget(MakeCaption(parent, caption), row, 0);
  grid->addWidget(picker, row, 1, 1, 3);
  return picker;
}

// A row under a picker: what the chosen item brings ("Speed Limit: 700").
QLabel* AddValueRow(QGridLayout* grid, int row, const QString& caption, const QString& name) {
  // The caption sits right-aligned in column 1 and the value in column 2, so both fall within the
  // span of the picker above.
  QWidget* parent = grid->parentWidget();
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setMinimumWidth(90);
  grid->addWidget(MakeCaption(parent, caption), row, 1, Qt::AlignRight);
  grid->addWidget(label, row, 2);
  return label;
}

}  // namespace

// Builds the identity frame, adds type and group on its grid's rows 2 and 3, then adds a Flags
// frame. Each combo's index is the stored number, because items are added in order from 0.
QWidget* UnitsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity =
      MakeIdentityFrame(page, Bindings(), *PrimaryLists(), QStringLiteral("Template Name:"), &grid);
  cboType_ = MakeList(identity, QStringLiteral("cboType"));
  cboGroup_ = MakeList(identity, QStringLiteral("cboGroup"));
  // Item i is type i, so the binding below stores the chosen index as Type directly.
  for (int type = 0; type < kTemplateTypes; ++type) {
    cboType_->addItem(FromBytes(std::string(TemplateTypeText(type))));
  }
  for (int player = 0; player < kTemplatePlayers; ++player) {
    cboGroup_->addItem(FromBytes(std::string(TemplatePlayerText(player))));
  }
  grid->addWidget(MakeCaption(identity, QStringLiteral("Unit Type:")), 2, 0);
  grid->addWidget(cboType_, 2, 1, Qt::AlignLeft);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Unit Group:")), 3, 0);
  grid->addWidget(cboGroup_, 3, 1, Qt::AlignLeft);
  // Type and group show in the lists (columns, icon).
  auto row = [this] { PrimaryLists()->RefreshCurrentRow(); };
  // The getter gives the index to show; the setter narrows the chosen index to the 16-bit field.
  Bindings().Combo(
      cboType_, [](const UnitTemplateData& t) { return static_cast<int>(t.Type); },
      [](UnitTemplateData& t, int type) { t.Type = static_cast<std::int16_t>(type); }, 2, row);
  Bindings().Combo(
      cboGroup_, [](const UnitTemplateData& t) { return static_cast<int>(t.Player); },
      [](UnitTemplateData& t, int player) { t.Player = static_cast<std::int16_t>(player); }, 2,
      row);
  layout->addWidget(identity);

  QGridLayout* flagsGrid = nullptr;
  QGroupBox* flags = MakeFrame(page, QStringLiteral("Flags"), &flagsGrid);
  auto* autoEnable = new QCheckBox(QStringLiteral("Auto-enable (all tech)"), flags);
  autoEnable->setObjectName(QStringLiteral("chkAutoEnable"));
  flagsGrid->addWidget(MakeAddToKva(flags, Bindings(), *PrimaryLists()), 0, 0);
  flagsGrid->addWidget(autoEnable, 1, 0);
  flagsGrid->setColumnStretch(1, 1);
  // Auto-enabling goes into the compiled archive's scripts: a change like any other.
  Bindings().Check(
      autoEnable, [](const UnitTemplateData& t) { return t.AutoEnable; },
      [](UnitTemplateData& t, bool on) { t.AutoEnable = on; }, 1);
  layout->addWidget(flags);
  layout->addStretch(1);
  NumberHelpIds(page, 201);
  return page;
}

// Gives a slot picker a show function, a colour function and an edit handler, all over the same
// member pointer. It is used for the chassis and propulsion pickers and for the three system
// pickers.
void UnitsEditor::BindPicker(QComboBox* picker, std::string UnitTemplateData::*field,
                             int replacedBy) {
  Bindings().Add(
      {[picker, field](const UnitTemplateData& t) {
         // Signals are blocked while showing, so filling the picker from the template does not run
         // the handler below as an edit.
         const QSignalBlocker block(picker);
         ShowTurretPickerKey(*picker, t.*field);
       },
       [picker, field, replacedBy](const UnitTemplateData& t, const UnitTemplateData& stock) {
         // The stock tag is set before the grey test, so a replaced picker still carries the stock
         // value.
         TagStockEntry(picker, stock.*field);
         // A replacedBy of 0 never greys. The sensor picker is bound with kTurretSensor, so a
         // template whose TurretType equals kTurretSensor shows cboSensor_ grey, whether its value
         // matches stock or not.
         if (replacedBy != 0 && t.TurretType == replacedBy) {
           ShowReplaced(picker);
           return;
         }
         ColourAgainstStock(picker, t.*field == stock.*field, kLightYellow);
       }});
  connect(picker, &QComboBox::currentIndexChanged, this, [this, picker, field](int index) {
    UnitTemplateData* t = Bindings().Editable();
    // No editable template, or a cleared picker (index -1), changes nothing.
    if (!t || index < 0) return;
    const std::string key = ToBytes(picker->itemData(index).toString());
    // Choosing the key already held stamps no change.
    if (key == t->*field) return;
    t->*field = key;
    Bindings().Changed(1);
    ChangeDef();
  });
}

QWidget* UnitsEditor::BuildCompositionPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* frame = MakeFrame(page, QString(), &grid);
  // Rows 0 to 3 alternate between pickers and the values the chosen part brings; the turret type
  // and turret follow on rows 4 and 5.
  cboBody_ = AddPickerRow(grid, 0, QStringLiteral("Chassis:"), QStringLiteral("cboBody"));
  lblArmor_ = AddValueRow(grid, 1, QStringLiteral("Body Armor:"), QStringLiteral("lblArmor"));
  cboProp_ = AddPickerRow(grid, 2, QStringLiteral("Propulsion:"), QStringLiteral("cboProp"));
  lblSpeedLimit_ =
      AddValueRow(grid, 3, QStringLiteral("Speed Limit:"), QStringLiteral("lblSpeedLimit"));
  cboTurretType_ = MakeList(frame, QStringLiteral("cboTurretType"));
  // Item i is turret type i, the index the turret binding sets and the one OnTurretTypeChosen
  // receives.
  for (int type = 0; type < kTurretTypes; ++type) {
    cboTurretType_->addItem(FromBytes(std::string(TurretTypeText(type))));
  }
  grid->addWidget(MakeCaption(frame, QStringLiteral("Turret Type:")), 4, 0);
  grid->addWidget(cboTurretType_, 4, 1, Qt::AlignLeft);
  cboTurret_ = AddPickerRow(grid, 5, QStringLiteral("Turret:"), QStringLiteral("cboTurret"));
  grid->setColumnStretch(3, 1);
  BindPicker(cboBody_, &UnitTemplateData::Body, 0);
  BindPicker(cboProp_, &UnitTemplateData::Prop, 0);

  // The turret: its type chooses the list; both are yellow when the turret differs from the
  // stock template's.
  Bindings().Add({[this](const UnitTemplateData& t) {
                    // Both combos are blocked: setting the type index would otherwise run
                    // OnTurretTypeChosen, and showing the turret key would run the turret handler.
                    const QSignalBlocker typeBlock(cboTurretType_);
                    const QSignalBlocker turretBlock(cboTurret_);
                    cboTurretType_->setCurrentIndex(t.TurretType);
                    // The list for the template's type is filled before the key is shown, so the
                    // key is looked up among that type's turrets.
                    FillTurretList(t.TurretType);
                    ShowTurretPickerKey(*cboTurret_, t.Turret);
                  },
                  [this](const UnitTemplateData& t, const UnitTemplateData& stock) {
                    ColourAgainstStock(cboTurretType_, t.TurretType == stock.TurretType,
                                       kLightYellow);
                    SetDefTag(cboTurretType_, cboTurretType_->itemText(stock.TurretType));
                    // The turret is yellow when either its type or its key differs from the stock
                    // template's.
                    ColourAgainstStock(cboTurret_,
                                       t.TurretType == stock.TurretType && t.Turret == stock.Turret,
                                       kLightYellow);
                    // Only with the stock type is the stock turret in this list, so only then is
                    // its entry tagged and set; otherwise the tag shows the raw stock key.
                    if (t.TurretType == stock.TurretType) {
                      TagStockEntry(cboTurret_, stock.Turret);
                    } else {
                      SetDefTag(cboTurret_, FromBytes(stock.Turret));
                    }
                  }});
  // OnTurretTypeChosen ignores index -1 from a cleared combo.
  connect(cboTurretType_, &QComboBox::currentIndexChanged, this, &UnitsEditor::OnTurretTypeChosen);
  connect(cboTurret_, &QComboBox::currentIndexChanged, this, [this](int index) {
    UnitTemplateData* t = Bindings().Editable();
    if (!t || index < 0) return;
    // The type is taken from turretListType_, the type the list was filled for, so the stored type
    // and turret come from the same list.
    t->TurretType = static_cast<std::int16_t>(turretListType_);
    t->Turret = ToBytes(cboTurret_->itemData(index).toString());
    // The row is refreshed because its icon depends on the turret type.
    Bindings().Changed(1, [this] { PrimaryLists()->RefreshCurrentRow(); });
    ChangeDef();
  });
  layout->addWidget(frame);
  layout->addStretch(1);
  NumberHelpIds(page, 301);
  return page;
}

QWidget* UnitsEditor::BuildSystemsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* frame = MakeFrame(page, QString(), &grid);
  cboSensor_ = AddPickerRow(grid, 0, QStringLiteral("Sensors:"), QStringLiteral("cboSensor"));
  lblSightRange_ =
      AddValueRow(grid, 1, QStringLiteral("Sight Range:"), QStringLiteral("lblSightRange"));
  cboEcm_ = AddPickerRow(grid, 2, QStringLiteral("ECM:"), QStringLiteral("cboECM"));
  cboRepair_ = AddPickerRow(grid, 3, QStringLiteral("Auto Repair:"), QStringLiteral("cboRepair"));
  lblRepairRate_ =
      AddValueRow(grid, 4, QStringLiteral("Repair Rate:"), QStringLiteral("lblRepairRate"));
  grid->setColumnStretch(3, 1);
  // Each system picker is greyed when the turret type of the same system takes over its slot.
  BindPicker(cboSensor_, &UnitTemplateData::Sensor, kTurretSensor);
  BindPicker(cboEcm_, &UnitTemplateData::ECM, kTurretEcm);
  BindPicker(cboRepair_, &UnitTemplateData::Repair, kTurretRepair);
  layout->addWidget(frame);
  auto* note = new QLabel(
      QStringLiteral("Note:  The type of turret given to this unit will affect which secondary "
                     "systems may be equipped.  I.e., assigning a sensor, ECM, or repair type of "
                     "turret will override the corresponding system below."),
      page);
  note->setObjectName(QStringLiteral("lblNote"));
  note->setWordWrap(true);
  // Inserted at index 0 so the note sits above the frame, even though it is built after it.
  layout->insertWidget(0, note);
  layout->addStretch(1);
  NumberHelpIds(page, 401);
  return page;
}

QWidget* UnitsEditor::BuildStatSheet() {
  reportArea_ = new QScrollArea(this);
  reportArea_->setObjectName(QStringLiteral("picStatSheet"));
  // The vertical bar is always shown, so its appearing never narrows the viewport whose width sets
  // the report's drawing width; horizontal scrolling is off because the report is drawn to that
  // width.
  reportArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reportArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  reportArea_->setBackgroundRole(QPalette::Base);
  QPalette palette = reportArea_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  reportArea_->setPalette(palette);
  report_ = new UnitReportChart(reportArea_);
  reportArea_->setWidget(report_);
  reportArea_->setWidgetResizable(true);
  // Viewport resizes now reach UnitsEditor::eventFilter, which redraws the report when the width
  // changes.
  reportArea_->viewport()->installEventFilter(this);
  return reportArea_;
}

}  // namespace tb::app
