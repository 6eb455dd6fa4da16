// The propulsion pages of the design editor: "Edit", "Mobility" and "Misc.".

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/session.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/warhead_strip.h"
#include "vehicles/design_editor.h"

namespace tb::app {

// Builds the identity frame (id, name, type and read-only notes) and the row of flags. Each value
// goes through propulsionBindings_, except id and name, which are also attached to the propulsion
// lists.
QWidget* DesignEditor::BuildPropulsionEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity = MakeFrame(page, QString(), &grid);
  txtPropId_ = MakeTextBox(identity, QStringLiteral("txtPropId"), 63);
  txtPropName_ = MakeTextBox(identity, QStringLiteral("txtPropName"), 63);
  PropulsionLists()->AttachIdBox(txtPropId_);
  PropulsionLists()->AttachNameBox(txtPropName_);
  connect(txtPropId_, &QLineEdit::editingFinished, this, [this] {
    // Busy() is set while the pages are filled, so text set by the program does not start another
    // refill.
    if (!Busy()) ChangeData_Props();  // leaving the box refills the pages
  });
  cboType_ = new QComboBox(identity);
  cboType_->setObjectName(QStringLiteral("cboType"));
  // Items are added in type order, so a combo index equals the Type value and the binding below
  // casts between them directly.
  for (int type = 0; type < kPropulsionTypes; ++type) {
    cboType_->addItem(FromBytes(std::string(PropulsionTypeListText(type))));
  }
  txtNotes_ = new QPlainTextEdit(identity);
  txtNotes_->setObjectName(QStringLiteral("txtNotes"));
  txtNotes_->setReadOnly(true);
  txtNotes_->setMaximumHeight(72);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Internal ID #:")), 0, 0);
  grid->addWidget(txtPropId_, 0, 1);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Name:")), 1, 0);
  grid->addWidget(txtPropName_, 1, 1);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Type:")), 2, 0);
  grid->addWidget(cboType_, 2, 1, Qt::AlignLeft);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Notes:")), 3, 0, Qt::AlignTop);
  grid->addWidget(txtNotes_, 3, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(identity);
  // This entry only fills id and name. Its second callback, which takes two records, does nothing
  // for these boxes.
  propulsionBindings_.Add({[this](const PropulsionData& propulsion) {
                             txtPropId_->setText(FromBytes(propulsion.ID));
                             txtPropName_->setText(FromBytes(propulsion.Name));
                           },
                           [](const PropulsionData&, const PropulsionData&) {}});
  // After a type change, the list's current row and the derived values are refreshed.
  propulsionBindings_.Combo(
      cboType_, [](const PropulsionData& p) { return static_cast<int>(p.Type); },
      [](PropulsionData& p, int type) { p.Type = static_cast<std::int16_t>(type); }, 2, [this] {
        PropulsionLists()->RefreshCurrentRow();
        RefreshPropulsionDerived();
      });

  auto* flags = new QHBoxLayout;
  auto* design = new QCheckBox(QStringLiteral("Show On Design Screen"), page);
  design->setObjectName(QStringLiteral("chkPropDesign"));
  auto* autoEnable = new QCheckBox(QStringLiteral("Auto-Enable (all tech)"), page);
  autoEnable->setObjectName(QStringLiteral("chkPropAuto"));
  // "Add to KVA" is the inverse of Ignore: checked means Ignore is false, in both the getter and
  // the setter below.
  chkPropIgnore_ = new QCheckBox(QStringLiteral("Add to KVA"), page);
  chkPropIgnore_->setObjectName(QStringLiteral("chkPropIgnore"));
  flags->addWidget(design);
  flags->addWidget(autoEnable);
  flags->addWidget(chkPropIgnore_);
  flags->addStretch(1);
  layout->addLayout(flags);
  layout->addStretch(1);
  propulsionBindings_.Check(
      design, [](const PropulsionData& p) { return p.DesignWindow; },
      [](PropulsionData& p, bool on) { p.DesignWindow = on; });
  propulsionBindings_.Check(
      autoEnable, [](const PropulsionData& p) { return p.AutoEnable; },
      [](PropulsionData& p, bool on) { p.AutoEnable = on; });
  propulsionBindings_.Check(
      chkPropIgnore_, [](const PropulsionData& p) { return !p.Ignore; },
      [](PropulsionData& p, bool on) { p.Ignore = !on; }, 2, [this] {
        PropulsionLists()->RefreshCurrentRow();
        // Recolours the box from the new Ignore value once the list row has been refreshed.
        if (const PropulsionData* p = Propulsion()) ColourFlagsOf(chkPropIgnore_, p->Ignore);
      });
  NumberHelpIds(page, 701);
  return page;
}

// Builds a two-column page. The left column holds the four percent boxes and the speed frame; the
// right holds the warhead strip and the durability labels.
QWidget* DesignEditor::BuildMobilityPage() {
  const TwoColumnPage page = MakeTwoColumnPage(this);
  QGridLayout* grid = nullptr;
  QGroupBox* share =
      MakeFrame(page.Page, QStringLiteral("Added to the chassis' values (percent)"), &grid);
  struct Box {
    const char* Caption;
    const char* Name;
    int Length;
  };
  // The order of this table fixes the bindings below: made[0] to made[3] are bound to Cost,
  // BuildTime, BodyPts and Weight.
  const Box boxes[] = {{"Cost:", "txtPropCost", 4},
                       {"Build Time:", "txtPropBuild", 5},
                       {"Durability:", "txtPropBodyPts", 3},
                       {"Weight", "txtPropWeight", 6}};
  std::array<QLineEdit*, 4> made{};
  for (int row = 0; row < 4; ++row) {
    made[static_cast<std::size_t>(row)] =
        MakeNumberBox(share, QLatin1String(boxes[row].Name), kIntBox, boxes[row].Length);
    grid->addWidget(MakeCaption(share, QLatin1String(boxes[row].Caption)), row, 0);
    grid->addWidget(made[static_cast<std::size_t>(row)], row, 1);
    grid->addWidget(MakeCaption(share, QStringLiteral("%")), row, 2);
  }
  grid->setColumnStretch(3, 1);
  page.Left->addWidget(share);
  propulsionBindings_.Number(made[0], &PropulsionData::Cost);
  propulsionBindings_.Number(made[1], &PropulsionData::BuildTime);
  // Of the four percent boxes, only Durability and Weight also rerun RefreshPropulsionDerived
  // after a change.
  propulsionBindings_.Number(made[2], &PropulsionData::BodyPts,
                             {.After = [this] { RefreshPropulsionDerived(); }});
  propulsionBindings_.Number(made[3], &PropulsionData::Weight,
                             {.After = [this] { RefreshPropulsionDerived(); }});

  QGroupBox* speed = MakeFrame(page.Page, QStringLiteral("Speed"), &grid);
  auto* maxSpeed = MakeNumberBox(speed, QStringLiteral("txtMaxSpeed"), kIntBox, 6);
  // The load and speed rating boxes are locked and are not bound here.
  txtLoadRating_ = MakeLockedBox(speed, QStringLiteral("txtLoadRating"));
  txtSpeedRating_ = MakeLockedBox(speed, QStringLiteral("txtSpeedRating"));
  grid->addWidget(MakeCaption(speed, QStringLiteral("Speed Limit:")), 0, 0);
  grid->addWidget(maxSpeed, 0, 1);
  grid->addWidget(MakeCaption(speed, QStringLiteral("Load Rating:")), 1, 0);
  grid->addWidget(txtLoadRating_, 1, 1);
  grid->addWidget(MakeCaption(speed, QStringLiteral("Speed Rating:")), 2, 0);
  grid->addWidget(txtSpeedRating_, 2, 1);
  grid->setColumnStretch(2, 1);
  page.Left->addWidget(speed);
  page.Left->addStretch(1);
  propulsionBindings_.Number(maxSpeed, &PropulsionData::MaxSpeed);

  QGroupBox* weak = MakeFrame(page.Page, QStringLiteral("Against the warheads"), &grid);
  // The strip edits the warheads chart, as its tooltip says, and each edit reruns the derived
  // values. The two durability labels are not bound here.
  weakness_ = new WarheadStrip(*this, weak, WarheadStrip::Axis::Warheads);
  weakness_->setToolTip(
      QStringLiteral("Damage this propulsion type takes from each warhead (double-click to edit "
                     "the warheads chart)"));
  connect(weakness_, &WarheadStrip::Edited, this, [this] { RefreshPropulsionDerived(); });
  lblAvgDurability_ = new QLabel(weak);
  lblAvgDurability_->setObjectName(QStringLiteral("lblAvgDurability"));
  lblOverallDurability_ = new QLabel(weak);
  lblOverallDurability_->setObjectName(QStringLiteral("lblOverallDurability"));
  grid->addWidget(MakeCaption(weak, QStringLiteral("Weaknesses:")), 0, 0);
  grid->addWidget(weakness_, 0, 1, Qt::AlignLeft);
  grid->addWidget(MakeCaption(weak, QStringLiteral("Avg. Durability:")), 1, 0);
  grid->addWidget(lblAvgDurability_, 1, 1);
  grid->addWidget(MakeCaption(weak, QStringLiteral("Overall Durability:")), 2, 0);
  grid->addWidget(lblOverallDurability_, 2, 1);
  grid->setColumnStretch(2, 1);
  page.Right->addWidget(weak);
  page.Right->addStretch(1);
  NumberHelpIds(page.Page, 801);
  return page.Page;
}

// Builds the misc frame (three tech-level checks, hit points, system points) and a read-only box
// for the propulsion's data line.
QWidget* DesignEditor::BuildPropulsionMiscPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* misc =
      MakeFrame(page, QStringLiteral("Miscellaneous (these options have no effect)"), &grid);
  // The checks fill columns 0 to 2 of row 0, and chkPropTech_[level] holds level + 1's box.
  for (int level = 0; level < 3; ++level) {
    auto* box = new QCheckBox(QStringLiteral("Tech Lev. %1").arg(level + 1), misc);
    box->setObjectName(QStringLiteral("chkPropTech%1").arg(level + 1));
    chkPropTech_[static_cast<std::size_t>(level)] = box;
    grid->addWidget(box, 0, level);
  }
  auto* hitPoints = MakeNumberBox(misc, QStringLiteral("txtHitPoints"), kIntBox, 3);
  auto* systemPoints = MakeNumberBox(misc, QStringLiteral("txtPropSystem"), kIntBox, 3);
  grid->addWidget(MakeCaption(misc, QStringLiteral("Hit Points:")), 1, 0);
  grid->addWidget(hitPoints, 1, 1);
  grid->addWidget(MakeCaption(misc, QStringLiteral("System Points:")), 2, 0);
  grid->addWidget(systemPoints, 2, 1);
  grid->setColumnStretch(3, 1);
  layout->addWidget(misc);
  // BindTechLevels gets the same rule as the other bindings: no record unless EditingPropulsion()
  // holds, and changes are marked through MarkPropulsion with the mode passed.
  BindTechLevels<PropulsionData>(
      propulsionBindings_, chkPropTech_,
      [this]() -> PropulsionData* { return EditingPropulsion() ? Propulsion() : nullptr; },
      [this](int mode) { MarkPropulsion(mode); });
  propulsionBindings_.Number(hitPoints, &PropulsionData::HitPoints);
  propulsionBindings_.Number(systemPoints, &PropulsionData::SystemPoints);

  QGroupBox* line = MakeFrame(page, QStringLiteral("Data Line"), &grid);
  // Read-only, with no binding here.
  txtPropLine_ = new QPlainTextEdit(line);
  txtPropLine_->setObjectName(QStringLiteral("txtPropLine"));
  txtPropLine_->setReadOnly(true);
  txtPropLine_->setMinimumHeight(48);
  grid->addWidget(
      MakeCaption(line, QStringLiteral("This propulsion, as written into Propulsion.txt:")), 0, 0);
  grid->addWidget(txtPropLine_, 1, 0);
  layout->addWidget(line, 1);
  NumberHelpIds(page, 1001);
  return page;
}

}  // namespace tb::app
