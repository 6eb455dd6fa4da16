#pragma once

// The weapons editor ("Weapons Editor", module 1): the stock and project weapon lists, and the
// current project weapon on six pages: "&Edit" (ID, name, type, flags, references),
// "&Design" (cost, durability, rate of fire, payload), "&Targetting" (ranges, hit chances,
// flight, field of view, targets), "&Damage" (firepower, warhead, blast, fire), "&Visuals /
// SFX" (graphics and sounds) and "Misc." (tech levels, values without effect, the data line).
// The three commander tabs follow: "Commanders" (the stock and project commander systems),
// "Edit" (identity, tech levels, flags) and "Specs." (the amounts or the reference weapon's,
// the reference weapon with its range and firepower).
//
// Every control is bound to one field of the weapon: it is filled from the project record,
// coloured white or yellow against the stock weapon with the stock value in its "def=" tag,
// and stores what is typed (converted and kept within the field's limits) into the record.
// The values derived from the fields (rate of fire, upgraded damage, line of sight ...) are
// worked out by the library and shown in locked grey boxes.

#include <QPointer>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "turrets/commander_data.h"
#include "turrets/editor_window.h"
#include "turrets/record_bindings.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_upgrades.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tb::app {

class DataLineBox;
template <class Record>
class ResourcePicker;
class WarheadStrip;

class WeaponsEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit WeaponsEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~WeaponsEditor() override;

  // The current project weapon (element number, 0 when none); setting it selects the weapon,
  // scrolls it into view and fills the tabs.
  int CurWeapon() const;
  void SetCurWeapon(int element);
  // The element of the current weapon's stock version in the standard set, 0 when it has none.
  int defWeapon() const;

  void ChangeData() override;
  void ChangeDef() override;
  void LoadDefItems(bool force) override;
  bool CurrentHasStock() const override;
  // The weapon's references, its upgraded values and the commanders' weapon chooser follow
  // the project.
  void FollowProject(const KindChanges& changes) override;

  // The commander pages. The current project commander (element number, 0 when none), also
  // kept in MyCmdr; setting it selects it and fills the commander pages.
  int getCurBrain() const;
  void SetCurBrain(int element);
  int MyCmdr = 0;
  ItemLists* CommanderLists() const { return commanders_; }
  // Rebuilds the project commander list.
  void LoadBrains();
  // Fills the "Edit" and "Specs." pages of commander `element` (logs and does nothing
  // without one).
  void ChangeCmdrData(int element);

  // The durability group of the "Durability Upgrades" pop-up (0 tanks ... 3 defenses).
  int DurabilityGroupChoice() const { return durabilityGroup_; }
  void ChooseDurabilityGroup(int group);
  // The upgrades the current weapon's type gets (none until function records exist).
  const WeaponUpgrades& Upgrades() const { return upgrades_; }
  // The weapon's upgrades pop-up as it would open now.
  QMenu* UpgradesMenu() const { return upgradesMenu_; }

  // "Apply" of the data line.
  void ApplyDataLine();
  // The unit button beside a distance box was clicked.
  void ToggleUnit(int unit);

  // Distance boxes with a unit button, in this order.
  enum Unit { kUnitMinimum, kUnitShort, kUnitMaximum, kUnitBlast, kUnitBurn, kUnitCount };
  int UnitFactor(int unit) const { return unitFactors_[static_cast<std::size_t>(unit)]; }
  QPushButton* UnitButton(int unit) const { return unitButtons_[static_cast<std::size_t>(unit)]; }

  WarheadStrip* Strip() const { return strip_; }

 protected:
  void Build() override;
  void OnCurrentChanged(ItemLists& lists, int element) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class WeaponPageBuilder;

  // One control bound to the record: how it is filled and how it is coloured.
  struct Binding {
    std::function<void(const WeaponData& weapon)> Fill;
    std::function<void(const WeaponData& weapon, const WeaponData& stock)> Colour;
  };
  // A number box: how the box text becomes the stored value.
  struct NumberRule {
    int Factor = 1;       // stored = typed x factor (10 for times in seconds)
    int Unit = -1;        // a distance box: the factor is this unit's
    bool Tenths = false;  // shown with one decimal
    bool NegativeToZero = false;
    bool ClampToLimits = false;  // outside Min..Max the box gets the limit; else not stored
    long long Min = -32768;
    long long Max = 32767;
    double MaxTyped = 0;  // above 0: the most the box takes, in its own unit
    int Mode = 1;  // MarkChanged mode
    std::function<std::string(long long stockValue)> DefText{};
    std::function<void()> After{};  // derived values to refresh
  };

  // Page builders (one file each).
  QWidget* BuildEditPage();
  QWidget* BuildDesignPage();
  QWidget* BuildTargettingPage();
  QWidget* BuildDamagePage();
  QWidget* BuildVisualsPage();
  QWidget* BuildMiscPage();
  QWidget* BuildCommanderEditPage();
  QWidget* BuildCommanderSpecsPage();
  void BuildMenus();

  // The current commander, its stock version (itself when none) and its reference weapon (the
  // project's, else the standard's, else an empty one).
  CommanderData* Commander() const;
  const CommanderData& StockCommander() const;
  WeaponData ReferenceWeapon() const;
  bool EditingCommander() const;
  void OnUseRefClicked(bool useRef);
  void OnReferenceChosen(int index);
  void RefreshCommanderSpecs();

  // Binding helpers.
  template <class Field>
  void BindNumber(QLineEdit* box, Field WeaponData::*field, NumberRule rule);
  void BindCheck(QCheckBox* check, std::function<bool(const WeaponData&)> get,
                 std::function<void(WeaponData&, bool)> set, int mode, QString stockOn,
                 QString stockOff, std::function<void()> after = {});
  void BindCombo(QComboBox* combo, std::function<int(const WeaponData&)> get,
                 std::function<void(WeaponData&, int)> set, int mode,
                 std::function<void()> after = {});
  int FactorOf(const NumberRule& rule) const;
  // A number box with its own handler: keys that make it read a number outside `fits` are
  // refused, and leaving it shows the stored values of `binding` again.
  void KeepStoredShown(QLineEdit* box, std::function<bool(const std::string&)> fits,
                       const Binding& binding);
  ResourcePicker<WeaponData>* AddPicker(
      QComboBox* list, QLineEdit* box, int group,
      std::vector<std::pair<QRadioButton*, std::string WeaponData::*>> choices, bool zeroWhenEmpty);

  // The current weapon and its stock version (the weapon itself when it has none).
  WeaponData* Weapon();
  const WeaponData& Stock() const;
  void MarkWeapons(int mode);
  bool Editing() const;  // a weapon is current and the editor is not filling its controls

  // Handlers of the special controls.
  void OnTypeChosen(int type);
  void OnSalvoOption(bool salvo);
  void OnShotsEdited(const QString& text);
  void OnSalvoReloadEdited(const QString& text);
  void OnPayloadOption(bool aircraft);
  void OnPayloadEdited(const QString& text);
  void OnBlastChecked(bool ticked);
  void OnBlastSizeEdited(const QString& text);
  void OnBurnChecked(bool ticked);
  void OnBurnTimeEdited(const QString& text);
  void OnBurnRadiusEdited(const QString& text);
  void OnTargetsClicked(int bit, bool ticked);
  void OnTechClicked(int bit, bool ticked);
  void OnIgnoreClicked(bool addToKva);
  void OnExploSizeEdited(QLineEdit* box, const QString& text);
  void OnReferenceClicked();

  // Colours of the controls with rules of their own.
  void ColourSalvo(const WeaponData& weapon, const WeaponData& stock);
  void ColourPayload(const WeaponData& weapon, const WeaponData& stock);
  void ColourBlast(const WeaponData& weapon, const WeaponData& stock);
  void ColourBurn(const WeaponData& weapon, const WeaponData& stock);
  void ColourFlags(const WeaponData& weapon, const WeaponData& stock);
  void UpdateProjectileControls(int type);

  // Derived displays.
  void RefreshRateOfFire();
  void RefreshHits();
  void RefreshDamage();
  void RefreshDurability();
  void RefreshRangeDisplays();
  void MarkRangeConflicts(const WeaponData& weapon);
  void RefreshDataLine();
  void RefreshDerived();
  void RefreshReferences();
  void RefillPickers();
  void RebuildUpgradesMenu();

  std::vector<Binding> bindings_;
  ItemLists* commanders_ = nullptr;
  RecordBindings<CommanderData> cmdrBindings_;
  std::array<int, kUnitCount> unitFactors_{};
  std::array<QPushButton*, kUnitCount> unitButtons_{};
  std::array<QLineEdit*, kUnitCount> unitBoxes_{};
  int durabilityGroup_ = 0;
  WeaponUpgrades upgrades_;
  std::int32_t pickersBuiltFor_ = 0;

  // Edit
  QLineEdit* txtInterName_ = nullptr;
  QLineEdit* txtName_ = nullptr;
  QComboBox* cboType_ = nullptr;
  QPushButton* cmdUpgrades_ = nullptr;
  QMenu* upgradesMenu_ = nullptr;
  QCheckBox* chkIgnore_ = nullptr;
  QCheckBox* chkAutoEnable_ = nullptr;
  QCheckBox* chkDesign_ = nullptr;
  QTreeWidget* lstRefs_ = nullptr;
  QLabel* lblRefKind_ = nullptr;
  QLabel* lblRefName_ = nullptr;
  QLineEdit* txtRefName_ = nullptr;
  QLabel* lblRefNote_ = nullptr;
  QPushButton* cmdRefAdd_ = nullptr;
  // Design
  QLineEdit* txtDurUp_ = nullptr;
  QMenu* durabilityMenu_ = nullptr;
  QRadioButton* optSingle_ = nullptr;
  QRadioButton* optSalvo_ = nullptr;
  QLineEdit* txtShots_ = nullptr;
  QLineEdit* txtShotReload_ = nullptr;
  QLineEdit* txtSalvoReload_ = nullptr;
  QLineEdit* txtShotReloadUp_ = nullptr;
  QLineEdit* txtSalvoReloadUp_ = nullptr;
  QLineEdit* txtRof_ = nullptr;
  QRadioButton* optGround_ = nullptr;
  QRadioButton* optAircraft_ = nullptr;
  QLineEdit* txtPayload_ = nullptr;
  QLineEdit* txtPayloadShots_ = nullptr;
  QLineEdit* txtDropTime_ = nullptr;
  // Targetting
  QLineEdit* txtShortHitUp_ = nullptr;
  QLineEdit* txtLongHitUp_ = nullptr;
  QLineEdit* txtSight_ = nullptr;
  QLabel* lblRangeConflict_ = nullptr;
  QLineEdit* txtEta_ = nullptr;
  QCheckBox* chkGround_ = nullptr;
  QCheckBox* chkAir_ = nullptr;
  // Damage
  QLineEdit* txtDamageUp_ = nullptr;
  QCheckBox* chkBlast_ = nullptr;
  QLineEdit* txtBlastSize_ = nullptr;
  QLineEdit* txtBlastHit_ = nullptr;
  QLineEdit* txtBlastDamage_ = nullptr;
  QCheckBox* chkBurn_ = nullptr;
  QLineEdit* txtBurnTime_ = nullptr;
  QLineEdit* txtBurnRadius_ = nullptr;
  QLineEdit* txtBurnDamage_ = nullptr;
  std::array<QLineEdit*, 2> txtExploSize_{};
  WarheadStrip* strip_ = nullptr;
  // Visuals
  std::vector<ResourcePicker<WeaponData>*> pickers_;
  QComboBox* cboShot_ = nullptr;
  QLineEdit* txtShotGfx_ = nullptr;
  QCheckBox* chkFaceTarget_ = nullptr;
  // Misc.
  std::array<QCheckBox*, 3> chkTech_{};
  DataLineBox* txtDataLine_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  // Commander specs
  QCheckBox* chkUseRef_ = nullptr;
  std::array<QLineEdit*, 3> txtCmdrAmounts_{};  // cost, build time, weight
  std::array<QLineEdit*, 3> txtCmdrWritten_{};  // the same as Brain.txt carries them
  QComboBox* cboRefWeapon_ = nullptr;
  QLineEdit* txtRefRange_ = nullptr;
  QLineEdit* txtRefFirepower_ = nullptr;
};

}  // namespace tb::app
