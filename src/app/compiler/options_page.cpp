/*
 * Builds the "Project Options" page as two columns, archive options on the left and two list
 * groups on the right, and wires each control so that an edit goes into the session's project
 * through library calls as it is made. UpdateData and Refresh copy session_.ProjectSet into the
 * controls. While they do, filling_ is raised so the change handlers return early instead of
 * writing the shown values back. RefreshLists rebuilds both lists with filling_ raised, then
 * restores the selections through SelectCorequisite and SelectModel. Those call their selection
 * handlers directly, so the info label, the Remove buttons and the model box follow the new rows.
 */
#include "compiler/options_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "compiler/archive_options.h"
#include "compiler/archive_priority.h"
#include "compiler/verify_compile_set.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/user_interaction.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// The auto-complete warning is shown once in a run of the program.
bool autoCompleteWarned = false;

// Sets a box's text only when it says something else, so the caret stays where it is.
void ShowText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

// Lists a few lines high: the page stays compact.
void SetListHeight(QListWidget* list, int lines) {
  // Five lines of text plus both frame edges plus 4 pixels; e.g. lineSpacing 15 and frameWidth 1
  // give 75 + 2 + 4 = 81 pixels.
  list->setFixedHeight(list->fontMetrics().lineSpacing() * lines + 2 * list->frameWidth() + 4);
}

QPushButton* SmallButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  // Auto-default is off, so in a dialog the button never becomes the default one that takes the
  // Enter key.
  button->setAutoDefault(false);
  return button;
}

// A framed list with its Add and Remove buttons beside it (Remove disabled until an entry is
// selected); rows 0 to 2 of the grid hold them, further rows are the caller's.
QGroupBox* ListGroup(QWidget* parent, const QString& caption, const char* listName,
                     const QString& addCaption, const char* addName, const char* removeName,
                     QListWidget** list, QPushButton** add, QPushButton** remove,
                     QGridLayout** grid) {
  auto* box = new QGroupBox(caption, parent);
  *grid = new QGridLayout(box);
  *list = new QListWidget(box);
  (*list)->setObjectName(QString::fromLatin1(listName));
  // The list spans rows 0 to 2 of column 0, Add sits at (0,1) and Remove at (1,1). Row 2 of column
  // 1 stays empty, for the caller to stretch.
  SetListHeight(*list, 5);
  (*grid)->addWidget(*list, 0, 0, 3, 1);
  *add = SmallButton(addCaption, addName, box);
  *remove = SmallButton(QStringLiteral("Remove"), removeName, box);
  (*remove)->setEnabled(false);
  (*grid)->addWidget(*add, 0, 1);
  (*grid)->addWidget(*remove, 1, 1);
  return box;
}

}  // namespace

ProjectOptionsPage::ProjectOptionsPage(tb::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("fraOptions"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The archive column keeps its natural width; the list column, with stretch 1, takes any extra
  // width.
  row->addWidget(BuildArchiveColumn());
  row->addWidget(BuildListColumn(), 1);
}

QWidget* ProjectOptionsPage::BuildArchiveColumn() {
  auto* box = new QGroupBox(QStringLiteral("KVA Options"), this);
  auto* grid = new QGridLayout(box);

  grid->addWidget(new QLabel(QStringLiteral("File Name:"), box), 0, 0);
  txtFileName_ = new QLineEdit(box);
  txtFileName_->setObjectName(QStringLiteral("txtFileName"));
  txtFileName_->setMaxLength(static_cast<int>(kArchiveFileBoxMost));
  grid->addWidget(txtFileName_, 0, 1, 1, 2);
  auto* activity = new QHBoxLayout;
  optActive_ = new QRadioButton(QStringLiteral("Active"), box);
  optActive_->setObjectName(QStringLiteral("optActive"));
  optInactive_ = new QRadioButton(QStringLiteral("Inactive"), box);
  optInactive_->setObjectName(QStringLiteral("optInactive"));
  activity->addWidget(optActive_);
  activity->addWidget(optInactive_);
  activity->addStretch(1);
  grid->addLayout(activity, 1, 1, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Internal Name:"), box), 2, 0);
  txtInterName_ = new QLineEdit(box);
  txtInterName_->setObjectName(QStringLiteral("txtInterName"));
  InstallIdKeyFilter(txtInterName_);  // a paste is filtered by the page (FilterInternalName)
  txtInterName_->setMaxLength(static_cast<int>(kInternalNameBoxMost));
  grid->addWidget(txtInterName_, 2, 1, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Priority:"), box), 3, 0);
  txtPriority_ = new QLineEdit(box);
  txtPriority_->setObjectName(QStringLiteral("txtPriority"));
  txtPriority_->setMaxLength(static_cast<int>(kPriorityBoxMost));
  // Digits only, and never a number past what a priority holds.
  InstallNumericFilter(txtPriority_, ".-");
  SetNumberLimits(txtPriority_, TypedRange(0, 2147483647), [this] { CommitPriority(); });
  grid->addWidget(txtPriority_, 3, 1);
  chkAuto_ = new QCheckBox(QStringLiteral("Auto"), box);
  chkAuto_->setObjectName(QStringLiteral("chkAuto"));
  chkAuto_->setEnabled(false);
  grid->addWidget(chkAuto_, 3, 2);

  grid->addWidget(new QLabel(QStringLiteral("Compile For:"), box), 4, 0);
  txtStandard_ = new QLineEdit(box);
  txtStandard_->setObjectName(QStringLiteral("txtStandard"));
  // Read-only: the standard changes only through the Change... button, whose handler shows the new
  // name afterwards.
  txtStandard_->setReadOnly(true);
  grid->addWidget(txtStandard_, 4, 1, 1, 2);
  cmdChange_ = SmallButton(QStringLiteral("Change..."), "cmdChange", box);
  grid->addWidget(cmdChange_, 5, 2);

  auto* research = new QHBoxLayout;
  research->addWidget(new QLabel(QStringLiteral("Check Research:  Lv."), box));
  txtResearchLevel_ = new QLineEdit(QStringLiteral("0"), box);
  txtResearchLevel_->setObjectName(QStringLiteral("txtResearchLevel"));
  // One character, so the level is a single digit. The box is about three digit widths wide.
  txtResearchLevel_->setMaxLength(1);
  txtResearchLevel_->setFixedWidth(txtResearchLevel_->fontMetrics().horizontalAdvance('0') * 3 + 8);
  research->addWidget(txtResearchLevel_);
  research->addStretch(1);
  grid->addLayout(research, 6, 0, 1, 3);

  chkAutoComplete_ = new QCheckBox(QStringLiteral("Compile research Auto-complete data"), box);
  chkAutoComplete_->setObjectName(QStringLiteral("chkAutoComplete"));
  grid->addWidget(chkAutoComplete_, 7, 0, 1, 3);
  chkRegister_ = new QCheckBox(QStringLiteral("Register this KVA"), box);
  chkRegister_->setObjectName(QStringLiteral("chkRegister"));
  grid->addWidget(chkRegister_, 8, 0, 1, 3);
  // Kept for their bits; not shown.
  chkSortedFunctions_ = new QCheckBox(QStringLiteral("Sorted Functions Data"), box);
  chkSortedFunctions_->setObjectName(QStringLiteral("chkSortedFunctions"));
  chkSortedFunctions_->hide();
  chkFortressFix_ = new QCheckBox(QStringLiteral("Create \"Fortress\" Fix KVA"), box);
  chkFortressFix_->setObjectName(QStringLiteral("chkFortressFix"));
  chkFortressFix_->hide();
  // Row 9 absorbs spare height so the controls stay at the top; column 1 takes spare width so the
  // text boxes widen.
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(1, 1);

  // textChanged also fires for setText from code, which is why each text handler checks filling_.
  connect(txtFileName_, &QLineEdit::textChanged, this, &ProjectOptionsPage::OnFileNameEdited);
  // clicked fires only on a user click, not on setChecked, so ShowActivity's setChecked does not
  // come back here.
  connect(optActive_, &QRadioButton::clicked, this, [this] { OnActivityChosen(true); });
  connect(optInactive_, &QRadioButton::clicked, this, [this] { OnActivityChosen(false); });
  connect(txtInterName_, &QLineEdit::textChanged, this, &ProjectOptionsPage::OnInternalNameEdited);
  connect(txtPriority_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The raw text is stored on every keystroke. Whether it is a valid priority is settled when
    // editing finishes, in CommitPriority.
    if (!filling_) SetPriorityText(session_, ToBytes(text));
  });
  connect(txtPriority_, &QLineEdit::editingFinished, this, &ProjectOptionsPage::CommitPriority);
  connect(cmdChange_, &QPushButton::clicked, this, [this] {
    // With no ChangeStandard set there is nothing to open. Afterwards the name and the lists are
    // shown again, because the list of required archives includes the standard's own.
    if (!ChangeStandard) return;
    ChangeStandard();
    ShowStandard();
    RefreshLists();
  });
  connect(chkAutoComplete_, &QCheckBox::clicked, this, &ProjectOptionsPage::OnAutoCompleteClicked);
  connect(chkRegister_, &QCheckBox::clicked, this,
          [this](bool on) { OnFlagClicked(kFlagRegister, on); });
  connect(chkSortedFunctions_, &QCheckBox::clicked, this,
          [this](bool on) { OnFlagClicked(kFlagSortedFunctions, on); });
  connect(chkFortressFix_, &QCheckBox::clicked, this,
          [this](bool on) { OnFlagClicked(kFlagFortressFix, on); });
  return box;
}

QWidget* ProjectOptionsPage::BuildListColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  QGridLayout* coreqGrid = nullptr;
  // ListGroup hands back its grid so that row 3 can hold the info label below the list and
  // buttons.
  auto* coreq = ListGroup(column, QStringLiteral("Corequisite KVA's:"), "lstCoreq",
                          QStringLiteral("Add..."), "cmdAddCoreq", "cmdRemoveCoreq", &lstCoreq_,
                          &cmdAddCoreq_, &cmdRemoveCoreq_, &coreqGrid);
  lblCoreqInfo_ = new QLabel(coreq);
  lblCoreqInfo_->setObjectName(QStringLiteral("lblCoreqInfo"));
  lblCoreqInfo_->setFrameShape(QFrame::StyledPanel);
  lblCoreqInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblCoreqInfo_->setWordWrap(true);
  lblCoreqInfo_->setMinimumHeight(lblCoreqInfo_->fontMetrics().lineSpacing() * 3 + 6);
  coreqGrid->addWidget(lblCoreqInfo_, 3, 0, 1, 2);
  // Stretching row 2 keeps Add and Remove at the top while the list grows.
  coreqGrid->setRowStretch(2, 1);
  layout->addWidget(coreq, 1);

  QGridLayout* modelGrid = nullptr;
  auto* models = ListGroup(column, QStringLiteral("Include KVM Files:"), "lstModels",
                           QStringLiteral("Add"), "cmdAddModel", "cmdRemoveModel", &lstModels_,
                           &cmdAddModel_, &cmdRemoveModel_, &modelGrid);
  txtModel_ = new QLineEdit(models);
  txtModel_->setObjectName(QStringLiteral("txtModel"));
  txtModel_->setMaxLength(static_cast<int>(kModelLinkBoxMost));
  // Keeps its place in the layout while hidden, so the list does not jump.
  QSizePolicy keep = txtModel_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  txtModel_->setSizePolicy(keep);
  txtModel_->hide();
  modelGrid->addWidget(txtModel_, 3, 0, 1, 2);
  modelGrid->setRowStretch(2, 1);
  layout->addWidget(models, 1);

  // clear() and addItem in RefreshLists also emit currentRowChanged; filling_ silences the handler
  // there.
  connect(lstCoreq_, &QListWidget::currentRowChanged, this,
          &ProjectOptionsPage::OnCorequisiteSelected);
  connect(cmdAddCoreq_, &QPushButton::clicked, this, &ProjectOptionsPage::OnAddCorequisite);
  connect(cmdRemoveCoreq_, &QPushButton::clicked, this, &ProjectOptionsPage::OnRemoveCorequisite);
  connect(lstModels_, &QListWidget::currentRowChanged, this, &ProjectOptionsPage::OnModelSelected);
  connect(txtModel_, &QLineEdit::textChanged, this, &ProjectOptionsPage::OnModelEdited);
  connect(cmdAddModel_, &QPushButton::clicked, this, &ProjectOptionsPage::OnAddModel);
  connect(cmdRemoveModel_, &QPushButton::clicked, this, &ProjectOptionsPage::OnRemoveModel);
  return column;
}

// Sets the compile-flag boxes, which Refresh leaves alone, then calls Refresh for everything else.
// setChecked does not emit clicked, so no flag is written here.
void ProjectOptionsPage::UpdateData() {
  const DataSet& project = session_.ProjectSet;
  filling_ = true;
  chkAutoComplete_->setChecked(false);
  // Ticked only when the companion program is available and the project's register bit is set.
  chkRegister_->setChecked(CompanionAvailable(session_) && CompileFlag(project, kFlagRegister));
  chkSortedFunctions_->setChecked(CompileFlag(project, kFlagSortedFunctions));
  chkFortressFix_->setChecked(CompileFlag(project, kFlagFortressFix));
  filling_ = false;
  Refresh();
}

void ProjectOptionsPage::Refresh() {
  const DataSet& project = session_.ProjectSet;
  filling_ = true;
  ShowText(txtFileName_, FromBytes(project.ArchiveFile));
  ShowActivity();
  ShowText(txtInterName_, FromBytes(project.InternalName));
  ShowText(txtPriority_, QString::number(project.Priority));
  chkRegister_->setEnabled(CompanionAvailable(session_));
  // An unavailable companion also clears the tick. The project's register bit stays as it is,
  // since clicked is not emitted.
  if (!chkRegister_->isEnabled()) chkRegister_->setChecked(false);
  filling_ = false;
  // Called after filling_ is lowered: RefreshLists raises it itself, and its reselection needs the
  // handlers live.
  ShowStandard();
  RefreshLists();
}

void ProjectOptionsPage::ShowStandard() {
  ShowText(txtStandard_, FromBytes(session_.StandardInfo.StandardName));
  // The Change button is enabled only while a ChangeStandard callback is set.
  cmdChange_->setEnabled(static_cast<bool>(ChangeStandard));
}

void ProjectOptionsPage::RefreshLists() {
  filling_ = true;
  // The rows are read before clear(), which resets them. A row past the new count becomes -1; e.g.
  // row 3 with three entries left selects nothing.
  const int coreqRow = lstCoreq_->currentRow();
  lstCoreq_->clear();
  // Each corequisite line, whether from the standard or the project, is shown by its archive's
  // file name.
  for (const CorequisiteLine& line : CorequisiteLines(session_)) {
    lstCoreq_->addItem(FromBytes(line.Archive->ArchiveFile));
  }
  const int modelRow = lstModels_->currentRow();
  lstModels_->clear();
  for (const std::string& link : session_.ProjectSet.ModelLinks) {
    lstModels_->addItem(FromBytes(link));
  }
  filling_ = false;
  // Run with filling_ lowered, so the selection handlers update the info label and the Remove
  // buttons.
  SelectCorequisite(coreqRow < lstCoreq_->count() ? coreqRow : -1);
  SelectModel(modelRow < lstModels_->count() ? modelRow : -1);
}

void ProjectOptionsPage::CommitPriority() {
  // An accepted text ends here. Otherwise the box shows the stored Priority again, with filling_
  // raised so the replacement does not pass through SetPriorityText.
  if (ParsePriority(ToBytes(txtPriority_->text()))) return;
  filling_ = true;
  txtPriority_->setText(QString::number(session_.ProjectSet.Priority));
  filling_ = false;
}

int ProjectOptionsPage::ResearchDepth() const {
  // ParseResearchDepth turns the level box's text into the depth.
  return ParseResearchDepth(ToBytes(txtResearchLevel_->text()));
}

void ProjectOptionsPage::ShowActivity() {
  // The activity is derived from the stored file name. Unmarked leaves both radio buttons as they
  // were.
  switch (ArchiveActivityOf(session_.ProjectSet.ArchiveFile)) {
    case ArchiveActivity::Active:
      optActive_->setChecked(true);
      break;
    case ArchiveActivity::Inactive:
      optInactive_->setChecked(true);
      break;
    case ArchiveActivity::Unmarked:
      break;
  }
}

void ProjectOptionsPage::OnFileNameEdited(const QString& text) {
  if (filling_) return;
  // The name is stored first; the radio buttons then follow the activity read back from the stored
  // name.
  SetArchiveFile(session_, ToBytes(text));
  ShowActivity();
}

void ProjectOptionsPage::OnActivityChosen(bool active) {
  // The session is not written directly. The marked name goes into the box, and its textChanged
  // runs OnFileNameEdited as if the user had typed it. A name already shown changes nothing.
  const QString name = FromBytes(WithArchiveActivity(session_.ProjectSet.ArchiveFile, active));
  if (txtFileName_->text() != name) txtFileName_->setText(name);  // stored as an edit
}

void ProjectOptionsPage::OnInternalNameEdited(const QString& text) {
  if (filling_) return;
  // Pasted text goes through the same filter as typed keys.
  const QString kept = FromBytes(FilterInternalName(ToBytes(text)));
  if (kept != text) {
    // The caret is read before setText, which moves it to the end. It is then clamped to the new
    // length; e.g. caret 7 with 5 characters kept gives 5.
    const int caret = txtInterName_->cursorPosition();
    txtInterName_->setText(kept);
    txtInterName_->setCursorPosition(std::min(caret, static_cast<int>(kept.size())));
    return;  // the corrected text arrives here again
  }
  // Only text that passes the filter unchanged is stored.
  SetInternalName(session_, ToBytes(text));
}

void ProjectOptionsPage::SelectCorequisite(int row) {
  // The handler is also called directly, because setCurrentRow emits currentRowChanged only when
  // the row actually changes.
  lstCoreq_->setCurrentRow(row);
  OnCorequisiteSelected();
}

void ProjectOptionsPage::OnCorequisiteSelected() {
  if (filling_) return;
  // The lines are computed again, so a row that is -1 or past the end clears the info label and
  // disables Remove.
  const std::vector<CorequisiteLine> lines = CorequisiteLines(session_);
  const int row = lstCoreq_->currentRow();
  if (row < 0 || row >= static_cast<int>(lines.size())) {
    lblCoreqInfo_->clear();
    cmdRemoveCoreq_->setEnabled(false);
    return;
  }
  const CorequisiteLine& line = lines[static_cast<std::size_t>(row)];
  lblCoreqInfo_->setText(FromMessageText(CorequisiteInfo(session_, line)));
  // Lines that come from the standard cannot be removed here.
  cmdRemoveCoreq_->setEnabled(!line.FromStandard);
}

void ProjectOptionsPage::OnAddCorequisite() {
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.Title = "Add Corequisite KVA";
  request.Filter = std::string(kCorequisiteFilter);
  request.InitialFolder = PathToBytes(session_.ProgramFolder);
  request.MustExist = true;
  // The dialog opens at the program folder and wants an existing file; a cancel or an empty path
  // adds nothing.
  const FileDialogResult chosen = session_.Ui.ShowFileDialog(request);
  if (!chosen.Accepted || chosen.Path.empty()) return;
  const CorequisiteAdded added = AddCorequisite(session_, PathFromBytes(chosen.Path));
  // Any message from the library is shown before the outcome is handled.
  if (!added.Message.empty()) ShowInfo(session_.Ui, added.Message);
  switch (added.Outcome) {
    case CorequisiteOutcome::Added:
    case CorequisiteOutcome::Updated:
      RefreshLists();
      SelectCorequisite(
          static_cast<int>(session_.StandardInfo.Corequisites.size() + added.ProjectIndex));
      break;
    case CorequisiteOutcome::StandardHas:
      RefreshLists();
      break;
    default:
      // Every other outcome returns here, so a raised priority is only shown after an add, an
      // update or StandardHas.
      return;
  }
  if (added.PriorityRaised) {
    filling_ = true;
    // The raised priority is shown with filling_ raised, so it is not stored a second time through
    // SetPriorityText.
    txtPriority_->setText(QString::number(session_.ProjectSet.Priority));
    filling_ = false;
  }
}

void ProjectOptionsPage::OnRemoveCorequisite() {
  const std::vector<CorequisiteLine> lines = CorequisiteLines(session_);
  const int row = lstCoreq_->currentRow();
  if (row < 0 || row >= static_cast<int>(lines.size())) return;
  // A refused removal leaves the lists and the selection untouched.
  if (!RemoveCorequisite(session_, lines[static_cast<std::size_t>(row)])) return;
  RefreshLists();
  SelectCorequisite(-1);
}

void ProjectOptionsPage::SelectModel(int row) {
  lstModels_->setCurrentRow(row);
  OnModelSelected();
}

void ProjectOptionsPage::OnModelSelected() {
  if (filling_) return;
  const int row = lstModels_->currentRow();
  const auto& links = session_.ProjectSet.ModelLinks;
  const bool selected = row >= 0 && row < static_cast<int>(links.size());
  cmdRemoveModel_->setEnabled(selected);
  // The edit box and the Remove button are shown only while a link is selected.
  txtModel_->setVisible(selected);
  if (!selected) return;
  filling_ = true;
  // Filled with filling_ raised, so OnModelEdited does not store the same text back.
  txtModel_->setText(FromBytes(links[static_cast<std::size_t>(row)]));
  filling_ = false;
}

void ProjectOptionsPage::OnModelEdited(const QString& text) {
  if (filling_) return;
  const int row = lstModels_->currentRow();
  if (row < 0) return;
  SetModelLink(session_, static_cast<std::size_t>(row), ToBytes(text));
  // Only the one list entry is renamed instead of rebuilding the list, so the selection and the
  // edit box stay as they are.
  if (QListWidgetItem* item = lstModels_->item(row)) item->setText(text);
}

void ProjectOptionsPage::OnAddModel() {
  const std::size_t added = AddModelLink(session_);
  RefreshLists();
  // AddModelLink returns the new link's index; selecting it opens the edit box on it.
  SelectModel(static_cast<int>(added));
}

void ProjectOptionsPage::OnRemoveModel() {
  const int row = lstModels_->currentRow();
  if (row < 0) return;
  RemoveModelLink(session_, static_cast<std::size_t>(row));
  filling_ = true;
  // The row is cleared before RefreshLists reads it. Otherwise the link that moves up into the
  // removed row would be selected.
  lstModels_->setCurrentRow(-1);
  filling_ = false;
  RefreshLists();
}

void ProjectOptionsPage::OnFlagClicked(int bit, bool on) {
  // Writes a single compile bit; the box already shows the user's click.
  SetCompileFlag(session_, bit, on);
}

void ProjectOptionsPage::OnAutoCompleteClicked(bool on) {
  // Auto-complete data needs research in the project. Without it, the box is unticked again and
  // the bit cleared.
  if (on && !ProjectHasResearch(session_.ProjectSet)) {
    ShowInfo(session_.Ui, std::string(kAutoCompleteNeedsResearch));
    chkAutoComplete_->setChecked(false);
    SetCompileFlag(session_, kFlagAutoComplete, false);
    return;
  }
  SetCompileFlag(session_, kFlagAutoComplete, on);
  // The warning appears on the first tick in a run of the program, tracked by autoCompleteWarned;
  // unticking never shows a message.
  if (on && !autoCompleteWarned) {
    ShowInfo(session_.Ui, std::string(kAutoCompleteWarning), "Warning", MessageIcon::Warning);
    autoCompleteWarned = true;
  }
}

}  // namespace tb::app
