// The "&Design" page: build power and time, durability with its upgrade group, weight, single or
// salvo fire with the reloads and the rate of fire, and the payload of aircraft weapons.

#include <QActionGroup>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "turrets/weapons_editor_parts.h"

namespace tb::app {

QWidget* WeaponsEditor::BuildDesignPage() {
  const TwoColumnPage columns = MakeTwoColumnPage(this);
  QWidget* page = columns.Page;
  QVBoxLayout* left = columns.Left;
  QVBoxLayout* right = columns.Right;

  // Production figures.
  QGridLayout* grid = nullptr;
  QGroupBox* production = MakeFrame(page, QStringLiteral("Production"), &grid);
  auto* cost = MakeNumberBox(production, QStringLiteral("txtCost"), kDecimalBox, 0);
  auto* buildTime = MakeNumberBox(production, QStringLiteral("txtBuildTime"), kDecimalBox, 0);
  auto* bodyPoints = MakeNumberBox(production, QStringLiteral("txtBodyPts"), kIntBox, 4);
  auto* weight = MakeNumberBox(production, QStringLiteral("txtWeight"), kDecimalBox, 6);
  txtDurUp_ = MakeLockedBox(production, QStringLiteral("txtDurUp"));
  auto* durabilityButton = new QPushButton(QStringLiteral(">"), production);
  durabilityButton->setObjectName(QStringLiteral("cmdDurability"));
  durabilityButton->setFixedWidth(24);
  durabilityMenu_ = new QMenu(QStringLiteral("Durability Upgrades"), this);
  durabilityMenu_->setObjectName(QStringLiteral("mnuDurability"));
  auto* groups = new QActionGroup(durabilityMenu_);
  // Group 0 starts checked; the actions share an exclusive QActionGroup, so checking one unchecks
  // the others.
  const QString groupNames[4] = {
      QStringLiteral("Use Tank upgrades"), QStringLiteral("Use Cyborg upgrades"),
      QStringLiteral("Use Base Structure upgrades"), QStringLiteral("Use Defense upgrades")};
  for (int group = 0; group < 4; ++group) {
    QAction* action = durabilityMenu_->addAction(groupNames[group]);
    action->setCheckable(true);
    action->setChecked(group == 0);
    groups->addAction(action);
    // The lambda captures the loop index by value, so each action passes its own position in
    // groupNames (0 to 3), which is the order ChooseDurabilityGroup and RefreshDurability expect.
    connect(action, &QAction::triggered, this, [this, group] { ChooseDurabilityGroup(group); });
  }
  connect(durabilityButton, &QPushButton::clicked, this, [this, durabilityButton] {
    // The point (width, 0) mapped to global coordinates is the button's top-right corner, so the
    // menu opens beside the button rather than over it.
    durabilityMenu_->popup(durabilityButton->mapToGlobal(QPoint(durabilityButton->width(), 0)));
  });
  grid->addWidget(MakeCaption(production, QStringLiteral("Build power")), 0, 0);
  grid->addWidget(cost, 0, 1);
  grid->addWidget(MakeCaption(production, QStringLiteral("Build time")), 1, 0);
  grid->addWidget(buildTime, 1, 1);
  grid->addWidget(MakeCaption(production, QStringLiteral("Durability -> upgraded:")), 2, 0);
  grid->addWidget(bodyPoints, 2, 1);
  grid->addWidget(txtDurUp_, 2, 2);
  grid->addWidget(durabilityButton, 2, 3);
  grid->addWidget(MakeCaption(production, QStringLiteral("Weight")), 3, 0);
  grid->addWidget(weight, 3, 1);
  // Stretching the empty column 4 keeps columns 0 to 3 at their natural widths and pushes the
  // slack to the right.
  grid->setColumnStretch(4, 1);
  left->addWidget(production);
  BindNumber(cost, &WeaponData::Cost, {});
  // Build time goes through a factor of 10 with Tenths set, the same scaling the salvo reload uses
  // below.
  BindNumber(buildTime, &WeaponData::BuildTime, {.Factor = 10, .Tenths = true});
  // After a body points edit, the upgraded durability box is recomputed, because it is derived
  // from BodyPts and the chosen upgrade group.
  BindNumber(bodyPoints, &WeaponData::BodyPts, {.After = [this] { RefreshDurability(); }});
  // Weight accepts the full 32-bit signed range instead of the default limits.
  BindNumber(weight, &WeaponData::Weight, {.Min = INT32_MIN, .Max = INT32_MAX});

  // Rate of fire.
  QGroupBox* fire = MakeFrame(page, QStringLiteral("Rate of Fire"), &grid);
  optSingle_ = new QRadioButton(QStringLiteral("Single Fire"), fire);
  optSingle_->setObjectName(QStringLiteral("optSingle"));
  optSalvo_ = new QRadioButton(QStringLiteral("Salvo Fire"), fire);
  optSalvo_->setObjectName(QStringLiteral("optSalvo"));
  // A QButtonGroup is exclusive by default, so the two fire options behave as one choice.
  auto* fireGroup = new QButtonGroup(fire);
  fireGroup->addButton(optSingle_);
  fireGroup->addButton(optSalvo_);
  txtShots_ = MakeNumberBox(fire, QStringLiteral("txtShots"), kDecimalBox, 3, 40);
  txtShotReload_ = MakeNumberBox(fire, QStringLiteral("txtShotReload"), kDecimalBox, 5);
  txtSalvoReload_ = MakeNumberBox(fire, QStringLiteral("txtSalvoReload"), kDecimalBox, 5);
  txtShotReloadUp_ = MakeLockedBox(fire, QStringLiteral("txtShotReloadUp"));
  txtSalvoReloadUp_ = MakeLockedBox(fire, QStringLiteral("txtSalvoReloadUp"));
  // The locked boxes are never typed into; RefreshRateOfFire rewrites them from the stored reloads
  // and upgrades_.
  txtRof_ = MakeLockedBox(fire, QStringLiteral("txtRof"), 120);
  grid->addWidget(optSingle_, 0, 0);
  auto* salvoRow = new QHBoxLayout;
  salvoRow->addWidget(optSalvo_);
  salvoRow->addWidget(txtShots_);
  salvoRow->addWidget(MakeCaption(fire, QStringLiteral("shots")));
  salvoRow->addStretch(1);
  // The salvo option, shot count and caption share one row spanning columns 1 to 3.
  grid->addLayout(salvoRow, 0, 1, 1, 3);
  grid->addWidget(MakeCaption(fire, QStringLiteral("Shot Reload (->up):")), 1, 0);
  grid->addWidget(txtShotReload_, 1, 1);
  grid->addWidget(MakeCaption(fire, QStringLiteral("->")), 1, 2);
  grid->addWidget(txtShotReloadUp_, 1, 3);
  grid->addWidget(MakeCaption(fire, QStringLiteral("Salvo Reload (->up):")), 2, 0);
  grid->addWidget(txtSalvoReload_, 2, 1);
  grid->addWidget(MakeCaption(fire, QStringLiteral("->")), 2, 2);
  grid->addWidget(txtSalvoReloadUp_, 2, 3);
  grid->addWidget(MakeCaption(fire, QStringLiteral("Rate of Fire -> Upgraded ROF:")), 3, 0);
  grid->addWidget(txtRof_, 3, 1, 1, 3);
  grid->setColumnStretch(4, 1);
  left->addWidget(fire);
  left->addStretch(1);
  // A shot reload edit changes the rate of fire, so the derived boxes are refreshed after it is
  // stored.
  BindNumber(txtShotReload_, &WeaponData::ShotReload,
             {.Factor = 10, .Tenths = true, .After = [this] { RefreshRateOfFire(); }});
  // One binding serves the option buttons, the shot count and the salvo reload, because all three
  // follow from SalvoFire and SalvoReload together.
  Binding salvo;
  salvo.Fill = [this](const WeaponData& weapon) {
    (weapon.SalvoFire > 0 ? optSalvo_ : optSingle_)->setChecked(true);
    txtShots_->setText(FromBytes(FormatInt(weapon.SalvoFire)));
    txtSalvoReload_->setText(FromBytes(TenthsText(weapon.SalvoReload)));
  };
  salvo.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    ColourSalvo(weapon, stock);
  };
  // Once in bindings_, ChangeData fills it and ChangeDef colours it with every other binding.
  bindings_.push_back(salvo);
  // Shots per salvo are a byte in the project file.
  KeepStoredShown(txtShots_, TypedRange(0, 255), salvo);
  // The salvo reload is held in tenths in an int16, so the typed range is -32768 to 32767 divided
  // by ten.
  KeepStoredShown(txtSalvoReload_, TypedRange(-3276.8, 3276.7), salvo);
  // clicked is emitted only by user clicks, not by setChecked in Fill, so loading a weapon never
  // runs OnSalvoOption.
  connect(optSingle_, &QRadioButton::clicked, this, [this] { OnSalvoOption(false); });
  connect(optSalvo_, &QRadioButton::clicked, this, [this] { OnSalvoOption(true); });
  // textChanged also fires when Fill sets the text; the handlers ignore that case through Editing,
  // which is false while Busy.
  connect(txtShots_, &QLineEdit::textChanged, this, &WeaponsEditor::OnShotsEdited);
  connect(txtSalvoReload_, &QLineEdit::textChanged, this, &WeaponsEditor::OnSalvoReloadEdited);

  // Aircraft payload.
  QGroupBox* vtol = MakeFrame(page, QStringLiteral("Payload"), &grid);
  optGround_ = new QRadioButton(QStringLiteral("Ground Weapon"), vtol);
  optGround_->setObjectName(QStringLiteral("optGround"));
  optAircraft_ = new QRadioButton(QStringLiteral("Aircraft Weapon"), vtol);
  optAircraft_->setObjectName(QStringLiteral("optAircraft"));
  auto* vtolGroup = new QButtonGroup(vtol);
  vtolGroup->addButton(optGround_);
  vtolGroup->addButton(optAircraft_);
  txtPayload_ = MakeNumberBox(vtol, QStringLiteral("txtPayload"), kIntBox, 5);
  txtPayloadShots_ = MakeLockedBox(vtol, QStringLiteral("txtPayloadShots"), 100);
  txtDropTime_ = MakeLockedBox(vtol, QStringLiteral("txtDropTime"), 100);
  grid->addWidget(optGround_, 0, 0);
  grid->addWidget(optAircraft_, 0, 1, 1, 2);
  grid->addWidget(MakeCaption(vtol, QStringLiteral("Payload:")), 1, 0);
  grid->addWidget(txtPayload_, 1, 1);
  grid->addWidget(MakeCaption(vtol, QStringLiteral("salvoes")), 1, 2);
  grid->addWidget(MakeCaption(vtol, QStringLiteral("VTOL Payload:")), 2, 0);
  grid->addWidget(txtPayloadShots_, 2, 1, 1, 2);
  grid->addWidget(MakeCaption(vtol, QStringLiteral("Drop Time (VTOL):")), 3, 0);
  grid->addWidget(txtDropTime_, 3, 1, 1, 2);
  grid->addWidget(MakeCaption(vtol, QStringLiteral("(full payload)")), 4, 1, 1, 2);
  grid->setColumnStretch(3, 1);
  right->addWidget(vtol);
  right->addStretch(1);
  Binding payload;
  payload.Fill = [this](const WeaponData& weapon) {
    (weapon.VTOLSalvoes != 0 ? optAircraft_ : optGround_)->setChecked(true);
    txtPayload_->setText(FromBytes(FormatInt(weapon.VTOLSalvoes)));
  };
  payload.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    ColourPayload(weapon, stock);
  };
  bindings_.push_back(payload);
  // Payload is stored as an int16 count of salvoes with no scaling.
  KeepStoredShown(txtPayload_, TypedRange(-32768, 32767), payload);
  // As with the fire options, only user clicks reach OnPayloadOption.
  connect(optGround_, &QRadioButton::clicked, this, [this] { OnPayloadOption(false); });
  connect(optAircraft_, &QRadioButton::clicked, this, [this] { OnPayloadOption(true); });
  connect(txtPayload_, &QLineEdit::textChanged, this, &WeaponsEditor::OnPayloadEdited);

  NumberHelpIds(page, 301);
  return page;
}

void WeaponsEditor::ColourSalvo(const WeaponData& weapon, const WeaponData& stock) {
  // Only the single/salvo choice is compared for the option buttons. With weapon 3 shots and stock
  // 5, both are salvo, so the options show as matching while the shots box shows as changed.
  const bool sameOption = (weapon.SalvoFire > 0) == (stock.SalvoFire > 0);
  ColourAgainstStock(optSingle_, sameOption);
  ColourAgainstStock(optSalvo_, sameOption);
  const QString stockOption =
      stock.SalvoFire > 0 ? QStringLiteral("Salvo") : QStringLiteral("Non-Salvo");
  // Both option buttons carry the same stock tag, naming the stock weapon's choice.
  SetDefTag(optSingle_, stockOption);
  SetDefTag(optSalvo_, stockOption);
  SetDefTag(txtShots_, FromBytes(FormatInt(stock.SalvoFire)));
  SetDefTag(txtSalvoReload_, FromBytes(TenthsText(stock.SalvoReload)));
  // With single fire, the shot count and salvo reload do not apply, so they are greyed instead of
  // compared.
  if (weapon.SalvoFire <= 0) {
    SetGrey(txtShots_);
    SetGrey(txtSalvoReload_);
  } else {
    ColourAgainstStock(txtShots_, weapon.SalvoFire == stock.SalvoFire);
    ColourAgainstStock(txtSalvoReload_, weapon.SalvoReload == stock.SalvoReload);
  }
}

void WeaponsEditor::OnSalvoOption(bool salvo) {
  if (!Editing()) return;
  // Text that does not parse counts as 0.
  const double shots = ParseNumber(ToBytes(txtShots_->text())).value_or(0);
  if (salvo) {
    const double reload = ParseNumber(ToBytes(txtSalvoReload_->text())).value_or(0);
    // SalvoFireBoxes proposes texts from the current boxes and the stock weapon; an empty text
    // means that box is left alone.
    const SalvoBoxes boxes = SalvoFireBoxes(shots, reload, Stock());
    // Setting the text runs OnShotsEdited or OnSalvoReloadEdited at once, and those store the
    // value, so the weapon is already updated when ColourSalvo runs.
    if (!boxes.Shots.empty()) txtShots_->setText(FromBytes(boxes.Shots));
    if (!boxes.SalvoReload.empty()) txtSalvoReload_->setText(FromBytes(boxes.SalvoReload));
  } else {
    // Writing "0" goes through OnShotsEdited, which stores SalvoFire 0 and so switches the weapon
    // to single fire.
    txtShots_->setText(QStringLiteral("0"));
    txtSalvoReload_->setText(QStringLiteral("0"));
  }
  ColourSalvo(*Weapon(), Stock());
}

void WeaponsEditor::OnShotsEdited(const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  // Unparsable or negative text leaves the stored value unchanged until the text becomes valid.
  if (!typed || *typed < 0) return;  // negative text is ignored
  // The value is rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
  const long long shots = RoundHalfEven(*typed);
  if (shots > 255) return;  // a byte in the project file
  WeaponData& weapon = *Weapon();
  weapon.SalvoFire = static_cast<std::int16_t>(shots);
  {
    // The radios' signals are blocked while the option is synced to the typed count, so this
    // update is not handled as a user choice.
    const QSignalBlocker single(optSingle_);
    const QSignalBlocker several(optSalvo_);
    (shots > 0 ? optSalvo_ : optSingle_)->setChecked(true);
  }
  MarkWeapons(1);
  ColourSalvo(weapon, Stock());
  // The shot count feeds the rate of fire and the data line, so both are recomputed after the
  // store.
  RefreshRateOfFire();
  RefreshDataLine();
}

void WeaponsEditor::OnSalvoReloadEdited(const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  if (!typed) return;
  const double shots = ParseNumber(ToBytes(txtShots_->text())).value_or(0);
  // SalvoReloadStorable decides from the fire option and the shown shot count whether a salvo
  // reload may be stored now; when it refuses, the text is left unstored.
  if (!SalvoReloadStorable(optSalvo_->isChecked(), shots)) return;
  // StoredFromTyped scales by ten into tenths, and the result must fit the int16 field.
  const long long tenths = StoredFromTyped(*typed, 10);
  if (tenths < -32768 || tenths > 32767) return;
  WeaponData& weapon = *Weapon();
  weapon.SalvoReload = static_cast<std::int16_t>(tenths);
  MarkWeapons(1);
  ColourSalvo(weapon, Stock());
  RefreshRateOfFire();
  RefreshDataLine();
}

void WeaponsEditor::ColourPayload(const WeaponData& weapon, const WeaponData& stock) {
  // As with salvo, only the ground/aircraft choice is compared for the option buttons; the count
  // is compared separately.
  const bool sameOption = (weapon.VTOLSalvoes != 0) == (stock.VTOLSalvoes != 0);
  ColourAgainstStock(optGround_, sameOption);
  ColourAgainstStock(optAircraft_, sameOption);
  const QString stockOption =
      stock.VTOLSalvoes != 0 ? QStringLiteral("Aircraft") : QStringLiteral("Ground");
  SetDefTag(optGround_, stockOption);
  SetDefTag(optAircraft_, stockOption);
  SetDefTag(txtPayload_, FromBytes(FormatInt(stock.VTOLSalvoes)));
  // A ground weapon has no payload to compare, so its box is greyed.
  if (weapon.VTOLSalvoes == 0) {
    SetGrey(txtPayload_);
  } else {
    ColourAgainstStock(txtPayload_, weapon.VTOLSalvoes == stock.VTOLSalvoes);
  }
}

void WeaponsEditor::OnPayloadOption(bool aircraft) {
  if (!Editing()) return;
  if (aircraft) {
    const double shown = ParseNumber(ToBytes(txtPayload_->text())).value_or(0);
    // AircraftPayloadBox proposes a payload from the shown text and the stock weapon; an empty
    // result leaves the box as it is.
    const std::string text = AircraftPayloadBox(shown, Stock());
    // The new text runs OnPayloadEdited, which stores the value before ColourPayload below reads
    // it.
    if (!text.empty()) txtPayload_->setText(FromBytes(text));
  } else {
    txtPayload_->setText(QStringLiteral("0"));
  }
  ColourPayload(*Weapon(), Stock());
}

void WeaponsEditor::OnPayloadEdited(const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  if (!typed) return;
  // Unlike the shot count, negative payloads are accepted as long as they fit an int16.
  const long long payload = RoundHalfEven(*typed);
  if (payload < -32768 || payload > 32767) return;
  WeaponData& weapon = *Weapon();
  const bool wasAircraft = weapon.VTOLSalvoes != 0;
  weapon.VTOLSalvoes = static_cast<std::int16_t>(payload);
  {
    const QSignalBlocker ground(optGround_);
    const QSignalBlocker aircraft(optAircraft_);
    (payload != 0 ? optAircraft_ : optGround_)->setChecked(true);
  }
  // Becoming or ceasing to be an aircraft weapon changes the weapon's place in the lists.
  MarkWeapons(wasAircraft != (payload != 0) ? 2 : 1);
  ColourPayload(weapon, Stock());
  // The payload feeds the payload and drop time boxes, which RefreshRateOfFire fills.
  RefreshRateOfFire();
  RefreshDataLine();
}

}  // namespace tb::app
