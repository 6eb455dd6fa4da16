#pragma once

// The "Changes" window (Tools > "Changes..."): everything the project changes against the stock
// data, per kind and per item: each changed field with its stock and project value, new items,
// and stock items left out of the archive. A double-click opens the item in its editor; "Copy as
// Text" copies the lines `kvtb diff` prints. The list is made again when the window comes to
// the front after the project changed.

#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tb {
struct Session;
}

namespace tb::app {

class EditorHub;

// Item data roles of an item's line: its kind number and its ID.
inline constexpr int kChangeKindRole = Qt::UserRole;
inline constexpr int kChangeIdRole = Qt::UserRole + 1;

class ChangesWindow final : public QWidget {
  Q_OBJECT

 public:
  ChangesWindow(tb::Session& session, EditorHub& editors, QWidget* parent = nullptr);

  // Compares the project with the stock data again and shows the result.
  void Refresh();
  // Opens the item of a line (or of a field line's item) in its editor; false when none.
  bool OpenLine(QTreeWidgetItem* line);
  // The lines "Copy as Text" puts on the clipboard.
  QString Text() const;

  QTreeWidget* Tree() const { return tree_; }
  QLabel* Summary() const { return summary_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  tb::Session& session_;
  EditorHub& editors_;
  QTreeWidget* tree_ = nullptr;
  QLabel* summary_ = nullptr;
  QString text_;
  std::uint64_t refreshedAt_ = 0;  // the project's change serial the list was made for
  std::int32_t refreshedStandard_ = 0;
};

}  // namespace tb::app
