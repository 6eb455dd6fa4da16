// The "&Visuals / SFX" page: the turret, projectile and explosion graphics and the two sounds,
// each picked from the standard's lists or typed as a file name.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "turrets/resource_picker.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

namespace {

// Builds the weapon editor's visuals and sound tab. In each group a radio set chooses which
// WeaponData string field a shared combo list and file-name box edit, and AddPicker wires those
// pairs. Option and PickerList are local helpers that make radio buttons registered in a
// QButtonGroup and combo lists of uniform size. For turret graphics, a "group" property on the
// list is switched when a different radio is chosen, then RefillPickers runs. The explosion size
// has one box here and another in txtExploSize_. One Binding fills and colours both, and
// OnExploSizeEdited writes the byte and mirrors the typed text across them.
QRadioButton* Option(QWidget* parent, const QString& caption, const QString& name,
                     QButtonGroup* group) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  group->addButton(option);
  return option;
}

// Gives every picker list the same minimum width of 220 and up to 20 visible rows before
// scrolling.
QComboBox* PickerList(QWidget* parent, const QString& name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setMinimumWidth(220);
  list->setMaxVisibleItems(20);
  return list;
}

}  // namespace

QWidget* WeaponsEditor::BuildVisualsPage() {
  const TwoColumnPage columns = MakeTwoColumnPage(this);
  QWidget* page = columns.Page;
  QVBoxLayout* left = columns.Left;
  QVBoxLayout* right = columns.Right;
  QGridLayout* grid = nullptr;

  // Turret graphics: one list and box for three fields.
  QGroupBox* turret = MakeFrame(page, QStringLiteral("Turret Graphics"), &grid);
  // The QButtonGroup, exclusive by default in Qt, keeps exactly one of the three turret options
  // checked; parenting it to the frame ties its lifetime to the frame.
  auto* turretGroup = new QButtonGroup(turret);
  auto* base =
      Option(turret, QStringLiteral("Turret Base"), QStringLiteral("optTurretBase"), turretGroup);
  auto* muzzle = Option(turret, QStringLiteral("Turret Muzzle"), QStringLiteral("optTurretMuzzle"),
                        turretGroup);
  auto* firing = Option(turret, QStringLiteral("Weapon Firing"), QStringLiteral("optTurretFiring"),
                        turretGroup);
  auto* turretList = PickerList(turret, QStringLiteral("cboTurretGfx"));
  auto* turretBox = MakeTextBox(turret, QStringLiteral("txtTurretGfx"), 63);
  auto* options = new QHBoxLayout;
  options->addWidget(base);
  options->addWidget(muzzle);
  options->addWidget(firing);
  options->addStretch(1);
  grid->addLayout(options, 0, 0, 1, 2);
  grid->addWidget(turretList, 1, 0, 1, 2);
  grid->addWidget(MakeCaption(turret, QStringLiteral("GFX File:")), 2, 0);
  grid->addWidget(turretBox, 2, 1);
  left->addWidget(turret);
  // Each radio is paired with the field the list and box edit while that radio is checked; the
  // list starts in the kTurretBaseGraphics group.
  AddPicker(turretList, turretBox, kTurretBaseGraphics,
            {{base, &WeaponData::TurretGFX},
             {muzzle, &WeaponData::MuzzleGFX},
             {firing, &WeaponData::FiringGFX}},
            true);
  // The list follows the chosen field's group.
  auto regroup = [this, turretList](int group) {
    // The group number is stored as a Qt dynamic property named "group" on the list; RefillPickers
    // runs right after it is set.
    turretList->setProperty("group", group);
    RefillPickers();
  };
  // toggled fires for the button turning off as well as the one turning on; testing on means only
  // the newly chosen option regroups the list.
  connect(base, &QRadioButton::toggled, this, [regroup](bool on) {
    if (on) regroup(kTurretBaseGraphics);
  });
  connect(muzzle, &QRadioButton::toggled, this, [regroup](bool on) {
    if (on) regroup(kTurretMuzzleGraphics);
  });
  connect(firing, &QRadioButton::toggled, this, [regroup](bool on) {
    if (on) regroup(kWeaponFiringGraphics);
  });

  // Projectile.
  QGroupBox* projectile = MakeFrame(page, QString(), &grid);
  // The projectile has one graphic field, so its picker is given a null radio and only ShotGFX.
  cboShot_ = PickerList(projectile, QStringLiteral("cboShotGfx"));
  txtShotGfx_ = MakeTextBox(projectile, QStringLiteral("txtShotGfx"), 63);
  chkFaceTarget_ = new QCheckBox(QStringLiteral("Face Target"), projectile);
  chkFaceTarget_->setObjectName(QStringLiteral("chkFaceTarget"));
  grid->addWidget(MakeCaption(projectile, QStringLiteral("Projectile Graphic:")), 0, 0, 1, 2);
  grid->addWidget(cboShot_, 1, 0, 1, 2);
  grid->addWidget(MakeCaption(projectile, QStringLiteral("GFX File:")), 2, 0);
  grid->addWidget(txtShotGfx_, 2, 1);
  grid->addWidget(chkFaceTarget_, 3, 0, 1, 2);
  left->addWidget(projectile);
  left->addStretch(1);
  AddPicker(cboShot_, txtShotGfx_, kProjectileGraphics, {{nullptr, &WeaponData::ShotGFX}}, false);
  // Inverted like the fixed-turret box: ticking "Face Target" stores ShotFacesCam false.
  BindCheck(
      chkFaceTarget_, [](const WeaponData& w) { return !w.ShotFacesCam; },
      [](WeaponData& w, bool on) { w.ShotFacesCam = !on; }, 1, QStringLiteral("Yes (face target)"),
      QStringLiteral("No (face camera)"));

  // Explosions.
  QGroupBox* explosion = MakeFrame(page, QStringLiteral("Explosion Graphics"), &grid);
  auto* explosionGroup = new QButtonGroup(explosion);
  auto* hit = Option(explosion, QStringLiteral("Direct Hit"), QStringLiteral("optExploHit"),
                     explosionGroup);
  auto* miss = Option(explosion, QStringLiteral("Missed Target"), QStringLiteral("optExploMiss"),
                      explosionGroup);
  auto* splash = Option(explosion, QStringLiteral("Water Splash"), QStringLiteral("optExploSplash"),
                        explosionGroup);
  auto* explosionList = PickerList(explosion, QStringLiteral("cboExploGfx"));
  auto* explosionBox = MakeTextBox(explosion, QStringLiteral("txtExploGfx"), 63);
  // This page fills slot 1 of txtExploSize_; the box takes three characters and is 40 wide.
  txtExploSize_[1] =
      MakeNumberBox(explosion, QStringLiteral("txtExploSize2"), kPositiveIntBox, 3, 40);
  auto* faceCamera = new QCheckBox(QStringLiteral("Face camera"), explosion);
  faceCamera->setObjectName(QStringLiteral("chkFaceCamera"));
  options = new QHBoxLayout;
  options->addWidget(hit);
  options->addWidget(miss);
  options->addWidget(splash);
  options->addStretch(1);
  grid->addLayout(options, 0, 0, 1, 4);
  grid->addWidget(explosionList, 1, 0, 1, 4);
  grid->addWidget(MakeCaption(explosion, QStringLiteral("GFX File:")), 2, 0);
  grid->addWidget(explosionBox, 2, 1, 1, 3);
  grid->addWidget(MakeCaption(explosion, QStringLiteral("GFX Size:")), 3, 0);
  grid->addWidget(txtExploSize_[1], 3, 1);
  grid->addWidget(faceCamera, 3, 2, 1, 2);
  grid->setColumnStretch(3, 1);
  right->addWidget(explosion);
  AddPicker(explosionList, explosionBox, kEffectGraphics,
            {{hit, &WeaponData::ExploHitGFX},
             {miss, &WeaponData::ExploMissGFX},
             {splash, &WeaponData::ExploSplashGFX}},
            true);
  // The extra callback mirrors the new state into a checkbox named chkExploFaces when one exists.
  // Busy is forced on during that setChecked and then restored to its earlier value rather than
  // cleared, so an outer busy state survives. The mirrored box is then coloured against the stock
  // ExploFacesCam.
  BindCheck(
      faceCamera, [](const WeaponData& w) { return w.ExploFacesCam; },
      [](WeaponData& w, bool on) { w.ExploFacesCam = on; }, 1, QStringLiteral("Yes (face camera)"),
      QStringLiteral("No (face north)"),
      [this, faceCamera] {
        if (auto* other = findChild<QCheckBox*>(QStringLiteral("chkExploFaces"))) {
          const bool wasBusy = Busy();
          SetBusy(true);
          other->setChecked(faceCamera->isChecked());
          SetBusy(wasBusy);
          ColourAgainstStock(other, Weapon()->ExploFacesCam == Stock().ExploFacesCam);
        }
      });

  // The explosion size has a box on the damage page and one here.
  Binding size;
  // Every entry of txtExploSize_ is dereferenced here and in Colour, so all of them must exist
  // before this Binding is filled or coloured.
  size.Fill = [this](const WeaponData& weapon) {
    for (QLineEdit* box : txtExploSize_) box->setText(QString::number(weapon.ExploSize));
  };
  size.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    for (QLineEdit* box : txtExploSize_) {
      ColourAgainstStock(box, weapon.ExploSize == stock.ExploSize);
      SetDefTag(box, QString::number(stock.ExploSize));
    }
  };
  bindings_.push_back(size);
  for (QLineEdit* box : txtExploSize_) KeepStoredShown(box, TypedRange(0, 255), size);
  // textChanged fires on every keystroke and also on setText; OnExploSizeEdited returns at once
  // unless Editing() is true.
  for (QLineEdit* box : txtExploSize_) {
    connect(box, &QLineEdit::textChanged, this,
            [this, box](const QString& text) { OnExploSizeEdited(box, text); });
  }

  // Sounds.
  QGroupBox* sounds = MakeFrame(page, QStringLiteral("Sound Effects"), &grid);
  auto* soundGroup = new QButtonGroup(sounds);
  auto* fire =
      Option(sounds, QStringLiteral("Weapon Firing"), QStringLiteral("optSoundFire"), soundGroup);
  auto* blast =
      Option(sounds, QStringLiteral("Shot Explosion"), QStringLiteral("optSoundExplo"), soundGroup);
  auto* soundList = PickerList(sounds, QStringLiteral("cboSound"));
  auto* soundBox = MakeTextBox(sounds, QStringLiteral("txtSound"), 63);
  options = new QHBoxLayout;
  options->addWidget(fire);
  options->addWidget(blast);
  options->addStretch(1);
  grid->addLayout(options, 0, 0, 1, 2);
  grid->addWidget(soundList, 1, 0, 1, 2);
  grid->addWidget(MakeCaption(sounds, QStringLiteral("Sound File:")), 2, 0);
  grid->addWidget(soundBox, 2, 1);
  right->addWidget(sounds);
  right->addStretch(1);
  // Two sound fields share one list and box, chosen by the Fire and Explosion radios; the group
  // argument is 0 here.
  AddPicker(soundList, soundBox, 0,
            {{fire, &WeaponData::FiringSoundFX}, {blast, &WeaponData::ExploSoundFX}}, false);

  // Help ids for this page's number boxes are numbered from 601.
  NumberHelpIds(page, 601);
  return page;
}

// The text is parsed, rounded half to even (12.5 becomes 12, 13.5 becomes 14) and dropped if
// unparsable or outside 0..255, leaving the stored size unchanged. Other boxes receive the typed
// text, not the rounded number, through SetBoxQuietly, and every box, including the edited one, is
// recoloured against stock.
void WeaponsEditor::OnExploSizeEdited(QLineEdit* box, const QString& text) {
  if (!Editing()) return;
  const auto typed = ParseNumber(ToBytes(text));
  if (!typed) return;
  const long long size = RoundHalfEven(*typed);
  if (size < 0 || size > 255) return;  // a byte: other values are not stored
  WeaponData& weapon = *Weapon();
  weapon.ExploSize = static_cast<std::uint8_t>(size);
  for (QLineEdit* other : txtExploSize_) {
    if (other != box) SetBoxQuietly(*this, other, text);
    ColourAgainstStock(other, weapon.ExploSize == Stock().ExploSize);
  }
  MarkWeapons(1);
  RefreshDataLine();
}

}  // namespace tb::app
