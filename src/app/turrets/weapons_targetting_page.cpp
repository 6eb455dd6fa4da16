// The "&Targetting" page: the three ranges with their unit buttons, the hit chances, line of
// sight, flight, field of view and the targets the weapon is used against.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "turrets/weapon_stats.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

// Builds the weapon editor's targetting tab as two columns: range, hit-chance and projectile
// groups on the left, field-of-view and target groups on the right. Each editable box is tied to a
// WeaponData field through BindNumber, BindCombo or BindCheck. Their After callbacks call
// RefreshRangeDisplays or RefreshHits, so the read-only boxes (upgraded hits, line of sight, ETA)
// follow every committed edit. The two target checkboxes share one bitmask field, Targets. They
// therefore get a hand-built Binding appended to bindings_, and their clicks go to
// OnTargetsClicked, which writes the mask, re-syncs both boxes and recolours them against the
// stock weapon.
QWidget* WeaponsEditor::BuildTargettingPage() {
  const TwoColumnPage columns = MakeTwoColumnPage(this);
  QWidget* page = columns.Page;
  QVBoxLayout* left = columns.Left;
  QVBoxLayout* right = columns.Right;

  // Ranges and hit chances.
  QGridLayout* grid = nullptr;
  QGroupBox* ranges = MakeFrame(page, QStringLiteral("Range"), &grid);
  // captions, names and fields are parallel arrays indexed by the unit number. The loop below
  // indexes them with kUnitMinimum..kUnitMaximum, so those constants must stay within 0..2.
  const QString captions[3] = {QStringLiteral("Min. Range"), QStringLiteral("Short Range"),
                               QStringLiteral("Max. Range")};
  const QString names[3] = {QStringLiteral("txtMinRange"), QStringLiteral("txtShortRange"),
                            QStringLiteral("txtLongRange")};
  // Pointers to members let one BindNumber call per row target a different int32 field of the
  // weapon.
  std::int32_t WeaponData::*const fields[3] = {&WeaponData::MinimumRange, &WeaponData::ShortRange,
                                               &WeaponData::LongRange};
  // The header spans columns 3 and 4 of row 0. Rows are unit + 1, so with units 0 to 2 the range
  // rows are 1 to 3, and the hit boxes placed at rows 2 and 3 sit beside Short and Max Range.
  grid->addWidget(MakeCaption(ranges, QStringLiteral("Hit % -> Upgraded")), 0, 3, 1, 2);
  for (int unit = kUnitMinimum; unit <= kUnitMaximum; ++unit) {
    QLineEdit* box = MakeNumberBox(ranges, names[unit], kDecimalBox, 5);
    auto* button = new QPushButton(QStringLiteral("sq."), ranges);
    button->setObjectName(QStringLiteral("cmdUnit%1").arg(unit));
    button->setFixedWidth(32);
    button->setFocusPolicy(Qt::NoFocus);
    // Box and button are stored by unit index; the click lambda captures the same unit by value,
    // so each button toggles only its own row.
    unitBoxes_[static_cast<std::size_t>(unit)] = box;
    unitButtons_[static_cast<std::size_t>(unit)] = button;
    connect(button, &QPushButton::clicked, this, [this, unit] { ToggleUnit(unit); });
    grid->addWidget(MakeCaption(ranges, captions[unit]), unit + 1, 0);
    grid->addWidget(box, unit + 1, 1);
    grid->addWidget(button, unit + 1, 2);
    // The rule carries the unit index and a 0..INT32_MAX range. MaxTyped is set to kMaxRangeTyped
    // only on the max-range row and is 0 on the others.
    BindNumber(box, fields[unit],
               {.Unit = unit,
                .NegativeToZero = true,
                .Min = 0,
                .Max = INT32_MAX,
                .MaxTyped = unit == kUnitMaximum ? kMaxRangeTyped : 0,
                .DefText = RangeDefaultText,
                .After = [this] { RefreshRangeDisplays(); }});
  }
  auto* shortHit = MakeNumberBox(ranges, QStringLiteral("txtShortHit"), kPositiveIntBox, 3, 40);
  auto* longHit = MakeNumberBox(ranges, QStringLiteral("txtLongHit"), kPositiveIntBox, 3, 40);
  // The upgraded hit boxes are read-only; the hit rule's After callback calls RefreshHits whenever
  // either hit chance is committed.
  txtShortHitUp_ = MakeLockedBox(ranges, QStringLiteral("txtShortHitUp"), 40);
  txtLongHitUp_ = MakeLockedBox(ranges, QStringLiteral("txtLongHitUp"), 40);
  grid->addWidget(shortHit, 2, 3);
  grid->addWidget(txtShortHitUp_, 2, 4);
  grid->addWidget(longHit, 3, 3);
  grid->addWidget(txtLongHitUp_, 3, 4);
  txtSight_ = MakeLockedBox(ranges, QStringLiteral("txtSight"));
  grid->addWidget(MakeCaption(ranges, QStringLiteral("Line of Sight:")), 4, 0);
  grid->addWidget(txtSight_, 4, 1, 1, 2);
  // Ranges that contradict each other are kept as typed and named here until mended.
  lblRangeConflict_ = new QLabel(ranges);
  lblRangeConflict_->setObjectName(QStringLiteral("lblRangeConflict"));
  SetTextColour(lblRangeConflict_, kConflictRed);
  // Starts hidden and spans all five columns of row 5 under the line of sight.
  lblRangeConflict_->hide();
  grid->addWidget(lblRangeConflict_, 5, 0, 1, 5);
  // Stretching the empty column 5 keeps the filled columns at their natural width on the left.
  grid->setColumnStretch(5, 1);
  left->addWidget(ranges);
  // One rule is shared by both hit boxes, with values limited to 0..32767 and RefreshHits run
  // after a commit.
  const NumberRule hitRule{
      .NegativeToZero = true, .Min = 0, .Max = 32767, .DefText = HitDefaultText, .After = [this] {
        RefreshHits();
      }};
  BindNumber(shortHit, &WeaponData::ShortHit, hitRule);
  BindNumber(longHit, &WeaponData::LongHit, hitRule);

  // Flight of the projectile.
  QGroupBox* flight = MakeFrame(page, QStringLiteral("Projectile"), &grid);
  auto* path = new QComboBox(flight);
  path->setObjectName(QStringLiteral("cboFlightPath"));
  // Six entries, 0 to 5. The list index is the stored FlightPath value, since the setter below
  // casts the index straight to int16 with no mapping.
  for (int p = 0; p <= 5; ++p) path->addItem(FromBytes(FlightPathListText(p)));
  auto* speed = MakeNumberBox(flight, QStringLiteral("txtAirspeed"), kDecimalBox, 4);
  txtEta_ = MakeLockedBox(flight, QStringLiteral("txtEta"), 80);
  auto* visible = MakeNumberBox(flight, QStringLiteral("txtShotVisible"), kDecimalBox, 4);
  auto* recoil = MakeNumberBox(flight, QStringLiteral("txtRecoil"), kDecimalBox, 4);
  grid->addWidget(MakeCaption(flight, QStringLiteral("Flight Path:")), 0, 0);
  grid->addWidget(path, 0, 1, 1, 3);
  grid->addWidget(MakeCaption(flight, QStringLiteral("Flight Speed:")), 1, 0);
  grid->addWidget(speed, 1, 1);
  grid->addWidget(MakeCaption(flight, QStringLiteral("Shot ETA:")), 1, 2);
  grid->addWidget(txtEta_, 1, 3);
  grid->addWidget(MakeCaption(flight, QStringLiteral("Projectile Visibility:")), 2, 0);
  grid->addWidget(visible, 2, 1);
  grid->addWidget(MakeCaption(flight, QStringLiteral("Muzzle Recoil")), 3, 0);
  grid->addWidget(recoil, 3, 1);
  grid->setColumnStretch(4, 1);
  left->addWidget(flight);
  left->addStretch(1);
  BindCombo(
      path, [](const WeaponData& w) { return static_cast<int>(w.FlightPath); },
      [](WeaponData& w, int index) { w.FlightPath = static_cast<std::int16_t>(index); }, 1);
  // Airspeed's After runs RefreshRangeDisplays as the range boxes do, so the displays derived from
  // range and speed stay current.
  BindNumber(speed, &WeaponData::Airspeed, {.After = [this] { RefreshRangeDisplays(); }});
  BindNumber(visible, &WeaponData::ShotVisible, {});
  BindNumber(recoil, &WeaponData::ShotRecoil, {});

  // Field of view.
  QGroupBox* view = MakeFrame(page, QStringLiteral("- Field of View -"), &grid);
  // Three characters: a number above 90 can be typed and becomes 90.
  auto* uphill = MakeNumberBox(view, QStringLiteral("txtUphill"), kPositiveIntBox, 3, 36);
  auto* downhill = MakeNumberBox(view, QStringLiteral("txtDownhill"), kPositiveIntBox, 3, 36);
  auto* fixed = new QCheckBox(QStringLiteral("Fixed Turret (no rotation)"), view);
  fixed->setObjectName(QStringLiteral("chkFixed"));
  auto* moving = new QCheckBox(QStringLiteral("Usable while Moving"), view);
  moving->setObjectName(QStringLiteral("chkMoving"));
  grid->addWidget(MakeCaption(view, QStringLiteral("Uphill")), 0, 0);
  grid->addWidget(uphill, 0, 1);
  grid->addWidget(MakeCaption(view, QStringLiteral("Downhill")), 0, 2);
  grid->addWidget(downhill, 0, 3);
  grid->addWidget(fixed, 1, 0, 1, 4);
  grid->addWidget(moving, 2, 0, 1, 4);
  grid->setColumnStretch(4, 1);
  right->addWidget(view);
  // Both elevation boxes clamp to 0..kMaxElevation, so for example a typed 95 is stored as the
  // limit.
  const NumberRule elevation{.ClampToLimits = true, .Min = 0, .Max = kMaxElevation};
  BindNumber(uphill, &WeaponData::RotateUp, elevation);
  BindNumber(downhill, &WeaponData::RotateDown, elevation);
  // The checkbox is inverted: ticking "Fixed Turret" stores RotateSide false, and the stock text
  // describes the fixed state.
  BindCheck(
      fixed, [](const WeaponData& w) { return !w.RotateSide; },
      [](WeaponData& w, bool on) { w.RotateSide = !on; }, 1, QStringLiteral("Yes (fixed)"),
      QStringLiteral("No (rotates)"));
  BindCheck(
      moving, [](const WeaponData& w) { return w.UseMoving; },
      [](WeaponData& w, bool on) { w.UseMoving = on; }, 1, QStringLiteral("Enabled"),
      QStringLiteral("Disabled"));

  // Targets.
  QGroupBox* against = MakeFrame(page, QStringLiteral("Usable against:"), &grid);
  // Kept as members because the Binding lambdas and OnTargetsClicked reach them after this method
  // returns.
  chkGround_ = new QCheckBox(QStringLiteral("Ground Targets"), against);
  chkGround_->setObjectName(QStringLiteral("chkGround"));
  chkAir_ = new QCheckBox(QStringLiteral("Aerial Targets"), against);
  chkAir_->setObjectName(QStringLiteral("chkAir"));
  grid->addWidget(chkGround_, 0, 0);
  grid->addWidget(chkAir_, 0, 1);
  grid->setColumnStretch(2, 1);
  right->addWidget(against);
  right->addStretch(1);
  Binding targets;
  // Bit 1 drives the ground box and bit 2 the air box; any other bits of Targets are neither shown
  // nor touched here.
  targets.Fill = [this](const WeaponData& weapon) {
    chkGround_->setChecked((weapon.Targets & 1) != 0);
    chkAir_->setChecked((weapon.Targets & 2) != 0);
  };
  // Each bit is compared with stock separately, so one box can be marked as changed while the
  // other is not. The tag reads for example "Aerial Targets Disabled" when the stock weapon lacks
  // bit 2.
  targets.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    for (auto [check, bit] : {std::pair{chkGround_, 1}, std::pair{chkAir_, 2}}) {
      ColourAgainstStock(check, (weapon.Targets & bit) == (stock.Targets & bit));
      SetDefTag(check, check->text() + ((stock.Targets & bit) != 0 ? QStringLiteral(" Enabled")
                                                                   : QStringLiteral(" Disabled")));
    }
  };
  bindings_.push_back(targets);
  // clicked is emitted only for user clicks, not for setChecked, so the Fill callback does not
  // re-enter OnTargetsClicked.
  connect(chkGround_, &QCheckBox::clicked, this, [this](bool on) { OnTargetsClicked(1, on); });
  connect(chkAir_, &QCheckBox::clicked, this, [this](bool on) { OnTargetsClicked(2, on); });

  // Help ids for this page's number boxes are numbered from 401.
  NumberHelpIds(page, 401);
  return page;
}

// Ignored unless Editing() reports true. The new mask comes from ToggleTargets, and both boxes are
// then re-read from it, because the result is not assumed to match the single bit clicked.
void WeaponsEditor::OnTargetsClicked(int bit, bool ticked) {
  if (!Editing()) return;
  WeaponData& weapon = *Weapon();
  weapon.Targets = static_cast<std::int16_t>(ToggleTargets(weapon.Targets, bit, ticked));
  {
    // The blockers stop the corrective setChecked calls from emitting signals while the boxes are
    // brought back in line with the stored mask.
    const QSignalBlocker ground(chkGround_);
    const QSignalBlocker air(chkAir_);
    chkGround_->setChecked((weapon.Targets & 1) != 0);
    chkAir_->setChecked((weapon.Targets & 2) != 0);
  }
  // After MarkWeapons(1) each box is recoloured bit by bit against the stock weapon, and
  // RefreshDataLine runs last so it sees the final mask.
  MarkWeapons(1);
  for (auto [check, b] : {std::pair{chkGround_, 1}, std::pair{chkAir_, 2}}) {
    ColourAgainstStock(check, (weapon.Targets & b) == (Stock().Targets & b));
  }
  RefreshDataLine();
}

}  // namespace tb::app
