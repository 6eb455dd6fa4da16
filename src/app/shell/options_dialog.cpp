/*
 * Runs the modal Options / Configuration dialog over a private copy of the session's settings. Its
 * three tabs are Environment, Utilities and Versions. Each control's signal handler writes into
 * `copy_` unless `filling_` is set, and `ShowControls` and `ShowAutoSaveBox` set that flag while
 * they load the widgets from `copy_`, so loading never writes back. "Accept && Save" makes the
 * copy the session's settings and writes the settings file. "Undo Changes" reloads the copy from
 * the session, and Cancel or Escape drops it.
 */
#include "shell/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "compiler/build_folder.h"
#include "compiler/compile_kva.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/options_rules.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/version.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/qt_interaction.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"

namespace tb::app {

namespace {

// At 15 twips per pixel, 3960 twips come to 264 pixels.
constexpr int kSmallestHeight = 264;  // 3960 twips

// Grey marks placeholder texts: an empty tool folder and a project that has not been saved.
const QColor kGreyText{128, 128, 128};

// The tools "Browse..." looks for: index 0 the game, 1 the archive browser, 2 the model slicer.
struct ToolEntry {
  const char* Caption;
  const char* Name;
  const char* Filter;
  // A pointer to a member of Settings, so a single loop can read and write each tool's own folder
  // setting through `copy_.*Folder`.
  std::string tb::Settings::*Folder;
};
// The order here fixes the row, the object-name suffix and the `Browse` index of each tool. The
// third filter gives two accepted file names, separated by ';'.
const std::array<ToolEntry, 3> kTools = {{
    {"Kervane:", "Kervane", "Kervane|kervane.exe", &tb::Settings::GamePath},
    {"KVA Explorer:", "KVA Explorer", "KVA Explorer|KVA Explorer.exe",
     &tb::Settings::ArchiveExplorerPath},
    {"Kvm Slicer:", "Kvm Slicer", "Kvm Slicer|Kvm Slicer.exe;KvmSlicer.exe",
     &tb::Settings::ModelSlicerPath},
}};

// The editors that list null records among their stock items.
constexpr int kStockListModules[] = {kModuleWeapons, kModuleSensors, kModuleMaintenance,
                                     kModuleDesign,  kModuleUnits,   kModuleStructures};

QLabel* Label(const QString& text, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  // The object name is set only when one is given.
  if (name) label->setObjectName(QLatin1String(name));
  return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // Both roles are set so that the colour works for edit boxes (Text) and for labels (WindowText).
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// A square of the editors' colours with its caption, for the colour legend.
QWidget* LegendEntry(const QString& caption, const QColor& colour, QWidget* parent) {
  auto* entry = new QWidget(parent);
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 0, 0, 0);
  auto* swatch = new QLabel(entry);
  swatch->setFixedSize(28, 16);
  swatch->setFrameShape(QFrame::Box);
  // Without auto-fill the swatch would not paint its Window colour.
  swatch->setAutoFillBackground(true);
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, colour);
  swatch->setPalette(palette);
  row->addWidget(swatch);
  row->addWidget(new QLabel(caption, entry), 1);
  return entry;
}

bool CompanionPresent(const tb::Session& session) {
  // The companion counts as present when its executable is in the build folder or in the archive
  // tool folder. This is checked once, when the Utilities page is built.
  const std::string name = ExecutableName(kCompanionName);
  return IsRegularFile(BuildFolder(session) / name) ||
         IsRegularFile(ArchiveToolFolder() / name);
}

}  // namespace

OptionsDialog::OptionsDialog(EditorHub& hub, int showFrame, QWidget* parent)
    : QDialog(parent), hub_(hub), copy_(hub.Session().Settings) {
  setObjectName(QStringLiteral("formConfig"));
  setWindowTitle(QStringLiteral("Options / Configuration"));
  setModal(true);
  setMinimumHeight(kSmallestHeight);

  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabConfig"));
  tabs_->addTab(BuildEnvironmentPage(), QStringLiteral("Environment"));
  tabs_->addTab(BuildUtilitiesPage(), QStringLiteral("Utilities"));
  tabs_->addTab(BuildVersionsPage(), QStringLiteral("Versions"));
  layout->addWidget(tabs_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // "&&" shows a literal ampersand instead of making a mnemonic.
  cmdAccept_ = new QPushButton(QStringLiteral("Accept && Save"), this);
  cmdAccept_->setObjectName(QStringLiteral("cmdAccept"));
  cmdUndo_ = new QPushButton(QStringLiteral("Undo Changes"), this);
  cmdUndo_->setObjectName(QStringLiteral("cmdUndo"));
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* button : {cmdAccept_, cmdUndo_, cmdCancel_}) {
    // With auto-default off, pressing Enter in a line edit does not click one of these buttons.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(cmdAccept_, &QPushButton::clicked, this, &OptionsDialog::AcceptAndSave);
  connect(cmdUndo_, &QPushButton::clicked, this, &OptionsDialog::UndoChanges);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);  // so does Escape

  // Pages are numbered from 1 ("Environment"); the about box is a dialog of its own.
  tabs_->setCurrentIndex(showFrame >= 1 && showFrame <= tabs_->count() ? showFrame - 1 : 0);
  // Runs after all pages exist, because it fills controls on two of them. Tab example: `showFrame`
  // 3 selects Versions (index 2), while 0 or 4 falls back to Environment.
  ShowControls();
}

void OptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window is placed only on its first show, and later shows keep the position the user left
  // it at.
  if (!placed_) PlaceWindow(this);
  placed_ = true;
}

QWidget* OptionsDialog::BuildEnvironmentPage() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QGridLayout(page);

  auto* access = new QGroupBox(QStringLiteral("Access Level"), page);
  auto* accessLayout = new QVBoxLayout(access);
  optSimple_ = new QRadioButton(QStringLiteral("Simple Mode"), access);
  optSimple_->setObjectName(QStringLiteral("optSimple"));
  optAdvanced_ = new QRadioButton(QStringLiteral("Advanced Mode"), access);
  optAdvanced_->setObjectName(QStringLiteral("optAdvanced"));
  chkShowNull_ = new QCheckBox(QStringLiteral("Show ZNULL Items"), access);
  chkShowNull_->setObjectName(QStringLiteral("chkShowNull"));
  chkKeepLog_ = new QCheckBox(QStringLiteral("Keep Log File"), access);
  chkKeepLog_->setObjectName(QStringLiteral("chkKeepLog"));
  for (QWidget* control :
       {static_cast<QWidget*>(optSimple_), static_cast<QWidget*>(optAdvanced_),
        static_cast<QWidget*>(chkShowNull_), static_cast<QWidget*>(chkKeepLog_)}) {
    accessLayout->addWidget(control);
  }
  accessLayout->addStretch(1);
  layout->addWidget(access, 0, 0);

  auto* colours = new QGroupBox(QStringLiteral("Color Scheme"), page);
  auto* coloursLayout = new QGridLayout(colours);
  const struct {
    const char* Caption;
    QColor Colour;
  } legend[] = {
      {"Default", kStockColour},    {"No Default", kStockColour},
      {"Modified", kChangedColour}, {"Inactive", QColor(192, 192, 192)},
      {"Bug", QColor(0, 255, 255)}, {"Error", QColor(255, 0, 0)},
  };
  // Row is i % 3 and column is i / 3, giving two columns of three. For example "Bug" (i = 4) lands
  // in row 1, column 1.
  for (int i = 0; i < 6; ++i) {
    coloursLayout->addWidget(
        LegendEntry(QLatin1String(legend[i].Caption), legend[i].Colour, colours), i % 3, i / 3);
  }
  layout->addWidget(colours, 0, 1);

  auto* files = new QGroupBox(QStringLiteral("File Options"), page);
  auto* filesLayout = new QGridLayout(files);
  chkAutoSave_ = new QCheckBox(QStringLiteral("Save data to disk every"), files);
  chkAutoSave_->setObjectName(QStringLiteral("chkAutoSave"));
  txtAutoSave_ = new QLineEdit(files);
  txtAutoSave_->setObjectName(QStringLiteral("txtAutoSave"));
  txtAutoSave_->setFixedWidth(48);
  InstallNumericFilter(txtAutoSave_, "-", 6);
  auto* showLabel = new QLabel(QStringLiteral("Show"), files);
  txtMaxFiles_ = new QLineEdit(files);
  txtMaxFiles_->setObjectName(QStringLiteral("txtMaxFiles"));
  txtMaxFiles_->setFixedWidth(48);
  InstallNumericFilter(txtMaxFiles_, ".-", 1);
  filesLayout->addWidget(chkAutoSave_, 0, 0);
  filesLayout->addWidget(txtAutoSave_, 0, 1);
  filesLayout->addWidget(new QLabel(QStringLiteral("minutes"), files), 0, 2);
  filesLayout->addWidget(showLabel, 1, 0, Qt::AlignRight);
  filesLayout->addWidget(txtMaxFiles_, 1, 1);
  filesLayout->addWidget(new QLabel(QStringLiteral("items in the Recent File List"), files), 1, 2);
  filesLayout->setColumnStretch(2, 1);
  layout->addWidget(files, 1, 0, 1, 2);
  layout->setRowStretch(2, 1);

  // Only Advanced is connected. The two radio buttons share a parent and are exclusive, so
  // choosing Simple also toggles Advanced off.
  connect(optAdvanced_, &QRadioButton::toggled, this, [this](bool on) {
    if (!filling_) copy_.Advanced = on;
  });
  connect(chkShowNull_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) copy_.ShowNull = on;
  });
  connect(chkKeepLog_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) copy_.KeepLog = on;
  });
  // The tick goes through `SetAutoSaveTicked`, and then the box is redrawn from `copy_`, so its
  // enabled state and minutes text show what was stored.
  connect(chkAutoSave_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    SetAutoSaveTicked(copy_, on);
    ShowAutoSaveBox();
  });
  // `textEdited` fires only for user typing, not for `setText`. Minutes are stored only while the
  // box is ticked.
  connect(txtAutoSave_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!filling_ && chkAutoSave_->isChecked()) SetAutoSaveMinutes(copy_, ToBytes(text));
  });
  connect(txtMaxFiles_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!filling_) SetRecentFileCount(copy_, ToBytes(text));
  });
  return page;
}

QWidget* OptionsDialog::BuildUtilitiesPage() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QGridLayout(page);
  auto* program = new QLineEdit(FromPath(hub_.Session().ProgramFolder), page);
  program->setObjectName(QStringLiteral("txtProgram"));
  program->setReadOnly(true);
  layout->addWidget(Label(QStringLiteral("KVTB 2.0:"), page), 0, 0);
  layout->addWidget(program, 0, 1, 1, 2);
  auto* note = Label(QStringLiteral("The following currently have no effect in KVTB, but are "
                                    "reserved for future KVTB use."),
                     page, "lblReserved");
  note->setWordWrap(true);
  layout->addWidget(note, 1, 0, 1, 3);
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    // The tools take rows 2 to 4: row 0 is the program folder and row 1 the note, and ShellKVA
    // follows in row 5.
    const int row = static_cast<int>(i) + 2;
    auto* box = new QLineEdit(page);
    box->setObjectName(QStringLiteral("txtFolder%1").arg(i));
    box->setReadOnly(true);
    txtFolders_[i] = box;
    auto* browse = new QPushButton(QStringLiteral("Browse..."), page);
    browse->setObjectName(QStringLiteral("cmdSearch%1").arg(i));
    browse->setAutoDefault(false);
    // `i` is captured by value, so each button browses for its own tool.
    connect(browse, &QPushButton::clicked, this, [this, i] { Browse(static_cast<int>(i)); });
    layout->addWidget(Label(QLatin1String(kTools[i].Caption), page), row, 0);
    layout->addWidget(box, row, 1);
    layout->addWidget(browse, row, 2);
  }
  lblShellKva_ = Label(
      CompanionPresent(hub_.Session()) ? QStringLiteral("Present") : QStringLiteral("Not Found"),
      page, "lblShellKVA");
  layout->addWidget(Label(QStringLiteral("ShellKVA:"), page), 5, 0);
  layout->addWidget(lblShellKva_, 5, 1);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(6, 1);
  return page;
}

QWidget* OptionsDialog::BuildVersionsPage() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QHBoxLayout(page);
  auto* projectColumn = new QVBoxLayout;
  projectColumn->addWidget(Label(QStringLiteral("Project Information:"), page));
  txtProject_ = new QPlainTextEdit(page);
  txtProject_->setObjectName(QStringLiteral("txtProject"));
  txtProject_->setReadOnly(true);
  projectColumn->addWidget(txtProject_, 1);
  layout->addLayout(projectColumn, 3);

  auto* grid = new QGridLayout;
  int row = 0;
  // One row per written version, with a stretch row after the last one to keep them at the top.
  for (const WrittenVersion& version : WrittenVersions()) {
    grid->addWidget(Label(FromBytes(version.Caption), page), row, 0);
    grid->addWidget(Label(FromBytes(DottedVersion(version.Version)), page), row, 1);
    ++row;
  }
  grid->setRowStretch(row, 1);
  layout->addLayout(grid, 2);
  // Runs here because it needs `txtProject_`, which is created just above.
  ShowProjectInformation();
  return page;
}

void OptionsDialog::ShowProjectInformation() {
  const std::string text = tb::ProjectInformation(hub_.Session().ProjectSet);
  // An empty text is shown as the project-not-saved note in grey.
  if (text.empty()) {
    txtProject_->setPlainText(FromBytes(kProjectNotSaved));
    SetTextColour(txtProject_, kGreyText);
  } else {
    txtProject_->setPlainText(FromMessageText(text));
    SetTextColour(txtProject_, Qt::black);
  }
}

void OptionsDialog::ShowControls() {
  // Set so the handlers ignore the signals these setters raise.
  filling_ = true;
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    const std::string& folder = copy_.*kTools[i].Folder;
    // An empty folder shows " - Not Found -" in grey; otherwise the path is shown in black.
    txtFolders_[i]->setText(folder.empty() ? QStringLiteral(" - Not Found -")
                                           : FromPath(PathFromBytes(folder)));
    SetTextColour(txtFolders_[i], folder.empty() ? kGreyText : QColor(Qt::black));
  }
  optAdvanced_->setChecked(copy_.Advanced);
  optSimple_->setChecked(!copy_.Advanced);
  chkShowNull_->setChecked(copy_.ShowNull);
  chkKeepLog_->setChecked(copy_.KeepLog);
  txtMaxFiles_->setText(QString::number(copy_.MaxFiles));
  // Cleared before `ShowAutoSaveBox`, which sets and clears the flag itself.
  filling_ = false;
  ShowAutoSaveBox();
}

void OptionsDialog::ShowAutoSaveBox() {
  filling_ = true;
  // An AutoSave value of 0 means off. The minutes box is then disabled with a grey background, and
  // its text still comes from `AutoSaveMinutesText`.
  const bool on = copy_.AutoSave != 0;
  chkAutoSave_->setChecked(on);
  txtAutoSave_->setEnabled(on);
  QPalette palette = txtAutoSave_->palette();
  palette.setColor(QPalette::Base, on ? QColor(Qt::white) : kDisabledGrey);
  txtAutoSave_->setPalette(palette);
  txtAutoSave_->setText(FromBytes(AutoSaveMinutesText(copy_)));
  filling_ = false;
}

void OptionsDialog::Browse(int index) {
  // An index outside the three tools is ignored.
  if (index < 0 || index >= static_cast<int>(kTools.size())) return;
  const ToolEntry& tool = kTools[static_cast<std::size_t>(index)];
  tb::Session& session = hub_.Session();
  // Log lines opening with "[" and closing with "]" bracket the search.
  session.WriteLog("formConfig.cmdSearch_Click[", true);
  session.WriteLog("- Index=" + std::to_string(index));
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.MustExist = true;
  request.Filter = tool.Filter;
  const std::string& stored = copy_.*tool.Folder;
  // The dialog opens in the tool's stored folder, or in the program folder when none is stored.
  request.InitialFolder = stored.empty() ? PathToBytes(session.ProgramFolder) : stored;
  session.WriteLog(std::string("Searching for ") + tool.Name + "...");
  const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
  // A cancelled dialog or an empty path leaves `copy_` untouched.
  if (!chosen.Accepted || chosen.Path.empty()) {
    session.WriteLog("]User selected cancel", true);
    return;
  }
  // The result of `ToolFolderOf` replaces the tool's setting in the copy, and the controls are
  // then refilled to show it.
  copy_.*tool.Folder = ToolFolderOf(chosen.Path);
  ShowControls();
  session.WriteLog("]", true);
}

void OptionsDialog::AcceptAndSave() {
  tb::Session& session = hub_.Session();
  if (copy_.ShowNull != session.Settings.ShowNull) {
    // The stock lists show or hide the null records at the editors' next activation.
    for (int module : kStockListModules) {
      // Only open editors are touched; for an editor that is not open, `Editor` returns null and
      // it is skipped.
      if (EditorWindow* editor = hub_.Editor(module)) editor->LastSDB = 0;
    }
  }
  // The settings apply before the write. A failed write only warns, and the settings stay in use.
  session.Settings = copy_;
  if (const int error = WriteSettings(session.ProgramFolder, session.Settings, session.RecentFiles,
                                      session.DebugMode);
      error != 0) {
    Message message;
    message.Title = "Options / Configuration";
    message.Icon = MessageIcon::Warning;
    message.Text = "The options are in use, but could not be written to " +
                   PathToBytes(session.InProgramFolder(kSettingsFileName)) + " (" +
                   ErrorDescription(error) + ").";
    session.Ui.ShowMessage(message);
  }
  // The dialog closes whether or not the write succeeded.
  accept();
}

void OptionsDialog::UndoChanges() {
  // Discards every edit since the dialog opened or since the last undo, and leaves the dialog
  // open.
  copy_ = hub_.Session().Settings;
  ShowControls();
}

void ShowOptions(EditorHub& hub, int showFrame) {
  // The dialog lives on the stack, parented to the hub's main window, and is shown through the
  // session's UI runner.
  OptionsDialog dialog(hub, showFrame, hub.MainWindow);
  RunModalDialog(hub.Session().Ui, dialog);
}

}  // namespace tb::app
