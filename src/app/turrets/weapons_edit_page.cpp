// The "&Edit" page: ID, name, type with its upgrades pop-up, the archive and design flags, and
// the items that use the weapon.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "turrets/weapon_stats.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

QWidget* WeaponsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* grid = nullptr;
  QGroupBox* identity = MakeFrame(page, QString(), &grid);
  txtInterName_ = MakeTextBox(identity, QStringLiteral("txtInterName"), 63);
  txtName_ = MakeTextBox(identity, QStringLiteral("txtName"), 63);
  // Attaching the boxes lets the list pair own the ID and name edits, which is why the names
  // binding below colours nothing.
  PrimaryLists()->AttachIdBox(txtInterName_);
  PrimaryLists()->AttachNameBox(txtName_);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Internal ID #:")), 0, 0);
  grid->addWidget(txtInterName_, 0, 1, 1, 2);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Weapon Name:")), 1, 0);
  grid->addWidget(txtName_, 1, 1, 1, 2);
  Binding names;  // their colours and stock tags are the list pair's
  names.Fill = [this](const WeaponData& weapon) {
    txtInterName_->setText(FromBytes(weapon.ID));
    txtName_->setText(FromBytes(weapon.Name));
  };
  names.Colour = [](const WeaponData&, const WeaponData&) {};
  bindings_.push_back(names);

  cboType_ = new QComboBox(identity);
  cboType_->setObjectName(QStringLiteral("cboType"));
  // Seventeen entries, types 0 to 16. The item index equals the stored Type, which
  // setCurrentIndex(weapon.Type) and itemText(stock.Type) rely on.
  for (int type = 0; type <= 16; ++type) cboType_->addItem(FromBytes(WeaponTypeListText(type)));
  cmdUpgrades_ = new QPushButton(QStringLiteral(">"), identity);
  cmdUpgrades_->setObjectName(QStringLiteral("cmdUpgrades"));
  cmdUpgrades_->setFixedWidth(24);
  upgradesMenu_ = new QMenu(this);
  upgradesMenu_->setObjectName(QStringLiteral("mnuUpgrades"));
  connect(cmdUpgrades_, &QPushButton::clicked, this, [this] {
    // The menu is rebuilt on each click so it reflects the current type and upgrades_.
    RebuildUpgradesMenu();
    upgradesMenu_->popup(cmdUpgrades_->mapToGlobal(QPoint(cmdUpgrades_->width(), 0)));
  });
  grid->addWidget(MakeCaption(identity, QStringLiteral("Type of Weapon (i.e., upgrades):")), 2, 0);
  grid->addWidget(cboType_, 2, 1);
  grid->addWidget(cmdUpgrades_, 2, 2);
  grid->setColumnStretch(1, 1);
  Binding type;
  type.Fill = [this](const WeaponData& weapon) { cboType_->setCurrentIndex(weapon.Type); };
  type.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    ColourAgainstStock(cboType_, weapon.Type == stock.Type);
    SetDefTag(cboType_, cboType_->itemText(stock.Type));
  };
  bindings_.push_back(type);
  // This signal also fires when the type binding fills the combo; OnTypeChosen ignores that
  // through Editing.
  connect(cboType_, &QComboBox::currentIndexChanged, this, &WeaponsEditor::OnTypeChosen);
  layout->addWidget(identity);

  auto* flags = new QHBoxLayout;
  // "Add to KVA" is the inverse of the Ignore flag: ticked means Ignore is false, as Fill and
  // OnIgnoreClicked both apply.
  chkIgnore_ = new QCheckBox(QStringLiteral("Add to KVA"), page);
  chkIgnore_->setObjectName(QStringLiteral("chkIgnore"));
  chkDesign_ = new QCheckBox(QStringLiteral("Show on Design Screen"), page);
  chkDesign_->setObjectName(QStringLiteral("chkDesign"));
  chkAutoEnable_ = new QCheckBox(QStringLiteral("Auto-enable (all tech)"), page);
  chkAutoEnable_->setObjectName(QStringLiteral("chkAutoEnable"));
  flags->addWidget(chkIgnore_);
  flags->addWidget(chkDesign_);
  flags->addWidget(chkAutoEnable_);
  flags->addStretch(1);
  layout->addLayout(flags);
  // Ignore is wired by hand rather than through BindCheck, because it is inverted and marks with
  // mode 2 so the list row is redrawn.
  connect(chkIgnore_, &QCheckBox::toggled, this, &WeaponsEditor::OnIgnoreClicked);
  // Both flag checks recolour all flags, because the auto-enable colour depends on DesignWindow
  // too.
  auto flagColours = [this] {
    if (const WeaponData* weapon = Weapon()) ColourFlags(*weapon, Stock());
  };
  // Design-screen and auto-enable edits mark the weapons with mode 1, and their stock tags read
  // Yes or No.
  BindCheck(
      chkDesign_, [](const WeaponData& w) { return w.DesignWindow; },
      [](WeaponData& w, bool on) { w.DesignWindow = on; }, 1, QStringLiteral("Yes"),
      QStringLiteral("No"), flagColours);
  BindCheck(
      chkAutoEnable_, [](const WeaponData& w) { return w.AutoEnable; },
      [](WeaponData& w, bool on) { w.AutoEnable = on; }, 1, QStringLiteral("Yes"),
      QStringLiteral("No"), flagColours);
  Binding flagsBinding;
  flagsBinding.Fill = [this](const WeaponData& weapon) { chkIgnore_->setChecked(!weapon.Ignore); };
  flagsBinding.Colour = [this](const WeaponData& weapon, const WeaponData& stock) {
    ColourFlags(weapon, stock);
  };
  bindings_.push_back(flagsBinding);

  QGridLayout* refs = nullptr;
  QGroupBox* references = MakeFrame(page, QStringLiteral("Other items using this weapon:"), &refs);
  lstRefs_ = new QTreeWidget(references);
  lstRefs_->setObjectName(QStringLiteral("lstRefs"));
  lstRefs_->setHeaderHidden(true);
  // Without root decoration the references show as a flat list.
  lstRefs_->setRootIsDecorated(false);
  lblRefKind_ = new QLabel(references);
  lblRefKind_->setObjectName(QStringLiteral("lblRefKind"));
  lblRefName_ = MakeCaption(references, QStringLiteral("Name:"));
  txtRefName_ = MakeTextBox(references, QStringLiteral("txtRefName"), 63);
  // The reference name box is shown only for project items; RefreshReferences hides it and
  // OnReferenceClicked shows it.
  InstallNameBox(txtRefName_);
  lblRefNote_ = MakeCaption(
      references,
      QStringLiteral("You must add this item to your project file before editing its name."));
  lblRefNote_->setWordWrap(true);
  cmdRefAdd_ = new QPushButton(QStringLiteral("Add"), references);
  cmdRefAdd_->setObjectName(QStringLiteral("cmdRefAdd"));
  // The list spans all four rows of column 0, and the detail controls sit in columns 1 and 2.
  refs->addWidget(lstRefs_, 0, 0, 4, 1);
  refs->addWidget(lblRefKind_, 0, 1, 1, 2);
  refs->addWidget(lblRefName_, 1, 1);
  refs->addWidget(txtRefName_, 1, 2);
  refs->addWidget(lblRefNote_, 2, 1, 1, 2);
  refs->addWidget(cmdRefAdd_, 3, 2, Qt::AlignRight);
  refs->setColumnStretch(0, 2);
  refs->setColumnStretch(2, 1);
  connect(lstRefs_, &QTreeWidget::itemClicked, this, &WeaponsEditor::OnReferenceClicked);
  // A stretch factor of 1 lets the references frame take the page's spare height.
  layout->addWidget(references, 1);
  NumberHelpIds(page, 201);
  return page;
}

void WeaponsEditor::ColourFlags(const WeaponData& weapon, const WeaponData& stock) {
  // "Add to KVA" is red while the weapon is left out.
  SetTextColour(chkIgnore_, weapon.Ignore ? QColor(255, 0, 0) : QColor(0, 0, 0));
  // The tag is always "Yes", because the stock state is taken to be included.
  SetDefTag(chkIgnore_, QStringLiteral("Yes"));
  // "Auto-enable" is grey while the weapon is not on the design screen.
  if (!weapon.DesignWindow) {
    SetTextColour(chkAutoEnable_, kGhostGrey);
  } else {
    // The auto-enable check is compared with stock only while the weapon is on the design screen.
    ColourAgainstStock(chkAutoEnable_, weapon.AutoEnable == stock.AutoEnable);
  }
}

void WeaponsEditor::OnIgnoreClicked(bool addToKva) {
  if (!Editing()) return;
  WeaponData& weapon = *Weapon();
  weapon.Ignore = !addToKva;
  // Mode 2 is used because inclusion shows in the weapon's list row, which is redrawn next.
  MarkWeapons(2);
  PrimaryLists()->RefreshCurrentRow();
  ColourFlags(weapon, Stock());
}

}  // namespace tb::app
