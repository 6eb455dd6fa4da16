#pragma once

// The warheads editor ("Warhead Editor", module 8): the chart of warhead types against target
// types as a grid of percentages, with the rows' enable boxes and usage shares.

#include <QWidget>
#include <array>

#include "turrets/editor_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tb::app {

class WarheadGrid;

class WarheadsEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit WarheadsEditor(EditorHub& hub, QWidget* parent = nullptr);

  void LoadDefItems(bool force) override;
  void LoadItems() override;
  void RefreshFrom(const tb::DataSet& set) override;
  bool ShowsDataOf(const tb::DataSet& set) const override;
  bool CurrentHasStock() const override { return true; }

  // "New &Warheads Chart": the stock chart in place of the project's after a question.
  void ResetChart();
  // "&Export Warheads...": the plain-text chart or a project file with the chart.
  void ExportChart();

  WarheadGrid* Grid() const { return grid_; }

 protected:
  void Build() override;

 private:
  WarheadGrid* grid_ = nullptr;
};

}  // namespace tb::app
