// The "&Damage" page: firepower, damage class, warhead with its row of the warheads chart,
// blast and incendiary effects, and the explosion.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "turrets/warhead_strip.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

namespace {

// The combo index is stored as the warhead, so this order fixes the meaning: index 0 is "Anti
// Personnel".
const char* const kWarheadNames[6] = {"Anti Personnel", "Anti Tank", "Artillery Round",
                                      "Bunker Buster",  "Flamer",    "Anti Aircraft"};

// Each unit button is named after its unit number. It takes no focus, so clicking it leaves focus
// in the box being typed into.
QPushButton* UnitButtonFor(QWidget* parent, int unit) {
  auto* button = new QPushButton(QStringLiteral("sq."), parent);
  button->setObjectName(QStringLiteral("cmdUnit%1").arg(unit));
  button->setFixedWidth(32);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

QWidget* WeaponsEditor::BuildDamagePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  // Firepower, class and warhead.
  QGridLayout* grid = nullptr;
  QGroupBox* damage = MakeFrame(page, QString(), &grid);
  auto* firepower = MakeNumberBox(damage, QStringLiteral("txtFirepower"), kIntBox, 5);
  // This box is locked and cannot be typed into.
  txtDamageUp_ = MakeLockedBox(damage, QStringLiteral("txtDamageUp"), 70);
  auto* kinetic = new QRadioButton(QStringLiteral("Kinetic"), damage);
  kinetic->setObjectName(QStringLiteral("optKinetic"));
  auto* thermal = new QRadioButton(QStringLiteral("Thermal"), damage);
  thermal->setObjectName(QStringLiteral("optThermal"));
  auto* classes = new QButtonGroup(damage);
  // The group ids 0 and 1 are the values written to WeaponClass.
  classes->addButton(kinetic, 0);
  classes->addButton(thermal, 1);
  auto* warhead = new QComboBox(damage);
  warhead->setObjectName(QStringLiteral("cboWarhead"));
  for (const char* name : kWarheadNames) warhead->addItem(QString::fromLatin1(name));
  strip_ = new WarheadStrip(*this, damage);
  grid->addWidget(MakeCaption(damage, QStringLiteral("Firepower -> Upgraded")), 0, 0);
  grid->addWidget(firepower, 0, 1);
  grid->addWidget(txtDamageUp_, 0, 2);
  grid->addWidget(kinetic, 0, 3);
  grid->addWidget(thermal, 0, 4);
  grid->addWidget(MakeCaption(damage, QStringLiteral("Warhead Type:")), 1, 0);
  grid->addWidget(warhead, 1, 1, 1, 2);
  grid->addWidget(MakeCaption(damage, QStringLiteral("Warhead Specs:")), 2, 0);
  grid->addWidget(strip_, 2, 1, 1, 5, Qt::AlignLeft);
  grid->setColumnStretch(5, 1);
  layout->addWidget(damage);
  // After a firepower edit, RefreshDamage runs.
  BindNumber(firepower, &WeaponData::Firepower, {.After = [this] { RefreshDamage(); }});
  Binding weaponClass;
  // Any nonzero class shows as Thermal, so class 2 ticks Thermal too.
  weaponClass.Fill = [kinetic, thermal](const WeaponData& weapon) {
    (weapon.WeaponClass != 0 ? thermal : kinetic)->setChecked(true);
  };
  weaponClass.Colour = [kinetic, thermal](const WeaponData& weapon, const WeaponData& stock) {
    // Classes are compared only as zero against nonzero, so class 1 against stock class 2 is not
    // marked as changed.
    const bool same = (weapon.WeaponClass != 0) == (stock.WeaponClass != 0);
    ColourAgainstStock(kinetic, same);
    ColourAgainstStock(thermal, same);
    const QString text =
        stock.WeaponClass != 0 ? QStringLiteral("Thermal") : QStringLiteral("Kinetic");
    SetDefTag(kinetic, text);
    SetDefTag(thermal, text);
  };
  bindings_.push_back(weaponClass);
  // idClicked comes only from user clicks. The lambda keeps a copy of the binding so it can
  // recolour after the change.
  connect(classes, &QButtonGroup::idClicked, this, [this, weaponClass](int id) {
    if (!Editing()) return;
    // The clicked id replaces the stored class, so clicking Thermal on a class-2 weapon stores 1.
    Weapon()->WeaponClass = static_cast<std::int16_t>(id);
    MarkWeapons(1);
    weaponClass.Colour(*Weapon(), Stock());
    RefreshDataLine();
  });
  // The warhead combo's index is stored as Warhead, and after each change the strip shows that
  // warhead's row.
  BindCombo(
      warhead, [](const WeaponData& w) { return static_cast<int>(w.Warhead); },
      [](WeaponData& w, int index) { w.Warhead = static_cast<std::int16_t>(index); }, 1,
      [this] { strip_->SetWarhead(Weapon()->Warhead); });

  // Blast.
  QGroupBox* blast = MakeFrame(page, QString(), &grid);
  chkBlast_ = new QCheckBox(QStringLiteral("Blast Radius"), blast);
  chkBlast_->setObjectName(QStringLiteral("chkBlast"));
  txtBlastSize_ = MakeNumberBox(blast, QStringLiteral("txtBlastSize"), kDecimalBox, 0);
  txtBlastHit_ = MakeNumberBox(blast, QStringLiteral("txtBlastHit"), kDecimalBox, 0);
  txtBlastDamage_ = MakeNumberBox(blast, QStringLiteral("txtBlastDamage"), kDecimalBox, 0);
  QPushButton* blastUnit = UnitButtonFor(blast, kUnitBlast);
  // The unit tables tie each unit button to its size box, which ToggleUnit uses when a button is
  // clicked.
  unitBoxes_[kUnitBlast] = txtBlastSize_;
  unitButtons_[kUnitBlast] = blastUnit;
  connect(blastUnit, &QPushButton::clicked, this, [this] { ToggleUnit(kUnitBlast); });
  auto* impact = MakeNumberBox(blast, QStringLiteral("txtImpact"), kDecimalBox, 2, 40);
  grid->addWidget(chkBlast_, 0, 0);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Size")), 0, 1);
  grid->addWidget(txtBlastSize_, 0, 2);
  grid->addWidget(blastUnit, 0, 3);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Hit %")), 0, 4);
  grid->addWidget(txtBlastHit_, 0, 5);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Firepower")), 0, 6);
  grid->addWidget(txtBlastDamage_, 0, 7);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Impact Visibility")), 1, 0);
  grid->addWidget(impact, 1, 2);

  // Incendiary effect.
  chkBurn_ = new QCheckBox(QStringLiteral("Incendiary Effect"), blast);
  chkBurn_->setObjectName(QStringLiteral("chkBurn"));
  txtBurnTime_ = MakeNumberBox(blast, QStringLiteral("txtBurnTime"), kDecimalBox, 0);
  txtBurnRadius_ = MakeNumberBox(blast, QStringLiteral("txtBurnRadius"), kDecimalBox, 0);
  txtBurnDamage_ = MakeNumberBox(blast, QStringLiteral("txtBurnDamage"), kDecimalBox, 0);
  QPushButton* burnUnit = UnitButtonFor(blast, kUnitBurn);
  unitBoxes_[kUnitBurn] = txtBurnRadius_;
  unitButtons_[kUnitBurn] = burnUnit;
  connect(burnUnit, &QPushButton::clicked, this, [this] { ToggleUnit(kUnitBurn); });
  grid->addWidget(chkBurn_, 2, 0);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Time (sec)")), 2, 1);
  grid->addWidget(txtBurnTime_, 2, 2);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Radius")), 2, 4);
  grid->addWidget(txtBurnRadius_, 2, 5);
  grid->addWidget(burnUnit, 2, 6);
  grid->addWidget(MakeCaption(blast, QStringLiteral("Strength")), 3, 4);
  grid->addWidget(txtBurnDamage_, 3, 5);
  grid->setColumnStretch(8, 1);
  layout->addWidget(blast);

  // Hit chance and damage of blast and fire are kept within the record's 16 bits.
  BindNumber(txtBlastHit_, &WeaponData::RadiusHit,
             {.ClampToLimits = true, .DefText = HitDefaultText, .After = [this] {
                if (const WeaponData* weapon = Weapon()) ColourBlast(*weapon, Stock());
              }});
  BindNumber(txtBlastDamage_, &WeaponData::RadiusDamage,
             {.ClampToLimits = true, .DefText = DamageDefaultText, .After = [this] {
                if (const WeaponData* weapon = Weapon()) ColourBlast(*weapon, Stock());
              }});
  BindNumber(txtBurnDamage_, &WeaponData::IncenDamage,
             {.ClampToLimits = true, .DefText = DamageDefaultText});
  // Impact visibility is stored times 10 and shown in tenths.
  BindNumber(impact, &WeaponData::ImpactVisible, {.Factor = 10, .Tenths = true});
  Binding effects;
  effects.Fill = [this](const WeaponData& weapon) {
    // The boxes are ticked only for positive values; zero or negative shows unticked.
    chkBlast_->setChecked(weapon.BlastRadius > 0);
    // Sizes are shown through the current unit factor of their button.
    txtBlastSize_->setText(FromBytes(BoxTextOfStored(weapon.BlastRadius, UnitFactor(kUnitBlast))));
    chkBurn_->setChecked(weapon.Incendiary > 0);
    // Burn time is stored in tenths of a second: a stored 25 shows as 2.5.
    txtBurnTime_->setText(FromBytes(FormatNumber(weapon.Incendiary / 10.0)));
    txtBurnRadius_->setText(FromBytes(BoxTextOfStored(weapon.IncenSize, UnitFactor(kUnitBurn))));
  };
  effects.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    ColourBlast(weapon, stock);
    ColourBurn(weapon, stock);
  };
  bindings_.push_back(effects);
  // The sizes and the burn time take their limits when typed beyond them.
  for (QLineEdit* box : {txtBlastSize_, txtBurnRadius_}) KeepStoredShown(box, {}, effects);
  // The lower bound of -3276.8 seconds equals -32768 tenths, the same floor that OnBurnTimeEdited
  // enforces.
  KeepStoredShown(txtBurnTime_, TypedRange(-3276.8, 1e9), effects);
  connect(chkBlast_, &QCheckBox::clicked, this, &WeaponsEditor::OnBlastChecked);
  // textChanged also fires on setText from code, which is how the checkbox handlers and the limit
  // rewrites below reach these handlers and get stored.
  connect(txtBlastSize_, &QLineEdit::textChanged, this, &WeaponsEditor::OnBlastSizeEdited);
  connect(chkBurn_, &QCheckBox::clicked, this, &WeaponsEditor::OnBurnChecked);
  connect(txtBurnTime_, &QLineEdit::textChanged, this, &WeaponsEditor::OnBurnTimeEdited);
  connect(txtBurnRadius_, &QLineEdit::textChanged, this, &WeaponsEditor::OnBurnRadiusEdited);

  // Explosion.
  QGroupBox* explosion = MakeFrame(page, QString(), &grid);
  auto* light = new QCheckBox(QStringLiteral("Explosion lights world?"), explosion);
  light->setObjectName(QStringLiteral("chkLight"));
  txtExploSize_[0] =
      MakeNumberBox(explosion, QStringLiteral("txtExploSize"), kPositiveIntBox, 3, 40);
  auto* facing = new QCheckBox(QStringLiteral("Explosion GFX faces camera?"), explosion);
  facing->setObjectName(QStringLiteral("chkExploFaces"));
  grid->addWidget(light, 0, 0);
  grid->addWidget(MakeCaption(explosion, QStringLiteral("GFX Size:")), 0, 1);
  grid->addWidget(txtExploSize_[0], 0, 2);
  grid->addWidget(facing, 0, 3);
  grid->setColumnStretch(4, 1);
  layout->addWidget(explosion);
  layout->addStretch(1);
  // The explosion-light box shows Yes or No as its stock default.
  BindCheck(
      light, [](const WeaponData& w) { return w.ExploLight; },
      [](WeaponData& w, bool on) { w.ExploLight = on; }, 1, QStringLiteral("Yes"),
      QStringLiteral("No"));
  BindCheck(
      facing, [](const WeaponData& w) { return w.ExploFacesCam; },
      [](WeaponData& w, bool on) { w.ExploFacesCam = on; }, 1, QStringLiteral("Yes (face camera)"),
      QStringLiteral("No (face north)"),
      [this, facing] {
        // The "Face camera" box of the visuals page shows the same field.
        if (auto* other = findChild<QCheckBox*>(QStringLiteral("chkFaceCamera"))) {
          // The mirrored box changes with the editor busy, and the earlier busy state is restored
          // afterwards.
          const bool wasBusy = Busy();
          SetBusy(true);
          other->setChecked(facing->isChecked());
          SetBusy(wasBusy);
          ColourAgainstStock(other, Weapon()->ExploFacesCam == Stock().ExploFacesCam);
        }
      });
  // Help ids on this page are numbered from 501.
  NumberHelpIds(page, 501);
  return page;
}

void WeaponsEditor::ColourBlast(const WeaponData& weapon, const WeaponData& stock) {
  // The tick box is coloured by whether blast is on, not by its size.
  ColourAgainstStock(chkBlast_, (weapon.BlastRadius > 0) == (stock.BlastRadius > 0));
  SetDefTag(chkBlast_, stock.BlastRadius > 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
  SetDefTag(txtBlastSize_, FromBytes(BlastDefaultText(stock.BlastRadius)));
  // The stock size is shown in the current unit of the blast button.
  SetStockInput(txtBlastSize_,
                FromBytes(BoxTextOfStored(stock.BlastRadius, UnitFactor(kUnitBlast))));
  // With no blast, the three boxes are greyed and not compared with stock.
  if (weapon.BlastRadius <= 0) {
    for (QLineEdit* box : {txtBlastSize_, txtBlastHit_, txtBlastDamage_}) SetGrey(box);
    return;
  }
  ColourAgainstStock(txtBlastSize_, weapon.BlastRadius == stock.BlastRadius);
  ColourAgainstStock(txtBlastHit_, weapon.RadiusHit == stock.RadiusHit);
  ColourAgainstStock(txtBlastDamage_, weapon.RadiusDamage == stock.RadiusDamage);
}

void WeaponsEditor::ColourBurn(const WeaponData& weapon, const WeaponData& stock) {
  ColourAgainstStock(chkBurn_, (weapon.Incendiary > 0) == (stock.Incendiary > 0));
  SetDefTag(chkBurn_, stock.Incendiary > 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
  // Unlike blast, the burn boxes are always compared with stock, even with burning off.
  ColourAgainstStock(txtBurnTime_, weapon.Incendiary == stock.Incendiary);
  SetDefTag(txtBurnTime_, FromBytes(FormatNumber(stock.Incendiary / 10.0)));
  ColourAgainstStock(txtBurnRadius_, weapon.IncenSize == stock.IncenSize);
  SetDefTag(txtBurnRadius_, FromBytes(BlastDefaultText(stock.IncenSize)));
  SetStockInput(txtBurnRadius_, FromBytes(BoxTextOfStored(stock.IncenSize, UnitFactor(kUnitBurn))));
}

void WeaponsEditor::OnBlastChecked(bool ticked) {
  if (!Editing()) return;
  // Unticking writes "0" to the size box, whose text handler stores it. Ticking with a zero radius
  // writes a size taken from the stock record. Ticking with a radius already set changes nothing.
  if (!ticked) {
    txtBlastSize_->setText(QStringLiteral("0"));
  } else if (Weapon()->BlastRadius == 0) {
    txtBlastSize_->setText(
        FromBytes(BoxTextOfStored(BlastUnitsWhenTicked(Stock()), UnitFactor(kUnitBlast))));
  }
  const QSignalBlocker block(chkBlast_);
  // The tick is resynced from the stored radius with signals blocked, so if the size box text
  // stored nothing, the box shows the record as it is.
  chkBlast_->setChecked(Weapon()->BlastRadius > 0);
}

void WeaponsEditor::OnBlastSizeEdited(const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  // Text that does not parse (such as an empty box while typing) leaves the record unchanged.
  if (!typed) return;
  const int factor = UnitFactor(kUnitBlast);
  const long long units = RadiusUnitsFromTyped(*typed, factor);
  // A value past the limits is replaced in the box by the limited one. That setText calls this
  // handler again, and this time the value is stored.
  if (units != StoredFromTyped(*typed, factor)) {
    txtBlastSize_->setText(FromBytes(BoxTextOfStored(units, factor)));  // stores the limit
    return;
  }
  WeaponData& weapon = *Weapon();
  weapon.BlastRadius = static_cast<std::int32_t>(units);
  {
    const QSignalBlocker block(chkBlast_);
    // The tick box follows the size: a typed 0 unticks it.
    chkBlast_->setChecked(units > 0);
  }
  // After storing, the record is marked changed, the blast colours are redone and the data line is
  // refreshed.
  MarkWeapons(1);
  ColourBlast(weapon, Stock());
  RefreshDataLine();
}

void WeaponsEditor::OnBurnChecked(bool ticked) {
  if (!Editing()) return;
  // Works like blast: unticking writes "0" to the time box, and ticking with no burn time writes a
  // value derived from stock.
  if (!ticked) {
    txtBurnTime_->setText(QStringLiteral("0"));
  } else if (Weapon()->Incendiary == 0) {
    txtBurnTime_->setText(FromBytes(BurnTimeBoxWhenTicked(Stock())));
  }
  const QSignalBlocker block(chkBurn_);
  chkBurn_->setChecked(Weapon()->Incendiary > 0);
}

void WeaponsEditor::OnBurnTimeEdited(const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  if (!typed) return;
  // A time above kMaxBurnSeconds is rewritten as the limit, which re-enters this handler and
  // stores it.
  if (*typed > kMaxBurnSeconds) {
    txtBurnTime_->setText(FromBytes(FormatNumber(kMaxBurnSeconds)));  // stores the limit
    return;
  }
  // Converted with a factor of 10, matching the division by 10.0 used when the box is filled.
  const long long tenths = StoredFromTyped(*typed, 10);
  // Times below -32768 tenths are ignored and leave the stored value unchanged.
  if (tenths < -32768) return;
  WeaponData& weapon = *Weapon();
  weapon.Incendiary = static_cast<std::int32_t>(tenths);
  {
    const QSignalBlocker block(chkBurn_);
    // The burn box is ticked only while the time is positive.
    chkBurn_->setChecked(tenths > 0);
  }
  MarkWeapons(1);
  ColourBurn(weapon, Stock());
  RefreshDataLine();
}

void WeaponsEditor::OnBurnRadiusEdited(const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  if (!typed) return;
  const int factor = UnitFactor(kUnitBurn);
  // Uses the same limit-and-rewrite path as the blast size. There is no tick box to sync here,
  // since the burn box follows the time.
  const long long units = RadiusUnitsFromTyped(*typed, factor);
  if (units != StoredFromTyped(*typed, factor)) {
    txtBurnRadius_->setText(FromBytes(BoxTextOfStored(units, factor)));  // stores the limit
    return;
  }
  WeaponData& weapon = *Weapon();
  weapon.IncenSize = static_cast<std::int32_t>(units);
  MarkWeapons(1);
  ColourBurn(weapon, Stock());
  RefreshDataLine();
}

}  // namespace tb::app
