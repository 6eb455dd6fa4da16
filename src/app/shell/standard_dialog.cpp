/*
 * Builds and runs the modal dialog that picks a standard for the session's project. The
 * constructor fills the list from the standard definitions found in the program folder and keeps
 * each name's disk bytes on its item. A selection shows that definition's name and notes and
 * enables the OK button. OK or a double click hands the chosen name to SwitchProjectStandard, and
 * ChooseStandard opens the dialog over the active window and, once it is accepted, has each
 * initialized editor take up the new standard.
 */
#include "shell/standard_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "core/session.h"
#include "core/standard_choice.h"
#include "core/text.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/qt_interaction.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"

namespace tb::app {

namespace {

constexpr int kSmallestHeight = 204;  // 3060 twips

// Reads the bytes the constructor stored under Qt::UserRole, so the lookup and the switch use the
// name as found on disk rather than the converted display text.
std::string FileOf(const QListWidgetItem* item) {
  return item->data(Qt::UserRole).toByteArray().toStdString();
}

// The entry the user chose. The list's current item is not enough: a list that takes the focus
// makes its first entry current without selecting it.
const QListWidgetItem* ChosenItem(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

}  // namespace

StandardDialog::StandardDialog(tb::Session& session, Mode mode, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("formModes"));
  setModal(true);
  setMinimumHeight(kSmallestHeight);
  const bool newProject = mode == Mode::NewProject;
  setWindowTitle(newProject ? QStringLiteral("Create New Mod") : QStringLiteral("Change Standard"));

  auto* layout = new QVBoxLayout(this);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setWordWrap(true);
  label1_->setText(
      newProject
          ? QStringLiteral("Please select what version of Kervane that this mod will be made "
                           "for.  You may change this later with the \"Change Standard\" "
                           "command in KVTB's Tools menu.")
          : QStringLiteral("A \"KVTB standard\" is a set of resources and data that you can "
                           "readily use in your mod, and it also assigns your mod's basic "
                           "compatibility."));
  layout->addWidget(label1_);

  auto* row = new QHBoxLayout;
  lstModes_ = new QListWidget(this);
  lstModes_->setObjectName(QStringLiteral("lstModes"));
  lstModes_->setMinimumWidth(140);
  for (const std::string& name : ListStandardDefinitions(session_.ProgramFolder)) {
    auto* item = new QListWidgetItem(FromPath(PathFromBytes(name)), lstModes_);
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));  // the name as on disk
  }
  row->addWidget(lstModes_, 2);

  auto* details = new QGroupBox(QStringLiteral("Details:"), this);
  details->setObjectName(QStringLiteral("fraDetails"));
  auto* detailsLayout = new QVBoxLayout(details);
  lblModeName_ = new QLabel(details);
  lblModeName_->setObjectName(QStringLiteral("lblModeName"));
  lblModeName_->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
  QFont nameFont = lblModeName_->font();
  nameFont.setBold(true);
  lblModeName_->setFont(nameFont);
  lblNotes_ = new QLabel(details);
  lblNotes_->setObjectName(QStringLiteral("lblNotes"));
  lblNotes_->setWordWrap(true);
  lblNotes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Long notes scroll instead of being cut off.
  auto* notesArea = new QScrollArea(details);
  notesArea->setObjectName(QStringLiteral("scrNotes"));
  notesArea->setWidget(lblNotes_);
  notesArea->setWidgetResizable(true);
  notesArea->setFrameShape(QFrame::NoFrame);
  notesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the notes wrap instead
  notesArea->setMinimumWidth(260);
  detailsLayout->addWidget(lblModeName_);
  detailsLayout->addWidget(notesArea, 1);
  row->addWidget(details, 3);
  layout->addLayout(row, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdOkay_ =
      new QPushButton(newProject ? QStringLiteral("Create New") : QStringLiteral("Convert"), this);
  cmdOkay_->setObjectName(QStringLiteral("cmdOkay"));
  cmdOkay_->setDefault(true);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOkay_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);

  // A new project has no standard yet, so OK stays off until ShowDetails runs for a first
  // selection. In change mode the project's current standard is preselected by a case-insensitive
  // match on the disk name.
  if (newProject) {
    cmdOkay_->setEnabled(false);
  } else {
    for (int i = 0; i < lstModes_->count(); ++i) {
      if (EqualsNoCase(FileOf(lstModes_->item(i)), session_.ProjectSet.Standard)) {
        // The selection handler is connected only further down, so setting the row here does not
        // run ShowDetails and it is called directly. Without a match nothing is selected, and
        // Confirm does nothing until the user picks an entry.
        lstModes_->setCurrentRow(i);
        ShowDetails();
        break;
      }
    }
  }
  // Connected after the preselection so that filling the dialog runs no handlers. A double click
  // confirms just as OK does, and Cancel rejects without touching the project.
  connect(lstModes_, &QListWidget::itemSelectionChanged, this, [this] { ShowDetails(); });
  connect(lstModes_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
  connect(cmdOkay_, &QPushButton::clicked, this, &StandardDialog::Confirm);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 300);
}

void StandardDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placed only on the first show, so hiding and showing the same dialog again leaves it where the
  // user moved it.
  if (!placed_) PlaceWindow(this);
  placed_ = true;
}

void StandardDialog::ShowDetails() {
  const QListWidgetItem* item = ChosenItem(lstModes_);
  // With nothing selected, for example after the list only took the focus, the labels keep what
  // they showed before.
  if (!item) return;
  const StandardDetails details = ReadStandardDetails(session_, FileOf(item));
  lblModeName_->setText(FromBytes(details.Name));
  std::string notes = details.Notes;
  while (!notes.empty() && (notes.back() == '\n' || notes.back() == '\r')) notes.pop_back();
  lblNotes_->setText(FromMessageText(notes));
  cmdOkay_->setEnabled(true);
}

void StandardDialog::Confirm() {
  const QListWidgetItem* item = ChosenItem(lstModes_);
  if (!item) return;
  // The busy pointer covers the switch and is turned off again whatever the switch returns.
  session_.Ui.SetBusyPointer(true);
  const int result = SwitchProjectStandard(session_, FileOf(item));
  session_.Ui.SetBusyPointer(false);
  // Only a zero result closes the dialog; any other value keeps it open so the user can pick
  // another standard or cancel.
  if (result == 0) accept();
}

bool ChooseStandard(EditorHub& hub, StandardDialog::Mode mode) {
  tb::Session& session = hub.Session();
  // Over the window it was opened from (the main window or the compile wizard), which gets the
  // focus back when it closes.
  QWidget* owner = QApplication::activeWindow();
  StandardDialog dialog(session, mode, owner ? owner : hub.MainWindow);
  if (RunModalDialog(session.Ui, dialog) != QDialog::Accepted) return false;
  // Every open window goes over to the new standard: stock lists, project lists, current item.
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = hub.Editor(module);
    if (editor && editor->Initialized()) editor->ChangeMode();
  }
  return true;
}

}  // namespace tb::app
