// "Import Saved Data" from the main window: the lists of the other file, moving rows, the copy
// into the project, and a browse that is cancelled.

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "core/file_io.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/import_dialog.h"

namespace tb::test {

namespace {

// Saves a project holding the first stock weapon and the first two stock chassis as
// `name`, then starts the program's project afresh.
std::string SaveOtherProject(RunningProgram& run, const std::string& name) {
  Session& session = run.Session();
  const DataSet& stock = session.StandardSet;
  CopyStandardToProject(session, ComponentKind::Weapon, stock.Weapons.Items[1].ID);
  CopyStandardToProject(session, ComponentKind::Chassis, stock.Chassis.Items[1].ID);
  CopyStandardToProject(session, ComponentKind::Chassis, stock.Chassis.Items[2].ID);
  const std::string path = run.In(name);
  if (SaveBinary(session, path) != 0) return {};
  ResetDataSet(session, session.ProjectSet);
  MarkChanged(session, session.ProjectSet, 0, -1);
  return path;
}

void Select(QTreeWidget* list, int row) {
  ClickItem(list, list->topLevelItem(row));
}

}  // namespace

class ImportDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The file dialog starts in the folder of the project open now, else of the last one opened.
  void BrowsingStartsInTheLastProjectsFolder() {
    RunningProgram run;
    QVERIFY(run.Started);
    Session& session = run.Session();
    session.ProjectSet.FileName.clear();
    session.RecentFiles = {"C:\\Mods\\Tanks\\last.kvp", "C:\\Old\\older.kvp"};
    {
      app::ImportDialog dialog(session);
      QVERIFY(!dialog.Browse());
      QCOMPARE(run.Script.FileDialogs.back().InitialFolder, std::string("C:\\Mods\\Tanks\\"));
    }
    session.ProjectSet.FileName = "D:\\Work\\open.kvp";
    app::ImportDialog dialog(session);
    QVERIFY(!dialog.Browse());
    QCOMPARE(run.Script.FileDialogs.back().InitialFolder, std::string("D:\\Work\\"));
  }

  void ChosenRowsLandInTheProject() {
    RunningProgram run;
    QVERIFY(run.Started);
    Session& session = run.Session();
    const std::string other = SaveOtherProject(run, "other.kvp");
    QVERIFY(!other.empty());
    const std::string chassisId = session.StandardSet.Chassis.Items[1].ID;
    run.ChooseFile(other);
    // What the dialog showed on the way; checked once it is closed.
    struct Seen {
      int Shown = 0;
      QString Title, Caption;
      bool ComponentsTab = false, WarheadTab = true, ImportBefore = true, MoveEnabled = false,
           ImportAfterAdd = false;
      QStringList Kinds, Elements, LeftAfterAddAll;
      int RightAfterAddAll = 0, RightAfterSkip = 0;
    } seen;
    run.Program().Interaction().DialogDriver = [&](QDialog& dialog) -> int {
      auto& import = dynamic_cast<app::ImportDialog&>(dialog);
      ++seen.Shown;
      import.show();
      seen.Title = import.windowTitle();
      seen.Caption = import.FoundCaption()->text();
      seen.ComponentsTab = import.Tabs()->isTabEnabled(0);
      seen.WarheadTab = import.Tabs()->isTabEnabled(1);
      seen.Kinds = ColumnTexts(import.List(0), 2);
      seen.Elements = ColumnTexts(import.List(0), 1);
      seen.ImportBefore = import.ImportButton()->isEnabled();
      // "Add All ->" with a chassis selected takes both chassis and leaves the weapon.
      Select(import.List(0), 1);
      seen.MoveEnabled = import.MoveButton(0)->isEnabled();
      QTest::mouseClick(import.MoveAllButton(0), Qt::LeftButton);
      seen.LeftAfterAddAll = ColumnTexts(import.List(0), 2);
      seen.RightAfterAddAll = import.List(1)->topLevelItemCount();
      seen.ImportAfterAdd = import.ImportButton()->isEnabled();
      // One chassis back.
      Select(import.List(1), 1);
      QTest::mouseClick(import.MoveButton(1), Qt::LeftButton);
      seen.RightAfterSkip = import.List(1)->topLevelItemCount();
      QTest::mouseClick(import.ImportButton(), Qt::LeftButton);
      return import.result();
    };
    QAction* action = MenuAction(run.Main(), "&Tools", "&Import Data...");
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QCOMPARE(seen.Shown, 1);
    QCOMPARE(seen.Title, QStringLiteral("Import Saved Data"));
    QCOMPARE(seen.Caption, QStringLiteral("Components Found In KVP:"));
    QVERIFY(seen.ComponentsTab);
    QVERIFY(!seen.WarheadTab);
    QCOMPARE(seen.Kinds, QStringList({"06", "08", "08"}));
    QCOMPARE(seen.Elements, QStringList({"001", "001", "002"}));
    QVERIFY(!seen.ImportBefore);
    QVERIFY(seen.MoveEnabled);
    QCOMPARE(seen.LeftAfterAddAll, QStringList({"06"}));
    QCOMPARE(seen.RightAfterAddAll, 2);
    QVERIFY(seen.ImportAfterAdd);
    QCOMPARE(seen.RightAfterSkip, 1);
    QCOMPARE(run.Script.FileDialogs.back().Title, std::string("Import From File"));
    QVERIFY(run.Script.FileDialogs.back().MustExist);
    QCOMPARE(session.ProjectSet.Chassis.Last(), 1);
    QCOMPARE(session.ProjectSet.Chassis.Items[1].ID, chassisId);
    QCOMPARE(session.ProjectSet.Weapons.Last(), 0);
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(session.StandardInfo.StandardID, std::string("1.11"));
  }

  void CancelInTheFirstBrowseClosesAndALaterOneKeepsTheLists() {
    RunningProgram run;
    QVERIFY(run.Started);
    int shown = 0;
    run.Program().Interaction().DialogDriver = [&](QDialog&) -> int {
      ++shown;
      return 0;
    };
    QAction* action = MenuAction(run.Main(), "&Tools", "&Import Data...");
    action->trigger();  // no file chosen: no dialog
    QCOMPARE(shown, 0);

    const std::string other = SaveOtherProject(run, "other.kvp");
    app::ImportDialog dialog(run.Session());
    QCOMPARE(dialog.FoundCaption()->text(), QStringLiteral("(data)"));
    run.ChooseFile(other);
    QVERIFY(dialog.Browse());
    QCOMPARE(dialog.List(0)->topLevelItemCount(), 3);
    QVERIFY(!dialog.Browse());  // cancelled
    QCOMPARE(dialog.List(0)->topLevelItemCount(), 3);
    // A file that is no saved data: every list empty, every tab off, nothing to import.
    WriteFile(run.Folder.In("notes.kvp"), "just some notes\r\n");
    run.ChooseFile(run.In("notes.kvp"));
    QVERIFY(dialog.Browse());
    QCOMPARE(dialog.List(0)->topLevelItemCount(), 0);
    QVERIFY(!dialog.Tabs()->isTabEnabled(0));
    QVERIFY(!dialog.ImportButton()->isEnabled());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::ImportDialogTest)
#include "import_dialog_test.moc"
