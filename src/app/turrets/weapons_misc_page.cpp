// The "Misc." page: tech levels, the smoke trail, the values that have no effect in the game,
// and the data line: the weapon's line of the game's weapons table, editable and applied back.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "turrets/data_line_box.h"
#include "turrets/resource_pickers.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

// Builds the "Misc." page and binds its controls to the current weapon, while OnTechClicked stores
// clicks on the tech-level boxes. Each of the three tech checkboxes stands for one bit of
// TechLevel, and their Binding joins bindings_, so they are filled and coloured along with every
// other control of the editor. The smoke-trail picker, four plain number boxes and the data line
// box with its Apply button make up the rest of the page. Edits stored into the record end by
// refreshing the data line, so it always shows the record as it would be written.
QWidget* WeaponsEditor::BuildMiscPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  QGridLayout* grid = nullptr;

  QGroupBox* tech = MakeFrame(page, QStringLiteral("Tech Levels"), &grid);
  for (int level = 0; level < 3; ++level) {
    auto* check = new QCheckBox(QStringLiteral("Tech Lev. %1").arg(level + 1), tech);
    check->setObjectName(QStringLiteral("chkTech%1").arg(level + 1));
    chkTech_[static_cast<std::size_t>(level)] = check;
    grid->addWidget(check, level, 0);
    // The bit this box toggles: level 0 gives 1, level 1 gives 2, level 2 gives 4. It is captured
    // by the handler, so a click needs no lookup of which box sent it.
    const int bit = 1 << level;
    connect(check, &QCheckBox::clicked, this, [this, bit](bool on) { OnTechClicked(bit, on); });
  }
  top->addWidget(tech);
  Binding levels;
  levels.Fill = [this](const WeaponData& weapon) {
    for (int level = 0; level < 3; ++level) {
      chkTech_[static_cast<std::size_t>(level)]->setChecked((weapon.TechLevel & (1 << level)) != 0);
    }
  };
  levels.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    for (int level = 0; level < 3; ++level) {
      const int bit = 1 << level;
      QCheckBox* check = chkTech_[static_cast<std::size_t>(level)];
      // Each box is compared on its own bit only: a weapon with TechLevel 3 against a stock value
      // of 1 turns just the second box yellow, and that box's tag reads "T2 No".
      ColourAgainstStock(check, (weapon.TechLevel & bit) == (stock.TechLevel & bit));
      SetDefTag(check,
                QStringLiteral("T%1 ").arg(level + 1) +
                    ((stock.TechLevel & bit) != 0 ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
  };
  bindings_.push_back(levels);

  QGroupBox* trail = MakeFrame(page, QStringLiteral("Smoke trail GFX"), &grid);
  auto* trailList = new QComboBox(trail);
  trailList->setObjectName(QStringLiteral("cboTrailGfx"));
  trailList->setMinimumWidth(220);
  auto* trailBox = MakeTextBox(trail, QStringLiteral("txtTrailGfx"), 63);
  grid->addWidget(trailList, 0, 0, 1, 2);
  grid->addWidget(MakeCaption(trail, QStringLiteral("GFX File:")), 1, 0);
  grid->addWidget(trailBox, 1, 1);
  top->addWidget(trail, 1);
  // The picker has a single choice with no radio button, tied to TrailGFX.
  AddPicker(trailList, trailBox, kEffectGraphics, {{nullptr, &WeaponData::TrailGFX}}, false);

  QGroupBox* misc =
      MakeFrame(page, QStringLiteral("Miscellaneous (these options have no effect)"), &grid);
  auto* altitude = MakeNumberBox(misc, QStringLiteral("txtAltitude"), kDecimalBox, 3, 48);
  auto* systemPoints = MakeNumberBox(misc, QStringLiteral("txtSystemPoints"), kDecimalBox, 6);
  auto* explosions = MakeNumberBox(misc, QStringLiteral("txtExplosions"), kDecimalBox, 6);
  auto* hitPoints = MakeNumberBox(misc, QStringLiteral("txtHitPoints"), kDecimalBox, 6);
  grid->addWidget(MakeCaption(misc, QStringLiteral("Altitude:")), 0, 0);
  grid->addWidget(altitude, 0, 1);
  grid->addWidget(MakeCaption(misc, QStringLiteral("System Points")), 0, 2);
  grid->addWidget(systemPoints, 0, 3);
  grid->addWidget(MakeCaption(misc, QStringLiteral("Explosions ")), 0, 4);
  grid->addWidget(explosions, 0, 5);
  grid->addWidget(MakeCaption(misc, QStringLiteral("Hit Points")), 0, 6);
  grid->addWidget(hitPoints, 0, 7);
  grid->setColumnStretch(8, 1);
  layout->addWidget(misc);
  // An empty NumberRule gives factor 1 and limits -32768..32767 without clamping, so a typed value
  // outside them is refused by the key filter and never stored.
  BindNumber(altitude, &WeaponData::IDFHeight, {});
  BindNumber(systemPoints, &WeaponData::SystemPoints, {});
  BindNumber(explosions, &WeaponData::Explosions, {});
  BindNumber(hitPoints, &WeaponData::HitPoints, {});

  QGroupBox* line = MakeFrame(page, QStringLiteral("Data Line"), &grid);
  txtDataLine_ = new DataLineBox(line);
  txtDataLine_->setObjectName(QStringLiteral("txtDataLine"));
  txtDataLine_->setMinimumHeight(64);
  // The filter sits on the viewport, so eventFilter receives the events of the text area itself
  // rather than those of its frame.
  txtDataLine_->viewport()->installEventFilter(this);
  cmdApply_ = new QPushButton(QStringLiteral("Apply"), line);
  cmdApply_->setObjectName(QStringLiteral("cmdApply"));
  connect(cmdApply_, &QPushButton::clicked, this, &WeaponsEditor::ApplyDataLine);
  grid->addWidget(
      MakeCaption(line, QStringLiteral("Weapon data as will be written for use in Kervane:")), 0,
      0);
  grid->addWidget(txtDataLine_, 1, 0);
  grid->addWidget(cmdApply_, 1, 1, Qt::AlignTop);
  layout->addWidget(line, 1);

  NumberHelpIds(page, 701);
  return page;
}

void WeaponsEditor::OnTechClicked(int bit, bool ticked) {
  // Returns while the controls are being filled or no weapon is current, which also keeps the
  // Weapon() dereference below from meeting a null pointer.
  if (!Editing()) return;
  WeaponData& weapon = *Weapon();
  // All three boxes are then re-read from the stored value, so they show what ToggleTechLevel kept
  // rather than only the state of the clicked box.
  weapon.TechLevel = static_cast<std::int16_t>(ToggleTechLevel(weapon.TechLevel, bit, ticked));
  for (int level = 0; level < 3; ++level) {
    QCheckBox* check = chkTech_[static_cast<std::size_t>(level)];
    // The box's signals are blocked while it is set from the record, so this update does not reach
    // the handlers again.
    const QSignalBlocker block(check);
    check->setChecked((weapon.TechLevel & (1 << level)) != 0);
    ColourAgainstStock(check,
                       (weapon.TechLevel & (1 << level)) == (Stock().TechLevel & (1 << level)));
  }
  // Mode 1 is the same MarkChanged mode the default NumberRule uses for the number boxes.
  MarkWeapons(1);
  RefreshDataLine();
}

}  // namespace tb::app
