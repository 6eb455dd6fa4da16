#pragma once

// The compile wizard's second step, "Compile KVA": the verification report as a tree (notes,
// warnings and errors, the messages grouped by code) and, beside it, the help text of the line
// that was clicked.

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tb {
struct CompileReport;
}

namespace tb::app {

class CompileResultPanel;

// Item data roles of the tree's lines.
inline constexpr int kReportKeyRole = Qt::UserRole;
inline constexpr int kReportHelpRole = Qt::UserRole + 1;

class CompileReportPage final : public QWidget {
  Q_OBJECT

 public:
  explicit CompileReportPage(QWidget* parent = nullptr);

  // Clears the tree and the help box and shows the report.
  void ShowReport(const tb::CompileReport& report);

  // A line's help text was shown (the wizard ends its message test on one of them).
  std::function<void(const QString& key)> HelpShown;

  QTreeWidget* Tree() const { return tree_; }
  QPlainTextEdit* HelpBox() const { return help_; }
  QRadioButton* ShowAllOption() const { return optShowAll_; }
  QRadioButton* ShowProjectOption() const { return optShowProject_; }
  // What the last compile made (under the tree).
  CompileResultPanel* ResultPanel() const { return result_; }
  // The line with this key (nullptr when the tree has none).
  QTreeWidgetItem* Line(const QString& key) const;

 private:
  void ShowHelp(QTreeWidgetItem* item);

  QRadioButton* optShowAll_ = nullptr;
  QRadioButton* optShowProject_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPlainTextEdit* help_ = nullptr;
  CompileResultPanel* result_ = nullptr;
};

}  // namespace tb::app
