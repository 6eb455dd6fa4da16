#pragma once

// The structures editor ("Structures Editor", module 7): structures and features, the two
// kinds a map is built of, each with its stock and project lists. Structure pages: "&Edit"
// (identity, type, tech levels, function, size), "&Construction" (cost and time with the total
// a builder takes, size, armour with the weaknesses against the warheads, models) and
// "&Systems" (the turret and the secondary sensor and ECM). The feature page "Edit" holds every
// field of a feature.
//
// Every control is bound to one field of the current structure or feature, filled from the
// project record, coloured against the stock record, and stores what is typed. The build time
// and the sight range are worked out by the library (vehicles/structure_calculations).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "turrets/editor_window.h"
#include "turrets/record_bindings.h"
#include "vehicles/feature_data.h"
#include "vehicles/structure_data.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tb::app {

class WarheadStrip;

class StructuresEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit StructuresEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~StructuresEditor() override;

  // Tabs (1-based).
  enum Tab {
    kTabStructures = 1,
    kTabEdit,
    kTabConstruction,
    kTabSystems,
    kTabFeatures,
    kTabFeatureEdit,
  };

  // The turret types of the "Turret:" list and what each stores.
  static constexpr std::array<std::int16_t, 4> kTurretTypeValues{0, 1, 2, kEditorTurretWeapon};

  // The current project structure / feature (element number, 0 when none).
  int getCurStrux() const;
  int MyFeature() const;
  // Select element n (outside 1..N: none), scroll it into view and show it.
  void SetCurStrux(int element);
  void SetCurFeature(int element);
  // Rebuild the features' project list and select the current feature again (LoadItems
  // rebuilds both).
  void LoadFeatures();
  // At every activation: the project lists and the sensor, ECM and function pickers (the
  // project's systems and functions may have changed in their editors meanwhile).
  void LoadItems() override;
  // Fill the structure pages from structure n / the feature page from feature n (0 or less:
  // the current one).
  void ChangeData() override { ChangeStructureData(0); }
  void ChangeStructureData(int element);
  void ChangeFeatureData(int element = 0);
  void ChangeDef() override;
  void LoadDefItems(bool force) override;
  // The turret, sensor, ECM and function pickers follow the project.
  void FollowProject(const KindChanges& changes) override;
  bool CurrentHasStock() const override;

  ItemLists* StructureLists() const { return PrimaryLists(); }
  ItemLists* FeatureLists() const { return Lists().size() > 1 ? Lists()[1] : nullptr; }

  // The builder of the "Total:" time (5, 10 or 15) and the ">" button's pop-up menu.
  int BuildRate() const { return buildRate_; }
  void ChooseBuildRate(int rate);
  QMenu* BuildTimesMenu() const { return buildTimesMenu_; }

  // "Turret:": choosing a type refills the turret picker; the record changes only when a
  // turret is picked (choosing "None" takes the turret away at once).
  void ChooseTurretType(int index);
  WarheadStrip* Weaknesses() const { return weakness_; }

 protected:
  void Build() override;
  void OnCurrentChanged(ItemLists& lists, int element) override;

 private:
  // Page builders (structures_pages.cpp, features_pages.cpp).
  QWidget* BuildEditPage();
  QWidget* BuildConstructionPage();
  QWidget* BuildSystemsPage();
  QWidget* BuildFeatureEditPage();
  void BuildMenus();

  // The current records and their stock versions (the record itself when it has none).
  StructureData* Structure();
  const StructureData& StockStructure() const;
  FeatureData* Feature();
  const FeatureData& StockFeature() const;
  bool EditingStructure() const;
  bool EditingFeature() const;
  void MarkStructures(int mode);
  void MarkFeatures(int mode);

  // What follows a stored structure value: the total time, the weaknesses, the sight range.
  void RefreshStructureDerived();
  void FillTypeList(const StructureData& structure);
  void FillTurret(const StructureData& structure);
  void ColourTurret(const StructureData& structure, const StructureData& stock);
  void RefillTurretPicker(int typeIndex);
  void OnTurretPicked(int index);
  void RefillSecondaryLists();
  void RefillModelPickers();
  // Copies the size box just typed into its twin on the other page.
  void MirrorSize(QLineEdit* typed);

  RecordBindings<StructureData> structureBindings_;
  RecordBindings<FeatureData> featureBindings_;
  std::int32_t pickersBuiltFor_ = 0;
  int buildRate_ = 10;
  int turretTypeShown_ = 0;  // index of the "Turret:" list

  // Structure: Edit
  QComboBox* cboStructType_ = nullptr;
  QLabel* lblStructType_ = nullptr;
  QComboBox* cboFunction_ = nullptr;
  QCheckBox* chkAutoEnable_ = nullptr;
  std::array<QLineEdit*, 2> txtWidth_{};   // Edit and Construction pages
  std::array<QLineEdit*, 2> txtLength_{};  // likewise
  // Structure: Construction
  QLineEdit* txtTotal_ = nullptr;
  QPushButton* cmdBuildRate_ = nullptr;
  QMenu* buildTimesMenu_ = nullptr;
  std::array<QAction*, 3> buildRateActions_{};
  WarheadStrip* weakness_ = nullptr;
  ResourcePicker<StructureData>* formPicker_ = nullptr;
  ResourcePicker<StructureData>* matPicker_ = nullptr;
  // Structure: Systems
  QComboBox* cboTurretType_ = nullptr;
  QComboBox* cboTurret_ = nullptr;
  QComboBox* cboSensor_ = nullptr;
  QLineEdit* txtSightRange_ = nullptr;
  QComboBox* cboEcm_ = nullptr;
  // Feature: Edit
  ResourcePicker<FeatureData>* appearancePicker_ = nullptr;
};

}  // namespace tb::app
