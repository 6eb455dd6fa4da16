/*
 * Shows, in a window of its own, how the project's data differs from the stock data. Refresh calls
 * CompareWithStock and keeps the difference lines as text for the clipboard. It also builds a tree
 * with one bold group per kind, one line per item and one row per changed field, showing the stock
 * and project values. Double-clicking any row climbs to its item line and asks the EditorHub to
 * open that item. The window remembers the project's change serial and the standard data's load
 * stamp from its last Refresh. When it is activated and either of them has moved since, it
 * refreshes again.
 */
#include "shell/changes_window.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "core/session.h"
#include "data/project_diff.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// For example, (1, "field", "fields") gives "1 field" and (3, ...) gives "3 fields". The count
// comes first, then one space.
QString Plural(int count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Only the first character is upper-cased and the rest is left as it is. An empty string comes
// back empty.
QString Capitalised(const std::string& words) {
  QString text = FromBytes(words);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

}  // namespace

ChangesWindow::ChangesWindow(tb::Session& session, EditorHub& editors, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), editors_(editors) {
  setObjectName(QStringLiteral("formChanges"));
  setWindowTitle(QStringLiteral("Changes"));
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("lblSummary"));
  layout->addWidget(summary_);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("tvwChanges"));
  tree_->setColumnCount(3);
  tree_->setHeaderLabels(
      {QStringLiteral("Item / field"), QStringLiteral("Stock"), QStringLiteral("Project")});
  tree_->setUniformRowHeights(true);
  tree_->setAlternatingRowColors(true);
  tree_->header()->setStretchLastSection(true);
  tree_->header()->setMinimumSectionSize(120);
  layout->addWidget(tree_, 1);
  auto* buttons = new QHBoxLayout;
  auto* refresh = new QPushButton(QStringLiteral("&Refresh"), this);
  refresh->setObjectName(QStringLiteral("cmdRefresh"));
  auto* copy = new QPushButton(QStringLiteral("&Copy as Text"), this);
  copy->setObjectName(QStringLiteral("cmdCopy"));
  copy->setToolTip(QStringLiteral("The lines kvtb diff prints, for release notes"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  buttons->addWidget(refresh);
  buttons->addWidget(copy);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(refresh, &QPushButton::clicked, this, &ChangesWindow::Refresh);
  // Copies text_ as the last Refresh left it. It is not recomputed, so it matches the tree on
  // screen.
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Text()); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* line) { OpenLine(line); });
  resize(720, 480);
}

void ChangesWindow::Refresh() {
  // The stamps are stored before the comparison, and changeEvent compares against them to decide
  // whether the list is stale.
  refreshedAt_ = session_.ProjectSet.Stamps[0].ChangeSerial;
  refreshedStandard_ = session_.StandardInfo.LoadStamp;
  const std::vector<ItemDifference> items = CompareWithStock(session_, session_.ProjectSet);
  QStringList lines;
  for (const std::string& line : DifferenceLines(items)) lines << FromBytes(line);
  text_ = lines.join(QLatin1Char('\n'));

  tree_->clear();
  // One group per kind number, created on first use. The map keeps the groups ordered by kind
  // number when their counts are filled in later.
  std::map<int, QTreeWidgetItem*> kinds;
  int changed = 0;
  int added = 0;
  int leftOut = 0;
  for (const ItemDifference& item : items) {
    const int kind = KindNumber(item.Kind);
    // A reference into the map, so the group created below is stored for every later item of the
    // same kind.
    QTreeWidgetItem*& group = kinds[kind];
    if (!group) {
      group = new QTreeWidgetItem(tree_, {Capitalised(DifferenceKindText(item.Kind))});
      group->setExpanded(true);
      QFont bold = group->font(0);
      bold.setBold(true);
      group->setFont(0, bold);
    }
    QString title = FromBytes(item.ID);
    if (!item.Name.empty()) title += QStringLiteral(" \u2014 ") + FromBytes(item.Name);
    auto* line = new QTreeWidgetItem(group, {title});
    // Only item lines carry the kind and ID roles. Group headers and field rows do not, and
    // OpenLine relies on that to find the item line.
    line->setData(0, kChangeKindRole, kind);
    line->setData(0, kChangeIdRole, FromBytes(item.ID));
    if (EditorModuleOfKind(item.Kind) != 0) {
      line->setToolTip(0, QStringLiteral("Double-click to open it in its editor"));
    }
    // Any change other than Changed shows its own text in the Project column. New items count as
    // added and every other case counts as left out.
    if (item.Change != ItemChange::Changed) {
      line->setText(2, FromBytes(ItemChangeText(item)));
      (item.Change == ItemChange::New ? added : leftOut) += 1;
    } else {
      ++changed;
      line->setText(2, Plural(static_cast<int>(item.Fields.size()), "field", "fields"));
    }
    for (const FieldDifference& field : item.Fields) {
      auto* row = new QTreeWidgetItem(
          line, {FromBytes(field.Field), FromBytes(field.Before), FromBytes(field.After)});
      row->setBackground(2, kChangedColour);
    }
  }
  // Each group's item count is written only after all items have been added to it.
  for (auto& [kind, group] : kinds) {
    group->setText(2, Plural(group->childCount(), "item", "items"));
  }
  tree_->expandAll();
  // Only the first two columns are sized to fit, because the header stretches the last one.
  for (int column = 0; column < 2; ++column) tree_->resizeColumnToContents(column);
  if (items.empty()) {
    summary_->setText(QStringLiteral("The project changes nothing against the stock data."));
  } else {
    summary_->setText(Plural(changed, "changed item", "changed items") + QStringLiteral(", ") +
                      Plural(added, "new item", "new items") + QStringLiteral(", ") +
                      QStringLiteral("%1 left out of the archive").arg(leftOut));
  }
}

bool ChangesWindow::OpenLine(QTreeWidgetItem* line) {
  while (line && !line->data(0, kChangeIdRole).isValid()) line = line->parent();
  if (!line) return false;
  const auto kind = static_cast<ComponentKind>(line->data(0, kChangeKindRole).toInt());
  // True only when the hub returns an editor for the item.
  return editors_.OpenItem(kind, ToBytes(line->data(0, kChangeIdRole).toString())) != nullptr;
}

QString ChangesWindow::Text() const {
  return text_;
}

void ChangesWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Coming to the front after the project (or the standard) changed: the list again. Only
  // then, so that the click that brought it to the front still reaches its line.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      (refreshedAt_ != session_.ProjectSet.Stamps[0].ChangeSerial ||
       refreshedStandard_ != session_.StandardInfo.LoadStamp)) {
    Refresh();
  }
}

}  // namespace tb::app
