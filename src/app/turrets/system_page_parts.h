#pragma once

// The controls the pages of the sensors, maintenance and commander editors share, each bound
// to a field of the current record through the page's RecordBindings: the identity frame (ID
// and name boxes of the list pair), "Add to KVA", the tech levels, number rows and model
// pickers.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <string>

#include "core/session.h"
#include "turrets/editor_boxes.h"
#include "turrets/editor_window.h"
#include "turrets/record_bindings.h"
#include "turrets/resource_pickers.h"

namespace tb::app {

// The red of "Add to KVA" while the item is left out of the archive.
inline const QColor kLeftOutRed{255, 0, 0};

// "Internal ID:" and the name box (caption `nameCaption`) in a frame; the boxes follow the
// list pair's rules and colours and are filled from the record. More rows may follow in
// `*grid` from row 2 on.
template <class Record>
QGroupBox* MakeIdentityFrame(QWidget* parent, RecordBindings<Record>& bindings, ItemLists& lists,
                             const QString& nameCaption, QGridLayout** grid) {
  QGroupBox* frame = MakeFrame(parent, QString(), grid);
  QLineEdit* id = MakeTextBox(frame, QStringLiteral("txtInterName"), 63);
  QLineEdit* name = MakeTextBox(frame, QStringLiteral("txtName"), 63);
  lists.AttachIdBox(id);
  lists.AttachNameBox(name);
  (*grid)->addWidget(MakeCaption(frame, QStringLiteral("Internal ID:")), 0, 0);
  (*grid)->addWidget(id, 0, 1);
  (*grid)->addWidget(MakeCaption(frame, nameCaption), 1, 0);
  (*grid)->addWidget(name, 1, 1);
  (*grid)->setColumnStretch(1, 1);
  bindings.Add({
      [id, name](const Record& record) {
        id->setText(FromBytes(record.ID));
        name->setText(FromBytes(record.Name));
      },
      [&lists](const Record&, const Record&) { lists.ColourIdAndName(); }});
  return frame;
}

// "Add to KVA": the record's Ignore inverted, its text red while the record is left out; the
// list row (grey, icon) follows. A list change (mode 2).
template <class Record>
QCheckBox* MakeAddToKva(QWidget* parent, RecordBindings<Record>& bindings, ItemLists& lists) {
  auto* check = new QCheckBox(QStringLiteral("Add to KVA"), parent);
  check->setObjectName(QStringLiteral("chkAddToKva"));
  auto colour = [check](const Record& record) {
    SetTextColour(check, record.Ignore ? kLeftOutRed : QColor(Qt::black));
    SetDefTag(check, QStringLiteral("Yes"));
  };
  bindings.Add({[check](const Record& record) { check->setChecked(!record.Ignore); },
              [colour](const Record& record, const Record&) { colour(record); }});
  QObject::connect(check, &QCheckBox::toggled, check, [&bindings, &lists, colour](bool add) {
    Record* record = bindings.Editable();
    if (!record) return;
    record->Ignore = !add;
    colour(*record);
    bindings.Changed(2, [&lists] { lists.RefreshCurrentRow(); });
  });
  return check;
}

// A note under a page's controls that says what a value does in the game files; hidden until
// it has something to say.
inline QLabel* MakeNote(QWidget* parent, const QString& name) {
  auto* note = new QLabel(parent);
  note->setObjectName(name);
  note->setWordWrap(true);
  note->hide();
  return note;
}

// An internal system keeps its "Show on Design Screen" flag, but the game file (`gameFile`)
// never puts it on the design screen: the note says so while `internal`.
inline void ShowInternalSystemNote(QLabel* note, bool internal, const char* gameFile) {
  note->setVisible(internal);
  if (!internal) return;
  note->setText(QStringLiteral("An internal system is never on the design screen: %1 gets 0 "
                               "whatever \"Show on Design Screen\" keeps.")
                    .arg(QString::fromLatin1(gameFile)));
}

// "Tech Lev. 1" to "Tech Lev. 3" in a frame of their own.
template <class Record>
QGroupBox* MakeTechFrame(QWidget* parent, RecordBindings<Record>& bindings,
                         std::int16_t Record::*field) {
  QGridLayout* grid = nullptr;
  QGroupBox* frame = MakeFrame(parent, QStringLiteral("Tech Levels"), &grid);
  std::array<QCheckBox*, 3> checks{};
  for (int level = 0; level < 3; ++level) {
    auto* check = new QCheckBox(QStringLiteral("Tech Lev. %1").arg(level + 1), frame);
    check->setObjectName(QStringLiteral("chkTech%1").arg(level + 1));
    grid->addWidget(check, level, 0);
    checks[static_cast<std::size_t>(level)] = check;
  }
  bindings.TechLevels(checks, field);
  return frame;
}

// A caption and a number box bound to `field`, in row `row` of `grid` (columns `column` and
// `column` + 1).
template <class Record, class Field>
QLineEdit* AddNumberRow(QGridLayout* grid, int row, int column, const QString& caption,
                        const QString& name, int maxLength, const std::string& refused,
                        RecordBindings<Record>& bindings, Field Record::*field,
                        typename RecordBindings<Record>::NumberRule rule = {}) {
  QWidget* parent = grid->parentWidget();
  QLineEdit* box = MakeNumberBox(parent, name, refused, maxLength);
  grid->addWidget(MakeCaption(parent, caption), row, column);
  grid->addWidget(box, row, column + 1);
  bindings.Number(box, field, std::move(rule));
  return box;
}

// A model picker in rows `row` and `row` + 1 of `grid`: the caption and the list of the
// graphics group (ending with `userEntry`), then "GFX File:" and the file box.
template <class Record>
ResourcePicker<Record>* AddModelRows(QGridLayout* grid, int row, const QString& caption,
                             const QString& name, RecordBindings<Record>& bindings,
                             std::string Record::*field, int group, const char* userEntry) {
  QWidget* parent = grid->parentWidget();
  auto* list = new QComboBox(parent);
  list->setObjectName(QStringLiteral("cbo") + name);
  list->setMinimumWidth(200);
  list->setProperty("group", group);
  list->setProperty("userEntry", QString::fromLatin1(userEntry));
  QLineEdit* box = MakeTextBox(parent, QStringLiteral("txt") + name, 63);
  grid->addWidget(MakeCaption(parent, caption), row, 0);
  grid->addWidget(list, row, 1, 1, 3);
  grid->addWidget(MakeCaption(parent, QStringLiteral("GFX File:")), row + 1, 0);
  grid->addWidget(box, row + 1, 1, 1, 3);
  return bindings.Picker(list, box, field);
}

// The model pickers' entries from the standard's graphics list.
template <class Record>
void RefillModelPickers(const Session& session, const RecordBindings<Record>& bindings) {
  for (ResourcePicker<Record>* picker : bindings.Pickers()) {
    picker->SetEntries(GraphicsPickerEntries(
        session.Master.Graphics, picker->List()->property("group").toInt(),
        ToBytes(picker->List()->property("userEntry").toString())));
  }
}

}  // namespace tb::app
