/*
 * Builds the search row above a list: a line edit and a count label. Every text change runs Apply,
 * which matches the trimmed text, ignoring letter case, against the ID-and-name string that
 * SetSearchText stored in each top-level row. Apply hides the rows that fail and writes "shown of
 * total".
 */
#include "turrets/list_filter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace tb::app {

ListFilter::ListFilter(QTreeWidget* list, const QString& name, QWidget* parent)
    : QWidget(parent), list_(list) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  box_ = new QLineEdit(this);
  box_->setObjectName(QStringLiteral("txtFind") + name);
  box_->setPlaceholderText(QStringLiteral("Search ID or name (Ctrl+F)"));
  box_->setClearButtonEnabled(true);
  box_->installEventFilter(this);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("lblFound") + name);
  // The label is at least as wide as "0000 of 0000", so it keeps its width while counts of up to
  // four digits change.
  count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("0000 of 0000")));
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(box_, 1);
  row->addWidget(count_);
  connect(box_, &QLineEdit::textChanged, this, &ListFilter::Apply);
}

QString ListFilter::Text() const {
  return box_->text().trimmed();
}

void ListFilter::SetSearchText(QTreeWidgetItem* item, const QString& id, const QString& name) {
  // ID and name are joined into one string, so a single contains() call matches text found in
  // either.
  item->setData(0, kSearchRole, id + QLatin1Char('\n') + name);
}

bool ListFilter::Matches(const QTreeWidgetItem* item, const QString& text) {
  // Empty text matches every row, so clearing the box shows the whole list again.
  return text.isEmpty() ||
         item->data(0, kSearchRole).toString().contains(text, Qt::CaseInsensitive);
}

void ListFilter::Apply() {
  const QString text = Text();
  const int total = list_->topLevelItemCount();
  int shown = 0;
  const QModelIndex root;
  for (int row = 0; row < total; ++row) {
    const bool match = Matches(list_->topLevelItem(row), text);
    // A row's hidden state is touched only when it must flip. A hidden row that now matches gets
    // unhidden; a visible row that matches is left alone.
    if (list_->isRowHidden(row, root) == match) list_->setRowHidden(row, root, !match);
    if (match) ++shown;
  }
  count_->setText(QStringLiteral("%1 of %2").arg(shown).arg(total));
}

void ListFilter::Focus() {
  box_->setFocus(Qt::ShortcutFocusReason);
  box_->selectAll();
}

bool ListFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !box_->text().isEmpty()) {
    box_->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tb::app
