/*
 * Builds the main window, a fixed 680 by 200 strip at the screen's top-left with menus, a bar of
 * module buttons, a help panel and a status bar, and routes its commands to the session and the
 * editor hub. The constructor hands the hub this window, its status output and the project
 * commands, and the destructor takes them back. A 200 ms tick copies the last activated editor's
 * help into the panel, a 500 ms tick flushes the log, and a 5 s tick counts down the auto-save
 * that ProjectChanged arms. Project commands ask about unsaved work through AskSaveFirst, and
 * closeEvent shuts down once.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "core/desktop_name.h"
#include "core/file_io.h"
#include "core/help_texts.h"
#include "core/input_rules.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/version.h"
#include "data/data_set.h"
#include "data/database_dumps.h"
#include "data/database_file.h"
#include "data/database_tools.h"
#include "data/file_loading.h"
#include "data/icon_table.h"
#include "data/load_losses.h"
#include "data/project_file.h"
#include "data/project_text.h"
#include "data/stats_importers.h"
#include "shell/about_dialog.h"
#include "shell/changes_window.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "shell/import_dialog.h"
#include "shell/not_built.h"
#include "shell/options_dialog.h"
#include "shell/qt_interaction.h"
#include "shell/recover_window.h"
#include "shell/standard_dialog.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"

namespace tb::app {

namespace {

const QColor kPaleYellow{255, 255, 225};

// Shows the message through the session's UI layer and returns the button chosen. The title is
// empty unless one is given, and the icon is a question unless one is given.
Answer Ask(Session& session, const std::string& text, MessageButtons buttons,
           const std::string& title = {}, MessageIcon icon = MessageIcon::Question) {
  Message message;
  message.Text = text;
  message.Title = title;
  message.Buttons = buttons;
  message.Icon = icon;
  return session.Ui.ShowMessage(message);
}

// The folder part of a path given as text (up to and including the last separator).
std::string FolderPart(const std::string& path) {
  // Either separator counts, so "C:\mods\a.kvp" gives "C:\mods\" and "/home/a.kvp" gives "/home/".
  // A bare name gives an empty string.
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The entries of "Import TXT Data" (into the project) and "Rebuild Database" (into the
// standard), in menu order, with the kinds they import and the editor that shows the kind.
struct ImportEntry {
  const char* Caption;
  ComponentKind Kind;
  int Module;
};

// BuildMenus adds one "Import TXT Data" entry per row, in this order.
const std::vector<ImportEntry>& ProjectImportEntries() {
  using K = ComponentKind;
  // A function-local static, built on the first call; the returned reference stays valid for the
  // rest of the run.
  static const std::vector<ImportEntry> entries = {
      {"Weapons...", K::Weapon, kModuleWeapons},
      {"Commanders...", K::Commander, kModuleWeapons},
      {"Sensors...", K::Sensor, kModuleSensors},
      {"ECMs Data...", K::Ecm, kModuleSensors},
      {"Construction Turrets...", K::Construct, kModuleMaintenance},
      {"Repair Turrets...", K::Repair, kModuleMaintenance},
      {"Chassis...", K::Chassis, kModuleDesign},
      {"Propulsions...", K::Propulsion, kModuleDesign},
      {"Unit Templates...", K::Template, kModuleUnits},
      {"Structures Data...", K::Structure, kModuleStructures},
      {"Research Topics...", K::Topic, kModuleResearch},
      {"Research Messages...", K::Message, kModuleResearch},
      {"Functions...", K::Function, kModuleFunctions},
  };
  return entries;
}

// ImportStats also walks this list to find the editors of an imported kind. A kind listed under
// another module resets that module's LastSDB instead.
const std::vector<ImportEntry>& StockImportEntries() {
  using K = ComponentKind;
  static const std::vector<ImportEntry> entries = {
      {"Weapon Data...", K::Weapon, kModuleWeapons},
      {"Warhead Data...", K::Warheads, kModuleWarheads},
      {"Structure Data...", K::Structure, kModuleStructures},
      {"Chassis Data...", K::Chassis, kModuleDesign},
      {"Propulsion Data...", K::Propulsion, kModuleDesign},
      {"Terrain Table...", K::Terrain, kModuleTerrain},
      {"Unit Templates...", K::Template, kModuleUnits},
      {"Sensors Data...", K::Sensor, kModuleSensors},
      {"ECM Data...", K::Ecm, kModuleSensors},
      {"Repair Turret Data...", K::Repair, kModuleMaintenance},
      {"Construction Data...", K::Construct, kModuleMaintenance},
      {"Research Data...", K::Topic, kModuleResearch},
      {"Functions Data...", K::Function, kModuleFunctions},
      {"Feature Data...", K::Feature, kModuleStructures},
  };
  return entries;
}

}  // namespace

// The module bar's buttons, in bar order. Each row gives the button's object name, its module, the
// two values IconIndex turns into its icon, and its tooltip. The weapons row has an empty tooltip,
// so the Editors menu gives it a fixed caption.
const std::vector<ModuleButton>& ModuleButtons() {
  static const std::vector<ModuleButton> buttons = {
      {QStringLiteral("Weps"), kModuleWeapons, 6, 8, QString()},
      {QStringLiteral("Sensors"), kModuleSensors, 1, 1, QStringLiteral("Sensors Editor")},
      {QStringLiteral("Repr"), kModuleMaintenance, 4, 1, QStringLiteral("Maintenance Editor")},
      {QStringLiteral("Bodys"), kModuleDesign, 0, 55, QStringLiteral("Design Editor")},
      {QStringLiteral("Units"), kModuleUnits, 10, 2, QStringLiteral("Units Editor")},
      {QStringLiteral("Strux"), kModuleStructures, 7, 8, QStringLiteral("Structures Editor")},
      {QStringLiteral("Topics"), kModuleResearch, 0, 84, QStringLiteral("Research Editor")},
      {QStringLiteral("Funcs"), kModuleFunctions, 0, 90, QStringLiteral("Functions Editor")},
      {QStringLiteral("WarH"), kModuleWarheads, 11, 0, QStringLiteral("Warheads Editor")},
      {QStringLiteral("TerTyp"), kModuleTerrain, 12, 0, QStringLiteral("Terrain Types Editor")},
  };
  return buttons;
}

MainWindow::MainWindow(Session& session, EditorHub& editors, QWidget* parent)
    : QMainWindow(parent), session_(session), editors_(editors) {
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(QStringLiteral("Kervane Tinkerbay v2.0"));
  // A strip at the top of the screen: it can be minimised, never maximised.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon(IconSet::Shared().Logo()));
  // BuildMenus only captures SetStatus inside lambdas, so it can run before BuildStatusBar creates
  // msgPanel_.
  BuildMenus();
  BuildModuleBar();
  BuildHelpPanel();
  BuildStatusBar();
  // A fixed border: window managers that offer maximising every resizable window (whatever
  // the window asks) offer it only where the size can change.
  setFixedSize(680, 200);
  // With no primary screen the window stays where Qt places it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().topLeft());
  }

  // AutoSaveTick takes 5 from SaveDelay on each tick, so SaveDelay counts seconds. This timer runs
  // only after ProjectChanged has started it.
  saveTimer_.setInterval(5000);
  connect(&saveTimer_, &QTimer::timeout, this, &MainWindow::AutoSaveTick);
  // The log and help timers are set up here but run only after StartTimers.
  logTimer_.setInterval(500);
  connect(&logTimer_, &QTimer::timeout, this, [this] { session_.Log.FlushLog(); });
  helpTimer_.setInterval(200);
  connect(&helpTimer_, &QTimer::timeout, this, &MainWindow::HelpTick);

  // The hub reaches the main window and its commands through these. The destructor clears them
  // again, so the hub keeps no pointer to this window or lambda capturing it.
  editors_.MainWindow = this;
  editors_.MainStatus = [this](const std::string& message) { SetStatus(message); };
  editors_.Commands.NewProject = [this] { NewProject(); };
  editors_.Commands.LoadProject = [this] { LoadProject(); };
  editors_.Commands.SaveProject = [this] { SaveProject(false); };
  editors_.Commands.SaveProjectAs = [this] { SaveProject(true); };
  editors_.Commands.ExitProgram = [this] { ExitProgram(); };
  // Public function members: NewProject and eventFilter test them before calling, so they can be
  // replaced or cleared.
  ChooseStandardForNewProject = [this] {
    return ChooseStandard(editors_, StandardDialog::Mode::NewProject);
  };
  ChangeStandard = [this] {
    if (ChooseStandard(editors_, StandardDialog::Mode::Change)) {
      SetStatus("1|Switched to the " + session_.StandardInfo.StandardID + " standard");
    }
  };
  // Keeps each module button's checked state in step whenever the hub reports that a module's
  // state changed.
  connect(&editors_, &EditorHub::ModuleStateChanged, this, &MainWindow::UpdateModuleButton);
  // Needs the File menu's separator and the status panels, so it runs after every Build call.
  ShowRecentFiles();
}

MainWindow::~MainWindow() {
  editors_.MainWindow = nullptr;
  editors_.MainStatus = nullptr;
  editors_.Commands = {};
}

void MainWindow::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  fileMenu_->addAction(QStringLiteral("Begin &New Project..."), this, &MainWindow::NewProject);
  fileMenu_->addAction(QStringLiteral("&Load KVTB Project..."), this, &MainWindow::LoadProject);
  QAction* save = fileMenu_->addAction(QStringLiteral("&Save Current Project!"), this,
                                       [this] { SaveProject(false); });
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fileMenu_->addAction(QStringLiteral("Save Project &As..."), this, [this] { SaveProject(true); });
  // ShowRecentFiles inserts the numbered recent entries between this separator and the next one.
  // It is hidden while the list is empty.
  recentSeparator_ = fileMenu_->addSeparator();
  recentSeparator_->setVisible(false);
  fileMenu_->addSeparator();
  exitAction_ =
      fileMenu_->addAction(QStringLiteral("E&xit KVTB 2.0"), this, &MainWindow::ExitProgram);

  // Commands of windows still to come are shown but not yet available.
  auto later = [](QMenu* menu, const QString& caption) {
    QAction* action = menu->addAction(caption);
    MarkNotBuiltYet(action);
    return action;
  };
  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  // Every editor of the module bar that has a window, opened or brought to the front.
  QMenu* editorsMenu = tools->addMenu(QStringLiteral("&Editors"));
  for (const ModuleButton& entry : ModuleButtons()) {
    // Only modules that the hub can build get an entry here; the module bar shows the rest as not
    // built.
    if (!editors_.HasFactory(entry.Module)) continue;
    const int module = entry.Module;
    editorsMenu->addAction(entry.ToolTip.isEmpty() ? QStringLiteral("Weapons Editor") : entry.ToolTip,
                           this, [this, module] { ShowEditor(module); });
  }
  tools->addSeparator();
  tools->addAction(QStringLiteral("Change Standard..."), this, [this] {
    if (ChangeStandard) ChangeStandard();
  });
  tools->addAction(QStringLiteral("&Import Data..."), this,
                   [this] { ImportFromSavedFile(editors_); });
  // The import entries of the kinds that have an importer; the others wait for theirs.
  auto importEntries = [this, later](QMenu* menu, const std::vector<ImportEntry>& entries,
                                     bool intoStandard) {
    for (const ImportEntry& entry : entries) {
      if (!FindStatsImporter(entry.Kind)) {
        later(menu, QString::fromLatin1(entry.Caption));
        continue;
      }
      const ComponentKind kind = entry.Kind;
      menu->addAction(QString::fromLatin1(entry.Caption), this,
                      [this, kind, intoStandard] { ImportStats(intoStandard, kind); });
    }
  };
  QMenu* importText = tools->addMenu(QStringLiteral("Import TXT Data"));
  importEntries(importText, ProjectImportEntries(), false);
  tools->addSeparator();
  QAction* compile = tools->addAction(QStringLiteral("Compile Kervane KVA"), this,
                                      [this] { editors_.OpenEditor(kModuleCompile); });
  // Greyed when the hub has no compile editor, the same rule as the help panel's Compile button.
  compile->setEnabled(editors_.HasFactory(kModuleCompile));
  QAction* changes = tools->addAction(QStringLiteral("C&hanges..."), this, &MainWindow::ShowChanges);
  changes->setObjectName(QStringLiteral("mnuChanges"));
  changes->setStatusTip(QStringLiteral("What the project changes against the stock data"));
  tools->addSeparator();
  tools->addAction(QStringLiteral("Options / Configuration"), this, [this] {
    ShowOptions(editors_, 1);
    ShowRecentFiles();
  });
  // Hidden: the log file opens in the desktop's default viewer, between the "[" and "]" marks in
  // the log.
  QAction* history = tools->addAction(QStringLiteral("View Session History"), this, [this] {
    session_.WriteLog("formMaster.ShowLog[");
    QDesktopServices::openUrl(QUrl::fromLocalFile(FromPath(session_.Log.FilePath())));
    session_.WriteLog("]");
  });
  history->setVisible(false);

  debugMenu_ = menuBar()->addMenu(QStringLiteral("Debug"));
  QMenu* rebuild = debugMenu_->addMenu(QStringLiteral("Rebuild Database"));
  importEntries(rebuild, StockImportEntries(), true);
  QMenu* dump = debugMenu_->addMenu(QStringLiteral("Save Database"));
  // Three cases: no writer and no note gives a not-built entry; no writer with a note gives a
  // greyed entry whose tips carry the note; a writer gives a working entry.
  for (const DatabaseDump& item : DatabaseDumps()) {
    const QString caption = QString::fromLatin1(item.Caption.data(), item.Caption.size());
    if (!item.Write && item.Note.empty()) {
      later(dump, caption);
      continue;
    }
    if (!item.Write) {
      // Nothing of its own to write: greyed as Rebuild greys its entries, the whole note
      // (where its rows go) in its tip.
      QAction* action = dump->addAction(caption);
      action->setEnabled(false);
      const QString note = FromBytes(std::string(item.Note));
      action->setToolTip(note);
      action->setStatusTip(note);
      continue;
    }
    // The lambda keeps a pointer into the list DatabaseDumps returns, so that list has to outlive
    // the menu.
    const DatabaseDump* entry = &item;
    dump->addAction(caption, this, [this, entry] { SaveDatabase(*entry); });
  }
  debugMenu_->addAction(QStringLiteral("Compact database..."), this, &MainWindow::CompactDatabase);
  debugMenu_->addAction(QStringLiteral("Compare Data..."), this, &MainWindow::CompareData);
  debugMenu_->addAction(QStringLiteral("Recover KVP Data..."), this, [this] {
    RecoverWindow window(session_, this);
    PlaceWindow(&window);
    RunModalDialog(session_.Ui, window);
  });
  debugMenu_->addSeparator();
  debugMenu_->addAction(QStringLiteral("KVP Watcher"), this,
                        [this] { editors_.OpenEditor(kModuleWatcher); });
  // The Debug menu is always built but shows only in debug mode.
  debugMenu_->menuAction()->setVisible(session_.DebugMode);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("About KVTB 2.0..."), this, [this] { ShowAbout(editors_); });
  // Disabled entries of each top-level menu still show their status tip, passed on with the "3|"
  // prefix.
  for (QAction* entry : menuBar()->actions()) {
    ShowDisabledStatusTips(entry->menu(),
                           [this](const QString& text) { SetStatus("3|" + ToBytes(text)); });
  }
}

void MainWindow::BuildModuleBar() {
  barModules_ = new QToolBar(QStringLiteral("barModules"), this);
  barModules_->setObjectName(QStringLiteral("barModules"));
  barModules_->setMovable(false);
  barModules_->setFloatable(false);
  barModules_->setIconSize(QSize(16, 14));
  addToolBar(Qt::TopToolBarArea, barModules_);
  for (const ModuleButton& entry : ModuleButtons()) {
    auto* button = new QToolButton(barModules_);
    button->setObjectName(entry.Key);
    // Checkable so that UpdateModuleButton can show whether the module's editor is up.
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(entry.ToolTip);
    button->setIcon(IconSet::Shared().Component(
        IconIndex(session_.Master.Icons, entry.IconKind, entry.IconValue, 0, 0)));
    // The button stays on the bar, marked as not built, so the layout is the same whatever editors
    // exist.
    if (!editors_.HasFactory(entry.Module)) MarkNotBuiltYet(button);
    const int module = entry.Module;
    connect(button, &QToolButton::clicked, this, [this, module] { ModuleClicked(module); });
    barModules_->addWidget(button);
    // A separator after the Sensors button splits the bar.
    if (entry.Key == QLatin1String("Sensors")) barModules_->addSeparator();
  }
}

void MainWindow::BuildHelpPanel() {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(6, 4, 6, 4);
  auto* logo = new QLabel(central);
  logo->setObjectName(QStringLiteral("imgTB"));
  logo->setPixmap(IconSet::Shared().Logo());
  logo->setAlignment(Qt::AlignTop);
  row->addWidget(logo);

  auto* frame = new QFrame(central);
  frame->setObjectName(QStringLiteral("shpHelp"));
  frame->setStyleSheet(
      QStringLiteral("QFrame#shpHelp { background: rgb(255,255,225); "
                     "border: 1px solid rgb(160,160,120); border-radius: 8px; }"));
  auto* help = new QVBoxLayout(frame);
  help->setContentsMargins(6, 6, 6, 4);
  txtHelp_ = new QTextEdit(frame);
  txtHelp_->setObjectName(QStringLiteral("txtHelp"));
  txtHelp_->setReadOnly(true);
  txtHelp_->setFrameShape(QFrame::NoFrame);
  // The scroll bar is always shown, so the text width does not change when a long help entry comes
  // in.
  txtHelp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp_->setStyleSheet(
      QStringLiteral("QTextEdit { background: rgb(255,255,225); color: #000000; }"));
  help->addWidget(txtHelp_, 1);
  lblDefV_ = new QLabel(frame);
  lblDefV_->setObjectName(QStringLiteral("lblDefV"));
  lblDefV_->setStyleSheet(QStringLiteral("QLabel { color: blue; background: rgb(255,255,225); }"));
  help->addWidget(lblDefV_);
  row->addWidget(frame, 1);

  cmdModMake_ = new QPushButton(QStringLiteral("Compile KVA..."), central);
  cmdModMake_->setObjectName(QStringLiteral("cmdModMake"));
  cmdModMake_->setEnabled(editors_.HasFactory(kModuleCompile));
  connect(cmdModMake_, &QPushButton::clicked, this,
          [this] { editors_.OpenEditor(kModuleCompile); });
  auto* side = new QVBoxLayout;
  side->addWidget(cmdModMake_);
  side->addStretch(1);
  row->addLayout(side);
  setCentralWidget(central);
  Q_UNUSED(kPaleYellow);
}

void MainWindow::BuildStatusBar() {
  msgPanel_ = new StatusPanel(session_.Ui, this);
  // Each shown message refreshes the File and Mode panels as well.
  msgPanel_->AfterShow = [this] { RefreshPanels(); };
  filePanel_ = new QLabel(this);
  filePanel_->setObjectName(QStringLiteral("File"));
  modePanel_ = new QLabel(this);
  modePanel_->setObjectName(QStringLiteral("Mode"));
  modePanel_->setToolTip(QStringLiteral("The version of KV that this mod will use"));
  verPanel_ = new QLabel(FromBytes(ProgramVersionText()), this);
  verPanel_->setObjectName(QStringLiteral("Ver"));
  verPanel_->setToolTip(QStringLiteral("Use the last three digits for tech support"));
  statusBar()->addWidget(msgPanel_, 1);
  statusBar()->addPermanentWidget(filePanel_);
  statusBar()->addPermanentWidget(modePanel_);
  statusBar()->addPermanentWidget(verPanel_);
  // The filter watches every panel and the bar itself, which eventFilter needs to link a press to
  // the double-click that follows.
  for (QWidget* panel : {static_cast<QWidget*>(msgPanel_), static_cast<QWidget*>(filePanel_),
                         static_cast<QWidget*>(modePanel_), static_cast<QWidget*>(verPanel_),
                         static_cast<QWidget*>(statusBar())}) {
    panel->installEventFilter(this);
  }
  RefreshPanels();
}

void MainWindow::RefreshPanels() {
  const std::string& fileName = session_.ProjectSet.FileName;
  // A project without a file name shows as "Untitled KV Mod"; otherwise only the name part of the
  // path is shown.
  filePanel_->setText(QStringLiteral("  ") + (fileName.empty()
                                                  ? QStringLiteral("Untitled KV Mod")
                                                  : FromBytes(FileNamePart(fileName))));
  modePanel_->setText(QStringLiteral("  ") + FromBytes(session_.ProjectSet.Standard));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Presses reach the bar again after the panel under the mouse; only the panel counts.
  if (event->type() == QEvent::MouseButtonPress && watched != statusBar()) {
    // Example: a double-click on the version panel records false on its press and does nothing; on
    // the mode panel it opens ChangeStandard.
    modeClicked_ = watched == modePanel_;
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == statusBar()) {
    if (modeClicked_ && ChangeStandard) ChangeStandard();
  }
  // The event is passed on in every case, so the panels still get their own clicks.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::SetStatus(const std::string& message) {
  msgPanel_->Show(message);
}

void MainWindow::StartTimers() {
  helpTimer_.start();
  logTimer_.start();
}

QToolButton* MainWindow::ModuleButtonOf(const QString& key) const {
  return barModules_->findChild<QToolButton*>(key);
}

void MainWindow::UpdateModuleButton(int module) {
  for (const ModuleButton& entry : ModuleButtons()) {
    if (entry.Module != module) continue;
    if (QToolButton* button = ModuleButtonOf(entry.Key)) {
      const EditorWindow* editor = editors_.Editor(module);
      // Checked only while the editor exists, is visible and is not minimised.
      button->setChecked(editor && editor->isVisible() && !editor->isMinimized());
    }
  }
}

void MainWindow::ModuleClicked(int module) {
  if (EditorWindow* editor = editors_.Editor(module)) {
    // A click on the last activated editor, when it is visible and not minimised, closes it;
    // otherwise the editor is brought forward, and it is opened when it does not exist.
    if (editors_.LastActivated() != module || editor->isMinimized() || !editor->isVisible()) {
      editor->showNormal();
      editor->raise();
      editor->activateWindow();
    } else {
      editors_.CloseEditor(module);
    }
  } else {
    editors_.OpenEditor(module);
  }
  // Recorded even when the editor was just closed, so the next click opens it again.
  editors_.SetLastActivated(module);
  UpdateModuleButton(module);
}

// Unlike ModuleClicked this never closes an editor; the Editors menu uses it.
void MainWindow::ShowEditor(int module) {
  if (EditorWindow* editor = editors_.Editor(module)) {
    editor->showNormal();
    editor->raise();
    editor->activateWindow();
  } else {
    editors_.OpenEditor(module);
  }
  editors_.SetLastActivated(module);
  UpdateModuleButton(module);
}

void MainWindow::HelpTick() {
  const int module = editors_.LastActivated();
  // Nothing is updated until an editor has been activated, or while the main window itself is
  // active.
  if (module < 1 || module > kModuleCount) return;
  if (QApplication::activeWindow() == this) return;
  const EditorWindow* editor = editors_.Editor(module);
  if (!editor) return;
  // The idle fade: from black towards pale yellow while nothing new is focused.
  helpIdle_ = session_.EasterEggMode ? std::min(helpIdle_ + 1, 256) : 0;
  if (helpIdle_ % 8 == 0) SetHelpColour(HelpFadeColour(helpIdle_));
  const QString form = editor->HelpForm();
  if (form.isEmpty()) {
    // An editor with no help form gets a fixed panel entry, and its default value label is left as
    // it was.
    ShowHelp("0", -438);
    return;
  }
  const int id = editor->HelpID();
  // The text is loaded only when the form or ID changes, which also restarts the fade from black.
  if (form != lastHelpForm_ || id != lastHelpId_) {
    helpIdle_ = 0;
    SetHelpColour(0);
    ShowHelp(ToBytes(form), id);
    lastHelpForm_ = form;
    lastHelpId_ = id;
  }
  const QString value = editor->HelpValue();
  const QString label = value.isEmpty() ? QString() : QStringLiteral("Default Setting: ") + value;
  // The label is set only when it differs, so an unchanged value is not redrawn on every tick.
  if (lblDefV_->text() != label) lblDefV_->setText(label);
}

void MainWindow::ShowHelp(const std::string& window, int number) {
  // The help texts are refreshed from the program folder on each call before the lookup.
  helpTexts_.Refresh(session_.ProgramFolder);
  const auto text = HelpPanelText(helpTexts_, window, number, session_.EasterEggMode);
  // When no text is found the panel keeps what it showed.
  if (!text) return;
  const QString shown = FromBytes(ReplaceAll(*text, "\r\n", "\n"));
  // setPlainText would jump back to the top, so the same text is not set again on each 200 ms
  // tick.
  if (txtHelp_->toPlainText() != shown) txtHelp_->setPlainText(shown);
}

void MainWindow::SetHelpColour(unsigned rgb) {
  // The last colour is cached, so the style sheet is rebuilt only when the colour changes.
  if (rgb == helpColour_) return;
  helpColour_ = rgb;
  // The colour is written as six hex digits with leading zeros: 0 gives "#000000", 0xff00 gives
  // "#00ff00".
  txtHelp_->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(255,255,225); color: #%1; }")
                              .arg(rgb, 6, 16, QLatin1Char('0')));
}

// True means the caller may go on. Yes goes on only when the save succeeds, No goes on without
// saving, and Cancel or closing the box stops.
bool MainWindow::AskSaveFirst(const std::string& question) {
  if (!HasUnsavedChanges(session_.ProjectSet)) return true;
  switch (Ask(session_, question, MessageButtons::YesNoCancel, "Confirmation")) {
    case Answer::Yes:
      // Work is never thrown away: when the save does not happen, the command stops.
      return SaveProject(false);
    case Answer::No:
      return true;
    default:
      return false;
  }
}

void MainWindow::NewProject() {
  // Unsaved work is met by the save question; otherwise a plain yes/no confirms the new project.
  if (HasUnsavedChanges(session_.ProjectSet)) {
    if (!AskSaveFirst("Save data before clearing out and starting a new project from scratch?")) {
      return;
    }
  } else if (Ask(session_, "Begin a new KV mod?", MessageButtons::YesNo) != Answer::Yes) {
    return;
  }
  // A cancelled standard choice stops before anything is cleared.
  if (ChooseStandardForNewProject && !ChooseStandardForNewProject()) return;
  // The hub's busy state is restored afterwards, not just cleared, so a caller that was already
  // busy stays busy.
  const bool wasBusy = editors_.Busy();
  editors_.SetBusy(true);
  ResetDataSet(session_, session_.ProjectSet);
  editors_.SetBusy(wasBusy);
  // Only the listed editors close; the weapons editor then opens on the fresh project.
  editors_.CloseEditors({kModuleWeapons, kModuleStructures, kModuleDesign, kModuleUnits,
                         kModuleMaintenance, kModuleSensors, kModuleTerrain, kModuleWarheads,
                         kModuleResearch});
  // The Load dialog no longer suggests the previous project's file name.
  dialogFileName_.clear();
  editors_.OpenEditor(kModuleWeapons);
  SetStatus("1|Started work on a new project");
}

void MainWindow::LoadProject() {
  if (!AskSaveFirst("Save changes to this project?")) return;
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.MustExist = true;
  request.Filter =
      "All KVTB Data Files|*.kvp;*.kvc|KVTB2.0 Binary Data (*.kvp)|*.kvp|KVTB1.2 Weapons Data "
      "(*.kvp)|*.kvp|KVTB1.2 Chassis Data (*.kvc)|*.kvc|All files|*.*|";
  request.InitialFolder = dialogFolder_;
  request.FileName = dialogFileName_;
  const FileDialogResult chosen = session_.Ui.ShowFileDialog(request);
  if (!chosen.Accepted || chosen.Path.empty()) return;
  // Folder and name are remembered even when the load is refused, for the next dialog.
  dialogFolder_ = FolderPart(chosen.Path);
  dialogFileName_ = FileNamePart(chosen.Path);
  // LoadFileByName reports nothing back; a changed BaseSerial is what tells this code that a new
  // project came in.
  const std::uint64_t before = session_.ProjectSet.BaseSerial;
  LoadFileByName(session_, chosen.Path);
  // A refused load leaves the project as it was, and says so itself.
  const bool loaded = session_.ProjectSet.BaseSerial != before;
  if (loaded) OpenDamagedUntitled(session_, chosen.Path);
  // Runs whether or not the load succeeded, and also refreshes the File and Mode panels.
  ShowRecentFiles();
  if (loaded) SetStatus(LoadedStatus(session_, chosen.Path));
}

bool MainWindow::SaveProject(bool saveAs) {
  std::string name = session_.ProjectSet.FileName;
  // Save without a file name behaves like Save As with only the binary filter.
  if (saveAs || name.empty()) {
    FileDialogRequest request;
    request.Kind = FileDialogKind::Save;
    request.Filter = "KVTB Binary Data (*.kvp)|*.kvp";
    // Save As also offers the readable text form, an export the program does not load.
    if (saveAs) request.Filter += "|KVTB Plain-Text Data (*.txt)|*.txt";
    request.OverwritePrompt = true;
    request.InitialFolder = dialogFolder_;
    const FileDialogResult chosen = session_.Ui.ShowFileDialog(request);
    if (!chosen.Accepted) return false;
    // FilterIndex counts from 1, so 2 is the text entry that only Save As adds.
    if (saveAs && chosen.FilterIndex == 2) return SaveProjectAsText(chosen.Path);
    name = chosen.Path;
  }
  // The dialog can be accepted with an empty path, which is not saved.
  if (name.empty()) return false;
  session_.Ui.SetBusyPointer(true);
  const int result = SaveBinary(session_, name);
  session_.Ui.SetBusyPointer(false);
  if (result != 0) return false;  // declined (nothing written) or failed (already reported)
  // Only the recorded name gets the extension: "mod" becomes "mod.kvp", while "MOD.KVP" stays as
  // it is.
  if (!EndsWithNoCase(name, ".kvp")) name += ".kvp";
  // The recent list, file name and folder change only after a successful save.
  AddRecentFile(session_.RecentFiles, name);
  ShowRecentFiles();
  session_.ProjectSet.FileName = name;
  dialogFolder_ = FolderPart(name);
  SetStatus("1|Saved " + FileNamePart(name) + " to disk");
  return true;
}

// The project stays unsaved and keeps its file name: the text cannot be loaded back.
bool MainWindow::SaveProjectAsText(std::string name) {
  if (name.empty()) return false;
  if (!EndsWithNoCase(name, ".txt")) name += ".txt";
  session_.Ui.SetBusyPointer(true);
  const int result = SaveProjectText(session_, name);
  session_.Ui.SetBusyPointer(false);
  // The folder is kept for the next dialog even when writing failed.
  dialogFolder_ = FolderPart(name);
  if (result != 0) return false;  // the box was shown
  SetStatus("1|Saved " + FileNamePart(name) + " to disk as plain text");
  return true;
}

void MainWindow::ShowRecentFiles() {
  RefreshPanels();  // a project was loaded or saved: its name in the "File" panel
  for (QAction* action : recentActions_) {
    fileMenu_->removeAction(action);
    // deleteLater, because OpenRecentFile calls this from one of these very actions, which must
    // not be destroyed while its signal is running.
    action->deleteLater();
  }
  recentActions_.clear();
  const auto& list = session_.RecentFiles;
  recentSeparator_->setVisible(!list.empty());
  // At most MaxFiles entries are shown, however long the list is.
  const int shown = std::min<int>(static_cast<int>(list.size()), session_.Settings.MaxFiles);
  // The action after recentSeparator_ is the second separator; value() gives null if there is
  // none, and insertAction then appends.
  QAction* before = fileMenu_->actions().value(fileMenu_->actions().indexOf(recentSeparator_) + 1);
  for (int n = 1; n <= shown; ++n) {
    QString path = FromBytes(ShortenRecentPath(list[static_cast<std::size_t>(n - 1)]));
    // A single ampersand would become a mnemonic, so "A&B" is shown as "A&&B"; the leading "&1"
    // makes the digit the mnemonic.
    path.replace('&', QStringLiteral("&&"));
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(n).arg(path), fileMenu_);
    // The lambda captures the position, so the path is read from the list when clicked, not when
    // the menu was built.
    connect(action, &QAction::triggered, this, [this, n] { OpenRecentFile(n); });
    fileMenu_->insertAction(before, action);
    recentActions_.append(action);
  }
}

void MainWindow::OpenRecentFile(int number) {
  auto& list = session_.RecentFiles;
  if (number < 1 || number > static_cast<int>(list.size())) return;
  // A copy, because the entry may be erased from the list below.
  const std::string path = list[static_cast<std::size_t>(number - 1)];
  session_.WriteLog("formMaster.mnuFiles_Click[");
  session_.WriteLog("Recent File: {\\cf3 &" + std::to_string(number) + " " +
                    ShortenRecentPath(path) + "}");
  session_.WriteLog("Path: {\\cf3 " + path + "}");
  // An empty entry cannot be loaded, so it is dropped from the list at once.
  if (path.empty()) {
    session_.WriteLog("]{\\cf12 Internal malfunction -- could not identify the file to load}");
    list.erase(list.begin() + (number - 1));
    ShowRecentFiles();
    return;
  }
  // Every branch below closes the log bracket opened above before returning.
  if (IsRegularFile(PathFromBytes(path))) {
    if (!AskSaveFirst("Save changes to this project?")) {
      session_.WriteLog("]");
      return;
    }
    const std::uint64_t before = session_.ProjectSet.BaseSerial;
    LoadFileByName(session_, path);
    session_.WriteLog("Recent File has been loaded");
    // As in LoadProject, a changed BaseSerial marks a successful load.
    if (session_.ProjectSet.BaseSerial != before) {
      OpenDamagedUntitled(session_, path);
      SetStatus(LoadedStatus(session_, path));
    }
    ShowRecentFiles();
    session_.WriteLog("]");
    return;
  }
  // A file that is gone stays in the list unless the user agrees to remove it.
  if (Ask(session_,
          "Could not locate the file: " + path + ".  Remove it from the Recent Files list?",
          MessageButtons::YesNo, "Unable to comply") == Answer::Yes) {
    list.erase(list.begin() + (number - 1));
    ShowRecentFiles();
  }
  session_.WriteLog("]");
}

void MainWindow::ProjectChanged() {
  // Every change restarts the count. With AutoSave at 30 the timer keeps its phase, so the save
  // comes 25 to 30 seconds after the last change.
  SaveDelay = session_.Settings.AutoSave;
  if (session_.Settings.AutoSave == 0) {
    saveTimer_.stop();  // switched off since the count-down began
  } else if (!saveTimer_.isActive()) {
    saveTimer_.start();
  }
}

// The timer stops when the count runs out, saved or not; the next ProjectChanged starts it again.
void MainWindow::AutoSaveTick() {
  SaveDelay -= 5;
  if (SaveDelay > 0) return;
  saveTimer_.stop();
  const DataSet& project = session_.ProjectSet;
  // Only a project that has a format version and a file name is saved; an untitled project is
  // never auto-saved.
  if (project.FormatVersion > 0 && !project.FileName.empty() &&
      SaveBinary(session_, project.FileName) == 0) {
    SetStatus("1|Project data has been auto-saved to disk.");
  }
}

void MainWindow::ExitProgram() {
  const std::string question = "Exit KVTB and return to " + std::string(DesktopName()) + "?";
  if (Ask(session_, question, MessageButtons::YesNo) == Answer::Yes) {
    // close() goes through closeEvent, which asks its own question as well.
    close();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Set once the shutdown below has run, so later close events pass without asking again.
  if (closing_) {
    event->accept();
    return;
  }
  if (!HasUnsavedChanges(session_.ProjectSet)) {
    if (Ask(session_, "Exit to " + std::string(DesktopName()) + "?", MessageButtons::OkCancel,
            "Tinkerbay") != Answer::Ok) {
      event->ignore();
      return;
    }
  } else {
    switch (
        Ask(session_, "Save data before exiting?", MessageButtons::YesNoCancel, "Confirmation")) {
      case Answer::Yes:
        // A failed or cancelled save keeps the window open.
        if (!SaveProject(false)) {
          event->ignore();
          return;
        }
        break;
      case Answer::No:
        break;
      default:
        event->ignore();
        return;
    }
  }
  // Set before the shutdown steps, so closing the editors cannot bring the questions back.
  closing_ = true;
  WriteSettings(session_.ProgramFolder, session_.Settings, session_.RecentFiles,
                session_.DebugMode);
  // The hub is told before the editors close that this is a shutdown.
  editors_.ShuttingDown = true;
  editors_.CloseEditors({kModuleSensors, kModuleMaintenance, kModuleDesign, kModuleUnits,
                         kModuleStructures, kModuleResearch, kModuleFunctions, kModuleWarheads,
                         kModuleTerrain, kModuleWeapons, kModuleCompile, kModuleWatcher});
  session_.Log.WriteShutdownLines();
  saveTimer_.stop();
  logTimer_.stop();
  helpTimer_.stop();
  event->accept();
}

// The window is built once, parented to this one, and refreshed each time it is shown.
void MainWindow::ShowChanges() {
  if (!changes_) {
    changes_ = new ChangesWindow(session_, editors_, this);
    PlaceOverParent(changes_, this, this);
  }
  changes_->Refresh();
  changes_->show();
  changes_->raise();
  changes_->activateWindow();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The placement runs on the first show only.
  if (shownBefore_) return;
  shownBefore_ = true;
  // The window manager gives the window its frame only after it is shown: the editors opened
  // during start-up go right below the frame once it is known.
  for (int wait : {0, 250, 1000}) {
    QTimer::singleShot(wait, this, [this] { editors_.PlaceEditorsBelowMain(true); });
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // wasMinimized_ keeps repeated state changes while minimised from hiding the editors again, and
  // restores them once on the way back.
  if (isMinimized()) {
    if (!wasMinimized_) editors_.HideEditors();
    wasMinimized_ = true;
  } else if (wasMinimized_) {
    wasMinimized_ = false;
    editors_.ShowEditors();
  }
}

void MainWindow::ImportStats(bool intoStandard, ComponentKind kind) {
  const StatsImporter* importer = FindStatsImporter(kind);
  if (!importer) return;
  DataSet& target = intoStandard ? session_.StandardSet : session_.ProjectSet;
  // The first dialog starts in the game path or, when that is empty, the program folder; later
  // dialogs start where the importer left importDialog_.
  if (importDialog_.InitialFolder.empty()) {
    importDialog_.InitialFolder = session_.Settings.GamePath.empty()
                                      ? PathToBytes(session_.ProgramFolder)
                                      : session_.Settings.GamePath;
  }
  const StatsImportResult result = importer->Import(session_, target, importDialog_);
  // A cancelled or failed import leaves the status line and the editors as they were.
  if (result.Cancelled || result.Error != 0) return;
  if (intoStandard) {
    // Every open editor builds its stock lists and pickers again at once; the kind's editor
    // also at its next activation.
    for (const ImportEntry& entry : StockImportEntries()) {
      if (entry.Kind != kind) continue;
      // Setting LastSDB to 0 is what makes this editor rebuild its stock lists at its next
      // activation.
      if (EditorWindow* editor = editors_.Editor(entry.Module)) editor->LastSDB = 0;
    }
    editors_.StockKindChanged(kind);
    editors_.DeliverChanges();
  }
  // Project imports only report here; the editors are not told of them.
  SetStatus("1|" + ImportedText(*importer, result));
}

void MainWindow::SaveDatabase(const DatabaseDump& item) {
  if (!item.Write) return;  // its entry is greyed
  // The file name is worked out before writing, for the status message whatever the result.
  const std::string file = DatabaseFileName(session_, item.FileWords);
  const int error = item.Write(session_);
  SetStatus(error == 0 ? "1|Saved " + file
                       : "5|Could not save " + file + " (" + ErrorDescription(error) + ")");
}

void MainWindow::CompactDatabase() {
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.Filter = "KVTB Databases|*.dtb";
  request.MustExist = true;
  request.InitialFolder =
      exportFolder_.empty() ? PathToBytes(session_.ProgramFolder) : exportFolder_;
  const FileDialogResult chosen = session_.Ui.ShowFileDialog(request);
  if (!chosen.Accepted || chosen.Path.empty()) return;
  exportFolder_ = FolderPart(chosen.Path);
  // Without its base every row would come out as a modification: another base is chosen, or
  // nothing is compacted.
  std::string base;
  if (!IsRegularFile(CompactBasePath(session_))) {
    Message missing;
    missing.Text = "The base database " + PathToBytes(CompactBasePath(session_)) +
                   " was not found, and every row would count as a modification.  Choose "
                   "another base database?";
    missing.Buttons = MessageButtons::YesNo;
    missing.Icon = MessageIcon::Question;
    if (session_.Ui.ShowMessage(missing) != Answer::Yes) return;
    // The copy keeps the same filter and starting folder, only the title changes.
    FileDialogRequest other = request;
    other.Title = "Choose the base database";
    const FileDialogResult chosenBase = session_.Ui.ShowFileDialog(other);
    if (!chosenBase.Accepted || chosenBase.Path.empty()) return;
    base = chosenBase.Path;
  }
  // An empty base leaves the choice of base to CompactDatabaseFile.
  int count = 0;
  const int error = CompactDatabaseFile(session_, chosen.Path, count, base);
  SetStatus(error == 0
                ? CompactStatus(count)
                : "5|Could not write " + chosen.Path + ".dtb (" + ErrorDescription(error) + ")");
}

void MainWindow::CompareData() {
  FileDialogRequest first;
  first.Kind = FileDialogKind::Open;
  first.Title = "Compare Data: the first file";
  first.Filter =
      "Compiled TXT data (*.txt) to compare|*.txt|KVTB Internal Database (*.dtb) to "
      "compare|*.dtb|All data files (*.txt, *.dtb)|*.txt;*.dtb";
  first.InitialFolder = PathToBytes(session_.ProgramFolder);
  first.MustExist = true;
  const FileDialogResult a = session_.Ui.ShowFileDialog(first);
  if (!a.Accepted || a.Path.empty()) return;
  // Only the file name of the first choice is kept, for the second filter and the error message.
  const std::string name = PathToBytes(PathFromBytes(a.Path).filename());
  FileDialogRequest second = first;
  second.Title = "Compare Data: the file to compare it with";
  // A stats file is compared with the file of the same name from elsewhere, a database with
  // any database.
  const bool statsFile = EndsWithNoCase(name, ".txt");
  second.Filter =
      statsFile ? name + " to compare with|" + name : "KVTB Database (*.dtb) to compare with|*.dtb";
  // The second dialog starts in the first file's folder.
  second.InitialFolder = FolderPart(a.Path);
  const FileDialogResult b = session_.Ui.ShowFileDialog(second);
  if (!b.Accepted || b.Path.empty()) return;
  int count = 0;
  const int error = CompareDataFiles(session_, a.Path, b.Path, count);
  // For -1 the user hears a beep and sees the fixed kCompareItselfStatus text instead of an error
  // description.
  if (error == -1) {
    QApplication::beep();
    SetStatus(std::string(kCompareItselfStatus));
    return;
  }
  SetStatus(error == 0
                ? CompareStatus(count)
                : "5|Could not write Compared" + name + " (" + ErrorDescription(error) + ")");
}

}  // namespace tb::app
