#pragma once

// "KVP Watcher" (module 13, Debug > "KVP Watcher"): once a second it shows the change stamps
// the project keeps per kind ("Minor" value changes, "Major" list changes) against the file
// stamp of the last save or load, and a click on a value sets or clears them by hand.

#include <QTimer>
#include <array>

#include "core/change_watch.h"
#include "turrets/editor_window.h"

class QLabel;
class QMenu;

namespace tb::app {

class FileWatcher final : public EditorWindow {
  Q_OBJECT

 public:
  explicit FileWatcher(EditorHub& hub);

  // Builds the rows and places the window at the left screen edge below the main window.
  void Initialize() override;
  // The clock, the file stamp and every stamp of the project.
  void Refresh();
  // A pop-up menu command on the label last clicked, followed by a refresh.
  void RunCommand(WatchCommand command);
  // What a click on a value label does: remembers its row and mode and opens the pop-up menu.
  void ValueClicked(int kind, int mode);

  int WatchKind = 0;  // kind number of the label last clicked
  int WatchMode = 1;  // 1 a "Minor" label, 2 a "Major" label

  QLabel* ClockLabel() const { return lblClock_; }
  QLabel* FileStampLabel() const { return lblFileStamp_; }
  QLabel* CaptionLabel(int kind) const { return captions_[static_cast<std::size_t>(kind)]; }
  QLabel* MinorLabel(int kind) const { return minor_[static_cast<std::size_t>(kind)]; }
  QLabel* MajorLabel(int kind) const { return major_[static_cast<std::size_t>(kind)]; }
  QMenu* PopupMenu() const { return popup_; }
  QTimer& RefreshTimer() { return timer_; }

 protected:
  void Build() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowValue(QLabel* label, std::int32_t stamp, std::int32_t baseStamp);

  QLabel* lblClock_ = nullptr;
  QLabel* lblFileStamp_ = nullptr;
  std::array<QLabel*, kWatchRows> captions_{};
  std::array<QLabel*, kWatchRows> minor_{};
  std::array<QLabel*, kWatchRows> major_{};
  QMenu* popup_ = nullptr;
  QTimer timer_;
};

}  // namespace tb::app
