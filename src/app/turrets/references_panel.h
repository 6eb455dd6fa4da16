#pragma once

// The frame of an editor page that lists the items using the current item ("Unit Templates
// using this chassis:"), each with the icon of its kind: the project's items black, the stock
// ones grey. Selecting one shows its kind and, for a project item, its name; a stock item must
// be added to the project before its name can be edited.

#include <QGroupBox>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tb {
struct Session;
}

namespace tb::app {

class ReferencesPanel final : public QGroupBox {
  Q_OBJECT

 public:
  ReferencesPanel(const QString& caption, QWidget* parent = nullptr);

  // The items that use the item of `itemKind` with this ID (empty ID: none).
  void Show(const tb::Session& session, int itemKind, std::string_view id);
  void Clear();
  QTreeWidget* List() const { return list_; }

 private:
  void OnItemClicked();

  QTreeWidget* list_ = nullptr;
  QLabel* kind_ = nullptr;
  QLabel* nameCaption_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* add_ = nullptr;
};

}  // namespace tb::app
