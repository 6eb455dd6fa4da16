#pragma once

// The functions editor ("Functions Editor", module 11): the functions and upgrades of the
// standard and of the project, and the current project function on "Edit": its ID, its type,
// "Add to KVA" and the parameter grid. Every change is stamped on kind 15.

#include "research/function_data.h"
#include "turrets/record_editor.h"

class QComboBox;

namespace tb::app {

class FunctionGrid;

class FunctionsEditor final : public RecordEditor<FunctionData> {
  Q_OBJECT

 public:
  explicit FunctionsEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~FunctionsEditor() override;

  int getCurFunc() const { return getCurData(); }
  void SetCurFunc(int element) { SetCurData(element); }
  void ChangeData() override;
  bool CurrentHasStock() const override;

  FunctionGrid* Grid() const { return grid_; }

 protected:
  void Build() override;
  const FunctionData& Stock() const override;

 private:
  QWidget* BuildEditPage();
  void OnTypeChosen(int position);
  const FunctionData* StockFunction() const;

  QComboBox* cboType_ = nullptr;
  FunctionGrid* grid_ = nullptr;
};

}  // namespace tb::app
