/*
 * Builds the Shell KVA window as two stacked pages chosen by radio buttons. It copies every edit
 * into options_ as it happens, so the create path reads options_ rather than the widgets. Line
 * edits write straight into options_. The three EntryListBoxes edit its corequisite, resource-list
 * and extra-file vectors through bindings whose lambdas hold references to those vectors. Create
 * either builds and registers from options_ or registers the archive named on the Utilities page,
 * and it reports problems through ui_.
 */
#include "shell_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "companion/archive_registration.h"
#include "companion/build_and_register.h"
#include "companion_interaction.h"
#include "core/file_io.h"
#include "core/input_rules.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/text.h"
#include "core/version.h"
#include "entry_list_box.h"

namespace tb::companion {

namespace fs = std::filesystem;

// Shown as is in an information box; it uses the CR LF line breaks of the other message texts.
const char* const kToolOptionsText =
    "-o (file)\r\n"
    "     Filename of the KVA file being made.\r\n"
    "-x (ID) (name)\r\n"
    "     Specifies internal name and ID # of the KVA being made.\r\n"
    "-s (ID) (name)\r\n"
    "     Specifies the internal name and ID # of a co-requisite KVA.\r\n"
    "-w (file)\r\n"
    "     Specify the KVR(s) to use.  May use wildcards.\r\n"
    "\r\n"
    "-a (file)\r\n"
    "     Add this file to the KVA (MiscData.Kvr section)\r\n"
    "-v\r\n"
    "     Outputs technical data during compilation.\r\n"
    " > (file)\r\n"
    "     DOS keyword:  Write all output messages to text file (useful in conjunction with -v)";

namespace {

// Length limits of the edit boxes; 7 characters fit a priority such as -999999 or 9999999.
constexpr int kNameBoxMost = 13;
constexpr int kNumberBoxMost = 7;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QString& text) {
  return text.toStdString();
}

// A limit of 0 leaves Qt's default maximum length in place.
QLineEdit* Box(QWidget* parent, const QString& name, int most = 0) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (most > 0) box->setMaxLength(most);
  return box;
}

// A number box's text as a priority, when it is one.
std::optional<std::int32_t> Number(const QString& text) {
  const auto value = ParseInteger(S(text));
  // The range check comes before narrowing, so text such as 3000000000 gives no value instead of
  // wrapping to a negative priority.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// A corequisite named Base with priority 2 is listed as "Base #2".
QString CorequisiteLine(const ArchivePrerequisite& corequisite) {
  return Q(corequisite.InternalName + " #" + FormatInt(corequisite.Priority));
}

// The binding of a list of file names (resource lists, extra files).
EntryListBinding FileListBinding(std::vector<std::string>& files, std::string added,
                                 QString newLine, bool mayEmpty) {
  // Every function captures the vector by reference, so it sees the current entries; `added` is
  // copied into Append, so each new entry starts with that same name.
  EntryListBinding binding;
  binding.Count = [&files] { return static_cast<int>(files.size()); };
  binding.Line = [&files](int i) { return Q(files[i]); };
  binding.Values = [&files](int i) { return QStringList{Q(files[i])}; };
  // A file entry has a single box, so the box index is ignored.
  binding.Edit = [&files](int i, int, const QString& text) { files[i] = S(text); };
  binding.Append = [&files, added] { files.push_back(added); };
  binding.Erase = [&files](int i) { files.erase(files.begin() + i); };
  binding.NewLine = std::move(newLine);
  binding.MayEmpty = mayEmpty;
  return binding;
}

}  // namespace

QString NameBoxText(const QString& typed) {
  QString kept;
  for (const QChar c : typed) {
    const int key = c.unicode() < 128 ? IdKeyFilter(c.unicode()) : 0;
    // Non-ASCII characters, keys the filter rejects (0) and a backspace result are dropped, and
    // nothing is added after the 13th kept character.
    if (key != 0 && key != kKeyBackspace && kept.size() < kNameBoxMost) kept += QChar(key);
  }
  return kept;
}

ShellWindow::ShellWindow(fs::path folder, UserInteraction& ui, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), ui_(ui) {
  setObjectName("frmShell");
  setWindowTitle(kShellTitle);

  OptCreate = new QRadioButton(tr("Create a KVA"), this);
  OptCreate->setObjectName("optCreate");
  OptUtilities = new QRadioButton(tr("Utilities"), this);
  OptUtilities->setObjectName("optUtilities");
  // Page 0 is current because it is added first; checking Create here happens before the toggled
  // connection exists.
  OptCreate->setChecked(true);

  Pages = new QStackedWidget(this);
  Pages->addWidget(MakeCreatePage());
  Pages->addWidget(MakeUtilitiesPage());
  // Radio buttons sharing a parent are exclusive, and toggled fires on both checking and
  // unchecking, so this one connection also covers switching to Utilities.
  connect(OptCreate, &QRadioButton::toggled, this,
          [this](bool on) { Pages->setCurrentIndex(on ? 0 : 1); });

  LblVersion = new QLabel(Q("Version " + ProgramVersionNumbers()), this);
  LblVersion->setObjectName("lblVersion");
  CmdCreate = new QPushButton(tr("&Create KVA"), this);
  CmdCreate->setObjectName("cmdCreate");
  CmdExit = new QPushButton(tr("E&xit"), this);
  CmdExit->setObjectName("cmdExit");
  connect(CmdCreate, &QPushButton::clicked, this, &ShellWindow::Create);
  connect(CmdExit, &QPushButton::clicked, this, &QWidget::close);

  auto* choice = new QHBoxLayout;
  choice->addWidget(OptCreate);
  choice->addWidget(OptUtilities);
  choice->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LblVersion);
  bottom->addStretch();
  bottom->addWidget(CmdCreate);
  bottom->addWidget(CmdExit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(Pages);
  layout->addLayout(bottom);
}

QWidget* ShellWindow::MakeCreatePage() {
  auto* page = new QWidget(this);
  page->setObjectName("pageCreate");
  TxtFileName = Box(page, "txtFileName");
  TxtFileName->setText(Q(options_.FileName));
  // textEdited fires only for user edits, not for setText, so filling the box above does not write
  // back into options_.
  connect(TxtFileName, &QLineEdit::textEdited, this,
          [this](const QString& text) { options_.FileName = S(text); });
  TxtInterName = Box(page, "txtInterName", kNameBoxMost);
  TxtInterName->setText(Q(options_.InternalName));
  connect(TxtInterName, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = NameBoxText(text);
    // setText here does not emit textEdited again, so the handler does not recurse; the cursor
    // jumps to the end when characters are dropped.
    if (kept != text) TxtInterName->setText(kept);
    options_.InternalName = S(kept);
  });
  TxtPriority = Box(page, "txtPriority", kNumberBoxMost);
  TxtPriority->setText(Q(FormatInt(options_.Priority)));
  connect(TxtPriority, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Text that does not parse keeps the last valid priority, so the box can show something other
    // than options_.Priority.
    if (const auto number = Number(text)) options_.Priority = *number;
  });

  EntryListBinding corequisites;
  // A reference to the member vector; the lambdas below capture it by reference and so always read
  // the current corequisites.
  auto& list = options_.Corequisites;
  corequisites.Count = [&list] { return static_cast<int>(list.size()); };
  corequisites.Line = [&list](int i) { return CorequisiteLine(list[i]); };
  corequisites.Values = [&list](int i) {
    return QStringList{Q(list[i].InternalName), Q(FormatInt(list[i].Priority))};
  };
  // Only the name box (0) is filtered; the priority box keeps any text, and Edit ignores whatever
  // is not a number.
  corequisites.Filter = [](int box, const QString& text) {
    return box == 0 ? NameBoxText(text) : text;
  };
  corequisites.Edit = [&list](int i, int box, const QString& text) {
    if (box == 0) {
      list[i].InternalName = S(text);
    } else if (const auto number = Number(text)) {
      list[i].Priority = *number;
    }
  };
  // A new corequisite is NewMod with priority 0, while its row reads "(new mod) #0" until the
  // first edit redraws it through CorequisiteLine.
  corequisites.Append = [&list] { list.push_back({"NewMod", 0}); };
  corequisites.Erase = [&list](int i) { list.erase(list.begin() + i); };
  corequisites.NewLine = "(new mod) #0";
  // The boxes are made on the page, and EntryListBox then reparents them to itself and lays them
  // out under its list.
  Corequisites = new EntryListBox(
      tr("Corequisites:"), "Coreqs",
      {Box(page, "txtCoreqName", kNameBoxMost), Box(page, "txtCoreqPriority", kNumberBoxMost)},
      std::move(corequisites), page);
  ResourceLists = new EntryListBox(
      tr("Use KVRs:"), "Kvrs", {Box(page, "txtKvr")},
      FileListBinding(options_.ResourceLists, "New.kvr", "(New KVR)", false), page);
  // The extra files start empty, so the last one may go again.
  ExtraFiles = new EntryListBox(
      tr("Extra Files (MiscData.Kvr):"), "Extras", {Box(page, "txtExtra")},
      FileListBinding(options_.ExtraFiles, "NewFile.Txt", "(New file)", true), page);
  CmdOptions = new QPushButton(tr("Options..."), page);
  CmdOptions->setObjectName("cmdOptions");
  connect(CmdOptions, &QPushButton::clicked, this, &ShellWindow::ShowToolOptions);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(tr("File Name:"), page), 0, 0);
  fields->addWidget(TxtFileName, 0, 1, 1, 3);
  fields->addWidget(new QLabel(tr("Internal ID:"), page), 1, 0);
  fields->addWidget(TxtInterName, 1, 1);
  fields->addWidget(new QLabel(tr("#"), page), 1, 2);
  fields->addWidget(TxtPriority, 1, 3);
  auto* lists = new QHBoxLayout;
  lists->addWidget(Corequisites);
  lists->addWidget(ResourceLists);
  lists->addWidget(ExtraFiles);
  auto* options = new QHBoxLayout;
  options->addStretch();
  options->addWidget(CmdOptions);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(fields);
  layout->addLayout(lists);
  layout->addLayout(options);
  return page;
}

QWidget* ShellWindow::MakeUtilitiesPage() {
  auto* page = new QWidget(this);
  page->setObjectName("pageUtilities");
  auto* frame = new QGroupBox(tr("KVA Registration"), page);
  frame->setObjectName("fraRegister");
  auto* about = new QLabel(tr("Compresses and registers original file names within a KVA."), frame);
  auto* warning = new QLabel(tr("Warning:  You must have a complete MakeKVA verbose output file "
                                "(MakeKVA.txt) available to use this option."),
                             frame);
  warning->setWordWrap(true);
  TxtInput = Box(frame, "txtInput");
  CmdOpen = new QPushButton(tr("Open"), frame);
  CmdOpen->setObjectName("cmdOpen");
  connect(CmdOpen, &QPushButton::clicked, this, &ShellWindow::OpenInput);
  TxtOutput = Box(frame, "txtOutput");

  auto* grid = new QGridLayout(frame);
  grid->addWidget(about, 0, 0, 1, 3);
  grid->addWidget(warning, 1, 0, 1, 3);
  grid->addWidget(new QLabel(tr("Register Which File:"), frame), 2, 0);
  grid->addWidget(TxtInput, 2, 1);
  grid->addWidget(CmdOpen, 2, 2);
  grid->addWidget(new QLabel(tr("New KVA Filename:"), frame), 3, 0);
  grid->addWidget(TxtOutput, 3, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(frame);
  layout->addStretch();
  return page;
}

void ShellWindow::ShowToolOptions() {
  ShowInfo(ui_, kToolOptionsText, "MakeKVA Command-Line Options");
}

void ShellWindow::OpenInput() {
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.Title = "Select a KVA file";
  request.Filter = "Active KVA Files|*.kva";
  request.InitialFolder = PathToBytes(folder_);
  request.MustExist = true;
  const FileDialogResult chosen = ui_.ShowFileDialog(request);
  if (chosen.Accepted) TxtInput->setText(Q(chosen.Path));
}

void ShellWindow::Create() {
  // The radio button, not the visible page, picks the action; both change together through
  // toggled.
  if (OptCreate->isChecked()) {
    CreateArchive();
  } else {
    RegisterInput();
  }
}

void ShellWindow::CreateArchive() {
  // The tool is looked for first, so no build starts and no busy state is entered when it is
  // missing.
  if (!IsRegularFile(folder_ / ExecutableName(kShellToolName))) {
    ShowInfo(ui_,
             "Unable to locate the MakeKVA program.  Please place it in the same directory as "
             "Shell KVA.",
             {}, MessageIcon::Warning);
    return;
  }
  // The window is disabled for the build while the callback keeps processing events, so it still
  // repaints but takes no clicks or typing until the build returns.
  setEnabled(false);
  BuildAndRegister(folder_, options_, ui_, [] { QApplication::processEvents(); });
  setEnabled(true);
}

void ShellWindow::RegisterInput() {
  // A relative name is read against the companion's folder. An empty box is refused explicitly,
  // since it would otherwise resolve to the folder itself.
  const fs::path input = ResolveInFolder(folder_, PathFromBytes(S(TxtInput->text())));
  if (TxtInput->text().isEmpty() || !IsRegularFile(input)) {
    ShowInfo(ui_, "The input file name is invalid.", {}, MessageIcon::Warning);
    return;
  }
  // RegisterArchive runs on the UI thread without processing events, so only the busy pointer
  // shows that work is going on.
  ui_.SetBusyPointer(true);
  const RegisterResult result =
      RegisterArchive(folder_, input, PathFromBytes(S(TxtOutput->text())));
  ui_.SetBusyPointer(false);
  if (!result.Ok()) {
    // Success shows nothing; on failure the error's short description becomes the box title above
    // the detailed message.
    ShowInfo(ui_, result.Message, std::string(RegisterErrorDescription(result.Error)));
  }
}

}  // namespace tb::companion
