#pragma once

// The sensors editor ("Sensors Editor", module 3): the sensor and ECM systems of the standard
// and of the project in one pair of lists, and the current project system on the pages
// "Edit ->" (identity, kind and type, tech levels and flags), "Specs." (amounts, range with its
// unit, power, models, and the calculated resolution and detection of a sensor) and
// "Stat Sheet". Every change is stamped on kind 1 (sensors and ECM systems alike).

#include <QPointer>

#include "turrets/editor_window.h"
#include "turrets/record_binder.h"
#include "turrets/sensor_data.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tb::app {

class SensorsEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit SensorsEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~SensorsEditor() override;

  // The current project system (element number, 0 when none); setting it selects it and
  // fills the pages.
  int getCurData() const;
  void SetCurData(int element);

  void Initialize() override;
  void ChangeData() override;
  void ChangeDef() override;
  void LoadDefItems(bool force) override;
  bool CurrentHasStock() const override;

  // The range box's unit: 128 (map squares, "sq.") or 1 (game units, "dst").
  int RangeDivisor() const { return rangeDivisor_; }
  void ToggleRangeUnit();

 protected:
  void Build() override;
  void OnCurrentChanged(ItemLists& lists, int element) override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildSpecsPage();
  QWidget* BuildStatSheet();
  void BuildMenus();

  SensorData* Current() const;
  const SensorData& Stock() const;
  bool Editing() const;
  void Mark(int mode);

  void OnKindChosen(int kind);
  void OnTypeChosen(int type);
  void FillTypeList(int kind);
  void UpdateFlagControls();
  void RefreshCalculations();

  RecordBinder<SensorData> binder_;
  int rangeDivisor_ = 128;
  std::int32_t pickersBuiltFor_ = 0;

  QComboBox* lstECM_ = nullptr;
  QComboBox* cboType_ = nullptr;
  QCheckBox* chkDesign_ = nullptr;
  QCheckBox* chkAutoEnable_ = nullptr;
  QLineEdit* txtRange_ = nullptr;
  QPushButton* cmdRangeUnit_ = nullptr;
  QGroupBox* fraCalculation_ = nullptr;
  QLineEdit* txtResolution_ = nullptr;
  QLineEdit* txtDetection_ = nullptr;
};

}  // namespace tb::app
