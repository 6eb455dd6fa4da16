// The commander pages of the weapons editor: "Edit" (identity, tech levels, flags) and
// "Specs." (the amounts, or the reference weapon's with "Let KV determine factory settings";
// the reference weapon with its range and firepower), and the current commander.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/session.h"
#include "data/data_set.h"
#include "turrets/commander_calculations.h"
#include "turrets/system_page_parts.h"
#include "turrets/turret_picker_box.h"
#include "turrets/weapons_editor.h"

namespace tb::app {

namespace {

constexpr int kCommandersKind = 5;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The current commander

int WeaponsEditor::getCurBrain() const {
  // Without a commanders list (before the pages are built) this gives 0, which Commander() treats
  // as no selection.
  return commanders_ ? commanders_->Current() : 0;
}

void WeaponsEditor::SetCurBrain(int element) {
  // Does nothing until the commanders list exists.
  if (commanders_) commanders_->SetCurrent(element);
}

void WeaponsEditor::LoadBrains() {
  // Rebuilds the list from the project's commanders.
  if (commanders_) commanders_->BuildProjectList();
}

CommanderData* WeaponsEditor::Commander() const {
  // The list element is used directly as an index into the project's commander records.
  auto& items = Session().ProjectSet.Commanders.Items;
  const int element = getCurBrain();
  // Element 0 and anything past the end give no commander, so record 0 is never edited here; with
  // 5 records, element 5 gives null.
  if (element < 1 || element >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(element)];
}

const CommanderData& WeaponsEditor::StockCommander() const {
  // A positive stock index picks the matching standard commander; otherwise the project's own
  // record is returned, so a commander with no stock counterpart compares equal to itself and
  // shows no stock differences.
  const int stock = commanders_ ? commanders_->StockIndexOfCurrent() : 0;
  if (stock > 0) return Session().StandardSet.Commanders.Items[static_cast<std::size_t>(stock)];
  return *Commander();
}

WeaponData WeaponsEditor::ReferenceWeapon() const {
  const CommanderData* commander = Commander();
  // With no commander the reference is a default-constructed weapon.
  if (!commander) return {};
  const tb::Session& session = Session();
  // The reference weapon is looked up by the commander's WeaponID across the project and standard
  // sets.
  return GetRecord<WeaponData>(session.ProjectSet, session.StandardSet, ComponentKind::Weapon,
                               commander->WeaponID);
}

bool WeaponsEditor::EditingCommander() const {
  // False while the editor is busy filling boxes, so changes made during a fill are not taken as
  // edits.
  return !Busy() && Commander() != nullptr;
}

bool WeaponsEditor::CurrentHasStock() const {
  // The commander tabs come after the weapons' seven.
  if (CurrentTab() >= 8) return commanders_ && commanders_->StockIndexOfCurrent() > 0;
  return EditorWindow::CurrentHasStock();
}

void WeaponsEditor::OnCurrentChanged(ItemLists& lists, int element) {
  // Only the commanders list is handled here; every other list goes to the base window.
  if (&lists != commanders_) {
    EditorWindow::OnCurrentChanged(lists, element);
    return;
  }
  MyCmdr = element;
  // Element 0 (nothing chosen) records the choice but leaves the pages as they are.
  if (element > 0) ChangeCmdrData(element);
}

void WeaponsEditor::ChangeCmdrData(int element) {
  tb::Session& session = Session();
  // The log entry opens with a bracket and is closed on both exits below, so each call leaves one
  // balanced entry.
  session.WriteLog("formMain.ChangeData[");
  // The list is reselected only when it differs, so a call made with the current element does not
  // select it again.
  if (element != getCurBrain()) SetCurBrain(element);
  const CommanderData* commander = Commander();
  if (!commander) {
    session.WriteLog("]{\\cf12 Must first select a commander to edit}");
    return;
  }
  // The earlier busy state is saved and restored rather than cleared, so a call from inside
  // another fill (OnUseRefClicked) leaves the outer fill busy.
  const bool wasBusy = Busy();
  SetBusy(true);
  // The reference picker is refilled before the bindings fill, so the binding that selects
  // WeaponID finds its key among the items.
  FillTurretPicker(*cboRefWeapon_, LoadRefTurrets(session, "weapon"));
  cmdrBindings_.Fill(*commander);
  // Colouring needs the stock record, which falls back to the commander itself when it has no
  // stock counterpart.
  cmdrBindings_.Colour(*commander, StockCommander());
  // Runs after Fill, because with "Let KV determine factory settings" it overwrites the amount
  // boxes that Fill has just set.
  RefreshCommanderSpecs();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing commander {\\cf2 " + commander->Name + "}");
}

// ---------------------------------------------------------------------------------------------
// The pages

QWidget* WeaponsEditor::BuildCommanderEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  layout->addWidget(
      MakeIdentityFrame(page, cmdrBindings_, *commanders_, QStringLiteral("System Name:"), &grid));
  auto* row = new QHBoxLayout;
  // The tech levels are bound to the commander's TechLevel field.
  row->addWidget(MakeTechFrame(page, cmdrBindings_, &CommanderData::TechLevel));
  QGridLayout* flagsGrid = nullptr;
  QGroupBox* flags = MakeFrame(page, QStringLiteral("Flags"), &flagsGrid);
  auto* autoEnable = new QCheckBox(QStringLiteral("Auto-Enable (all tech)"), flags);
  autoEnable->setObjectName(QStringLiteral("chkCmdrAutoEnable"));
  QCheckBox* addToKva = MakeAddToKva(flags, cmdrBindings_, *commanders_);
  addToKva->setObjectName(QStringLiteral("chkCmdrAddToKva"));
  flagsGrid->addWidget(addToKva, 0, 0);
  flagsGrid->addWidget(autoEnable, 1, 0);
  // Auto-Enable reads and writes the commander's AutoEnable flag.
  cmdrBindings_.Check(
      autoEnable, [](const CommanderData& c) { return c.AutoEnable; },
      [](CommanderData& c, bool on) { c.AutoEnable = on; }, 1);
  row->addWidget(flags, 1);
  layout->addLayout(row);
  layout->addStretch(1);
  // The shared helpers name their boxes with a three-character prefix; it is swapped for "txtCmdr"
  // so the names differ from the weapon pages' (txtName becomes txtCmdrName).
  for (QLineEdit* box : page->findChildren<QLineEdit*>()) {
    box->setObjectName(QStringLiteral("txtCmdr") + box->objectName().mid(3));
  }
  for (QCheckBox* check : page->findChildren<QCheckBox*>()) {
    // Only the tech boxes are renamed here; the Add-to-KVA box already got its own name above.
    if (check->objectName().startsWith(QStringLiteral("chkTech"))) {
      check->setObjectName(QStringLiteral("chkCmdr") + check->objectName().mid(3));
    }
  }
  // Help ids on this page are numbered from 901.
  NumberHelpIds(page, 901);
  return page;
}

QWidget* WeaponsEditor::BuildCommanderSpecsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  chkUseRef_ = new QCheckBox(QStringLiteral("Let KV determine factory settings"), page);
  chkUseRef_->setObjectName(QStringLiteral("chkUseRef"));
  layout->addWidget(chkUseRef_);
  // The binding fills the box from UseRef and colours it against the stock value, with the stock's
  // Yes/No as its default tag.
  cmdrBindings_.Add({[this](const CommanderData& c) { chkUseRef_->setChecked(c.UseRef); },
                   [this](const CommanderData& c, const CommanderData& stock) {
                     ColourAgainstStock(chkUseRef_, c.UseRef == stock.UseRef);
                     SetDefTag(chkUseRef_, stock.UseRef ? QStringLiteral("Yes")
                                                        : QStringLiteral("No"));
                   }});
  // Connected to clicked, which Qt emits only for user clicks, so setChecked during a fill does
  // not reach the handler.
  connect(chkUseRef_, &QCheckBox::clicked, this, &WeaponsEditor::OnUseRefClicked);

  QGridLayout* grid = nullptr;
  QGroupBox* amounts = MakeFrame(page, QString(), &grid);
  RecordBindings<CommanderData>::NumberRule tenths;
  // Build time is shown and typed in tenths.
  tenths.Tenths = true;
  // The order Cost, Build Time, Weight must match the values array in RefreshCommanderSpecs, which
  // writes the boxes by index.
  txtCmdrAmounts_[0] = AddNumberRow(grid, 0, 0, QStringLiteral("Cost:"),
                                    QStringLiteral("txtCmdrCost"), 4, kIntBox, cmdrBindings_,
                                    &CommanderData::Cost);
  txtCmdrAmounts_[1] = AddNumberRow(grid, 1, 0, QStringLiteral("Build Time:"),
                                    QStringLiteral("txtCmdrBuildTime"), 7, kDecimalBox,
                                    cmdrBindings_, &CommanderData::BuildTime, tenths);
  txtCmdrAmounts_[2] = AddNumberRow(grid, 2, 0, QStringLiteral("Weight:"),
                                    QStringLiteral("txtCmdrWeight"), 7, kIntBox, cmdrBindings_,
                                    &CommanderData::Weight);
  // Brain.txt carries the three as differences from the reference weapon: what it will hold
  // stands beside each box.
  const QString written[3] = {QStringLiteral("txtCmdrCostWritten"),
                              QStringLiteral("txtCmdrBuildTimeWritten"),
                              QStringLiteral("txtCmdrWeightWritten")};
  for (int i = 0; i < 3; ++i) {
    QLineEdit* box = MakeLockedBox(amounts, written[i], 64);
    // Build time (index 1) gets its own tooltip because its box shows tenths.
    box->setToolTip(
        i == 1 ? QStringLiteral("Brain.txt holds the difference from the weapon's build points "
                                "(the box beside shows them divided by 10)")
               : QStringLiteral("Brain.txt holds the difference from the weapon's value"));
    txtCmdrWritten_[static_cast<std::size_t>(i)] = box;
    // The "In Brain.txt" column sits in grid columns 2 and 3, beside the amount rows in columns 0
    // and 1.
    grid->addWidget(MakeCaption(amounts, QStringLiteral("In Brain.txt:")), i, 2);
    grid->addWidget(box, i, 3);
  }
  grid->setColumnStretch(4, 1);
  layout->addWidget(amounts);

  QGridLayout* weaponGrid = nullptr;
  QGroupBox* weapon = MakeFrame(page, QString(), &weaponGrid);
  cboRefWeapon_ = new QComboBox(weapon);
  cboRefWeapon_->setObjectName(QStringLiteral("cboRefWeapon"));
  cboRefWeapon_->setMinimumWidth(260);
  txtRefRange_ = MakeLockedBox(weapon, QStringLiteral("txtRefRange"), 140);
  txtRefFirepower_ = MakeLockedBox(weapon, QStringLiteral("txtRefFirepower"), 180);
  weaponGrid->addWidget(MakeCaption(weapon, QStringLiteral("Use Weapon:")), 0, 0);
  weaponGrid->addWidget(cboRefWeapon_, 0, 1);
  weaponGrid->addWidget(MakeCaption(weapon, QStringLiteral("Range:")), 1, 0);
  weaponGrid->addWidget(txtRefRange_, 1, 1, Qt::AlignLeft);
  weaponGrid->addWidget(MakeCaption(weapon, QStringLiteral("Firepower:")), 2, 0);
  weaponGrid->addWidget(txtRefFirepower_, 2, 1, Qt::AlignLeft);
  weaponGrid->setColumnStretch(2, 1);
  cmdrBindings_.Add({
      [this](const CommanderData& c) {
        // The combo's signals are blocked while the stored ID is selected, so filling does not act
        // as a choice.
        const QSignalBlocker block(cboRefWeapon_);
        SelectTurretPickerKey(*cboRefWeapon_, c.WeaponID);
      },
      [this](const CommanderData& c, const CommanderData& stock) {
        ColourAgainstStock(cboRefWeapon_, c.WeaponID == stock.WeaponID);
        SetDefTag(cboRefWeapon_, FromBytes(stock.WeaponID));
      }});
  // activated fires only when the user picks an item, not when the binding selects one.
  connect(cboRefWeapon_, &QComboBox::activated, this, &WeaponsEditor::OnReferenceChosen);
  layout->addWidget(weapon);
  layout->addStretch(1);
  // Help ids on this page are numbered from 1001.
  NumberHelpIds(page, 1001);
  return page;
}

// ---------------------------------------------------------------------------------------------
// Reference weapon and amounts

void WeaponsEditor::OnUseRefClicked(bool useRef) {
  // Nothing is stored when the bindings give no editable commander.
  CommanderData* commander = cmdrBindings_.Editable();
  if (!commander) return;
  commander->UseRef = useRef;
  // Unticking copies the weapon's cost, build time and weight into the commander. Ticking keeps
  // the stored amounts, and the boxes then show the weapon's values.
  if (!useRef) {
    // The commander starts from its weapon's values.
    const WeaponData weapon = ReferenceWeapon();
    commander->Cost = weapon.Cost;
    commander->BuildTime = weapon.BuildTime;
    commander->Weight = weapon.Weight;
  }
  cmdrBindings_.Changed(1, {});
  // A full reload reapplies the lock state, the colours and the Brain.txt differences for the new
  // UseRef.
  ChangeCmdrData(getCurBrain());
}

void WeaponsEditor::OnReferenceChosen(int index) {
  CommanderData* commander = cmdrBindings_.Editable();
  // A negative index (no item) is ignored.
  if (!commander || index < 0) return;
  // Each picker item carries its weapon ID as string data, which becomes the commander's WeaponID.
  commander->WeaponID = ToBytes(cboRefWeapon_->itemData(index).toString());
  cmdrBindings_.Changed(1, {});
  ChangeDef();
}

// With "Let KV determine factory settings" the amount boxes are locked and grey and show the
// reference weapon's values; beside them what Brain.txt will hold (the differences from the
// weapon); the range and firepower are the weapon's.
void WeaponsEditor::RefreshCommanderSpecs() {
  const CommanderData* commander = Commander();
  // Returns before the specs page exists, since chkUseRef_ is still null then.
  if (!commander || !chkUseRef_) return;
  const WeaponData weapon = ReferenceWeapon();
  const bool useRef = commander->UseRef;
  const long long values[3] = {weapon.Cost, weapon.BuildTime, weapon.Weight};
  for (std::size_t i = 0; i < txtCmdrAmounts_.size(); ++i) {
    QLineEdit* box = txtCmdrAmounts_[i];
    // Read-only follows UseRef on every refresh. Without UseRef the boxes keep the commander's own
    // values from Fill.
    box->setReadOnly(useRef);
    if (!useRef) continue;
    // Build time (index 1) is written as tenths text, the others as integers; SetBoxQuietly is
    // used so the write is not taken as a typed edit.
    SetBoxQuietly(*this, box, FromBytes(i == 1 ? TenthsText(values[i]) : FormatInt(values[i])));
    SetGrey(box);
  }
  const tb::Session& session = Session();
  // The weapon counts as found only when its ID is in the project set or the standard set;
  // otherwise BrainDifferences gets no weapon instead of the default record.
  const bool weaponFound =
      FindById(session.ProjectSet, ComponentKind::Weapon, commander->WeaponID) >= 0 ||
      FindById(session.StandardSet, ComponentKind::Weapon, commander->WeaponID) >= 0;
  const auto differences = BrainDifferences(*commander, weaponFound ? &weapon : nullptr);
  for (std::size_t i = 0; i < txtCmdrWritten_.size(); ++i) {
    // Each difference is shown with its sign.
    txtCmdrWritten_[i]->setText(FromBytes(SignedText(differences[i])));
  }
  txtRefRange_->setText(FromBytes(ReferenceRangeText(weapon)));
  txtRefFirepower_->setText(FromBytes(ReferenceFirepowerText(Session(), weapon)));
}

}  // namespace tb::app
