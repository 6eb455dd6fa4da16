#pragma once

// The design editor ("Design Editor", module 4): chassis and propulsion systems, the two kinds
// vehicle designs are assembled from, each with its stock and project lists. Chassis pages:
// "Edit" (ID, name, size, flags, the unit templates using it), "Specs." (costs, engine and
// weight with the speed-weight ratio, armour, durability, models), "Speed Table" (speed against
// extra weight for the designable chassis) and "Misc." (tech levels, system points, the
// Body.txt line). Propulsion pages: "Edit" (ID, name, type, notes, flags), "Mobility"
// (percentages of the chassis' values, speed limit, ratings, weaknesses against the warheads),
// "Graphics" (design-screen model and the models per chassis) and "Misc.".
//
// Every control is bound to one field of the current chassis or propulsion, filled from the
// project record, coloured against the stock record, and stores what is typed. The values
// derived from the fields are worked out by the library (vehicles/design_calculations).

#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "turrets/editor_window.h"
#include "turrets/record_bindings.h"
#include "vehicles/chassis_data.h"
#include "vehicles/chassis_upgrades.h"
#include "vehicles/propulsion_data.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tb::app {

template <class Record>
class ResourcePicker;
class ReferencesPanel;
class SpeedTableChart;
class WarheadStrip;

class DesignEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit DesignEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~DesignEditor() override;

  // Tabs (1-based).
  enum Tab {
    kTabChassis = 1,
    kTabChassisEdit,
    kTabSpecs,
    kTabSpeedTable,
    kTabChassisMisc,
    kTabPropulsion,
    kTabPropulsionEdit,
    kTabMobility,
    kTabGraphics,
    kTabPropulsionMisc,
  };

  // The current project chassis / propulsion (element number, 0 when none).
  int getCurBody() const;
  int getCurProp() const;
  int MyBody() const { return getCurBody(); }
  int MyProp() const { return getCurProp(); }
  // Select element n (0 clears), scroll it into view and fill the tabs.
  void SetCurBody(int element);
  void SetCurProp(int element);
  // Rebuild the project lists and select the current items again.
  void LoadBodys();
  void LoadProps();
  // Fill the chassis / propulsion pages from element n (0 or less: the current one).
  void ChangeData_Bodys(int element = 0);
  void ChangeData_Props(int element = 0);
  // The stock tags and colours of the chassis pages / the propulsion pages.
  void ChangeDef_Body();
  void ChangeDef_Prop();
  // The unit templates using the current chassis.
  void ListRefs();

  void ChangeData() override { ChangeData_Bodys(); }
  void ChangeDef() override;
  void LoadDefItems(bool force) override;
  // The chassis' references and upgraded values and the propulsion's chassis picker follow the
  // project.
  void FollowProject(const KindChanges& changes) override;
  bool CurrentHasStock() const override;
  // Undo and redo: the lists and pages again; a step of the warheads chart redraws the
  // weaknesses and what is worked out from them.
  void AfterRevert(const tb::RevertedStep& step) override;

  ItemLists* ChassisLists() const { return PrimaryLists(); }
  ItemLists* PropulsionLists() const { return Lists().size() > 1 ? Lists()[1] : nullptr; }

  // The "Upgrades" pop-up's choice: tank or cyborg upgrades.
  UpgradeClass UpgradeClassChoice() const { return upgradeClass_; }
  void ChooseUpgradeClass(UpgradeClass upgradeClass);
  const ChassisUpgrades& Upgrades() const { return upgrades_; }
  QMenu* UpgradesMenu() const { return upgradesMenu_; }

  // The weight box: the value the box had when it got the focus, and the lock applied when
  // the typed weight is committed (Enter or leaving the box).
  void CommitWeight();

  // Graphics entries of the current propulsion.
  int CurRefBody() const;            // the selected entry's position, -1 when none
  std::string RefBodyName() const;   // its chassis
  void SelectGfxEntry(int position);
  void AddGfxEntry();
  void RemoveGfxEntry();
  void ChooseGfxChassis(int index);  // an entry of the chassis picker

  // The speed table's comparison list and chart (rebuilt when its tab is shown).
  void RebuildSpeedTable();
  SpeedTableChart* Chart() const { return chart_; }
  QComboBox* ComparisonList() const { return cboComparison_; }
  WarheadStrip* Weaknesses() const { return weakness_; }

 protected:
  void Build() override;
  void OnCurrentChanged(ItemLists& lists, int element) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Page builders (the chassis pages in design_chassis_pages.cpp, the propulsion pages in
  // design_propulsion_pages.cpp, graphics in design_graphics_page.cpp).
  QWidget* BuildChassisEditPage();
  QWidget* BuildSpecsPage();
  QWidget* BuildSpeedTablePage();
  QWidget* BuildChassisMiscPage();
  QWidget* BuildPropulsionEditPage();
  QWidget* BuildMobilityPage();
  QWidget* BuildGraphicsPage();
  QWidget* BuildPropulsionMiscPage();
  void BuildMenus();

  // The current records and their stock versions (the record itself when it has none).
  ChassisData* Chassis();
  const ChassisData& StockChassis() const;
  PropulsionData* Propulsion();
  const PropulsionData& StockPropulsion() const;
  void MarkChassis(int mode);
  void MarkPropulsion(int mode);
  bool EditingChassis() const;
  bool EditingPropulsion() const;

  // Tech levels of either kind: three boxes, at least one ticked.
  template <class Record>
  void BindTechLevels(RecordBindings<Record>& bindings, const std::array<QCheckBox*, 3>& boxes,
                      std::function<Record*()> editing, std::function<void(int)> mark);

  // Derived displays.
  void RefreshChassisDerived();
  void RefreshPropulsionDerived();
  void RefreshChassisLine();
  void RefreshPropulsionLine();
  void RebuildUpgradesMenu();
  void RefillPickers();
  void RefreshGfxList();
  void RefillGfxChassisPicker();
  void FillGfxEntry();
  void ColourFlagsOf(QCheckBox* ignore, bool ignored);

  RecordBindings<ChassisData> chassisBindings_;
  RecordBindings<PropulsionData> propulsionBindings_;
  std::vector<ResourcePicker<ChassisData>*> chassisPickers_;
  ResourcePicker<PropulsionData>* iconPicker_ = nullptr;
  std::array<ResourcePicker<PropulsionGfxData>*, 2> segmentPickers_{};
  std::int32_t pickersBuiltFor_ = 0;
  UpgradeClass upgradeClass_ = UpgradeClass::Tank;
  ChassisUpgrades upgrades_;
  std::int32_t weightAtFocus_ = 0;
  int gfxEntry_ = -1;
  PropulsionGfxData stockGfxEntry_;
  std::vector<std::string> gfxChassisIds_;  // the chassis picker's IDs, by entry
  bool fillingGfx_ = false;
  bool reverting_ = false;  // an undo or redo is being shown

  // Chassis: Edit
  QLineEdit* txtBodyId_ = nullptr;
  QLineEdit* txtBodyName_ = nullptr;
  QComboBox* cboSize_ = nullptr;
  QCheckBox* chkBodyDesign_ = nullptr;
  QCheckBox* chkBodyAuto_ = nullptr;
  QCheckBox* chkBodyIgnore_ = nullptr;
  ReferencesPanel* references_ = nullptr;
  // Chassis: Specs.
  QLineEdit* txtEngine_ = nullptr;
  QLineEdit* txtEngineUp_ = nullptr;
  QLineEdit* txtWeight_ = nullptr;
  QCheckBox* chkLock_ = nullptr;
  QLineEdit* txtRatio_ = nullptr;
  QLineEdit* txtKineticUp_ = nullptr;
  QLineEdit* txtThermalUp_ = nullptr;
  QLineEdit* txtBodyPtsUp_ = nullptr;
  QMenu* upgradesMenu_ = nullptr;
  std::vector<QPushButton*> upgradeButtons_;
  // Chassis: Speed Table
  QComboBox* cboComparison_ = nullptr;
  SpeedTableChart* chart_ = nullptr;
  // Chassis: Misc.
  std::array<QCheckBox*, 3> chkBodyTech_{};
  QPlainTextEdit* txtBodyLine_ = nullptr;
  // Propulsion: Edit
  QLineEdit* txtPropId_ = nullptr;
  QLineEdit* txtPropName_ = nullptr;
  QComboBox* cboType_ = nullptr;
  QPlainTextEdit* txtNotes_ = nullptr;
  QCheckBox* chkPropIgnore_ = nullptr;
  // Propulsion: Mobility
  QLineEdit* txtLoadRating_ = nullptr;
  QLineEdit* txtSpeedRating_ = nullptr;
  WarheadStrip* weakness_ = nullptr;
  QLabel* lblAvgDurability_ = nullptr;
  QLabel* lblOverallDurability_ = nullptr;
  // Propulsion: Graphics
  QListWidget* lstGfx_ = nullptr;
  QPushButton* cmdAddGfx_ = nullptr;
  QPushButton* cmdRemoveGfx_ = nullptr;
  QWidget* gfxEntryFrame_ = nullptr;
  QComboBox* cboGfxChassis_ = nullptr;
  // Propulsion: Misc.
  std::array<QCheckBox*, 3> chkPropTech_{};
  QPlainTextEdit* txtPropLine_ = nullptr;
};

}  // namespace tb::app
