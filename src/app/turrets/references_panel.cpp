/*
 * Builds a group box with a list of referencing items on the left and a detail area for the
 * selected item on the right. The constructor lays out the widgets and then calls Clear, so only
 * the list shows at first. Show rebuilds the list from ListItemRefs and stores each reference's
 * key and stock flag on its row as item data. OnItemClicked reads those values back to fill the
 * kind label and to show either the editable name or the note with Add.
 */
#include "turrets/references_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "research/item_references.h"
#include "shell/edit_helpers.h"
#include "shell/icons.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/editor_window.h"

namespace tb::app {

ReferencesPanel::ReferencesPanel(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* grid = new QGridLayout(this);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lstRefs"));
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setIconSize(QSize(16, 14));
  kind_ = new QLabel(this);
  kind_->setObjectName(QStringLiteral("lblRefKind"));
  nameCaption_ = MakeCaption(this, QStringLiteral("Name:"));
  name_ = MakeTextBox(this, QStringLiteral("txtRefName"), 63);
  InstallNameBox(name_);
  note_ = MakeCaption(
      this, QStringLiteral("You must add this item to your project file before editing its name."));
  note_->setWordWrap(true);
  add_ = new QPushButton(QStringLiteral("Add"), this);
  add_->setObjectName(QStringLiteral("cmdRefAdd"));
  // The list spans rows 0 to 3 of column 0, so the detail widgets stack beside it in columns 1 and
  // 2.
  grid->addWidget(list_, 0, 0, 4, 1);
  grid->addWidget(kind_, 0, 1, 1, 2);
  grid->addWidget(nameCaption_, 1, 1);
  grid->addWidget(name_, 1, 2);
  grid->addWidget(note_, 2, 1, 1, 2);
  grid->addWidget(add_, 3, 2, Qt::AlignRight);
  // Column 0 takes twice the spare width of column 2, and the caption column 1 takes none.
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(2, 1);
  connect(list_, &QTreeWidget::itemClicked, this, &ReferencesPanel::OnItemClicked);
  // The panel starts with nothing listed and every detail widget hidden, the same state that Show
  // begins from.
  Clear();
}

void ReferencesPanel::Clear() {
  list_->clear();
  kind_->clear();
  nameCaption_->hide();
  name_->hide();
  note_->hide();
  add_->hide();
}

void ReferencesPanel::Show(const tb::Session& session, int itemKind, std::string_view id) {
  Clear();
  // An empty ID leaves the panel cleared, with an empty list.
  if (id.empty()) return;
  for (const ItemReference& reference : ListItemRefs(session, itemKind, id)) {
    auto* item = new QTreeWidgetItem(list_, {FromBytes(reference.Text)});
    item->setIcon(0, IconSet::Shared().Component(reference.Icon));
    // The key goes in kKeyRole and the stock flag in kKeyRole + 2, and OnItemClicked reads both
    // roles back, so these offsets must agree.
    item->setData(0, kKeyRole, FromBytes(reference.Key));
    item->setData(0, kKeyRole + 2, reference.Stock);
    if (reference.Stock) item->setForeground(0, kGhostGrey);
  }
}

void ReferencesPanel::OnItemClicked() {
  const QTreeWidgetItem* item = list_->currentItem();
  // A click can leave no current item, and the details then stay as they were.
  if (!item) return;
  const std::string key = ToBytes(item->data(0, kKeyRole).toString());
  kind_->setText(FromBytes(ReferenceKindText(key)));
  const bool stock = item->data(0, kKeyRole + 2).toBool();
  // A project item shows the name caption and box, while a stock item shows the note and Add
  // instead, so only one of the two groups is visible.
  nameCaption_->setVisible(!stock);
  name_->setVisible(!stock);
  // The name box is given the row text even when it stays hidden for a stock item.
  name_->setText(item->text(0));
  note_->setVisible(stock);
  add_->setVisible(stock);
}

}  // namespace tb::app
