// The Debug menu's database tools from the main window: Save Database, Compact, Compare and the
// recovery window.

#include <QtTest>
#include <algorithm>

#include "core/file_io.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/recover_window.h"
#include "shell/status_panel.h"

namespace tb::test {

namespace {

// Walks the Debug menu's actions. With an empty menu name it matches a top-level action by its
// caption; otherwise it searches only the submenu whose own text equals menu. It returns nullptr
// when nothing matches, so the callers check the result before reading its state.
QAction* DebugItem(app::MainWindow& main, const QString& menu, const QString& caption) {
  for (QAction* action : main.DebugMenu()->actions()) {
    if (menu.isEmpty() && action->text() == caption) return action;
    if (action->text() != menu || !action->menu()) continue;
    for (QAction* item : action->menu()->actions()) {
      if (item->text() == caption) return item;
    }
  }
  return nullptr;
}

}  // namespace

// Each slot builds its own RunningProgram, so files written and answers queued in one test do not
// carry into the next.
class DatabaseToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void SaveDatabaseWritesAKindsFileOrSaysWhereItsRowsAre() {
    RunningProgram run("-letmetinkerwiththeinside");
    QVERIFY(run.Started);
    app::MainWindow& main = run.Main();
    QAction* chassis = DebugItem(main, "Save Database", "Chassis Data");
    QVERIFY(chassis && chassis->isEnabled());
    chassis->trigger();
    // The chassis entry writes its file into the program folder, and the message panel names that
    // file.
    QVERIFY(std::filesystem::exists(run.Folder.In("Bodies - 1.11.dtb")));
    QCOMPARE(main.MessagePanel()->Text(), QStringLiteral("Saved Bodies - 1.11.dtb"));
    // An entry with nothing of its own to write is greyed, its whole note in its tip; the
    // "Save Binary" mark that changed nothing is gone.
    QAction* ecm = DebugItem(main, "Save Database", "ECM Data");
    QVERIFY(ecm && !ecm->isEnabled());
    QCOMPARE(ecm->toolTip(),
             QStringLiteral("ECM systems are saved with the sensors (Sensors Data)"));
    QAction* warheads = DebugItem(main, "Save Database", "Warhead Data");
    QVERIFY(warheads && !warheads->isEnabled());
    QCOMPARE(warheads->toolTip(),
             QStringLiteral("The warheads chart is kept in the standard's own warheads file"));
    QVERIFY(!DebugItem(main, "Save Database", "Save Binary"));
    QAction* weapons = DebugItem(main, "Save Database", "Weapon Data");
    QVERIFY(weapons && weapons->isEnabled());
  }

  void CompactAndCompareReportWhatTheyFound() {
    RunningProgram run("-letmetinkerwiththeinside");
    QVERIFY(run.Started);
    app::MainWindow& main = run.Main();
    // The two files differ only in the value of row "A" (1 against 2), so Compact counts 1
    // modification and writes mine.dtb.dtb beside the chosen file.
    WriteFile(run.Folder.In("Basic.dtb"),
              CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1", "End.Weps"}));
    WriteFile(run.Folder.In("mine.dtb"),
              CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",2", "End.Weps"}));
    // The file dialog's answer is set before the menu item is triggered, because the dialog takes
    // it from the run's script.
    run.ChooseFile(run.In("mine.dtb"));
    DebugItem(main, QString(), "Compact database...")->trigger();
    QCOMPARE(main.MessagePanel()->Text(), QStringLiteral("1 modification found"));
    QVERIFY(std::filesystem::exists(run.Folder.In("mine.dtb.dtb")));

    // Without Basic.dtb Compact says so and compacts against a base the user chooses.
    WriteFile(run.Folder.In("other base.dtb"), ReadFile(run.Folder.In("Basic.dtb")));
    std::filesystem::remove(run.Folder.In("Basic.dtb"));
    // Against a base holding only "A",1, the rows "B" and "C" are new, which gives the 2
    // modifications checked below.
    WriteFile(run.Folder.In("mine.dtb"),
              CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1", "\"B\",2", "\"C\",3", "End.Weps"}));
    run.ChooseFile(run.In("mine.dtb"));
    // Yes answers the question about the missing Basic.dtb; the next chosen file then serves as
    // the base.
    run.Answer(Answer::Yes);
    run.ChooseFile(run.In("other base.dtb"));
    DebugItem(main, QString(), "Compact database...")->trigger();
    QVERIFY(run.LastMessage().find("was not found") != std::string::npos);
    QCOMPARE(main.MessagePanel()->Text(), QStringLiteral("2 modifications found"));
    // Basic.dtb is put back from the copy so that Compare below has its usual base.
    WriteFile(run.Folder.In("Basic.dtb"), ReadFile(run.Folder.In("other base.dtb")));

    // Both Compare dialogs get mine.dtb, so the tool refuses and writes no Comparedmine.dtb.
    run.ChooseFile(run.In("mine.dtb"), 2);
    run.ChooseFile(run.In("mine.dtb"));
    DebugItem(main, QString(), "Compare Data...")->trigger();
    QCOMPARE(main.MessagePanel()->Text(), QStringLiteral("Cannot compare one file with itself"));
    QVERIFY(!std::filesystem::exists(run.Folder.In("Comparedmine.dtb")));
    WriteFile(run.Folder.In("mine.dtb"),
              CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",2", "End.Weps"}));
    // mine.dtb now holds "A",2 while Basic.dtb holds "A",1, so there is one difference.
    // Comparedmine.dtb then keeps only that differing row.
    run.ChooseFile(run.In("mine.dtb"), 2);
    run.ChooseFile(run.In("Basic.dtb"));
    DebugItem(main, QString(), "Compare Data...")->trigger();
    QCOMPARE(main.MessagePanel()->Text(),
             QStringLiteral("Found 1 difference between the two files"));
    // The dialogs say which file they ask for.
    const auto& dialogs = run.Script.FileDialogs;
    // Of the last two dialogs, the one before the last asked for the first file.
    QCOMPARE(dialogs[dialogs.size() - 2].Title, std::string("Compare Data: the first file"));
    QCOMPARE(dialogs.back().Title, std::string("Compare Data: the file to compare it with"));
    // The second dialog offers database files; a stats file only the file of its own name.
    QCOMPARE(run.Script.FileDialogs.back().Filter,
             std::string("KVTB Database (*.dtb) to compare with|*.dtb"));
    QCOMPARE(ReadFile(run.Folder.In("Comparedmine.dtb")), CrLf({"\"A\",2"}));
  }

  void RecoverShowsOneRowPerSectionAndRefusesOtherFiles() {
    RunningProgram run;
    QVERIFY(run.Started);
    const std::filesystem::path demo =
        tb::test::SourceFolder() / "examples" / "demo.kvp";
    const std::string bytes = ReadFile(demo);
    // Counts tags as a '[' with a ']' five bytes later; for example "[ABCD]" counts once. The loop
    // bound i + 5 < size keeps bytes[i + 5] in range. The count is the row number the recovery
    // view must reach.
    int tags = 0;
    for (std::size_t i = 0; i + 5 < bytes.size(); ++i) {
      if (bytes[i] == '[' && bytes[i + 5] == ']') ++tags;
    }
    // More than three tags makes the row check below meaningful for a file with several sections.
    QVERIFY(tags > 3);
    app::RecoverWindow window(run.Session());
    run.ChooseFile(demo.string());
    window.LoadKvp();
    const std::vector<RecoverRun>& runs = window.View()->Runs();
    QVERIFY(!runs.empty());
    QCOMPARE(runs.back().Row, tags);
    // Bytes before the first tag are shown black, and the first section run is green, starting at
    // its '['.
    QCOMPARE(runs[0].Colour, RecoverColour::Black);
    QCOMPARE(runs[1].Colour, RecoverColour::Green);
    QCOMPARE(runs[1].Bytes.substr(0, 1), std::string("["));
    QVERIFY(run.Script.Messages.empty());
    // An intact file has no notes; one cut short says where its last record ends.
    QVERIFY(std::none_of(runs.begin(), runs.end(),
                         [](const RecoverRun& r) { return r.Colour == RecoverColour::Note; }));
    // Cutting the last three bytes leaves a record unfinished, so the layout ends with a note run.
    const std::vector<RecoverRun> cut = LayOutProjectBytes(bytes.substr(0, bytes.size() - 3));
    QCOMPARE(cut.back().Colour, RecoverColour::Note);
    QVERIFY(cut.back().Bytes.find(" -- record cut after ") != std::string::npos);

    // A file with no section tags is refused with kRecoverNotData.
    WriteFile(run.Folder.In("notes.kvp"), "plain words\r\n");
    run.ChooseFile(run.In("notes.kvp"));
    window.LoadKvp();
    QCOMPARE(run.LastMessage(), std::string(kRecoverNotData));
    QCOMPARE(window.View()->Runs().back().Row, tags);  // the shown file stays
  }
};

}  // namespace tb::test

// QTEST_MAIN supplies main() to run the slots in order. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tb::test::DatabaseToolsTest)
#include "database_tools_test.moc"
