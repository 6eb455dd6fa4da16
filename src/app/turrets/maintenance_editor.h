#pragma once

// The maintenance editor ("Maintenance Editor", module 2): the repair and construction systems
// of the standard and of the project in one pair of lists, and the current project system on
// the pages "Edit ->" (identity, kind, internal or turret, flags) and "Specs." (amounts, skill
// rate, models, repair value, tech levels). Every change is stamped on kind 4.

#include "turrets/editor_window.h"
#include "turrets/record_binder.h"
#include "turrets/repair_data.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tb::app {

class MaintenanceEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit MaintenanceEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~MaintenanceEditor() override;

  // The current project system (element number, 0 when none); setting it selects it and
  // fills the pages.
  int getCurData() const;
  void SetCurData(int element);

  void ChangeData() override;
  void ChangeDef() override;
  void LoadDefItems(bool force) override;

 protected:
  void Build() override;
  void OnCurrentChanged(ItemLists& lists, int element) override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildSpecsPage();
  void BuildMenus();

  RepairData* Current() const;
  const RepairData& Stock() const;
  bool Editing() const;
  void Mark(int mode);

  void OnKindChosen(int kind);
  void OnLocationChosen(int type);
  void UpdateKindControls();

  RecordBinder<RepairData> binder_;
  std::int32_t pickersBuiltFor_ = 0;

  QComboBox* cboKind_ = nullptr;
  QWidget* fraLocation_ = nullptr;
  QRadioButton* optInternal_ = nullptr;
  QRadioButton* optTurret_ = nullptr;
  QCheckBox* chkDesign_ = nullptr;
  QCheckBox* chkAutoEnable_ = nullptr;
  QLineEdit* txtRepairMisc_ = nullptr;
};

}  // namespace tb::app
