// The standard dialog: both modes, the details of a definition, and the switch from the main
// window's menus, the Mode panel, a new project and the compile wizard's "Change..." button.

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "compiler/compile_wizard.h"
#include "compiler/options_page.h"
#include "core/file_io.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/standard_dialog.h"
#include "shell/status_panel.h"
#include "turrets/editor_window.h"

namespace tb::test {

namespace {

// Collects the row texts in list order, so a whole list can be compared with one QStringList.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

void ClickRow(QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  // The click goes to the viewport, which gets a list's mouse input, at the centre of the row's
  // rectangle, so selection and current-item changes happen as for a user's click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Drives the dialog the program opens: picks `row` (or leaves the selection when -1) and
// presses the button; records what the dialog showed.
struct DialogDriver {
  // -1 leaves whatever selection the dialog opened with.
  int Row = -1;
  bool Confirm = true;
  // Counts each time the program opened its dialog through this driver.
  int Shown = 0;
  QString Caption;
  QString OkText;
  // Taken before any row is clicked, so it shows the state the dialog opened in.
  bool OkEnabledBefore = false;

  int operator()(QDialog& dialog) {
    // A reference dynamic_cast throws std::bad_cast if the program opens some other dialog here.
    auto& standard = dynamic_cast<app::StandardDialog&>(dialog);
    ++Shown;
    Caption = standard.windowTitle();
    OkText = standard.OkButton()->text();
    OkEnabledBefore = standard.OkButton()->isEnabled();
    // Shown first so the list is laid out and its row rectangles are valid for ClickRow.
    standard.show();
    if (Row >= 0) ClickRow(standard.List(), Row);
    // A click on a disabled button does nothing, so the result then stays at its default,
    // rejected.
    QTest::mouseClick(Confirm ? standard.OkButton() : standard.CancelButton(), Qt::LeftButton);
    // The return value stands for the code a modal run of the dialog would have given.
    return standard.result();
  }
};

}  // namespace

class StandardDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void ChangeModeShowsTheProjectsStandardAndItsNotes() {
    RunningProgram run;
    QVERIFY(run.Started);
    app::StandardDialog dialog(run.Session(), app::StandardDialog::Mode::Change);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Standard"));
    QCOMPARE(dialog.Explanation()->text(),
             QStringLiteral("A \"KVTB standard\" is a set of resources and data that you can "
                            "readily use in your mod, and it also assigns your mod's basic "
                            "compatibility."));
    QCOMPARE(Texts(dialog.List()), QStringList({"Version110.sdb", "Version111.sdb"}));
    // The project's current standard, 1.11, is preselected.
    QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("Version111.sdb"));
    QCOMPARE(dialog.OkButton()->text(), QStringLiteral("Convert"));
    // In this mode OK reads "Convert" and is the default button.
    QVERIFY(dialog.OkButton()->isDefault());
    QCOMPARE(dialog.ModeName()->text(), QStringLiteral("Kervane 1.11 (update)"));
    QVERIFY(dialog.Notes()->text().startsWith(
        QStringLiteral("Kervane version 1.11, the first update of the game.\nMods of")));

    ClickRow(dialog.List(), 0);
    // Clicking a row shows that definition's name straight away.
    QCOMPARE(dialog.ModeName()->text(), QStringLiteral("Kervane 1.10 (first release)"));
    // Looking changes nothing: only the header was read.
    QCOMPARE(run.Session().StandardInfo.StandardID, std::string("1.11"));

    // A definition without notes.
    WriteFile(run.Folder.In("Bare.sdb"), "KVTB 2.0.Text\r\nid=0.9\r\nname=Bare\r\n");
    app::StandardDialog again(run.Session(), app::StandardDialog::Mode::Change);
    // The new definition appears at row 0 of this list.
    ClickRow(again.List(), 0);
    QCOMPARE(again.List()->currentItem()->text(), QStringLiteral("Bare.sdb"));
    // A definition with only an id and a name shows this placeholder for its notes.
    QCOMPARE(again.Notes()->text(), QStringLiteral("No details available"));
  }

  void NewProjectModeWaitsForAChoice() {
    RunningProgram run;
    app::StandardDialog dialog(run.Session(), app::StandardDialog::Mode::NewProject);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create New Mod"));
    QCOMPARE(dialog.OkButton()->text(), QStringLiteral("Create New"));
    QVERIFY(dialog.Explanation()->text().startsWith(
        QStringLiteral("Please select what version of Kervane that this mod will be made for.")));
    // In this mode neither a current row nor an enabled OK exists until the user picks one.
    QVERIFY(!dialog.OkButton()->isEnabled());
    QVERIFY(!dialog.List()->currentItem());
    // The list taking the focus makes its first entry current, but nothing is chosen yet.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // The focus event is sent directly, so no window activation is needed.
    QApplication::sendEvent(dialog.List(), &focus);
    QVERIFY(!dialog.OkButton()->isEnabled());
    QVERIFY(dialog.ModeName()->text().isEmpty());
    // Confirming with nothing chosen leaves the project on 1.11.
    dialog.Confirm();
    QCOMPARE(run.Session().StandardInfo.StandardID, std::string("1.11"));
    ClickRow(dialog.List(), 1);
    QVERIFY(dialog.OkButton()->isEnabled());
  }

  void WithoutDefinitionsTheListIsEmptyAndOkDoesNothing() {
    RunningProgram run;
    for (const char* name : {"Version110.sdb", "Version111.sdb"}) {
      // With both shipped definitions removed, the folder holds none.
      std::filesystem::remove(run.Folder.In(name));
    }
    app::StandardDialog dialog(run.Session(), app::StandardDialog::Mode::Change);
    QCOMPARE(dialog.List()->count(), 0);
    dialog.Confirm();
    // OK on an empty list rejects and changes nothing.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(run.Session().StandardInfo.StandardID, std::string("1.11"));
  }

  void ChangeStandardSwitchesTheProjectAndTheOpenEditors() {
    RunningProgram run;
    Session& session = run.Session();
    DialogDriver driver;
    driver.Row = 0;
    // std::ref makes the program call this very driver, so Shown and Caption are read back here; a
    // copy would keep its own counts.
    run.Program().Interaction().DialogDriver = std::ref(driver);
    // Opened before the change, so LastSDB below shows that open editors reload the new standard.
    app::EditorWindow* weapons = run.Editors().Editor(app::kModuleWeapons);
    QVERIFY(weapons);
    QAction* change = MenuAction(run.Main(), "&Tools", "Change Standard...");
    QVERIFY(change && change->isEnabled());
    // Triggering the action runs the same path as choosing the menu entry.
    change->trigger();
    QCOMPARE(driver.Shown, 1);
    QCOMPARE(driver.Caption, QStringLiteral("Change Standard"));
    QCOMPARE(session.StandardInfo.StandardID, std::string("1.10"));
    QCOMPARE(session.ProjectSet.Standard, std::string("Version110.sdb"));
    // Switching the standard marks the project as changed.
    QVERIFY(HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(weapons->LastSDB, session.StandardInfo.LoadStamp);
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Switched to the 1.10 standard"));
    QCOMPARE(run.Main().ModePanel()->text(), QStringLiteral("  Version110.sdb"));

    // Cancel leaves everything as it was and says nothing.
    run.Main().SetStatus("");
    driver.Confirm = false;
    driver.Row = 1;
    change->trigger();
    QCOMPARE(session.StandardInfo.StandardID, std::string("1.10"));
    QCOMPARE(run.Main().MessagePanel()->Text(), QString());

    // The Mode panel's double click and the compile wizard's button open it too.
    driver.Confirm = true;
    QTest::mouseClick(run.Main().ModePanel(), Qt::LeftButton);
    // The single click opens nothing; only the double click does, so Shown goes from 2 to 3, and
    // row 1 gives 1.11.
    QTest::mouseDClick(run.Main().ModePanel(), Qt::LeftButton);
    QCOMPARE(driver.Shown, 3);
    QCOMPARE(session.StandardInfo.StandardID, std::string("1.11"));

    auto* wizard = qobject_cast<app::CompileWizard*>(run.Editors().OpenEditor(app::kModuleCompile));
    QVERIFY(wizard);
    // The options page is found among the wizard's children.
    auto* options = wizard->findChild<app::ProjectOptionsPage*>();
    QVERIFY(options && options->ChangeButton()->isEnabled());
    driver.Row = 0;
    QTest::mouseClick(options->ChangeButton(), Qt::LeftButton);
    // The wizard's button opens the same dialog, and row 0 brings back 1.10.
    QCOMPARE(driver.Shown, 4);
    QCOMPARE(session.ProjectSet.Standard, std::string("Version110.sdb"));
  }

  void ARefusedDefinitionLeavesTheDialogOpenAndTheProjectAlone() {
    RunningProgram run;
    // This file is not a definition yet is still listed, at row 0.
    WriteFile(run.Folder.In("Broken.sdb"), "not a definition\r\n");
    app::StandardDialog dialog(run.Session(), app::StandardDialog::Mode::Change);
    ClickRow(dialog.List(), 0);
    QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("Broken.sdb"));
    // Copied before confirming, to compare with afterwards.
    const std::string standard = run.Session().ProjectSet.Standard;
    dialog.Confirm();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(run.LastMessage(), std::string("\"Broken.sdb\" is not a KVTB standard definition.  "
                                            "The project stays with the 1.11 standard."));
    QCOMPARE(run.Session().ProjectSet.Standard, standard);
    // A refused definition neither changes the project nor marks it unsaved.
    QVERIFY(!HasUnsavedChanges(run.Session().ProjectSet));
  }

  void ANewProjectTakesTheChosenStandard() {
    RunningProgram run;
    Session& session = run.Session();
    DialogDriver driver;
    run.Program().Interaction().DialogDriver = std::ref(driver);
    // Each NewProject asks this question first, so a Yes is queued before every call.
    run.Answer(Answer::Yes);  // "Begin a new KV mod?"
    // With no row picked, OK is disabled, so the dialog ends rejected.
    run.Main().NewProject();  // the dialog cancelled: nothing happens
    QCOMPARE(driver.Shown, 1);
    QCOMPARE(driver.Caption, QStringLiteral("Create New Mod"));
    QVERIFY(!driver.OkEnabledBefore);
    QVERIFY(run.Main().MessagePanel()->Text().isEmpty());

    driver.Row = 0;
    run.Answer(Answer::Yes);
    run.Main().NewProject();
    QCOMPARE(session.StandardInfo.StandardID, std::string("1.10"));
    QCOMPARE(session.ProjectSet.Standard, std::string("Version110.sdb"));
    // Unlike a change of standard, a new project starts with no unsaved changes.
    QVERIFY(!HasUnsavedChanges(session.ProjectSet));
    QCOMPARE(run.Main().MessagePanel()->Text(), QStringLiteral("Started work on a new project"));
  }
};

}  // namespace tb::test

// QTEST_MAIN runs the private slots in order; the .moc include serves the Q_OBJECT class in this
// .cpp file.
QTEST_MAIN(tb::test::StandardDialogTest)
#include "standard_dialog_test.moc"
