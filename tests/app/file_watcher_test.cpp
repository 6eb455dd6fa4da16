// The file watcher: opened from the Debug menu, its rows, the values after a save and after
// changes, the pop-up menu's commands on the label clicked, and its end with the program.

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "data/data_set.h"
#include "running_program.h"
#include "shell/file_watcher.h"

namespace tb::test {

namespace {

const QColor kBlue{0, 0, 255};

QColor TextColour(const QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

app::FileWatcher* OpenWatcher(RunningProgram& run) {
  for (QAction* action : run.Main().DebugMenu()->actions()) {
    if (action->text() == QStringLiteral("KVP Watcher")) action->trigger();
  }
  return qobject_cast<app::FileWatcher*>(run.Editors().Editor(app::kModuleWatcher));
}

}  // namespace

class FileWatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensFromTheDebugMenuBelowTheMainWindow() {
    RunningProgram run("-letmetinkerwiththeinside");
    app::FileWatcher* watcher = OpenWatcher(run);
    QVERIFY(watcher);
    QVERIFY(watcher->isVisible());
    QCOMPARE(watcher->windowTitle(), QStringLiteral("KVP Watcher"));  // the name of its menu entry
    QVERIFY(!(watcher->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(watcher->CaptionLabel(0)->text(), QStringLiteral("Last Edit:"));
    QVERIFY(watcher->CaptionLabel(0)->font().bold());
    QCOMPARE(watcher->CaptionLabel(6)->text(), QStringLiteral("Weapons"));
    QCOMPARE(watcher->CaptionLabel(16)->text(), QStringLiteral("Features"));
    QCOMPARE(watcher->RefreshTimer().interval(), 1000);
    QVERIFY(watcher->RefreshTimer().isActive());
    QVERIFY(watcher->geometry().top() > run.Main().frameGeometry().top());

    // Opening it again raises the same window.
    QCOMPARE(OpenWatcher(run), watcher);

    // The main window's end takes it along.
    run.Answer(Answer::Ok);
    run.Main().close();
    QTRY_VERIFY(!run.Editors().Editor(app::kModuleWatcher));
  }

  void ShowsTheStampsAndSetsThemByHand() {
    RunningProgram run("-letmetinkerwiththeinside");
    Session& session = run.Session();
    run.Clock.Seconds = 3600;
    MarkChanged(session, session.ProjectSet, 0, -1);  // as after a save
    app::FileWatcher* watcher = OpenWatcher(run);
    QVERIFY(watcher);
    QCOMPARE(watcher->FileStampLabel()->text(), QStringLiteral("01:00:00"));
    for (int kind = 0; kind < kWatchRows; ++kind) {
      QCOMPARE(watcher->MinorLabel(kind)->text(), QStringLiteral("-----"));
      QCOMPARE(watcher->MajorLabel(kind)->text(), QStringLiteral("-----"));
    }

    run.Clock.Seconds = 3725;
    MarkChanged(session, session.ProjectSet, 6, 1);
    watcher->RefreshTimer().setInterval(1);
    QTRY_COMPARE(watcher->MinorLabel(6)->text(), QStringLiteral("01:02:05"));
    QCOMPARE(watcher->ClockLabel()->text(), QStringLiteral("01:02:05"));
    QCOMPARE(watcher->MinorLabel(0)->text(), QStringLiteral("01:02:05"));
    QCOMPARE(TextColour(watcher->MinorLabel(6)), kBlue);
    QCOMPARE(watcher->MajorLabel(6)->text(), QStringLiteral("-----"));
    QCOMPARE(TextColour(watcher->MajorLabel(6)), QColor(Qt::black));
    watcher->RefreshTimer().setInterval(1000);

    // A click on a "Major" label opens the menu for that row and mode.
    QTest::mouseClick(watcher->MajorLabel(7), Qt::LeftButton);
    QCOMPARE(watcher->WatchKind, 7);
    QCOMPARE(watcher->WatchMode, 2);
    QTRY_VERIFY(watcher->PopupMenu()->isVisible());
    QStringList items;
    for (QAction* action : watcher->PopupMenu()->actions()) {
      items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    QCOMPARE(items, QStringList({"Apply Tweak", "Apply Major Change", "Clear all changes", "-",
                                 "Switch on", "Switch off"}));
    watcher->PopupMenu()->actions()[4]->trigger();  // "Switch on": a major change of row 7
    watcher->PopupMenu()->hide();
    QCOMPARE(watcher->MajorLabel(7)->text(), QStringLiteral("01:02:05"));
    QCOMPARE(watcher->MinorLabel(7)->text(), QStringLiteral("01:02:05"));

    // "Switch off" on a "Minor" label leaves the major value alone.
    watcher->ValueClicked(7, 1);
    watcher->PopupMenu()->hide();
    watcher->RunCommand(WatchCommand::SwitchOff);
    QCOMPARE(watcher->MinorLabel(7)->text(), QStringLiteral("-----"));
    QCOMPARE(watcher->MajorLabel(7)->text(), QStringLiteral("01:02:05"));

    // "Clear all changes" makes the project count as saved although nothing was written.
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    watcher->RunCommand(WatchCommand::ClearAllChanges);
    QVERIFY(!HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(watcher->FileStampLabel()->text(), QStringLiteral("01:02:05"));
    QCOMPARE(watcher->MinorLabel(0)->text(), QStringLiteral("-----"));

    // "Apply Tweak" is a change like any other: the auto-save count-down starts.
    run.Main().SaveTimer().stop();
    watcher->ValueClicked(3, 1);
    watcher->PopupMenu()->hide();
    run.Clock.Seconds = 3800;
    watcher->RunCommand(WatchCommand::ApplyTweak);
    QCOMPARE(watcher->MinorLabel(3)->text(), QStringLiteral("01:03:20"));
    QVERIFY(run.Main().SaveTimer().isActive());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::FileWatcherTest)
#include "file_watcher_test.moc"
