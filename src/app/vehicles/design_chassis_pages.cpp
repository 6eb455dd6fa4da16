// The chassis pages of the design editor: "Edit", "Specs.", "Speed Table" and "Misc.".

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "shell/edit_helpers.h"
#include "shell/icons.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/references_panel.h"
#include "turrets/resource_picker.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/design_calculations.h"
#include "vehicles/design_editor.h"
#include "vehicles/speed_table_chart.h"

namespace tb::app {

// Builds four chassis tabs of the design editor: identity and flags, specifications, speed table
// and miscellany. Boxes are tied to ChassisData fields through chassisBindings_ (Add, Combo,
// Check, Number, Value), with After callbacks that refresh the chassis list row, the derived
// upgrade boxes or the speed chart. The specs page owns the upgrades menu behind each ">" button,
// and a weight commit is finished by CommitWeight on editingFinished. RebuildSpeedTable refills
// the comparison list, keeping the previous choice by key, and gives the chart copies of the
// chassis shown on the design screen plus the current one. The miscellany page binds tech levels,
// system points and a read-only data line.
QWidget* DesignEditor::BuildChassisEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity = MakeFrame(page, QString(), &grid);
  txtBodyId_ = MakeTextBox(identity, QStringLiteral("txtBodyId"), 63);
  txtBodyName_ = MakeTextBox(identity, QStringLiteral("txtBodyName"), 63);
  // A chassis ID takes every key an ID may hold.
  ChassisLists()->AttachIdBox(txtBodyId_, false);
  // The name box is attached to the same chassis list panel as the ID box, so edits to either go
  // through that panel.
  ChassisLists()->AttachNameBox(txtBodyName_);
  cboSize_ = new QComboBox(identity);
  cboSize_->setObjectName(QStringLiteral("cboSize"));
  // The list index is the stored size value; the setter below casts it straight to int16.
  for (int size = 0; size < kChassisSizes; ++size) {
    cboSize_->addItem(FromBytes(std::string(ChassisSizeListText(size))));
  }
  grid->addWidget(MakeCaption(identity, QStringLiteral("Internal ID #:")), 0, 0);
  grid->addWidget(txtBodyId_, 0, 1);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Chassis Name:")), 1, 0);
  grid->addWidget(txtBodyName_, 1, 1);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Chassis Size:")), 2, 0);
  grid->addWidget(cboSize_, 2, 1, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  layout->addWidget(identity);
  // The Colour callback is empty, so ID and name get no stock colouring from this binding; Fill
  // only converts the byte strings for display.
  chassisBindings_.Add({[this](const ChassisData& chassis) {
                          txtBodyId_->setText(FromBytes(chassis.ID));
                          txtBodyName_->setText(FromBytes(chassis.Name));
                        },
                        [](const ChassisData&, const ChassisData&) {}});
  // The chart is rebuilt because RebuildSpeedTable hands it copies of ChassisData, which would
  // otherwise keep the old size.
  chassisBindings_.Combo(
      cboSize_, [](const ChassisData& c) { return static_cast<int>(c.Size); },
      [](ChassisData& c, int size) { c.Size = static_cast<std::int16_t>(size); }, 2, [this] {
        ChassisLists()->RefreshCurrentRow();
        RebuildSpeedTable();
      });

  auto* flags = new QHBoxLayout;
  chkBodyDesign_ = new QCheckBox(QStringLiteral("Show On Design Screen"), page);
  chkBodyDesign_->setObjectName(QStringLiteral("chkBodyDesign"));
  chkBodyAuto_ = new QCheckBox(QStringLiteral("Auto-Enable"), page);
  chkBodyAuto_->setObjectName(QStringLiteral("chkBodyAuto"));
  chkBodyIgnore_ = new QCheckBox(QStringLiteral("Add to KVA"), page);
  chkBodyIgnore_->setObjectName(QStringLiteral("chkBodyIgnore"));
  flags->addWidget(chkBodyDesign_);
  flags->addWidget(chkBodyAuto_);
  flags->addWidget(chkBodyIgnore_);
  flags->addStretch(1);
  layout->addLayout(flags);
  // DesignWindow decides whether a chassis is drawn in the speed chart, so changing it rebuilds
  // the chart.
  chassisBindings_.Check(
      chkBodyDesign_, [](const ChassisData& c) { return c.DesignWindow; },
      [](ChassisData& c, bool on) { c.DesignWindow = on; }, 1, [this] { RebuildSpeedTable(); });
  chassisBindings_.Check(
      chkBodyAuto_, [](const ChassisData& c) { return c.AutoEnable; },
      [](ChassisData& c, bool on) { c.AutoEnable = on; });
  // "Add to KVA" is the inverse of Ignore. After a change the list row is refreshed, and the box
  // is coloured by the chassis's Ignore flag when a chassis is selected.
  chassisBindings_.Check(
      chkBodyIgnore_, [](const ChassisData& c) { return !c.Ignore; },
      [](ChassisData& c, bool on) { c.Ignore = !on; }, 2, [this] {
        ChassisLists()->RefreshCurrentRow();
        if (const ChassisData* chassis = Chassis()) ColourFlagsOf(chkBodyIgnore_, chassis->Ignore);
      });

  // The references panel takes the remaining height through stretch factor 1.
  references_ = new ReferencesPanel(QStringLiteral("Unit Templates using this chassis:"), page);
  layout->addWidget(references_, 1);
  NumberHelpIds(page, 201);
  return page;
}

QWidget* DesignEditor::BuildSpecsPage() {
  const TwoColumnPage page = MakeTwoColumnPage(this);
  QGridLayout* grid = nullptr;
  // Created once; RebuildUpgradesMenu runs here and again before each popup, so the menu reflects
  // the data at the time of the click.
  upgradesMenu_ = new QMenu(this);
  upgradesMenu_->setObjectName(QStringLiteral("mnuUpgrades"));
  RebuildUpgradesMenu();
  // Each button is named by the count of buttons made so far, so the engine's is cmdUpgrades0 and
  // the three armour rows get 1 to 3. The menu opens at the button's top-right corner.
  auto upgradeButton = [this](QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral(">"), parent);
    button->setObjectName(QStringLiteral("cmdUpgrades%1").arg(upgradeButtons_.size()));
    button->setFixedWidth(24);
    connect(button, &QPushButton::clicked, this, [this, button] {
      RebuildUpgradesMenu();
      upgradesMenu_->popup(button->mapToGlobal(QPoint(button->width(), 0)));
    });
    upgradeButtons_.push_back(button);
    return button;
  };

  QGroupBox* costs = MakeFrame(page.Page, QStringLiteral("Production"), &grid);
  auto* cost = MakeNumberBox(costs, QStringLiteral("txtCost"), kIntBox, 4);
  auto* buildTime = MakeNumberBox(costs, QStringLiteral("txtBuildTime"), kIntBox, 5);
  grid->addWidget(MakeCaption(costs, QStringLiteral("Cost:")), 0, 0);
  grid->addWidget(cost, 0, 1);
  grid->addWidget(MakeCaption(costs, QStringLiteral("Build Time:")), 1, 0);
  grid->addWidget(buildTime, 1, 1);
  grid->setColumnStretch(2, 1);
  page.Left->addWidget(costs);
  chassisBindings_.Number(cost, &ChassisData::Cost);
  chassisBindings_.Number(buildTime, &ChassisData::BuildTime);

  QGroupBox* engine = MakeFrame(page.Page, QStringLiteral("Engine"), &grid);
  txtEngine_ = MakeNumberBox(engine, QStringLiteral("txtEngine"), kIntBox, 6);
  txtEngineUp_ = MakeLockedBox(engine, QStringLiteral("txtEngineUp"));
  txtWeight_ = MakeNumberBox(engine, QStringLiteral("txtWeight"), kIntBox, 6);
  // The editor installs itself as an event filter on the weight box.
  txtWeight_->installEventFilter(this);
  chkLock_ = new QCheckBox(QStringLiteral("Lock"), engine);
  chkLock_->setObjectName(QStringLiteral("chkLock"));
  chkLock_->setToolTip(QStringLiteral("Hold the speed-weight ratio while the weight changes"));
  txtRatio_ = MakeLockedBox(engine, QStringLiteral("txtRatio"), 110);
  grid->addWidget(MakeCaption(engine, QStringLiteral("Engine Speed -> Upgraded:")), 0, 0);
  grid->addWidget(txtEngine_, 0, 1);
  grid->addWidget(txtEngineUp_, 0, 2);
  grid->addWidget(upgradeButton(engine), 0, 3);
  grid->addWidget(MakeCaption(engine, QStringLiteral("Weight")), 1, 0);
  grid->addWidget(txtWeight_, 1, 1);
  grid->addWidget(chkLock_, 1, 2);
  grid->addWidget(MakeCaption(engine, QStringLiteral("Speed-Weight Ratio:")), 2, 0);
  grid->addWidget(txtRatio_, 2, 1, 1, 2);
  grid->setColumnStretch(4, 1);
  page.Left->addWidget(engine);
  chassisBindings_.Number(txtEngine_, &ChassisData::EngineOutput,
                          {.After = [this] { RefreshChassisDerived(); }});
  // An entered weight of 0 is stored as 1; the lock is applied when the weight is committed.
  chassisBindings_.Number(txtWeight_, &ChassisData::Weight,
                          {.Store = [](long long typed) { return typed == 0 ? 1 : typed; },
                           .After = [this] { RefreshChassisDerived(); }});
  // editingFinished fires on Return or loss of focus, and CommitWeight handles the locked ratio
  // then rather than on each keystroke.
  connect(txtWeight_, &QLineEdit::editingFinished, this, &DesignEditor::CommitWeight);

  QGroupBox* armour = MakeFrame(page.Page, QStringLiteral("Armor and Durability"), &grid);
  auto* kinetic = MakeNumberBox(armour, QStringLiteral("txtKinetic"), kIntBox, 3);
  auto* thermal = MakeNumberBox(armour, QStringLiteral("txtThermal"), kIntBox, 3);
  auto* durability = MakeNumberBox(armour, QStringLiteral("txtBodyPts"), kIntBox, 5);
  txtKineticUp_ = MakeLockedBox(armour, QStringLiteral("txtKineticUp"));
  txtThermalUp_ = MakeLockedBox(armour, QStringLiteral("txtThermalUp"));
  txtBodyPtsUp_ = MakeLockedBox(armour, QStringLiteral("txtBodyPtsUp"));
  // Row captions and the upgraded boxes in the next array are parallel and indexed by the same
  // row.
  const std::pair<QString, QLineEdit*> rows[] = {
      {QStringLiteral("Kinetic Armor -> Upgraded:"), kinetic},
      {QStringLiteral("Thermal Armor -> Upgraded:"), thermal},
      {QStringLiteral("Durability      -> Upgraded:"), durability}};
  QLineEdit* upgraded[] = {txtKineticUp_, txtThermalUp_, txtBodyPtsUp_};
  for (int row = 0; row < 3; ++row) {
    grid->addWidget(MakeCaption(armour, rows[row].first), row, 0);
    grid->addWidget(rows[row].second, row, 1);
    grid->addWidget(upgraded[row], row, 2);
    grid->addWidget(upgradeButton(armour), row, 3);
  }
  grid->setColumnStretch(4, 1);
  page.Left->addWidget(armour);
  page.Left->addStretch(1);
  // Armor entries 0 and 1 use Value with an int16 range of -32768..32767; entry is captured by
  // value so each lambda keeps its own index.
  for (std::size_t entry : {std::size_t{0}, std::size_t{1}}) {
    chassisBindings_.Value(
        entry == 0 ? kinetic : thermal,
        [entry](const ChassisData& c) { return static_cast<long long>(c.Armor[entry]); },
        [entry](ChassisData& c, long long value) {
          c.Armor[entry] = static_cast<std::int16_t>(value);
        },
        {.Min = -32768, .Max = 32767, .After = [this] { RefreshChassisDerived(); }});
  }
  chassisBindings_.Number(durability, &ChassisData::BodyPts,
                          {.After = [this] { RefreshChassisDerived(); }});

  // page is captured by reference, which holds only because picker is called within this method.
  // Writable returns null when not editing, and Changed marks the chassis with MarkChassis(1) and
  // refreshes its data line.
  auto picker = [this, &page](const QString& caption, const QString& name,
                              std::string ChassisData::*field) {
    QGridLayout* frameGrid = nullptr;
    QGroupBox* frame = MakeFrame(page.Page, caption, &frameGrid);
    auto* list = new QComboBox(frame);
    list->setObjectName(QStringLiteral("cbo") + name);
    list->setMinimumWidth(200);
    auto* box = MakeTextBox(frame, QStringLiteral("txt") + name, 63);
    frameGrid->addWidget(list, 0, 0, 1, 2);
    frameGrid->addWidget(MakeCaption(frame, QStringLiteral("GFX File:")), 1, 0);
    frameGrid->addWidget(box, 1, 1);
    page.Right->addWidget(frame);
    ResourcePicker<ChassisData>::Host host;
    host.Shown = [this]() -> const ChassisData* { return Chassis(); };
    host.Writable = [this]() -> ChassisData* { return EditingChassis() ? Chassis() : nullptr; };
    host.Stock = [this]() -> const ChassisData& { return StockChassis(); };
    host.Changed = [this] {
      MarkChassis(1);
      RefreshChassisLine();
    };
    chassisPickers_.push_back(
        new ResourcePicker<ChassisData>(this, list, box, {{nullptr, field}}, host, false, true));
  };
  picker(QStringLiteral("Chassis GFX"), QStringLiteral("BodyGfx"), &ChassisData::BodyGFX);
  picker(QStringLiteral("Jet Trail GFX (VTOL only)"), QStringLiteral("TrailGfx"),
         &ChassisData::JetTrailGFX);
  page.Right->addStretch(1);
  // Help ids for this page's number boxes are numbered from 301.
  NumberHelpIds(page.Page, 301);
  return page.Page;
}

QWidget* DesignEditor::BuildSpeedTablePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  cboComparison_ = new QComboBox(page);
  cboComparison_->setObjectName(QStringLiteral("cboComparison"));
  cboComparison_->setMinimumWidth(260);
  top->addWidget(MakeCaption(page, QStringLiteral("Type of Comparison:")));
  top->addWidget(cboComparison_);
  top->addStretch(1);
  layout->addLayout(top);
  chart_ = new SpeedTableChart(page);
  layout->addWidget(chart_, 1);
  // activated is emitted only for user choices, not for setCurrentIndex, so the rebuild's own
  // index change does not call RebuildSpeedTable again.
  connect(cboComparison_, &QComboBox::activated, this, [this] { RebuildSpeedTable(); });
  NumberHelpIds(page, 401);
  return page;
}

// Returns until the speed table page exists. The combo is cleared and refilled under a signal
// blocker. The old choice is found again by its key, and findData's -1 becomes index 0 through
// std::max when the key is gone. The comparison is taken from the same index in choices.
void DesignEditor::RebuildSpeedTable() {
  if (!cboComparison_ || !chart_) return;
  const tb::Session& session = Session();
  const QString previous = cboComparison_->currentData().toString();
  const std::vector<SpeedTableChoice> choices = SpeedTableChoices(session);
  SpeedComparison comparison;
  {
    const QSignalBlocker block(cboComparison_);
    cboComparison_->clear();
    for (const SpeedTableChoice& choice : choices) {
      QIcon icon;
      // Only choices with a Type of 0 or more get a propulsion icon; the others are listed without
      // one.
      if (choice.Type >= 0) {
        icon = IconSet::Shared().Component(
            IconIndex(session.Master.Icons, KindNumber(ComponentKind::Propulsion), choice.Type, 0, 0));
      }
      cboComparison_->addItem(icon, FromBytes(choice.Text), FromBytes(choice.Key));
    }
    const int index = std::max(0, cboComparison_->findData(previous));
    cboComparison_->setCurrentIndex(index);
    comparison = choices[static_cast<std::size_t>(index)].Comparison;
  }
  // The project's chassis on the design screen, and the current one.
  std::vector<ChassisData> drawn;
  int current = -1;
  const auto& items = session.ProjectSet.Chassis.Items;
  // items[0] is skipped. current is set before the push, so it is the position the current chassis
  // takes in drawn, and that chassis is pushed even when DesignWindow is off. Example: item 1 on
  // the design screen, item 2 not, item 3 current but not on it gives drawn = [1, 3] and current =
  // 1. current stays -1 if the current index is outside 1..size-1.
  for (int i = 1; i < static_cast<int>(items.size()); ++i) {
    const ChassisData& chassis = items[static_cast<std::size_t>(i)];
    if (i == getCurBody()) current = static_cast<int>(drawn.size());
    if (chassis.DesignWindow || i == getCurBody()) drawn.push_back(chassis);
  }
  chart_->SetData(std::move(drawn), current, comparison);
}

// The writer given to BindTechLevels returns null when not editing, and MarkChassis receives the
// mode passed back by the checkboxes.
QWidget* DesignEditor::BuildChassisMiscPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* misc =
      MakeFrame(page, QStringLiteral("Miscellaneous (these have no effect)"), &grid);
  for (int level = 0; level < 3; ++level) {
    auto* box = new QCheckBox(QStringLiteral("Tech Lev. %1").arg(level + 1), misc);
    box->setObjectName(QStringLiteral("chkBodyTech%1").arg(level + 1));
    chkBodyTech_[static_cast<std::size_t>(level)] = box;
    grid->addWidget(box, 0, level);
  }
  auto* systemPoints = MakeNumberBox(misc, QStringLiteral("txtBodySystem"), kIntBox, 3);
  grid->addWidget(MakeCaption(misc, QStringLiteral("System Points:")), 1, 0);
  grid->addWidget(systemPoints, 1, 1);
  grid->setColumnStretch(3, 1);
  layout->addWidget(misc);
  BindTechLevels<ChassisData>(
      chassisBindings_, chkBodyTech_,
      [this]() -> ChassisData* { return EditingChassis() ? Chassis() : nullptr; },
      [this](int mode) { MarkChassis(mode); });
  chassisBindings_.Number(systemPoints, &ChassisData::SystemPoints);

  QGroupBox* line = MakeFrame(page, QStringLiteral("Data Line"), &grid);
  // Read-only, with a minimum height of 48 so the chassis line stays visible.
  txtBodyLine_ = new QPlainTextEdit(line);
  txtBodyLine_->setObjectName(QStringLiteral("txtBodyLine"));
  txtBodyLine_->setReadOnly(true);
  txtBodyLine_->setMinimumHeight(48);
  grid->addWidget(MakeCaption(line, QStringLiteral("This chassis, as written into Body.txt:")), 0,
                  0);
  grid->addWidget(txtBodyLine_, 1, 0);
  layout->addWidget(line, 1);
  // Help ids for this page's number boxes are numbered from 501.
  NumberHelpIds(page, 501);
  return page;
}

}  // namespace tb::app
