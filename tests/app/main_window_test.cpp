// The main window: menus and module bar, status panels, new / load / save / save as with their
// questions, recent files, auto-save, minimising and closing.

#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "compiler/merge.h"
#include "compiler/names_output.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "data/data_set.h"
#include "data/edit_history.h"
#include "data/project_file.h"
#include "data/project_text.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/changes_window.h"
#include "shell/edit_helpers.h"
#include "shell/not_built.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"
#include "turrets/weapon_stats.h"

namespace tb::test {

namespace {

// Collects the text of each action in menu order and skips separators, so the expected lists below
// hold only real entries and stay valid if a separator moves.
QStringList Captions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) captions << action->text();
  }
  return captions;
}

// Matches the top-level menu title exactly, ampersand mnemonic included, and returns nullptr when
// no title matches; callers QVERIFY the result before using it.
QMenu* MenuNamed(QMainWindow& window, const QString& title) {
  for (QAction* action : window.menuBar()->actions()) {
    if (action->text() == title) return action->menu();
  }
  return nullptr;
}

// A project with one stock weapon, changed since the last save.
void AddWeapon(Session& session) {
  // Index 1 is taken as the first stock weapon, as in the other tests here. The MarkChanged call
  // leaves the project with unsaved work, which the save, new, load, close and auto-save paths
  // below all check for.
  CopyStandardToProject(session, ComponentKind::Weapon, session.StandardSet.Weapons.Items[1].ID);
  MarkChanged(session, session.ProjectSet, 6, 2);
}

}  // namespace

// Each slot builds its own RunningProgram, so nothing carries over between tests. Scripted answers
// and chosen files are queued on the script before the call that consumes them, and they are used
// in the order they were queued.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the exact captions and order of the File and Tools menus and the module bar, plus which
  // entries and buttons are enabled or visible.
  void MenusAndModuleBarAreComplete() {
    RunningProgram run;
    QVERIFY(run.Started);
    app::MainWindow& main = run.Main();
    QCOMPARE(Captions(main.FileMenu()),
             QStringList({"Begin &New Project...", "&Load KVTB Project...",
                          "&Save Current Project!", "Save Project &As...", "E&xit KVTB 2.0"}));
    // Raw index 2 counts separators, unlike Captions, so a separator added before "Save Current
    // Project!" would shift which action this reads.
    QCOMPARE(main.FileMenu()->actions()[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QMenu* tools = MenuNamed(main, "&Tools");
    QVERIFY(tools);
    QCOMPARE(Captions(tools), QStringList({"&Editors", "Change Standard...", "&Import Data...",
                                           "Import TXT Data", "Compile Kervane KVA", "C&hanges...",
                                           "Options / Configuration", "View Session History"}));
    QAction* import = MenuAction(main, "&Tools", "&Import Data...");
    QVERIFY(import && import->isEnabled());
    QVERIFY(tools->toolTipsVisible());
    // The last Tools entry, "View Session History", exists but stays hidden.
    QVERIFY(!tools->actions().last()->isVisible());
    QVERIFY(MenuNamed(main, "&Help"));
    // Without the command-line switch the debug menu is hidden; the second program started below
    // with the switch shows it.
    QVERIFY(!main.DebugMenu()->menuAction()->isVisible());

    QStringList keys;
    // ModuleButtons gives the bar's order, which the expected list fixes key by key.
    for (const app::ModuleButton& button : app::ModuleButtons()) keys << button.Key;
    QCOMPARE(keys, QStringList({"Weps", "Sensors", "Repr", "Bodys", "Units", "Strux", "Topics",
                                "Funcs", "WarH", "TerTyp"}));
    QVERIFY(main.ModuleButtonOf("WarH")->isEnabled());
    QCOMPARE(main.ModuleButtonOf("WarH")->toolTip(), QStringLiteral("Warheads Editor"));
    QVERIFY(main.ModuleButtonOf("TerTyp")->isEnabled());
    QVERIFY(main.ModuleButtonOf("Units")->isEnabled());
    QCOMPARE(main.ModuleButtonOf("Units")->toolTip(), QStringLiteral("Units Editor"));
    QVERIFY(main.ModuleButtonOf("Strux")->isEnabled());
    QCOMPARE(main.ModuleButtonOf("Strux")->toolTip(), QStringLiteral("Structures Editor"));
    // Every module of the bar has its window.
    for (const QString& key : keys) {
      // A tooltip ending in kNotBuiltYet would mark a module without a window; QVERIFY2 names the
      // failing key.
      QVERIFY2(!main.ModuleButtonOf(key)->toolTip().endsWith(app::kNotBuiltYet), qPrintable(key));
    }
    // A strip at the top: minimised, never maximised.
    QVERIFY(main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(main.CompileButton()->isEnabled());
    QCOMPARE(main.CompileButton()->text(), QStringLiteral("Compile KVA..."));

    // A second program runs alongside the first, started with the debug switch as its argument.
    RunningProgram debug("-letmetinkerwiththeinside");
    QVERIFY(debug.Main().DebugMenu()->menuAction()->isVisible());
  }

  // Builds the game files by compiling a one-weapon project, then imports them back.
  void ImportingGameWeaponFilesReplacesTheProjectWeapons() {
    RunningProgram run;
    QVERIFY(run.Started);
    Session& session = run.Session();
    // The game's files, as a compile of a one-weapon project writes them.
    AddWeapon(session);
    // Each compile step returns 0 on success; together they write the files under MakeKVA that the
    // import reads.
    QCOMPARE(PrepareCompileSet(session), 0);
    QCOMPARE(WriteWeaponStats(session), 0);
    QCOMPARE(WriteNames(session), 0);
    // The import is expected to bring in stock + 1 weapons: for example, a Last() of 40 here means
    // 41 imported, with ZNULLWEAPON as element 1.
    const int stock = session.CompileSet.Weapons.Last();

    run.ChooseFile(run.In("MakeKVA/stats/Weapons.txt"));
    run.Main().ImportStats(false);
    QCOMPARE(run.Script.Messages.front().Text,
             std::string("Please locate the \"Weapons.txt\" source file."));
    // Only Weapons.txt is chosen by dialog; the import finds the other files in that file's
    // folder, so the count stays at one.
    QCOMPARE(run.Script.FileDialogs.size(), std::size_t{1});  // the others came from its folder
    // Every line becomes a project weapon, the null weapon's first.
    QCOMPARE(session.ProjectSet.Weapons.Last(), stock + 1);
    QCOMPARE(session.ProjectSet.Weapons.Items[1].ID, std::string("ZNULLWEAPON"));
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(run.Main().MessagePanel()->Text(),
             QStringLiteral("Imported %1 weapons").arg(stock + 1));

    // Cancelling the question changes nothing.
    const DataSet before = session.ProjectSet;
    // No answer is queued for this second import, and the weapon count stays as it was.
    run.Main().ImportStats(false);
    QCOMPARE(session.ProjectSet.Weapons.Last(), before.Weapons.Last());
  }

  // The Import TXT Data submenu is reached through its action's menu(), since it is a nested menu
  // and not a plain action.
  void ResearchFilesImportFromTheMenus() {
    RunningProgram run;
    QVERIFY(run.Started);
    Session& session = run.Session();
    QMenu* tools = MenuNamed(run.Main(), "&Tools");
    QVERIFY(tools);
    QMenu* importText = nullptr;
    for (QAction* action : tools->actions()) {
      if (action->text() == "Import TXT Data") importText = action->menu();
    }
    QVERIFY(importText);
    QAction* functions = nullptr;
    for (QAction* action : importText->actions()) {
      if (action->text() == "Functions...") functions = action;
    }
    QVERIFY(functions && functions->isEnabled());
    // The submenu must offer at least 13 import entries.
    QVERIFY(importText->actions().size() >= 13);

    // Two CRLF lines, a Research line and a Weapon Upgrade line, each become a function, so Last()
    // becomes 2.
    WriteFile(run.Folder.In("game/Functions.txt"),
              "Research,Lab,14\r\nWeapon Upgrade,Upg-Laser,ENERGY,10,0,0,20,0,0,0\r\n");
    run.ChooseFile(run.In("game/Functions.txt"));
    functions->trigger();
    QCOMPARE(session.ProjectSet.Functions.Last(), 2);
    // The expected "4" matches none of the raw fields of the second line, so the import converts
    // this field rather than copying it.
    QCOMPARE(session.ProjectSet.Functions.Items[2].Params[0], std::string("4"));
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Imported 2 functions"));

    // Only the enabled items of the debug menu's Rebuild Database submenu are collected; the debug
    // menu can be read even while hidden.
    QStringList rebuild;
    for (QAction* action : run.Main().DebugMenu()->actions()) {
      if (action->menu() && action->text() == "Rebuild Database") {
        for (QAction* item : action->menu()->actions()) {
          if (item->isEnabled()) rebuild << item->text();
        }
      }
    }
    QVERIFY(rebuild.contains("Research Data..."));
    QVERIFY(rebuild.contains("Functions Data..."));
  }

  // Checks how a status string is split into icon, text and display time, and what clicks on the
  // panels do.
  void StatusMessagesCarryIconAndDisplayTime() {
    RunningProgram run;
    app::MainWindow& main = run.Main();
    // The string is split at the pipes as icon|text|seconds: icon code 4, text "Careful now", and
    // 2 seconds, which gives the 2000 ms timer below.
    main.SetStatus("4|Careful now|2");
    QCOMPARE(main.MessagePanel()->Text(), QStringLiteral("Careful now"));
    QCOMPARE(main.MessagePanel()->IconCode(), 4);
    QCOMPARE(main.MessagePanel()->ClearTimer().interval(), 2000);
    // The file and mode panels show their text after two leading spaces; with no file name the
    // file panel reads "Untitled KV Mod".
    QCOMPARE(main.FilePanel()->text(), QStringLiteral("  Untitled KV Mod"));
    QCOMPARE(main.ModePanel()->text(),
             QStringLiteral("  ") + app::FromBytes(run.Session().ProjectSet.Standard));

    // A click repeats the panel's text in a message box titled "Status Message", and icon code 4
    // shows there as the Warning icon.
    QTest::mouseClick(main.MessagePanel(), Qt::LeftButton);
    QCOMPARE(run.LastMessage(), std::string("Careful now"));
    QCOMPARE(run.Script.Messages.back().Title, std::string("Status Message"));
    QCOMPARE(run.Script.Messages.back().Icon, MessageIcon::Warning);

    // A 1 ms interval makes the clear happen at once; QTRY_COMPARE spins the event loop until the
    // text is gone. After clearing, the timer interval is back at 4000 ms.
    main.MessagePanel()->ClearTimer().setInterval(1);
    QTRY_COMPARE(main.MessagePanel()->Text(), QString());
    QCOMPARE(main.MessagePanel()->ClearTimer().interval(), 4000);
    const std::size_t shown = run.Script.Messages.size();
    // Clicking an empty panel opens no message box, so the message count stays the same.
    QTest::mouseClick(main.MessagePanel(), Qt::LeftButton);  // nothing to show
    QCOMPARE(run.Script.Messages.size(), shown);

    // A string without pipes is taken as plain text with icon code 0.
    main.SetStatus("Plain text");
    QCOMPARE(main.MessagePanel()->IconCode(), 0);

    // A double-click on the status bar opens the standard dialog only after "Mode" was clicked.
    int standardDialogs = 0;
    // ChangeStandard is replaced by a counter, so the test can see whether the standard dialog
    // would open.
    main.ChangeStandard = [&] { ++standardDialogs; };
    QTest::mouseClick(main.FilePanel(), Qt::LeftButton);
    QTest::mouseDClick(main.FilePanel(), Qt::LeftButton);
    QCOMPARE(standardDialogs, 0);
    QTest::mouseClick(main.ModePanel(), Qt::LeftButton);
    QTest::mouseDClick(main.ModePanel(), Qt::LeftButton);
    QCOMPARE(standardDialogs, 1);
  }

  // Checks the Save path for a project that has never been named.
  void SaveWithoutANameAsksForOneAndCancelChangesNothing() {
    RunningProgram run;
    Session& session = run.Session();
    AddWeapon(session);
    // No file result is queued, so the file dialog counts as cancelled and SaveProject returns
    // false.
    QVERIFY(!run.Main().SaveProject(false));  // dialog cancelled
    QCOMPARE(run.Script.FileDialogs.size(), std::size_t{1});
    QCOMPARE(run.Script.FileDialogs[0].Filter, std::string("KVTB Binary Data (*.kvp)|*.kvp"));
    QVERIFY(run.Script.FileDialogs[0].OverwritePrompt);
    QVERIFY(session.ProjectSet.FileName.empty());
    QVERIFY(HasUnsavedChanges(session.ProjectSet));

    // The path has no extension, so SaveProject adds ".kvp" and the saved name below ends in it.
    const std::string path = run.In("mymod");  // the extension is added
    run.ChooseFile(path);
    QVERIFY(run.Main().SaveProject(false));
    QCOMPARE(session.ProjectSet.FileName, path + ".kvp");
    QVERIFY(IsRegularFile(PathFromBytes(path + ".kvp")));
    QCOMPARE(session.RecentFiles.front(), path + ".kvp");
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Saved mymod.kvp to disk"));
    QCOMPARE(run.Main().FilePanel()->text(), QStringLiteral("  mymod.kvp"));
    QVERIFY(!HasUnsavedChanges(session.ProjectSet));

    MarkChanged(session, session.ProjectSet, 6, 1);
    // The dialog count stays at 2, from the cancelled save and the named one: a project with a
    // name saves without asking again.
    QVERIFY(run.Main().SaveProject(false));  // the known name, no dialog
    QCOMPARE(run.Script.FileDialogs.size(), std::size_t{2});
  }

  // The text form is an export: the project keeps its name and stays unsaved.
  void SaveAsPlainTextWritesTheTextForm() {
    // Save As with the plain-text filter writes an export and leaves the project's own state
    // alone.
    RunningProgram run;
    Session& session = run.Session();
    AddWeapon(session);
    const std::string path = run.In("mymod");
    // The 2 picks the second filter pair of the Save As dialog, "KVTB Plain-Text Data", so ".txt"
    // is added.
    run.ChooseFile(path, 2);
    QVERIFY(run.Main().SaveProject(true));
    QCOMPARE(run.Script.FileDialogs.back().Filter,
             std::string("KVTB Binary Data (*.kvp)|*.kvp|KVTB Plain-Text Data (*.txt)|*.txt"));
    // The written file must equal ProjectText(session) byte for byte.
    QCOMPARE(ReadFile(PathFromBytes(path + ".txt")), ProjectText(session));
    QVERIFY(session.ProjectSet.FileName.empty());
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(run.Main().MessagePanel()->Text(),
             QStringLiteral("Saved mymod.txt to disk as plain text"));
  }

  // The existing file begins "KVTB 2.0.0", which Save As reports as older data. Answering No must
  // leave every piece of state and the file itself unchanged.
  void DeclinedOverwriteLeavesNameRecentFilesAndStatusAlone() {
    RunningProgram run;
    Session& session = run.Session();
    AddWeapon(session);
    const std::string old = run.In("old.kvp");
    WriteFile(PathFromBytes(old), "KVTB 2.0.0 older data");
    const std::size_t recent = session.RecentFiles.size();
    run.ChooseFile(old);
    run.Answer(Answer::No);
    QVERIFY(!run.Main().SaveProject(true));
    QVERIFY(run.LastMessage().find("was saved in an older version of KVTB.") != std::string::npos);
    QVERIFY(session.ProjectSet.FileName.empty());
    QCOMPARE(session.RecentFiles.size(), recent);
    QVERIFY(!run.Main().MessagePanel()->Text().startsWith("Saved"));
    QCOMPARE(ReadFile(PathFromBytes(old)), std::string("KVTB 2.0.0 older data"));
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
  }

  // Checks the unsaved-work question, the load dialog, a good load and a refused file.
  void LoadAsksAboutUnsavedWorkThenLoads() {
    RunningProgram run;
    Session& session = run.Session();
    AddWeapon(session);
    const std::string path = run.In("a.kvp");
    run.ChooseFile(path);
    QVERIFY(run.Main().SaveProject(true));
    ResetDataSet(session, session.ProjectSet);
    MarkChanged(session, session.ProjectSet, 6, 1);

    // Cancel on "Save changes to this project?" stops before any file dialog, so the dialog count
    // stays the same.
    run.Answer(Answer::Cancel);
    const std::size_t dialogs = run.Script.FileDialogs.size();
    run.Main().LoadProject();
    QCOMPARE(run.LastMessage(), std::string("Save changes to this project?"));
    QCOMPARE(run.Script.Messages.back().Buttons, MessageButtons::YesNoCancel);
    QCOMPARE(run.Script.FileDialogs.size(), dialogs);

    // No discards the unsaved work, then the load dialog opens and reads the queued file.
    run.Answer(Answer::No);
    run.ChooseFile(path);
    run.Main().LoadProject();
    const FileDialogRequest& dialog = run.Script.FileDialogs.back();
    QCOMPARE(dialog.Filter,
             std::string("All KVTB Data Files|*.kvp;*.kvc|KVTB2.0 Binary Data (*.kvp)|*.kvp|"
                         "KVTB1.2 Weapons Data (*.kvp)|*.kvp|KVTB1.2 Chassis Data (*.kvc)|*.kvc|"
                         "All files|*.*|"));
    QVERIFY(dialog.MustExist);
    QCOMPARE(CountOf(session.ProjectSet, ComponentKind::Weapon), 1);
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Loaded a.kvp for editing"));
    QVERIFY(!HasUnsavedChanges(session.ProjectSet));

    // A file that is refused leaves the project and says nothing about loading it.
    const std::string junk = run.In("junk.kvp");
    // Five "JUNK" lines are refused on load. The status is cleared first, so an empty panel
    // afterwards shows no load message was written.
    WriteFile(PathFromBytes(junk), CrLf({"JUNK", "JUNK", "JUNK", "JUNK", "JUNK"}));
    run.Main().SetStatus("");
    run.ChooseFile(junk);
    run.Main().LoadProject();
    QCOMPARE(CountOf(session.ProjectSet, ComponentKind::Weapon), 1);
    QCOMPARE(run.Main().MessagePanel()->Text(), QString());
  }

  // NewProject asks a different question depending on whether there is unsaved work.
  void NewProjectAsksAccordingToUnsavedWork() {
    RunningProgram run;
    Session& session = run.Session();
    AddWeapon(session);
    run.Answer(Answer::Cancel);
    run.Main().NewProject();
    QCOMPARE(run.LastMessage(), std::string("Save data before clearing out and starting a new "
                                            "project from scratch?"));
    QCOMPARE(CountOf(session.ProjectSet, ComponentKind::Weapon), 1);

    run.Answer(Answer::No);
    run.Main().NewProject();
    QCOMPARE(CountOf(session.ProjectSet, ComponentKind::Weapon), 0);
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Started work on a new project"));

    AddWeapon(session);
    // After this call the project counts as having no unsaved work, as the milder "Begin a new KV
    // mod?" question shows; answering No to it keeps the weapon.
    MarkChanged(session, session.ProjectSet, 0, -1);
    run.Answer(Answer::No);
    run.Main().NewProject();
    QCOMPARE(run.LastMessage(), std::string("Begin a new KV mod?"));
    QCOMPARE(CountOf(session.ProjectSet, ComponentKind::Weapon), 1);
  }

  // Checks the captions, length limit and order of the recent-files list, and opening entries from
  // it.
  void RecentFilesAreListedNewestFirstAndShortened() {
    RunningProgram run;
    Session& session = run.Session();
    const std::string longPath =
        "C:\\Games\\Kervane\\Mods\\Work in progress\\Weapons\\Balance\\mymod.kvp";
    session.RecentFiles = {"C:\\mods\\one.kvp", longPath, "D:\\two & three.kvp"};
    run.Main().ShowRecentFiles();
    QStringList captions;
    for (const QAction* action : run.Main().RecentFileActions()) captions << action->text();
    QCOMPARE(captions,
             QStringList({"&1 C:\\mods\\one.kvp", "&2 C:\\ ... \\Weapons\\Balance\\mymod.kvp",
                          "&3 D:\\two && three.kvp"}));
    // MaxFiles caps how many entries the menu shows, not how many paths the session keeps.
    session.Settings.MaxFiles = 2;
    run.Main().ShowRecentFiles();
    QCOMPARE(run.Main().RecentFileActions().size(), 2);

    // Saving puts the file on top; a missing file can be dropped from the list.
    AddWeapon(session);
    // Saving puts b.kvp first and moves one.kvp down to index 1.
    run.ChooseFile(run.In("b.kvp"));
    QVERIFY(run.Main().SaveProject(true));
    QCOMPARE(session.RecentFiles.front(), run.In("b.kvp"));
    QCOMPARE(session.RecentFiles[1], std::string("C:\\mods\\one.kvp"));
    run.Answer(Answer::Yes);
    // OpenRecentFile counts from 1, so 2 means one.kvp, which does not exist. Yes removes it, and
    // longPath moves up to index 1.
    run.Main().OpenRecentFile(2);
    QCOMPARE(run.LastMessage(), std::string("Could not locate the file: C:\\mods\\one.kvp.  "
                                            "Remove it from the Recent Files list?"));
    QCOMPARE(run.Script.Messages.back().Title, std::string("Unable to comply"));
    QCOMPARE(session.RecentFiles[1], longPath);

    // Loading from the list asks about unsaved work first.
    MarkChanged(session, session.ProjectSet, 6, 1);
    run.Answer(Answer::Cancel);
    // Entry 1 is b.kvp. Cancel keeps the unsaved work and loads nothing; No discards it and loads
    // the file.
    run.Main().OpenRecentFile(1);
    QCOMPARE(run.LastMessage(), std::string("Save changes to this project?"));
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    run.Answer(Answer::No);
    run.Main().OpenRecentFile(1);
    QVERIFY(!HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Loaded b.kvp for editing"));
  }

  // AutoSave is in seconds and the timer ticks every 5000 ms, so 60 seconds takes 60 / 5 = 12
  // ticks.
  void AutoSaveOnlyForProjectsSavedBefore() {
    RunningProgram run;
    Session& session = run.Session();
    app::MainWindow& main = run.Main();
    session.Settings.AutoSave = 60;
    AddWeapon(session);  // the change starts the count-down
    QVERIFY(main.SaveTimer().isActive());
    QCOMPARE(main.SaveTimer().interval(), 5000);
    // After 12 ticks the countdown ends, but a project without a file name is not written, so the
    // timer stops with changes still pending.
    for (int tick = 0; tick < 12; ++tick) main.AutoSaveTick();
    QVERIFY(!main.SaveTimer().isActive());
    QVERIFY(HasUnsavedChanges(session.ProjectSet));  // never saved: not auto-saved

    const std::string path = run.In("auto.kvp");
    run.ChooseFile(path);
    QVERIFY(main.SaveProject(true));
    MarkChanged(session, session.ProjectSet, 6, 1);
    QCOMPARE(main.SaveDelay, 60.0f);
    // SaveDelay starts at 60; after 11 ticks 5 seconds remain, and the 12th tick saves and stops
    // the timer.
    for (int tick = 0; tick < 11; ++tick) main.AutoSaveTick();
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    main.AutoSaveTick();
    QVERIFY(!HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(main.MessagePanel()->Text(),
             QStringLiteral("Project data has been auto-saved to disk."));
    QVERIFY(!main.SaveTimer().isActive());

    // With AutoSave at 0, a change does not start the countdown.
    session.Settings.AutoSave = 0;
    MarkChanged(session, session.ProjectSet, 6, 1);
    QVERIFY(!main.SaveTimer().isActive());
  }

  // A project loaded with losses opens untitled: the status line lists what was lost, and
  // neither the auto-save nor Save writes over the file unasked.
  void AProjectLoadedWithLossesOpensUntitled() {
    // Two weapons are saved, then the file loses its last 10 bytes, which cuts the second weapon
    // record.
    RunningProgram run;
    Session& session = run.Session();
    app::MainWindow& main = run.Main();
    CopyStandardToProject(session, ComponentKind::Weapon, session.StandardSet.Weapons.Items[1].ID);
    CopyStandardToProject(session, ComponentKind::Weapon, session.StandardSet.Weapons.Items[2].ID);
    MarkChanged(session, session.ProjectSet, 6, -1);
    const std::string path = run.In("cut.kvp");
    run.ChooseFile(path);
    QVERIFY(main.SaveProject(true));
    const std::string whole = ReadFile(path);
    const std::string cut = whole.substr(0, whole.size() - 10);
    WriteFile(path, cut);

    run.ChooseFile(path);
    // Yes goes on loading without the cut record. Only one weapon is kept, and the file name is
    // cleared so the project counts as untitled.
    run.Answer(Answer::Yes);  // go on loading without the cut record
    main.LoadProject();
    QCOMPARE(session.ProjectSet.Weapons.Last(), 1);
    QVERIFY(session.ProjectSet.FileName.empty());
    QVERIFY(main.MessagePanel()->Text().startsWith(
        QStringLiteral("Loaded cut.kvp as an untitled project; reading it lost: Weapon record "
                       "(version 265) could not be read at byte ")));

    session.Settings.AutoSave = 60;
    MarkChanged(session, session.ProjectSet, 6, 1);
    // Twelve ticks would be a full 60-second countdown, yet the truncated file stays as it is,
    // because the project has no file name.
    for (int tick = 0; tick < 12; ++tick) main.AutoSaveTick();
    QCOMPARE(ReadFile(path), cut);
    // Save asks for a name; cancelled, nothing is written.
    const std::size_t dialogs = run.Script.FileDialogs.size();
    // With no name, Save opens a dialog; no file is queued, so it is cancelled and nothing is
    // written.
    QVERIFY(!main.SaveProject(false));
    QCOMPARE(run.Script.FileDialogs.size(), dialogs + 1);
    QCOMPARE(ReadFile(path), cut);
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
  }

  // Three programs in turn: a refused close, a close without saving, and a close that saves.
  void ClosingAsksAndOnlyEndsWhenAllowed() {
    {
      RunningProgram run;
      app::MainWindow& main = run.Main();
      run.Answer(Answer::Cancel);
      // close() returns false when the exit is refused, and the window stays.
      QVERIFY(!main.close());
      QCOMPARE(run.LastMessage(), std::string("Exit to the desktop?"));
      QCOMPARE(run.Script.Messages.back().Buttons, MessageButtons::OkCancel);

      // ExitProgram asks two questions in a row; the queued answers are used in that order, and
      // the final Cancel keeps the program running.
      run.Answer(Answer::Yes);     // "Exit KVTB and return to the desktop?"
      run.Answer(Answer::Cancel);  // "Exit to the desktop?"
      main.ExitProgram();
      QVERIFY(main.isVisible());

      AddWeapon(run.Session());
      run.Answer(Answer::Cancel);
      QVERIFY(!main.close());
      QCOMPARE(run.LastMessage(), std::string("Save data before exiting?"));
      // Yes means save, but no file is queued, so the save dialog is cancelled and close is
      // refused again.
      run.Answer(Answer::Yes);  // save, but the dialog is cancelled: keep running
      QVERIFY(!main.close());
      QVERIFY(main.isVisible());
    }
    {
      RunningProgram run;
      run.Editors().OpenEditor(app::kModuleWarheads);
      AddWeapon(run.Session());
      run.Session().RecentFiles = {"C:\\kept.kvp"};
      run.Answer(Answer::No);
      // No closes without saving. Closing unloads open editors, writes the recent files into
      // user.cfg as File1=..., and writes a shutdown line to the activity log.
      QVERIFY(run.Main().close());
      QVERIFY(!run.Editors().IsLoaded(app::kModuleWarheads));
      QVERIFY(ReadFile(run.Folder.In("user.cfg")).find("File1=C:\\kept.kvp") != std::string::npos);
      QVERIFY(ReadFile(run.Folder.In("KVTB Activity Log.rtf")).find("Successful KVTB shutdown:") !=
              std::string::npos);
    }
    {
      RunningProgram run;
      AddWeapon(run.Session());
      run.Answer(Answer::Yes);
      run.ChooseFile(run.In("last.kvp"));
      // Yes with a file queued saves to last.kvp before the program ends.
      QVERIFY(run.Main().close());
      QVERIFY(IsRegularFile(run.Folder.In("last.kvp")));
    }
  }

  // Two Program instances share one folder, clock and script. The first is destroyed at the end of
  // its scope before the second starts, so only files on disk connect them.
  void ASavedProjectReopensFromTheRecentFilesAfterARestart() {
    TempProgramFolder folder;
    FixedClock clock;
    ScriptedInteraction script;
    const std::string path = (folder.Path() / "loop.kvp").string();
    std::string weaponId;
    {
      app::Program program(clock);
      program.Interaction().Script = &script;
      QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Ready);
      Session& session = program.Session();
      weaponId = session.StandardSet.Weapons.Items[3].ID;
      // CopyStandardToProject returns the element index the copy took in the project; setting
      // Firepower to 321 there shows later that the saved value comes back, not the stock one.
      const int element = CopyStandardToProject(session, ComponentKind::Weapon, weaponId);
      session.ProjectSet.Weapons.Items[static_cast<std::size_t>(element)].Firepower = 321;
      MarkChanged(session, session.ProjectSet, 6, 1);
      script.Answers.push_back(Answer::Yes);  // "Save data before exiting?"
      // The queued file result: chosen, this path, first filter (binary).
      script.FileResults.push_back({true, path, 1});
      QVERIFY(program.Main()->close());
    }
    app::Program program(clock);
    program.Interaction().Script = &script;
    QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Ready);
    const QList<QAction*> recent = program.Main()->RecentFileActions();
    QVERIFY(!recent.isEmpty());
    // The restarted program lists the saved file first, with the "&1 " prefix.
    QCOMPARE(recent.first()->text(), QStringLiteral("&1 ") + app::FromBytes(path));
    recent.first()->trigger();
    const Session& session = program.Session();
    QCOMPARE(session.ProjectSet.FileName, path);
    QCOMPARE(CountOf(session.ProjectSet, ComponentKind::Weapon), 1);
    QCOMPARE(session.ProjectSet.Weapons.Items[1].ID, weaponId);
    QCOMPARE(session.ProjectSet.Weapons.Items[1].Firepower, std::int16_t{321});
    QCOMPARE(program.Main()->MessagePanel()->Text(), QStringLiteral("Loaded loop.kvp for editing"));
  }

  // PlacementBelow puts the editor's frame top at the main frame's y + height and its left at the
  // main frame's left. The height is cut at the screen's bottom but never below Least, and the
  // editor is moved in when it would cross the right edge.
  void EditorsOpenRightBelowTheMainWindowsFrame() {
    // The frame (title bar and borders included) is what counts, and the screen's bottom.
    const QRect screen(0, 0, 1280, 800);
    struct Case {
      QRect Main, Editor;
      int Least;
      QRect Placed;
    };
    // Case 2: top 40 + 230 = 270, and 800 - 270 = 530 rows remain. Case 3: only 70 rows remain, so
    // Least gives 300. Case 4: 900 + 880 > 1280, so x = 1280 - 880 = 400.
    const Case cases[] = {
        {{0, 0, 680, 230}, {50, 50, 880, 500}, 300, {0, 230, 880, 500}},
        {{100, 40, 680, 230}, {0, 0, 880, 600}, 300, {100, 270, 880, 530}},  // cut to the screen
        {{0, 500, 680, 230}, {0, 0, 880, 600}, 300, {0, 730, 880, 300}},     // never below least
        {{900, 0, 300, 200}, {0, 0, 880, 400}, 300, {400, 200, 880, 400}},   // moved in from right
    };
    for (const Case& c : cases) {
      QCOMPARE(app::PlacementBelow(c.Main, c.Editor, c.Least, screen), c.Placed);
    }
    // Windows over their parent (wizard, checklist, Changes) leave the status bar in view.
    struct OverCase {
      QRect Parent;
      QSize Size;
      QRect StatusBar;
      QRect Placed;
    };
    // Case 1 is centred: x = 100 + (800 - 400) / 2 = 300 and y = 100 + (600 - 200) / 2 = 300. In
    // case 2 the centred y of 120 would end at 380, over the bar at 370, so y = 370 - 260 = 110.
    // In case 3 there is no room above, so the window goes to the parent's bottom at 230.
    const OverCase over[] = {
        // Centred on a large parent, clear of its status bar.
        {{100, 100, 800, 600}, {400, 200}, {100, 680, 800, 20}, {300, 300, 400, 200}},
        // Centred it would cover the status bar: moved up above it.
        {{100, 100, 800, 300}, {400, 260}, {100, 370, 800, 20}, {300, 110, 400, 260}},
        // No room above (the main window at the top of the screen): below it.
        {{0, 0, 680, 230}, {500, 400}, {0, 210, 680, 20}, {90, 230, 500, 400}},
    };
    for (const OverCase& c : over) {
      const QRect placed = app::PlacementOver(c.Parent, c.Size, c.StatusBar, screen);
      QCOMPARE(placed, c.Placed);
      // QRect treats y + height as one past the last row, so a rect ending at 370 does not touch a
      // bar that starts at 370.
      QVERIFY(!placed.intersects(c.StatusBar));
    }

    RunningProgram run;
    app::MainWindow& main = run.Main();
    main.move(30, 10);
    // The editor opened at start-up steps aside.
    if (app::EditorWindow* first = run.Editors().Editor(app::kModuleWeapons)) first->hide();
    app::EditorWindow* editor = run.Editors().OpenEditor(app::kModuleWarheads);
    QVERIFY(editor);
    // QRect::bottom() is the last pixel row, so the row just below the main frame is bottom() + 1.
    QCOMPARE(editor->frameGeometry().top(), main.frameGeometry().bottom() + 1);
    QCOMPARE(editor->frameGeometry().left(), main.frameGeometry().left());
    QVERIFY(editor->StandsWherePlaced());
    // A second editor does not land exactly on the first.
    app::EditorWindow* second = run.Editors().OpenEditor(app::kModuleTerrain);
    QVERIFY(second);
    // A second editor opened on the same spot is offset by 24 pixels right and down.
    QCOMPARE(second->frameGeometry().topLeft(), editor->frameGeometry().topLeft() + QPoint(24, 24));
    second->hide();
    // When the main window gets its frame later, an editor the user did not move follows.
    main.move(30, 60);
    // PlaceEditorsBelowMain moves editors that still stand where they were placed
    // (StandsWherePlaced) and leaves the rest.
    run.Editors().PlaceEditorsBelowMain();
    QCOMPARE(editor->frameGeometry().top(), main.frameGeometry().bottom() + 1);
    editor->move(400, 400);  // moved by the user: left where it is
    main.move(30, 10);
    run.Editors().PlaceEditorsBelowMain();
    QCOMPARE(editor->frameGeometry().topLeft(), QPoint(400, 400));
  }

  // Checks the Changes tree (kind group, item, then field with old and new value), its summary and
  // text, and opening lines in editors.
  void ChangesWindowListsWhatTheProjectChangesAndOpensItems() {
    RunningProgram run;
    Session& session = run.Session();
    AddWeapon(session);
    WeaponData& weapon = session.ProjectSet.Weapons.Items[1];
    const std::int16_t stockFirepower = weapon.Firepower;
    // Firepower is raised by 7, so the field line shows the stock value as old and stock + 7 as
    // new.
    weapon.Firepower = static_cast<std::int16_t>(stockFirepower + 7);
    MarkChanged(session, session.ProjectSet, 6, 1);
    run.Main().ShowChanges();
    app::ChangesWindow* changes = run.Main().Changes();
    QVERIFY(changes && changes->isVisible());
    QCOMPARE(changes->windowTitle(), QStringLiteral("Changes"));
    QTreeWidget* tree = changes->Tree();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* group = tree->topLevelItem(0);
    QCOMPARE(group->text(0), QStringLiteral("Weapons"));
    QTreeWidgetItem* item = group->child(0);
    QVERIFY(item->text(0).startsWith(app::FromBytes(weapon.ID)));
    QTreeWidgetItem* field = item->child(0);
    QCOMPARE(field->text(0), QStringLiteral("Firepower"));
    QCOMPARE(field->text(1), QString::number(stockFirepower));
    QCOMPARE(field->text(2), QString::number(stockFirepower + 7));
    QCOMPARE(changes->Summary()->text(),
             QStringLiteral("1 changed item, 0 new items, 0 left out of the archive"));
    QVERIFY(changes->Text().endsWith(
        QStringLiteral(": Firepower %1 -> %2").arg(stockFirepower).arg(stockFirepower + 7)));

    // A double-click on the field opens the weapon in the weapons editor.
    run.Editors().CloseEditor(app::kModuleWeapons);
    QVERIFY(changes->OpenLine(field));
    auto* weapons = run.Editors().Editor(app::kModuleWeapons);
    QVERIFY(weapons && weapons->isVisible());
    QCOMPARE(weapons->PrimaryLists()->Current(), 1);
    QCOMPARE(weapons->CurrentTab(), 2);
    // A kind group line has nothing to open, so OpenLine returns false.
    QVERIFY(!changes->OpenLine(group));

    // A chassis opens in the design editor, on its first edit page.
    CopyStandardToProject(session, ComponentKind::Chassis, session.StandardSet.Chassis.Items[1].ID);
    session.ProjectSet.Chassis.Items[1].Cost += 5;
    MarkChanged(session, session.ProjectSet, 8, 2);
    changes->Refresh();
    QTreeWidgetItem* chassis = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      if (tree->topLevelItem(i)->text(0) == QStringLiteral("Chassis")) {
        chassis = tree->topLevelItem(i)->child(0);
      }
    }
    QVERIFY(chassis);
    QVERIFY(changes->OpenLine(chassis));
    auto* design = run.Editors().Editor(app::kModuleDesign);
    QVERIFY(design && design->isVisible());
    QCOMPARE(design->PrimaryLists()->Current(), 1);
    QCOMPARE(design->CurrentTab(), 2);

    // Commanders and the sensor, ECM, construction and repair systems are listed under their
    // own kinds and open in their editors, selected in the list that holds them.
    struct TurretCase {
      ComponentKind Kind;
      int Module;
      const char* Group;
    };
    for (const TurretCase& turret :
         {TurretCase{ComponentKind::Commander, app::kModuleWeapons, "Commanders"},
          TurretCase{ComponentKind::Sensor, app::kModuleSensors, "Sensors"},
          TurretCase{ComponentKind::Ecm, app::kModuleSensors, "ECM"},
          TurretCase{ComponentKind::Construct, app::kModuleMaintenance, "Construction"},
          TurretCase{ComponentKind::Repair, app::kModuleMaintenance, "Repair"}}) {
      // A negative sub-kind means the kind is not split, and any record of it qualifies.
      const int subKind = SubKindSelector(turret.Kind);
      std::string id;
      // Takes the first stock record of the kind that matches the sub-kind, has a findable ID and
      // is not the kind's null record.
      VisitKindRecords(session.StandardSet, turret.Kind, [&](const auto& records) {
        for (const auto& record : records.Items) {
          if (id.empty() && (subKind < 0 || SubKindOf(record) == subKind) &&
              IsFindableId(record.ID) && record.ID != KindInfo(turret.Kind).NullId) {
            id = record.ID;
          }
        }
      });
      QVERIFY2(!id.empty(), turret.Group);
      const int element = CopyStandardToProject(session, turret.Kind, id);
      QVERIFY2(element >= 1, turret.Group);
      VisitKindRecords(session.ProjectSet, turret.Kind, [&](auto& records) {
        auto& record = records.Items[static_cast<std::size_t>(element)];
        // The requires-expression appends "!" only for record types that have a Name member
        // accepting +=; types without one compile to no change.
        if constexpr (requires { record.Name += "!"; }) record.Name += "!";
      });
      MarkChanged(session, session.ProjectSet, KindNumber(turret.Kind), element);
      changes->Refresh();
      QTreeWidgetItem* line = nullptr;
      for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* kindGroup = tree->topLevelItem(i);
        if (kindGroup->text(0) != QLatin1String(turret.Group)) continue;
        for (int j = 0; j < kindGroup->childCount(); ++j) {
          // The line is found by the ID stored under kChangeIdRole, not by its display text.
          if (kindGroup->child(j)->data(0, app::kChangeIdRole).toString() == app::FromBytes(id)) {
            line = kindGroup->child(j);
          }
        }
      }
      QVERIFY2(line, turret.Group);
      // The editor is closed first, so the line has to open it.
      run.Editors().CloseEditor(turret.Module);
      QVERIFY2(changes->OpenLine(line), turret.Group);
      app::EditorWindow* editor = run.Editors().Editor(turret.Module);
      QVERIFY2(editor && editor->isVisible(), turret.Group);
      bool shown = false;
      // An editor holds several lists; the one whose kind shares the turret's storage kind must
      // have the copied element selected. Commanders, for example, open in the weapons editor.
      const int storage = StorageKind(KindNumber(turret.Kind));
      for (app::ItemLists* lists : editor->Lists()) {
        if (StorageKind(KindNumber(lists->ListSpec().Kind)) == storage) {
          shown = lists->Current() == element;
        }
      }
      QVERIFY2(shown, turret.Group);
    }
  }

  // A project given on the command line is named in the status bar at once.
  void AProjectFromTheCommandLineIsShownAtOnce() {
    // The first program saves given.kvp with SaveBinary (0 on success) and ends before the second
    // starts with the path as its second Start argument.
    TempProgramFolder folder;
    FixedClock clock;
    ScriptedInteraction script;
    const std::string path = (folder.Path() / "given.kvp").string();
    {
      app::Program program(clock);
      program.Interaction().Script = &script;
      QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Ready);
      AddWeapon(program.Session());
      QCOMPARE(SaveBinary(program.Session(), path), 0);
    }
    app::Program program(clock);
    program.Interaction().Script = &script;
    QCOMPARE(program.Start(folder.Path(), path), StartupResult::Ready);
    QCOMPARE(program.Main()->FilePanel()->text(), QStringLiteral("  given.kvp"));
  }

  // Checks that the WarH module button opens, checks, closes and reopens its editor, and that
  // minimising hides editors.
  void ModuleButtonsOpenRaiseAndCloseEditors() {
    RunningProgram run;
    app::MainWindow& main = run.Main();
    QToolButton* button = main.ModuleButtonOf("WarH");
    QTest::mouseClick(button, Qt::LeftButton);
    // A QPointer turns null once the editor is deleted, and QTRY_VERIFY waits for that deferred
    // deletion.
    QPointer<app::EditorWindow> editor = run.Editors().Editor(app::kModuleWarheads);
    QVERIFY(editor && editor->isVisible());
    QVERIFY(button->isChecked());
    QCOMPARE(run.Editors().LastActivated(), int(app::kModuleWarheads));

    // A second click on the button of the editor in front closes it and unchecks the button.
    QTest::mouseClick(button, Qt::LeftButton);  // the front editor closes
    QVERIFY(!run.Editors().IsLoaded(app::kModuleWarheads));
    QVERIFY(!button->isChecked());
    QTRY_VERIFY(editor.isNull());

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(run.Editors().IsLoaded(app::kModuleWarheads));

    // Minimising the main window hides the open editors, and showNormal shows them again.
    main.showMinimized();
    QVERIFY(!run.Editors().Editor(app::kModuleWarheads)->isVisible());
    main.showNormal();
    QVERIFY(run.Editors().Editor(app::kModuleWarheads)->isVisible());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::MainWindowTest)
#include "main_window_test.moc"
