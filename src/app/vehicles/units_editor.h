#pragma once

// The units editor ("Units Editor", module 6): the unit templates of the standard and of the
// project, and the current project template on the pages "Edit ->" (identity, unit type and
// group, flags), "Composition" (chassis, propulsion, turret type and turret), "Systems" (the
// secondary sensor, ECM and automatic repair) and "Stat Sheet" (the unit analysis report,
// redrawn at every tab change). Every change is stamped on kind 10.

#include <QPointer>
#include <string>

#include "turrets/record_editor.h"
#include "vehicles/template_data.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace tb::app {

class UnitReportChart;

class UnitsEditor final : public RecordEditor<UnitTemplateData> {
  Q_OBJECT

 public:
  enum Tab { kTabGeneral = 1, kTabEdit, kTabComposition, kTabSystems, kTabStatSheet };

  explicit UnitsEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~UnitsEditor() override;

  void ChangeData() override;
  void ChangeDef() override;
  void LoadDefItems(bool force) override;
  // The pickers and the values taken from the chassis, propulsion, systems, warheads chart and
  // terrain table follow the project.
  void FollowProject(const KindChanges& changes) override;

  // The current project template (element number, 0 when none); setting it selects it.
  int CurUnit() const { return getCurData(); }
  void SetCurUnit(int element) { SetCurData(element); }

  // The pickers of the chassis, propulsion, turret and secondary systems, built again from the
  // project and the standard (the window does it at every activation).
  void LoadRefBodys();
  // Draws the Stat Sheet of the current template.
  void DrawReport();
  UnitReportChart* Report() const { return report_; }

 protected:
  void Build() override;
  void Refresh() override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildCompositionPage();
  QWidget* BuildSystemsPage();
  QWidget* BuildStatSheet();

  // A picker of one slot of the template; `replacedBy` the turret type that takes the slot's
  // place (its picker is grey then), 0 for none.
  void BindPicker(QComboBox* picker, std::string UnitTemplateData::*field, int replacedBy);
  // The current template in every control, the pickers built again, the report drawn.
  void ShowCurrent();
  void OnTurretTypeChosen(int type);
  void FillTurretList(int type);
  void RefreshDerived();

  QComboBox* cboType_ = nullptr;
  QComboBox* cboGroup_ = nullptr;
  QComboBox* cboBody_ = nullptr;
  QComboBox* cboProp_ = nullptr;
  QComboBox* cboTurretType_ = nullptr;
  QComboBox* cboTurret_ = nullptr;
  QComboBox* cboSensor_ = nullptr;
  QComboBox* cboEcm_ = nullptr;
  QComboBox* cboRepair_ = nullptr;
  QLabel* lblArmor_ = nullptr;
  QLabel* lblSpeedLimit_ = nullptr;
  QLabel* lblSightRange_ = nullptr;
  QLabel* lblRepairRate_ = nullptr;
  QScrollArea* reportArea_ = nullptr;
  UnitReportChart* report_ = nullptr;
  int turretListType_ = -1;  // the turret type the turret picker was filled for
};

}  // namespace tb::app
