#pragma once

// The compile wizard ("Create KV Mod", module 12): step 0 "Project Options" sets the archive
// options; moving on prepares the compile set, verifies it and shows the report on step 1
// "Compile KVA", whose "Create KVA" button compiles the archive when the report holds no
// errors. The report is made again when the window comes back to the front after the project
// changed.

#include <QLabel>
#include <QPushButton>

#include "compiler/compile_report.h"
#include "turrets/editor_window.h"

class QStackedWidget;

namespace tb::app {

class ProjectOptionsPage;
class CompileReportPage;

class CompileWizard final : public EditorWindow {
  Q_OBJECT

 public:
  explicit CompileWizard(EditorHub& hub, QWidget* parent = nullptr);

  // First load: also gives the window its fixed size and places it.
  void Initialize() override;
  // Coming to the front: the option lists again and, on step 1, a stale report made again.
  void LoadDefItems(bool force) override;
  void LoadItems() override;
  // The standard changed / a project was loaded: every option shows the project again.
  void ChangeMode() override;
  void RefreshFrom(const tb::DataSet& set) override;
  bool ShowsDataOf(const tb::DataSet& set) const override;

  int Step() const { return step_; }
  // "<- Back" / "Next ->" (step 0) / "Create KVA" (step 1).
  void GoBack();
  void GoNext();
  void CreateKva();
  // Prepares the compile set, verifies it and shows the report (the caption shows progress).
  void Reverify();
  // The message test of the catalogue (debug mode, step 1): asks first.
  void RunMessageTest();

  const tb::CompileReport& Report() const { return report_; }
  ProjectOptionsPage* Options() const { return options_; }
  CompileReportPage* ReportPage() const { return reportPage_; }
  QLabel* StepCaption() const { return lblStep_; }
  QLabel* StepText() const { return lblStatus_; }
  QPushButton* BackButton() const { return cmdBack_; }
  QPushButton* NextButton() const { return cmdNext_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  void Build() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowStep(int step);
  void ShowReport();
  void OnHelpShown(const QString& key);

  tb::CompileReport report_;
  int step_ = 0;
  bool prepared_ = false;  // the last preparation of the compile set succeeded
  bool compiling_ = false;
  QLabel* lblStep_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QStackedWidget* steps_ = nullptr;
  ProjectOptionsPage* options_ = nullptr;
  CompileReportPage* reportPage_ = nullptr;
  QPushButton* cmdBack_ = nullptr;
  QPushButton* cmdNext_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace tb::app
