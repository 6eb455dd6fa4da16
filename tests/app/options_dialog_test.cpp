// The options dialog and the about box: the pages, the auto-save box (which shows the stored
// delay), the editors' stock lists after "Show ZNULL Items", browsing for a tool, the three
// buttons and user.cfg.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/about_dialog.h"
#include "shell/options_dialog.h"
#include "turrets/editor_window.h"

namespace tb::test {

namespace {

// Opens the dialog from its menu item and hands it to `drive`, which returns the result.
void OpenFromMenu(RunningProgram& run, const QString& menu, const QString& caption,
                  const std::function<void(app::OptionsDialog&)>& drive) {
  int shown = 0;
  // The driver stands in for showing the dialog modally. It counts how many dialogs appear, runs
  // `drive`, and returns the dialog's result as the exec result.
  run.Program().Interaction().DialogDriver = [&](QDialog& dialog) {
    ++shown;
    auto& options = dynamic_cast<app::OptionsDialog&>(dialog);
    options.show();
    drive(options);
    return options.result();
  };
  // A failed `QVERIFY` returns at once from this helper. When that happens, the driver is left
  // installed.
  QAction* action = MenuAction(run.Main(), menu, caption);
  QVERIFY(action && action->isEnabled());
  action->trigger();
  // Exactly one dialog must open for one trigger of the menu item.
  QCOMPARE(shown, 1);
  // The driver captures `shown` and `drive` by reference, and both die when this function returns.
  // It is removed here so that later dialogs do not call into a dead frame.
  run.Program().Interaction().DialogDriver = nullptr;
}

std::string SettingsFile(RunningProgram& run) {
  return ReadFile(run.Folder.In("user.cfg"));
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Help > "About KVTB 2.0..." is a dialog of its own; Options has only its settings pages.
  void AboutIsADialogOfItsOwn() {
    RunningProgram run;
    int shown = 0;
    run.Program().Interaction().DialogDriver = [&](QDialog& dialog) {
      ++shown;
      auto* about = dynamic_cast<app::AboutDialog*>(&dialog);
      // Any other dialog is left alone and returns 0.
      if (!about) return 0;
      about->show();
      // `QCOMPARE` and `QVERIFY` expand to a bare `return` when they fail. That does not fit a
      // driver that must return an `int`, so the checks run inside a void lambda that is called
      // immediately.
      [&] {
        QCOMPARE(about->windowTitle(), QStringLiteral("About KVTB 2.0"));
        QVERIFY(about->findChild<QLabel*>("lblVersion")->text().endsWith("2.16.128"));
        QCOMPARE(about->findChild<QLabel*>("lblTitle")->text(),
                 QStringLiteral("Kervane Tinkerbay v2.0 RE"));
        QVERIFY(about->DebugNotice()->text().isEmpty());
      }();
      // Escape closes the box, and the result that gives is what the driver returns.
      QTest::keyClick(about, Qt::Key_Escape);
      return about->result();
    };
    QAction* action = MenuAction(run.Main(), "&Help", "About KVTB 2.0...");
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QCOMPARE(shown, 1);
    run.Program().Interaction().DialogDriver = nullptr;

    OpenFromMenu(run, "&Tools", "Options / Configuration", [](app::OptionsDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Options / Configuration"));
      QStringList pages;
      for (int i = 0; i < dialog.Pages()->count(); ++i) pages << dialog.Pages()->tabText(i);
      QCOMPARE(pages, QStringList({"Environment", "Utilities", "Versions"}));
      // In a Qt button caption, "&&" is the escape for a single visible "&".
      QCOMPARE(dialog.AcceptButton()->text(), QStringLiteral("Accept && Save"));
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });

    // The switch is passed on the command line. The box is then built directly on that session to
    // check the debug notice, without going through the menu.
    RunningProgram debug("-letmetinkerwiththeinside");
    app::AboutDialog about(debug.Session());
    QVERIFY(about.DebugNotice()->text().startsWith(QStringLiteral("KVTB Debug Mode Activated!")));
  }

  void TheAutoSaveBoxShowsTheStoredDelayAndAcceptKeepsIt() {
    RunningProgram run;
    // The delay is stored in seconds: 600 seconds shows as "10" minutes in the box.
    run.Session().Settings.AutoSave = 600;
    OpenFromMenu(run, "&Tools", "Options / Configuration", [](app::OptionsDialog& dialog) {
      QCOMPARE(dialog.Pages()->tabText(dialog.Pages()->currentIndex()),
               QStringLiteral("Environment"));
      QVERIFY(dialog.AutoSaveBox()->isChecked());
      QVERIFY(dialog.AutoSaveMinutes()->isEnabled());
      QCOMPARE(dialog.AutoSaveMinutes()->text(), QStringLiteral("10"));
      QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
    });
    QCOMPARE(run.Session().Settings.AutoSave, 600.0f);
    // Accept writes user.cfg, and every entry there ends in "\r\n".
    QVERIFY(Has(SettingsFile(run), "AutoSave=600\r\n"));
  }

  void UntickingSwitchesAutoSaveOffAndTickingAnewStartsWithFiveMinutes() {
    RunningProgram run;
    Session& session = run.Session();
    // Marking a change starts the auto-save countdown. That gives a timer to watch when auto-save
    // is switched off.
    MarkChanged(session, session.ProjectSet, 6, 1);  // the count-down runs
    QVERIFY(run.Main().SaveTimer().isActive());

    app::OptionsDialog dialog(run.Editors(), 1);
    dialog.show();
    // Unticking sets the minutes to "0" and locks the field, and Accept stores 0.
    dialog.AutoSaveBox()->click();
    QCOMPARE(dialog.AutoSaveMinutes()->text(), QStringLiteral("0"));
    QVERIFY(!dialog.AutoSaveMinutes()->isEnabled());
    dialog.AcceptAndSave();
    QVERIFY(Has(SettingsFile(run), "AutoSave=0\r\n"));
    MarkChanged(session, session.ProjectSet, 6, 1);
    // With a delay of 0, a new change no longer starts the countdown.
    QVERIFY(!run.Main().SaveTimer().isActive());  // no auto-save follows any edit

    app::OptionsDialog again(run.Editors(), 1);
    again.show();
    QVERIFY(!again.AutoSaveBox()->isChecked());
    again.AutoSaveBox()->click();
    // Ticking again starts from 5 minutes, which is 300 seconds in the working copy; typing "2"
    // then gives 120 seconds.
    QCOMPARE(again.AutoSaveMinutes()->text(), QStringLiteral("5"));
    QCOMPARE(again.WorkingCopy().AutoSave, 300.0f);
    again.AutoSaveMinutes()->selectAll();
    QTest::keyClicks(again.AutoSaveMinutes(), "2");
    QCOMPARE(again.WorkingCopy().AutoSave, 120.0f);
    QTest::keyClicks(again.AutoSaveMinutes(), "-");  // refused by the box
    QCOMPARE(again.AutoSaveMinutes()->text(), QStringLiteral("2"));
    again.AcceptAndSave();
    QCOMPARE(session.Settings.AutoSave, 120.0f);
  }

  void OnlyShowNullMakesTheEditorsRebuildTheirStockLists() {
    RunningProgram run;
    app::EditorWindow* weapons = run.Editors().Editor(app::kModuleWeapons);
    // A nonzero `LastSDB` is what a loaded weapons editor shows here.
    QVERIFY(weapons && weapons->LastSDB != 0);

    app::OptionsDialog keepLog(run.Editors(), 1);
    keepLog.KeepLogBox()->click();
    // A change that touches only the log setting is accepted and saved but leaves `LastSDB` as it
    // was.
    keepLog.AcceptAndSave();
    QVERIFY(!run.Session().Settings.KeepLog);
    QVERIFY(Has(SettingsFile(run), "KeepLog=0\r\n"));
    QVERIFY(weapons->LastSDB != 0);

    app::OptionsDialog showNull(run.Editors(), 1);
    showNull.ShowNullBox()->click();
    showNull.AdvancedOption()->click();
    // Here "Show ZNULL Items" and the advanced option change in the same accept, and afterwards
    // `LastSDB` drops to 0.
    showNull.AcceptAndSave();
    QVERIFY(run.Session().Settings.ShowNull);
    QVERIFY(run.Session().Settings.Advanced);
    QCOMPARE(weapons->LastSDB, 0);
  }

  void BrowsingStoresTheToolsFolder() {
    RunningProgram run;
    Session& session = run.Session();
    // Page 2 opens on "Utilities". A tool not yet located shows " - Not Found -".
    app::OptionsDialog dialog(run.Editors(), 2);
    QCOMPARE(dialog.ToolFolder(0)->text(), QStringLiteral(" - Not Found -"));

    // The queued choice answers the next file dialog. The field then shows only the folder part of
    // the chosen file, with its trailing slash.
    run.ChooseFile("/games/kervane/kervane.exe");
    dialog.Browse(0);
    const FileDialogRequest& request = run.Script.FileDialogs.back();
    QCOMPARE(request.Filter, std::string("Kervane|kervane.exe"));
    QCOMPARE(request.InitialFolder, PathToBytes(session.ProgramFolder));
    QVERIFY(request.MustExist);
    QCOMPARE(dialog.ToolFolder(0)->text(), QStringLiteral("/games/kervane/"));
    QCOMPARE(dialog.WorkingCopy().GamePath, std::string("/games/kervane/"));

    // Nothing is queued, so this browse is cancelled and the slicer path stays empty.
    dialog.Browse(2);  // cancelled
    QCOMPARE(run.Script.FileDialogs.back().Filter,
             std::string("Kvm Slicer|Kvm Slicer.exe;KvmSlicer.exe"));
    QCOMPARE(dialog.WorkingCopy().ModelSlicerPath, std::string());
    // The next search for the game opens in the folder that the first search stored.
    dialog.Browse(0);
    QCOMPARE(run.Script.FileDialogs.back().InitialFolder, std::string("/games/kervane/"));

    // The log is flushed first so that the lines just written are in the file.
    session.Log.FlushLog();
    const std::string log = ReadFile(run.Folder.In(std::string(kLogFileName)));
    QVERIFY(Has(log, "formConfig.cmdSearch_Click"));
    QVERIFY(Has(log, "- Index=2"));
    QVERIFY(Has(log, "Searching for Kvm Slicer..."));
    QVERIFY(Has(log, "User selected cancel"));

    dialog.AcceptAndSave();
    QVERIFY(Has(SettingsFile(run), "Kervane=/games/kervane/\r\n"));
  }

  void UndoAndCancelKeepTheSettings() {
    RunningProgram run;
    const std::string before = SettingsFile(run);
    app::OptionsDialog dialog(run.Editors(), 1);
    dialog.show();
    dialog.ShowNullBox()->click();
    dialog.RecentFileCount()->selectAll();
    QTest::keyClicks(dialog.RecentFileCount(), "3");
    QCOMPARE(int(dialog.WorkingCopy().MaxFiles), 3);
    // Undo restores the values the dialog opened with: "Show ZNULL Items" unticked and a count of
    // 9.
    dialog.UndoChanges();
    QVERIFY(!dialog.ShowNullBox()->isChecked());
    QCOMPARE(dialog.RecentFileCount()->text(), QStringLiteral("9"));
    dialog.ShowNullBox()->click();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // Cancel rejects the dialog. Neither the session nor user.cfg may change, down to the byte.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!run.Session().Settings.ShowNull);
    QCOMPARE(SettingsFile(run), before);
  }

  void TheRecentFileCountTakesEffectAfterAccept() {
    RunningProgram run;
    Session& session = run.Session();
    session.RecentFiles = {"/mods/a.kvp", "/mods/b.kvp", "/mods/c.kvp"};
    // The recent-file menu is rebuilt from the session's list before the count is cut.
    run.Main().ShowRecentFiles();
    QCOMPARE(run.Main().RecentFileActions().size(), 3);
    OpenFromMenu(run, "&Tools", "Options / Configuration", [](app::OptionsDialog& dialog) {
      dialog.RecentFileCount()->selectAll();
      QTest::keyClicks(dialog.RecentFileCount(), "1");
      dialog.AcceptAndSave();
    });
    // After Accept, only one recent-file entry remains in the menu.
    QCOMPARE(run.Main().RecentFileActions().size(), 1);
    QVERIFY(Has(SettingsFile(run), "MaxFiles=1\r\n"));
  }

  void VersionsShowTheProjectOnceItWasSaved() {
    RunningProgram run;
    Session& session = run.Session();
    {
      app::OptionsDialog dialog(run.Editors(), 3);
      QCOMPARE(dialog.Pages()->tabText(dialog.Pages()->currentIndex()), QStringLiteral("Versions"));
      QCOMPARE(dialog.ProjectInformation()->toPlainText(),
               QStringLiteral("The current KVTB project data has not been saved to disk."));
    }
    run.ChooseFile(run.In("Versions.kvp"));
    // Once the project is saved, the Versions page shows the file name and the format line.
    QVERIFY(run.Main().SaveProject(true));
    app::OptionsDialog dialog(run.Editors(), 3);
    const QString text = dialog.ProjectInformation()->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Versions.kvp\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("KVP Version 264, Binary\n")), qPrintable(text));
    QVERIFY(session.ProjectSet.FormatVersion > 0);
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::OptionsDialogTest)
#include "options_dialog_test.moc"
