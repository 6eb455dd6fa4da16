#pragma once

// The sensors editor ("Sensors Editor", module 3): the sensor and ECM systems of the standard
// and of the project in one pair of lists, and the current project system on the pages
// "Edit ->" (identity, kind and type, tech levels and flags), "Specs." (amounts, range with its
// unit, power, models, and the calculated resolution and detection of a sensor) and
// "Stat Sheet" (the system's line of the game file as the compile writes it). Every change is
// stamped on kind 1 (sensors and ECM systems alike).

#include <QPointer>

#include "turrets/record_editor.h"
#include "turrets/sensor_data.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tb::app {

class SensorsEditor final : public RecordEditor<SensorData> {
  Q_OBJECT

 public:
  explicit SensorsEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~SensorsEditor() override;

  void Initialize() override;
  void ChangeData() override;
  bool CurrentHasStock() const override;

  // The range box's unit: 128 (map squares, "sq.") or 1 (game units, "dst").
  int RangeDivisor() const { return rangeDivisor_; }
  void ToggleRangeUnit();

 protected:
  void Build() override;
  // The stock system of the current one's ID, of either kind.
  const SensorData& Stock() const override;
  void Refresh() override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildSpecsPage();
  QWidget* BuildStatSheet();

  void OnKindChosen(int kind);
  void OnTypeChosen(int type);
  void FillTypeList(int kind);
  void UpdateFlagControls();
  void RefreshStatSheet(const SensorData& entry);

  int rangeDivisor_ = 128;

  QComboBox* lstECM_ = nullptr;
  QComboBox* cboType_ = nullptr;
  QCheckBox* chkDesign_ = nullptr;
  QCheckBox* chkAutoEnable_ = nullptr;
  QLabel* lblFlagsNote_ = nullptr;
  QLabel* lblRange_ = nullptr;
  QLineEdit* txtRange_ = nullptr;
  QPushButton* cmdRangeUnit_ = nullptr;
  QGroupBox* fraCalculation_ = nullptr;
  QLineEdit* txtResolution_ = nullptr;
  QLineEdit* txtDetection_ = nullptr;
  QLabel* lblStatFile_ = nullptr;
  QLineEdit* txtStatLine_ = nullptr;
  QTreeWidget* lstStatSheet_ = nullptr;
};

}  // namespace tb::app
