/*
 * Keeps a list widget and its edit boxes in step with entries held elsewhere, which it reaches
 * only through the binding's functions. Selecting a row fills the boxes from Values. Typing runs
 * the optional Filter, writes the kept text through Edit and redraws that row's line. The two
 * buttons call Append or Erase and then move the selection. List rows and entry indexes stay
 * aligned only while the entries change through this box.
 */
#include "entry_list_box.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tb::companion {

EntryListBox::EntryListBox(const QString& title, const QString& name, std::vector<QLineEdit*> boxes,
                           EntryListBinding binding, QWidget* parent)
    : QGroupBox(title, parent), Boxes(std::move(boxes)), binding_(std::move(binding)) {
  setObjectName("fra" + name);
  List = new QListWidget(this);
  List->setObjectName("lst" + name);
  AddNew = new QPushButton(tr("Add New"), this);
  AddNew->setObjectName("cmdAdd" + name);
  Remove = new QPushButton(tr("Remove"), this);
  Remove->setObjectName("cmdRemove" + name);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List);
  auto* edits = new QHBoxLayout;
  for (QLineEdit* box : Boxes) {
    box->setParent(this);
    edits->addWidget(box);
  }
  layout->addLayout(edits);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddNew);
  buttons->addWidget(Remove);
  layout->addLayout(buttons);

  for (int i = 0; i < binding_.Count(); ++i) List->addItem(binding_.Line(i));
  connect(List, &QListWidget::currentRowChanged, this, &EntryListBox::Selected);
  for (int b = 0; b < static_cast<int>(Boxes.size()); ++b) {
    connect(Boxes[b], &QLineEdit::textEdited, this,
            [this, b](const QString& text) { Edited(b, text); });
  }
  connect(AddNew, &QPushButton::clicked, this, &EntryListBox::AddEntry);
  connect(Remove, &QPushButton::clicked, this, &EntryListBox::RemoveEntry);
  // The list starts at row -1, so setting -1 on an empty list emits nothing; the direct call below
  // fills or disables the boxes in every case.
  List->setCurrentRow(List->count() > 0 ? 0 : -1);
  Selected(List->currentRow());
}

void EntryListBox::Selected(int row) {
  const QStringList values = row >= 0 ? binding_.Values(row) : QStringList();
  for (int b = 0; b < static_cast<int>(Boxes.size()); ++b) {
    Boxes[b]->setEnabled(row >= 0);
    Boxes[b]->setText(b < values.size() ? values[b] : QString());
  }
}

void EntryListBox::Edited(int box, const QString& text) {
  const int row = List->currentRow();
  if (row < 0) return;
  QString kept = binding_.Filter ? binding_.Filter(box, text) : text;
  // Writing the filtered text back puts the cursor at the end, so the old position is restored,
  // clipped to the new length when the filter dropped characters.
  if (kept != text) {
    const int cursor = Boxes[box]->cursorPosition();
    Boxes[box]->setText(kept);
    Boxes[box]->setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
  }
  binding_.Edit(row, box, kept);
  // The line may be built from the edited values, so it is redrawn after each keystroke.
  List->item(row)->setText(binding_.Line(row));
}

void EntryListBox::AddEntry() {
  binding_.Append();
  // The new row shows NewLine instead of Line until its first edit; making it current fills the
  // boxes from the appended entry through Selected.
  List->addItem(binding_.NewLine);
  List->setCurrentRow(List->count() - 1);
  if (!Boxes.empty()) {
    Boxes.front()->setFocus();
    Boxes.front()->selectAll();
  }
}

void EntryListBox::RemoveEntry() {
  const int row = List->currentRow();
  // Does nothing with no selection, and keeps the last entry unless MayEmpty allows an empty list.
  if (row < 0 || (List->count() <= 1 && !binding_.MayEmpty)) return;
  binding_.Erase(row);
  delete List->takeItem(row);
  // Removing the last row selects the new last one (with 3 entries, removing row 2 selects row 1),
  // and an emptied list gives row -1.
  List->setCurrentRow(std::min(row, List->count() - 1));
  // The explicit call refreshes the boxes even when the current row number did not change, and
  // disables them once the list is empty.
  Selected(List->currentRow());
}

}  // namespace tb::companion
