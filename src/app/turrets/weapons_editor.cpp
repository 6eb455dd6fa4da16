/*
 * Runs the weapons editor window: Build adds the weapon list pair with its six edit pages, then
 * the commander list pair with two pages, and then the menus. The current weapon is the primary
 * list's current row in the project set, compared against a stock entry from the standard set.
 * Pages register Binding pairs in bindings_: ChangeData fills them from the weapon and ChangeDef
 * colours them against stock. Change handlers test Editing, write straight into the project
 * weapon, call MarkWeapons and refresh the derived boxes. Busy is raised around every programmatic
 * fill so those handlers do not write back.
 */
#include "turrets/weapons_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "research/item_references.h"
#include "shell/editor_hub.h"
#include "turrets/data_line_box.h"
#include "turrets/resource_picker.h"
#include "turrets/turret_picker_box.h"
#include "turrets/warhead_strip.h"
#include "turrets/weapon_stats.h"
#include "turrets/weapon_text.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

namespace {

// This kind number is what MarkWeapons passes to MarkChanged and what RefreshReferences passes to
// ListItemRefs.
constexpr int kWeaponsKind = 6;
// 4605 twips divided by 15 twips per pixel (1440 per inch at 96 pixels per inch) gives 307 pixels.
constexpr int kMinimumHeight = 307;  // 4605 twips

KindListSpec WeaponListSpec(tb::Session& session) {
  KindListSpec listSpec;  // the frame's texts are the weapons' own
  listSpec.BlankBeforeName = true;
  listSpec.ExportFilter = "KVTB Binary Data (*.kvp)|*.kvp|KVTB Plain-Text Data (*.txt)|*.txt";
  // The session is captured by reference, so it must outlive the list spec.
  listSpec.ExportOther = [&session](int, const std::string& path) {
    // ".txt" is appended unless the path already ends with it in any case, so "out" becomes
    // "out.txt" and "A.TXT" is kept.
    return WriteWeaponText(session, EndsWithNoCase(path, ".txt") ? path : path + ".txt");
  };
  return listSpec;
}

KindListSpec CommanderListSpec() {
  // The spec starts from the commander kind's defaults; only captions, messages and the type
  // column are overridden.
  KindListSpec spec = ListSpecOf(ComponentKind::Commander);
  spec.TypeDigits = 0;
  spec.HasSortByType = false;
  spec.StockListCaption = QStringLiteral("Default Systems:");
  spec.ProjectCaption = QStringLiteral("Custom Systems:");
  spec.LogName = "formMain";
  spec.AddCaption = QStringLiteral("<- Add System");
  spec.RemoveCaption = QStringLiteral("Remove System ->");
  spec.NewCaption = QStringLiteral("New System");
  spec.NewId = "NewCommander";
  spec.NewName = "New Commander";
  spec.AlreadyUsedQuestion =
      "This commander system already exists in your mod.  Do you want to re-set it to its "
      "default values?" +
      std::string(kCrLf) + std::string(kCrLf) +
      "(To avoid seeing this message, change the internal ID of your commander type before "
      "adding this one)";
  spec.AlreadyUsedIcon = MessageIcon::Question;
  spec.ReplacingStatus = "";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this command system from your mod?";
  spec.NoDefaultText = "This commander system has no default data to reset to.";
  spec.ResetQuestion = "Re-set this commander system to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized commander data?  (Other data in this project will remain intact)";
  // The number before the bar follows the same prefix form that SetStatus receives elsewhere in
  // this window.
  spec.DeletedAllStatus = "1|Deleted all custom commander data";
  spec.DuplicateFullStatus = "5|Cannot add any more commanders to this project";
  spec.DefaultEntryError = "4|Internal error:  Could not load default entry for %1";
  spec.ListEntryError = "4|Error 457: Could not list commander system %1";
  spec.ListErrorsAsStatus = true;
  return spec;
}

}  // namespace

WeaponsEditor::WeaponsEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleWeapons, QStringLiteral("formMain"), QStringLiteral("Weps"), parent),
      cmdrBindings_(this,
                    {[this] { return EditingCommander() ? Commander() : nullptr; },
                     [this]() -> const CommanderData& { return StockCommander(); },
                     [this](int mode) { MarkChanged(Session(), Session().ProjectSet, 5, mode); },
                     [this] { RefreshCommanderSpecs(); }}) {
  setWindowTitle(QStringLiteral("Weapons Editor"));
  // Every unit starts in kSquareFactor until ToggleUnit switches it.
  unitFactors_.fill(kSquareFactor);
}

WeaponsEditor::~WeaponsEditor() = default;

void WeaponsEditor::Build() {
  // The weapons pair is added first, which is the pair PrimaryLists returns to Weapon, Stock and
  // the menus.
  ItemLists* weapons = AddListPair(WeaponListSpec(Session()));
  AddListTab(QStringLiteral("&Weapons"), weapons, 100);
  AddEditTab(QStringLiteral("&Edit"), BuildEditPage(), weapons, 200);
  AddEditTab(QStringLiteral("&Design"), BuildDesignPage(), weapons, 300);
  AddEditTab(QStringLiteral("&Targetting"), BuildTargettingPage(), weapons, 400);
  AddEditTab(QStringLiteral("&Damage"), BuildDamagePage(), weapons, 500);
  AddEditTab(QStringLiteral("&Visuals / SFX"), BuildVisualsPage(), weapons, 600);
  AddEditTab(QStringLiteral("Misc."), BuildMiscPage(), weapons, 700);
  // commanders_ is kept so that BuildMenus can reach the second list pair.
  commanders_ = AddListPair(CommanderListSpec());
  AddListTab(QStringLiteral("Commanders"), commanders_, 800);
  AddEditTab(QStringLiteral("Edit"), BuildCommanderEditPage(), commanders_, 900);
  AddEditTab(QStringLiteral("Specs."), BuildCommanderSpecsPage(), commanders_, 1000);
  // The warhead strip edits the warheads chart: its changes are undone here too.
  AddUndoKind(KindNumber(ComponentKind::Warheads));
  // Menus come after the list pairs because their actions capture the list pointers.
  BuildMenus();
  SetMinimumWindowHeight(kMinimumHeight);
  resize(880, 470);
}

void WeaponsEditor::BuildMenus() {
  ItemLists* weapons = PrimaryLists();
  ItemLists* commanders = commanders_;
  // Each "New" entry clears only its own list pair, and export covers only weapons.
  BuildFileMenu({{QStringLiteral("New &Weapons"), [weapons] { weapons->DeleteAll(); }},
                 {QStringLiteral("New &Commanders"), [commanders] { commanders->DeleteAll(); }}},
                {QStringLiteral("&Export Weapons..."), [weapons] { weapons->Export(); }});
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  QAction* duplicate = edit->addAction(QStringLiteral("&Duplicate This Weapon"), this,
                                       [weapons] { weapons->DuplicateCurrent(); });
  duplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  QAction* import = edit->addAction(QStringLiteral("&Import Weapons (from file)..."), this, [this] {
    // Import runs only when the hub provides an ImportData command; otherwise the action does
    // nothing.
    if (Hub().Commands.ImportData) Hub().Commands.ImportData();
  });
  import->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  edit->addAction(QStringLiteral("Re&set This Weapon"), this,
                  [weapons] { weapons->ResetCurrent(); });
  edit->addAction(QStringLiteral("Re&move This Weapon"), this,
                  [weapons] { weapons->RemoveCurrent(); });
}

// ---------------------------------------------------------------------------------------------
// The current weapon

int WeaponsEditor::CurWeapon() const {
  const ItemLists* lists = PrimaryLists();
  // Without a list pair the current weapon is 0, which Weapon and Editing treat as no weapon.
  return lists ? lists->Current() : 0;
}

void WeaponsEditor::SetCurWeapon(int element) {
  if (ItemLists* lists = PrimaryLists()) lists->SetCurrent(element);
}

int WeaponsEditor::defWeapon() const {
  const ItemLists* lists = PrimaryLists();
  return lists ? lists->StockIndexOfCurrent() : 0;
}

// Element 0 is never edited: only elements 1 to size-1 of the project weapons give a pointer, and
// anything else gives null.
WeaponData* WeaponsEditor::Weapon() {
  const int element = CurWeapon();
  auto& items = Session().ProjectSet.Weapons.Items;
  if (element < 1 || element >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(element)];
}

const WeaponData& WeaponsEditor::Stock() const {
  const int stock = defWeapon();
  const tb::Session& session = Session();
  // With no stock index, the project weapon is its own stock, so every comparison matches.
  if (stock > 0) return session.StandardSet.Weapons.Items[static_cast<std::size_t>(stock)];
  return session.ProjectSet.Weapons.Items[static_cast<std::size_t>(CurWeapon())];
}

bool WeaponsEditor::Editing() const {
  // Handlers that receive signals caused by programmatic fills return here, because Busy is raised
  // around those fills.
  return !Busy() && CurWeapon() > 0;
}

void WeaponsEditor::MarkWeapons(int mode) {
  MarkChanged(Session(), Session().ProjectSet, kWeaponsKind, mode);
}

int WeaponsEditor::FactorOf(const NumberRule& rule) const {
  // A non-negative Unit follows that unit's toggled factor; otherwise the rule's fixed Factor
  // applies.
  return rule.Unit >= 0 ? UnitFactor(rule.Unit) : rule.Factor;
}

// ---------------------------------------------------------------------------------------------
// Filling and colouring

void WeaponsEditor::ChangeData() {
  WeaponData* weapon = Weapon();
  if (!weapon) return;
  tb::Session& session = Session();
  session.WriteLog("formMain.ChangeData[");
  // The previous Busy state is restored rather than cleared, so a fill nested inside another busy
  // section keeps it raised.
  const bool wasBusy = Busy();
  SetBusy(true);
  // upgrades_ is recomputed before ChangeDef and RefreshDerived, because the upgraded boxes and
  // the upgrades menu read it.
  upgrades_ = WeaponUpgradesFor(session, weapon->Type);
  ChangeDef();
  // Each binding fills while Busy, so the widgets' change signals do not write back or mark the
  // project.
  for (const Binding& binding : bindings_) binding.Fill(*weapon);
  for (ResourcePicker<WeaponData>* picker : pickers_) picker->Fill(*weapon);
  UpdateProjectileControls(weapon->Type);
  strip_->SetWarhead(weapon->Warhead);
  RefreshDerived();
  RefreshReferences();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing weapon #" + FormatInt(CurWeapon()) + ", {\\cf2 " + weapon->Name +
                   "}");
}

void WeaponsEditor::ChangeDef() {
  // The commander's colours are refreshed whenever one is current, even when no weapon is.
  if (Commander()) {
    const bool wasBusy = Busy();
    SetBusy(true);
    cmdrBindings_.Colour(*Commander(), StockCommander());
    RefreshCommanderSpecs();
    SetBusy(wasBusy);
  }
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  const WeaponData& stock = Stock();
  // Colouring compares the weapon with stock without filling, so a stock change (as after a unit
  // toggle) only recolours and re-tags.
  for (const Binding& binding : bindings_) binding.Colour(*weapon, stock);
  for (ResourcePicker<WeaponData>* picker : pickers_) picker->Colour(*weapon, stock);
  if (ItemLists* lists = PrimaryLists()) lists->ColourIdAndName();
  SetBusy(wasBusy);
}

void WeaponsEditor::LoadDefItems(bool force) {
  const std::int32_t stamp = Session().StandardInfo.LoadStamp;
  EditorWindow::LoadDefItems(force);
  // The pickers are refilled when forced, when the standard data's load stamp has changed, or when
  // the stamp is 0.
  if (force || pickersBuiltFor_ != stamp || stamp == 0) RefillPickers();
  pickersBuiltFor_ = stamp;
}

void WeaponsEditor::RefillPickers() {
  const MasterData& master = Session().Master;
  for (ResourcePicker<WeaponData>* picker : pickers_) {
    // The picker's group is kept in the list's property "group" (0 for sounds).
    const int group = picker->List()->property("group").toInt();
    picker->SetEntries(group == 0 ? SoundPickerEntries(master.Sounds)
                                  : GraphicsPickerEntries(master.Graphics, group));
  }
}

ResourcePicker<WeaponData>* WeaponsEditor::AddPicker(
    QComboBox* list, QLineEdit* box, int group,
    std::vector<std::pair<QRadioButton*, std::string WeaponData::*>> choices, bool zeroWhenEmpty) {
  std::vector<ResourcePicker<WeaponData>::Choice> fields;
  for (const auto& [option, field] : choices) fields.push_back({option, field});
  ResourcePicker<WeaponData>::Host host;
  host.Shown = [this]() -> const WeaponData* { return Weapon(); };
  // Writable is null while not editing, so a picker filled during a load cannot write into the
  // weapon.
  host.Writable = [this]() -> WeaponData* { return Editing() ? Weapon() : nullptr; };
  host.Stock = [this]() -> const WeaponData& { return Stock(); };
  host.Changed = [this] {
    MarkWeapons(1);
    RefreshDataLine();
  };
  // The group is stored on the list itself so that RefillPickers can read it back later.
  list->setProperty("group", group);
  auto* picker = new ResourcePicker<WeaponData>(this, list, box, std::move(fields), std::move(host),
                                                group == 0, zeroWhenEmpty);
  pickers_.push_back(picker);
  return picker;
}

void WeaponsEditor::KeepStoredShown(QLineEdit* box, std::function<bool(const std::string&)> fits,
                                    const Binding& binding) {
  // The callback refills and recolours only this binding from the stored weapon, under Busy, so
  // the text it restores is not stored again.
  SetNumberLimits(box, std::move(fits), [this, binding] {
    WeaponData* weapon = Weapon();
    if (!weapon) return;
    const bool wasBusy = Busy();
    SetBusy(true);
    binding.Fill(*weapon);
    binding.Colour(*weapon, Stock());
    SetBusy(wasBusy);
  });
}

void WeaponsEditor::BindCheck(QCheckBox* check, std::function<bool(const WeaponData&)> get,
                              std::function<void(WeaponData&, bool)> set, int mode, QString stockOn,
                              QString stockOff, std::function<void()> after) {
  Binding binding;
  // The binding is copied by value into the toggle handler, so later changes to bindings_ do not
  // affect it.
  binding.Fill = [check, get](const WeaponData& weapon) { check->setChecked(get(weapon)); };
  binding.Colour = [check, get, stockOn, stockOff](const WeaponData& weapon,
                                                   const WeaponData& stock) {
    ColourAgainstStock(check, get(weapon) == get(stock));
    SetDefTag(check, get(stock) ? stockOn : stockOff);
  };
  bindings_.push_back(binding);
  connect(check, &QCheckBox::toggled, this, [this, binding, set, mode, after](bool ticked) {
    if (!Editing()) return;
    set(*Weapon(), ticked);
    MarkWeapons(mode);
    binding.Colour(*Weapon(), Stock());
    if (after) after();
    RefreshDataLine();
  });
}

void WeaponsEditor::BindCombo(QComboBox* combo, std::function<int(const WeaponData&)> get,
                              std::function<void(WeaponData&, int)> set, int mode,
                              std::function<void()> after) {
  Binding binding;
  binding.Fill = [combo, get](const WeaponData& weapon) { combo->setCurrentIndex(get(weapon)); };
  binding.Colour = [combo, get](const WeaponData& weapon, const WeaponData& stock) {
    ColourAgainstStock(combo, get(weapon) == get(stock));
    SetDefTag(combo, combo->itemText(get(stock)));
  };
  bindings_.push_back(binding);
  connect(combo, &QComboBox::currentIndexChanged, this,
          [this, binding, set, mode, after](int index) {
            // A cleared combo reports index -1, which is ignored rather than stored.
            if (!Editing() || index < 0) return;
            set(*Weapon(), index);
            MarkWeapons(mode);
            binding.Colour(*Weapon(), Stock());
            if (after) after();
            RefreshDataLine();
          });
}

// ---------------------------------------------------------------------------------------------
// Derived displays

void WeaponsEditor::RefreshDerived() {
  // Derived boxes are refreshed together after a load or a type change. The upgrades menu is
  // rebuilt last from the same upgrades_.
  RefreshRateOfFire();
  RefreshHits();
  RefreshDamage();
  RefreshDurability();
  RefreshRangeDisplays();
  RefreshDataLine();
  RebuildUpgradesMenu();
}

void WeaponsEditor::RefreshRateOfFire() {
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  txtRof_->setText(FromBytes(RateOfFireText(*weapon, upgrades_.RateOfFire)));
  txtShotReloadUp_->setText(FromBytes(UpgradedShotReloadText(*weapon, upgrades_.RateOfFire)));
  txtSalvoReloadUp_->setText(FromBytes(UpgradedSalvoReloadText(*weapon, upgrades_.RateOfFire)));
  txtDropTime_->setText(FromBytes(DropTimeText(*weapon)));
  txtPayloadShots_->setText(FromBytes(PayloadText(*weapon)));
}

void WeaponsEditor::RefreshHits() {
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  txtShortHitUp_->setText(FromBytes(UpgradedHitText(weapon->ShortHit, upgrades_.ShortAccuracy)));
  txtLongHitUp_->setText(FromBytes(UpgradedHitText(weapon->LongHit, upgrades_.LongAccuracy)));
}

void WeaponsEditor::RefreshDamage() {
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  txtDamageUp_->setText(FromBytes(UpgradedDamageText(weapon->Firepower, upgrades_.Damage)));
}

void WeaponsEditor::RefreshDurability() {
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  const double percent =
      DurabilityUpgradeFor(Session(), static_cast<DurabilityGroup>(durabilityGroup_));
  txtDurUp_->setText(FromBytes(UpgradedDurabilityText(weapon->BodyPts, percent)));
}

void WeaponsEditor::RefreshRangeDisplays() {
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  txtSight_->setText(FromBytes(LineOfSightText(*weapon)));
  txtEta_->setText(FromBytes(ShotTimeText(*weapon)));
  MarkRangeConflicts(*weapon);
}

// The ranges stay as typed; a box whose range conflicts with another's shows its text in red,
// and the reasons stand under the boxes until mended.
void WeaponsEditor::MarkRangeConflicts(const WeaponData& weapon) {
  const RangeConflicts conflicts =
      RangeConflictsOf({weapon.MinimumRange, weapon.ShortRange, weapon.LongRange});
  const std::string* reasons[3] = {&conflicts.Minimum, &conflicts.Short, &conflicts.Maximum};
  const QString captions[3] = {QStringLiteral("Min. Range"), QStringLiteral("Short Range"),
                               QStringLiteral("Max. Range")};
  QStringList lines;
  // Each range box gets black text when its reason is empty and red text otherwise. If only the
  // short range has reason "x", the label reads "Short Range: x" and is shown; with no reasons it
  // is hidden.
  for (int unit = kUnitMinimum; unit <= kUnitMaximum; ++unit) {
    QLineEdit* box = unitBoxes_[static_cast<std::size_t>(unit)];
    const QString reason = FromBytes(*reasons[unit]);
    QPalette palette = box->palette();
    SetEnabledColour(palette, QPalette::Text, reason.isEmpty() ? QColor(Qt::black) : kConflictRed);
    box->setPalette(palette);
    if (!reason.isEmpty()) lines << captions[unit] + QStringLiteral(": ") + reason;
  }
  lblRangeConflict_->setText(lines.join(QLatin1Char('\n')));
  lblRangeConflict_->setVisible(!lines.isEmpty());
}

void WeaponsEditor::RefreshDataLine() {
  const WeaponData* weapon = Weapon();
  // Nothing is written while no data line box exists.
  if (!weapon || !txtDataLine_) return;
  txtDataLine_->SetLine(FromBytes(WeaponRowText(Session(), *weapon)));
}

void WeaponsEditor::ChooseDurabilityGroup(int group) {
  // The group is clamped to 0 to 3, so 5 becomes 3. The check marks are set from the clamped
  // value.
  durabilityGroup_ = std::clamp(group, 0, 3);
  const QList<QAction*> actions = durabilityMenu_->actions();
  for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == durabilityGroup_);
  RefreshDurability();
}

void WeaponsEditor::RebuildUpgradesMenu() {
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  const UpgradeMenu lines = WeaponUpgradeMenu(weapon->Type, upgrades_);
  // The menu is cleared and rebuilt with a heading plus up to three non-empty lines, so a line
  // left empty for this type is left out.
  upgradesMenu_->clear();
  QAction* heading = upgradesMenu_->addAction(FromBytes(lines.Heading));
  heading->setEnabled(lines.HeadingEnabled);
  for (const std::string& line : {lines.Firepower, lines.Accuracy, lines.RateOfFire}) {
    if (!line.empty()) upgradesMenu_->addAction(FromBytes(line));
  }
}

// ---------------------------------------------------------------------------------------------
// Type, projectile and references

void WeaponsEditor::OnTypeChosen(int type) {
  if (!Editing() || type < 0) return;
  WeaponData& weapon = *Weapon();
  weapon.Type = static_cast<std::int16_t>(type);
  MarkWeapons(1);
  // The current list row is redrawn after the type is stored.
  PrimaryLists()->RefreshCurrentRow();
  UpdateProjectileControls(type);
  // upgrades_ must match the new type before RefreshDerived reads it, and the type combo is
  // recoloured here because no fill runs.
  upgrades_ = WeaponUpgradesFor(Session(), type);
  ColourAgainstStock(cboType_, weapon.Type == Stock().Type);
  RefreshDerived();
}

void WeaponsEditor::UpdateProjectileControls(int type) {
  // Flame, electronic, satellite, command and pulse weapons fire no projectile.
  const bool projectile = !(type == 6 || type == 9 || type == 13 || type == 15 || type == 16);
  cboShot_->setEnabled(projectile);
  txtShotGfx_->setEnabled(projectile);
  chkFaceTarget_->setEnabled(projectile);
}

void WeaponsEditor::RefreshReferences() {
  // The detail controls stay hidden until a reference is clicked.
  lstRefs_->clear();
  lblRefKind_->clear();
  lblRefName_->hide();
  txtRefName_->hide();
  lblRefNote_->hide();
  cmdRefAdd_->hide();
  const WeaponData* weapon = Weapon();
  if (!weapon) return;
  for (const ItemReference& reference : ListItemRefs(Session(), kWeaponsKind, weapon->ID)) {
    auto* item = new QTreeWidgetItem(lstRefs_, {FromBytes(reference.Text)});
    // Each row keeps its key at kKeyRole and its stock flag at kKeyRole + 2, for
    // OnReferenceClicked to read back. Stock rows are greyed.
    item->setData(0, kKeyRole, FromBytes(reference.Key));
    item->setData(0, kKeyRole + 2, reference.Stock);
    if (reference.Stock) item->setForeground(0, kGhostGrey);
  }
}

void WeaponsEditor::FollowProject(const KindChanges& changes) {
  EditorWindow::FollowProject(changes);
  // References are refreshed only when the changes touch the kinds listed in the set.
  if (Weapon() && changes.Touches({5, 7, 10, 13})) RefreshReferences();
  // The upgraded values come from the functions.
  if (const WeaponData* weapon = Weapon(); weapon && changes.Touches({15})) {
    const bool wasBusy = Busy();
    SetBusy(true);
    upgrades_ = WeaponUpgradesFor(Session(), weapon->Type);
    RefreshDerived();
    SetBusy(wasBusy);
  }
  const CommanderData* commander = Commander();
  // When the weapons are relisted, the commander's weapon picker is refilled. Signals are blocked
  // so the reselection does not write to the commander.
  if (!commander || !changes.Relisted({6})) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  {
    const QSignalBlocker block(cboRefWeapon_);
    FillTurretPicker(*cboRefWeapon_, LoadRefTurrets(Session(), "weapon"));
    SelectTurretPickerKey(*cboRefWeapon_, commander->WeaponID);
  }
  RefreshCommanderSpecs();
  SetBusy(wasBusy);
}

void WeaponsEditor::OnReferenceClicked() {
  const QTreeWidgetItem* item = lstRefs_->currentItem();
  if (!item) return;
  const std::string key = ToBytes(item->data(0, kKeyRole).toString());
  lblRefKind_->setText(FromBytes(ReferenceKindText(key)));
  const bool stock = item->data(0, kKeyRole + 2).toBool();
  // A project item shows its name for editing; a stock item instead shows the note and the Add
  // button.
  lblRefName_->setVisible(!stock);
  txtRefName_->setVisible(!stock);
  txtRefName_->setText(item->text(0));
  lblRefNote_->setVisible(stock);
  cmdRefAdd_->setVisible(stock);
}

// ---------------------------------------------------------------------------------------------
// Data line

void WeaponsEditor::ApplyDataLine() {
  // The step object is held for the whole method, including the early returns.
  const SeparateStep step(Session().History);
  WeaponData* weapon = Weapon();
  if (!weapon) {
    SetStatus("4|Unable to comply");
    return;
  }
  tb::Session& session = Session();
  WeaponData copy = *weapon;
  // Parsing goes into a copy, so a failed or partial parse leaves the weapon untouched.
  const int error = ParseWeaponRow(session, copy, ToBytes(txtDataLine_->Line().trimmed()), true);
  if (error != 0 || copy == *weapon) {
    // On an error or no change, the line is rewritten from the stored weapon, which discards the
    // typed text.
    RefreshDataLine();
    return;
  }
  const bool idChanged = copy.ID != weapon->ID;
  if (idChanged &&
      IdUsedElsewhere(session.ProjectSet, ComponentKind::Weapon, copy.ID, CurWeapon())) {
    SetStatus("4| The internal ID \"" + copy.ID + "\" is already used by your mod.");
    return;
  }
  *weapon = std::move(copy);
  MarkWeapons(idChanged ? 2 : 1);
  if (idChanged) {
    const int element = CurWeapon();
    // With a new ID, the default items are forcibly reloaded and the lists rebuilt; the element
    // number is restored afterwards because reloading may move the selection.
    EditorWindow::LoadDefItems(true);  // ghosting follows the new ID
    LoadItems();
    SetCurWeapon(element);
  } else {
    PrimaryLists()->RefreshCurrentRow();
    ChangeData();
  }
}

// ---------------------------------------------------------------------------------------------
// Units and ranges

void WeaponsEditor::ToggleUnit(int unit) {
  if (unit < 0 || unit >= kUnitCount) return;
  // The factor of this unit is toggled first, then the caption shows the new unit.
  auto& factor = unitFactors_[static_cast<std::size_t>(unit)];
  factor = ToggledUnitFactor(factor);
  QPushButton* button = unitButtons_[static_cast<std::size_t>(unit)];
  button->setText(FromBytes(UnitCaption(factor)));
  QLineEdit* box = unitBoxes_[static_cast<std::size_t>(unit)];
  if (const WeaponData* weapon = Weapon()) {
    // Minimum, short and maximum units map to the three ranges and blast to its radius; any other
    // unit maps to IncenSize.
    const long long stored = unit == kUnitMinimum   ? weapon->MinimumRange
                             : unit == kUnitShort   ? weapon->ShortRange
                             : unit == kUnitMaximum ? weapon->LongRange
                             : unit == kUnitBlast   ? weapon->BlastRadius
                                                    : weapon->IncenSize;
    // The box is rewritten from the stored value in the new unit without going through the edit
    // handler, so the stored value is unchanged.
    SetBoxQuietly(*this, box, FromBytes(BoxTextOfStored(stored, factor)));
    ChangeDef();  // the stock value a reset types is in the new unit
  }
  // Focus returns to the box whether or not a weapon is current.
  box->setFocus();
}

bool WeaponsEditor::eventFilter(QObject* watched, QEvent* event) {
  if (txtDataLine_ && watched == txtDataLine_->viewport() &&
      event->type() == QEvent::MouseButtonDblClick) {
    // A double-click on the data line selects all of it and consumes the event, so the default
    // word selection does not run.
    txtDataLine_->selectAll();
    return true;
  }
  return EditorWindow::eventFilter(watched, event);
}

}  // namespace tb::app
