#pragma once

// Under the compile wizard's report: what the last "Create KVA" made. "Archive written to
// <full path>" with its size and entry count and an "Open folder" button, the archive tool's
// own warnings in a list, or why the compile failed.

#include <QGroupBox>

#include "compiler/compile_result.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tb::app {

class CompileResultPanel final : public QGroupBox {
  Q_OBJECT

 public:
  explicit CompileResultPanel(QWidget* parent = nullptr);

  void ShowResult(const tb::CompileResult& result);
  // Back to "no archive made yet" (a new report).
  void Clear();
  // "Open folder": the archive's folder in the desktop's file manager.
  void OpenFolder() const;

  QLabel* Text() const { return text_; }
  QListWidget* Warnings() const { return warnings_; }
  QPushButton* OpenFolderButton() const { return openFolder_; }
  const tb::CompileResult& Result() const { return result_; }

 private:
  tb::CompileResult result_;
  QLabel* text_ = nullptr;
  QListWidget* warnings_ = nullptr;
  QPushButton* openFolder_ = nullptr;
};

}  // namespace tb::app
