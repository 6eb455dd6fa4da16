/*
 * Shows a CompileReport as a one-column tree. BuildReportTree supplies nested lines, and MakeItem
 * turns each into an item recursively. The line's key and help text go into the item data roles,
 * and its colour and icon onto the item. Expansion is applied once each root is in the tree.
 * Clicking, moving to or collapsing a selected line puts its help into the box beside the tree and
 * passes its key to HelpShown. Line finds an item by that key.
 */
#include "compiler/report_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "compiler/compile_report.h"
#include "compiler/report_tree.h"
#include "compiler/result_panel.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// Report colours are 0x00BBGGRR.
QColor ColourOf(std::int32_t colour) {
  // Cast to unsigned so the shifts read the bit pattern; the top byte is ignored. E.g. 0x000000FF
  // gives red 255, green 0, blue 0.
  const auto value = static_cast<std::uint32_t>(colour);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QIcon IconOf(TreeIcon icon) {
  switch (icon) {
    case TreeIcon::Warning:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case TreeIcon::Error:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case TreeIcon::None:
      break;
  }
  // None, or any other value, gives an empty icon.
  return {};
}

// The roots without a picture get a blank one, so that the three roots' texts line up.
QIcon BlankIcon() {
  // 16 by 16, the icon size the tree is given.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

QTreeWidgetItem* MakeItem(const ReportTreeLine& line) {
  auto* item = new QTreeWidgetItem(QStringList(FromBytes(line.Text)));
  item->setData(0, kReportKeyRole, FromBytes(line.Key));
  item->setData(0, kReportHelpRole, FromMessageText(line.Help));
  item->setForeground(0, ColourOf(line.Color));
  if (line.Icon != TreeIcon::None) item->setIcon(0, IconOf(line.Icon));
  for (const ReportTreeLine& child : line.Children) item->addChild(MakeItem(child));
  return item;
}

// Called once the root is in the tree. Child i matches Children[i] because MakeItem added the
// children in that order.
void Expand(QTreeWidgetItem* item, const ReportTreeLine& line) {
  item->setExpanded(line.Expanded);
  for (int i = 0; i < item->childCount(); ++i) {
    Expand(item->child(i), line.Children[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

CompileReportPage::CompileReportPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraReport"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* options = new QHBoxLayout;
  optShowAll_ = new QRadioButton(QStringLiteral("Show All Messages"), this);
  optShowAll_->setObjectName(QStringLiteral("optShowAll"));
  optShowAll_->setChecked(true);
  optShowProject_ =
      new QRadioButton(QStringLiteral("Show only messages regarding the current project"), this);
  optShowProject_->setObjectName(QStringLiteral("optShowProject"));
  options->addWidget(optShowAll_);
  options->addWidget(optShowProject_);
  options->addStretch(1);
  layout->addLayout(options);

  auto* row = new QHBoxLayout;
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("tvwReport"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setRootIsDecorated(true);
  tree_->setIconSize(QSize(16, 16));
  tree_->header()->setStretchLastSection(false);
  // Columns sized to their contents without stretching give long lines a horizontal scroll bar
  // rather than cutting them off.
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The tree and the help box share the width 3 to 2.
  row->addWidget(tree_, 3);
  help_ = new QPlainTextEdit(this);
  help_->setObjectName(QStringLiteral("txtHelp"));
  help_->setReadOnly(true);
  row->addWidget(help_, 2);
  layout->addLayout(row, 1);
  result_ = new CompileResultPanel(this);
  layout->addWidget(result_);

  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ShowHelp(item); });
  // currentItemChanged covers keyboard moves; it can pass nullptr, which ShowHelp ignores.
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ShowHelp(item); });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (item->isSelected()) ShowHelp(item);
  });
}

void CompileReportPage::ShowReport(const tb::CompileReport& report) {
  tree_->clear();
  // The help box is cleared too, so no text from the old report stays.
  help_->clear();
  const std::vector<ReportTreeLine> roots = BuildReportTree(report);
  for (const ReportTreeLine& root : roots) {
    QTreeWidgetItem* item = MakeItem(root);
    // Only roots without an icon get the blank one; deeper lines keep none.
    if (root.Icon == TreeIcon::None) item->setIcon(0, BlankIcon());
    tree_->addTopLevelItem(item);
    Expand(item, root);
  }
}

QTreeWidgetItem* CompileReportPage::Line(const QString& key) const {
  // Visits every item depth-first and returns the first whose key matches.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, kReportKeyRole).toString() == key) return *it;
  }
  return nullptr;
}

void CompileReportPage::ShowHelp(QTreeWidgetItem* item) {
  if (!item) return;
  help_->setPlainText(item->data(0, kReportHelpRole).toString());
  // HelpShown is called only when it has been set.
  if (HelpShown) HelpShown(item->data(0, kReportKeyRole).toString());
}

}  // namespace tb::app
