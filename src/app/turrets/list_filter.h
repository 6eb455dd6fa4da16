#pragma once

// The search box above an editor's list: the rows whose ID or name holds the typed text
// (letter case ignored) stay, the others are hidden, and a label counts them ("12 of 64").
// Escape in the box clears it.

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tb::app {

// Item data role of the text a row is searched by (its ID and its name).
inline constexpr int kSearchRole = Qt::UserRole + 4;

class ListFilter final : public QWidget {
  Q_OBJECT

 public:
  // `name` names the box ("txtFind" + name) and the count label ("lblFound" + name).
  ListFilter(QTreeWidget* list, const QString& name, QWidget* parent);

  QLineEdit* Box() const { return box_; }
  QLabel* CountLabel() const { return count_; }
  QString Text() const;

  // Hides the rows that do not match and counts the rest; after the list was filled.
  void Apply();
  // Puts the cursor into the box with its text selected (Ctrl+F).
  void Focus();

  // What a row is searched by.
  static void SetSearchText(QTreeWidgetItem* item, const QString& id, const QString& name);
  static bool Matches(const QTreeWidgetItem* item, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeWidget* list_;
  QLineEdit* box_;
  QLabel* count_;
};

}  // namespace tb::app
