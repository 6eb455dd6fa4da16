#pragma once

// The maintenance editor ("Maintenance Editor", module 2): the repair and construction systems
// of the standard and of the project in one pair of lists, and the current project system on
// the pages "Edit ->" (identity, kind, internal or turret, flags) and "Specs." (amounts, skill
// rate, models, repair value, tech levels). Every change is stamped on kind 4.

#include "turrets/record_editor.h"
#include "turrets/repair_data.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tb::app {

class MaintenanceEditor final : public RecordEditor<RepairData> {
  Q_OBJECT

 public:
  explicit MaintenanceEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~MaintenanceEditor() override;

  void ChangeData() override;

 protected:
  void Build() override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildSpecsPage();

  void OnKindChosen(int kind);
  void OnLocationChosen(int type);
  void UpdateKindControls();

  QComboBox* cboKind_ = nullptr;
  QLabel* lblLocation_ = nullptr;
  QWidget* fraLocation_ = nullptr;
  QRadioButton* optInternal_ = nullptr;
  QRadioButton* optTurret_ = nullptr;
  QCheckBox* chkDesign_ = nullptr;
  QCheckBox* chkAutoEnable_ = nullptr;
  QLabel* lblFlagsNote_ = nullptr;
  QLineEdit* txtRepairMisc_ = nullptr;
};

}  // namespace tb::app
