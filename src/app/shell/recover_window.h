#pragma once

// "Recover Data" (Debug > "Recover KVP Data..."): shows a binary project file one section to a
// row in a fixed-width font, its tags in green, so that what a damaged file still holds can be
// read off.

#include <QDialog>
#include <QWidget>
#include <string>
#include <vector>

#include "data/project_recovery.h"

class QPushButton;
class QScrollArea;

namespace tb {
struct Session;
}

namespace tb::app {

// The grey area the file is drawn on.
class RecoverView final : public QWidget {
  Q_OBJECT

 public:
  explicit RecoverView(QWidget* parent = nullptr);
  void Show(std::vector<RecoverRun> runs);
  const std::vector<RecoverRun>& Runs() const { return runs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<RecoverRun> runs_;
};

class RecoverWindow final : public QDialog {
  Q_OBJECT

 public:
  RecoverWindow(tb::Session& session, QWidget* parent = nullptr);

  // "Load KVP...": chooses a file and shows it; a file that is not a binary project of
  // version 260 or later is refused with a message and the shown file stays.
  void LoadKvp();

  RecoverView* View() const { return view_; }
  QPushButton* LoadButton() const { return cmdLoad_; }

 private:
  tb::Session& session_;
  QPushButton* cmdLoad_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RecoverView* view_ = nullptr;
  std::string folder_;
};

}  // namespace tb::app
