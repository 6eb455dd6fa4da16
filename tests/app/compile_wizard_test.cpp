// The compile wizard driven as a modder drives it: the options typed and clicked into the
// project, the priority box, a required archive read from a real archive file, the step change
// with the report tree, the report made again after the project changed, the message test, and
// a whole compile with the archive tool in place.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>
#include <filesystem>

#include "compiler/compile_kva.h"
#include "compiler/compile_result.h"
#include "compiler/compile_wizard.h"
#include "compiler/kva_archive.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/options_page.h"
#include "compiler/report_page.h"
#include "compiler/result_panel.h"
#include "core/file_io.h"
#include "core/process.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/loading_window.h"
#include "shell/qt_interaction.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"

namespace tb::test {

namespace fs = std::filesystem;

namespace {

// Finds an action by caption inside the "&Tools" menu of the menu bar. It returns null when there
// is no such menu or action.
QAction* ToolsAction(app::MainWindow& main, const QString& caption) {
  for (QAction* menu : main.menuBar()->actions()) {
    if (menu->text() != QStringLiteral("&Tools")) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (action->text() == caption) return action;
    }
  }
  return nullptr;
}

// Clicks the centre of the item's rectangle in the viewport, so the selection goes through the
// list's mouse handling as a user's click would.
void ClickRow(QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks a check box on its tick mark.
void ClickBox(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The texts of all rows, top to bottom.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// A mod archive file with this header.
fs::path WriteModArchive(const fs::path& path, const std::string& internalName,
                         std::int32_t priority, int version = 5) {
  // One STAT directory with one entry makes the file readable as an archive. The tests pass
  // version 4 and an empty name to stand for the game's base archive.
  Archive archive;
  archive.Header.Version = version;
  archive.Header.InternalName = internalName;
  archive.Header.Priority = priority;
  ArchiveEntry entry;
  entry.Data = "stats";
  archive.Directories.push_back({"STAT", {}, 0, {entry}});
  WriteFile(path, WriteArchive(archive).Bytes);
  return path;
}

}  // namespace

class CompileWizardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;
  // Cleared before run_ is reset in cleanup, so no test keeps a pointer into a destroyed program.
  app::CompileWizard* wizard_ = nullptr;

  Session& S() { return run_->Session(); }
  app::ProjectOptionsPage* Options() { return wizard_->Options(); }
  app::CompileReportPage* Report() { return wizard_->ReportPage(); }

  // Starts the program with this command line and opens the wizard through the main window's
  // compile button.
  void Open(const std::string& commandLine = "") {
    run_ = std::make_unique<RunningProgram>(commandLine);
    QVERIFY(run_->Started);
    QVERIFY(run_->Main().CompileButton()->isEnabled());
    QTest::mouseClick(run_->Main().CompileButton(), Qt::LeftButton);
    // The compile module's editor is taken to be the wizard.
    wizard_ = static_cast<app::CompileWizard*>(run_->Editors().Editor(app::kModuleCompile));
    QVERIFY(wizard_ && wizard_->isVisible());
  }

  // A project weapon (a copy of the first stock weapon) that a VTOL would fire indirectly:
  // error 25.
  // A stock weapon that no stock research topic adds or replaces, so that making it an
  // indirect-fire VTOL weapon raises that one error.
  std::string UnresearchedStockWeapon() {
    // Starts at element 1. It checks every result of every standard research topic, as new and as
    // old item. When every weapon is named somewhere, it falls back to element 1.
    for (std::size_t i = 1; i < S().StandardSet.Weapons.Items.size(); ++i) {
      const std::string& id = S().StandardSet.Weapons.Items[i].ID;
      bool named = false;
      for (const ResearchTopicData& topic : S().StandardSet.Topics.Items) {
        for (const ResultEntry& result : topic.Results) {
          named = named || result.NewItem == id || result.OldItem == id;
        }
      }
      if (!named) return id;
    }
    return S().StandardSet.Weapons.Items[1].ID;
  }

  std::string AddIndirectVtolWeapon() {
    // The weapon is copied into the project. Two VTOL salvoes with flight path 1 make it the
    // weapon that the report lists under EC25.
    const int element =
        CopyStandardToProject(S(), ComponentKind::Weapon, UnresearchedStockWeapon());
    WeaponData& weapon = S().ProjectSet.Weapons.Items[static_cast<std::size_t>(element)];
    weapon.VTOLSalvoes = 2;
    weapon.FlightPath = 1;
    MarkChanged(S(), S().ProjectSet, 6, 2);
    // The name is returned so the test can compare it with the report line "Weapon: <name>".
    return weapon.Name;
  }

  void SetVtolSalvoes(int salvoes) {
    // With 0 salvoes the weapon no longer raises the error; with 2 it does again. MarkChanged
    // records the edit, which is what makes the compile set stale.
    S().ProjectSet.Weapons.Items[1].VTOLSalvoes = static_cast<std::int16_t>(salvoes);
    MarkChanged(S(), S().ProjectSet, 6, 1);
  }

  void ClickTreeLine(const QString& key) {
    // QVERIFY2 reports the missing key, then the line is clicked as a user would click it.
    QTreeWidgetItem* line = Report()->Line(key);
    QVERIFY2(line, qPrintable(key));
    ClickItem(Report()->Tree(), line);
  }

 private slots:
  void cleanup() {
    wizard_ = nullptr;
    run_.reset();
  }

  void OpensFromTheButtonAndTheMenuOnItsFirstStep() {
    Open();
    QCOMPARE(wizard_->windowTitle(), QStringLiteral("Create KV Mod"));
    QCOMPARE(wizard_->StepCaption()->text(), QStringLiteral("Project Options"));
    QVERIFY(wizard_->StepText()->text().startsWith("Specify any needed options"));
    QVERIFY(!wizard_->BackButton()->isEnabled());
    QVERIFY(wizard_->NextButton()->isEnabled());
    QCOMPARE(wizard_->NextButton()->text(), QStringLiteral("Next ->"));
    // The defaults of a new project: archive file ZareroZar.kva, the active option, internal name
    // MyMod and priority 500.
    QCOMPARE(Options()->FileNameBox()->text(), QStringLiteral("ZareroZar.kva"));
    QVERIFY(Options()->ActiveOption()->isChecked());
    QCOMPARE(Options()->InternalNameBox()->text(), QStringLiteral("MyMod"));
    QCOMPARE(Options()->PriorityBox()->text(), QStringLiteral("500"));
    QVERIFY(!Options()->AutoPriorityBox()->isEnabled());
    QCOMPARE(Options()->StandardBox()->text(), app::FromBytes(S().StandardInfo.StandardName));
    QCOMPARE(Options()->ResearchLevelBox()->text(), QStringLiteral("0"));
    QVERIFY(!Options()->SortedFunctionsBox()->isVisible());
    QVERIFY(!Options()->FortressFixBox()->isVisible());
    // Filling the page from the project must not mark the project as changed.
    QVERIFY(!HasUnsavedChanges(S().ProjectSet));  // filling the boxes changed nothing

    QTest::mouseClick(wizard_->CancelButton(), Qt::LeftButton);
    // Cancel unloads the wizard, and the Tools menu entry loads it again.
    QVERIFY(!run_->Editors().IsLoaded(app::kModuleCompile));
    QAction* menu = ToolsAction(run_->Main(), QStringLiteral("Compile Kervane KVA"));
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    QVERIFY(run_->Editors().IsLoaded(app::kModuleCompile));
  }

  void OptionsAreTypedAndClickedIntoTheProject() {
    Open();
    QLineEdit* file = Options()->FileNameBox();
    file->selectAll();
    // The extension typed decides the option: a .kvi name is stored as typed and selects the
    // inactive option.
    QTest::keyClicks(file, "Alpha.kvi");
    QCOMPARE(S().ProjectSet.ArchiveFile, std::string("Alpha.kvi"));
    QVERIFY(Options()->InactiveOption()->isChecked());
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    QTest::mouseClick(Options()->ActiveOption(), Qt::LeftButton);
    // Clicking Active rewrites the extension in both the box and the project.
    QCOMPARE(file->text(), QStringLiteral("Alpha.kva"));
    QCOMPARE(S().ProjectSet.ArchiveFile, std::string("Alpha.kva"));
    file->selectAll();
    // A name typed without an extension gets .kvi when the inactive option is clicked.
    QTest::keyClicks(file, "MyMod");
    QTest::mouseClick(Options()->InactiveOption(), Qt::LeftButton);
    QCOMPARE(S().ProjectSet.ArchiveFile, std::string("MyMod.kvi"));

    QLineEdit* name = Options()->InternalNameBox();
    name->selectAll();
    QTest::keyClicks(name, "my mod!");
    // While typing, the space becomes an underscore and the "!" is dropped.
    QCOMPARE(name->text(), QStringLiteral("my_mod"));
    QCOMPARE(S().ProjectSet.InternalName, std::string("my_mod"));
    name->selectAll();
    name->insert(QStringLiteral("pasted, name too long"));  // a paste: 13 characters, filtered
    QCOMPARE(S().ProjectSet.InternalName, std::string("pasted_name_"));

    // Model files: Add appends "*.kvm" and selects it for the edit box.
    QVERIFY(!Options()->ModelBox()->isVisible());
    // With an empty list, Add appends the "*.kvm" placeholder and selects it for editing.
    QTest::mouseClick(Options()->AddModelButton(), Qt::LeftButton);
    QCOMPARE(Rows(Options()->ModelList()), QStringList({"*.kvm"}));
    QVERIFY(Options()->ModelBox()->isVisible());
    QCOMPARE(Options()->ModelBox()->text(), QStringLiteral("*.kvm"));
    Options()->ModelBox()->selectAll();
    QTest::keyClicks(Options()->ModelBox(), "models\\Gun.kvm");
    // The second Add stores the edited text in the selected row and appends a new placeholder, so
    // the edited link comes first.
    QTest::mouseClick(Options()->AddModelButton(), Qt::LeftButton);
    QCOMPARE(S().ProjectSet.ModelLinks, (std::vector<std::string>{"models\\Gun.kvm", "*.kvm"}));
    QCOMPARE(Rows(Options()->ModelList()), QStringList({"models\\Gun.kvm", "*.kvm"}));
    ClickRow(Options()->ModelList(), 0);
    QCOMPARE(Options()->ModelBox()->text(), QStringLiteral("models\\Gun.kvm"));
    // Remove drops the selected row. With nothing selected afterwards, the edit box hides and
    // Remove is disabled.
    QTest::mouseClick(Options()->RemoveModelButton(), Qt::LeftButton);
    QCOMPARE(S().ProjectSet.ModelLinks, (std::vector<std::string>{"*.kvm"}));
    QVERIFY(!Options()->ModelBox()->isVisible());
    QVERIFY(!Options()->RemoveModelButton()->isEnabled());

    // Without the companion program the register box is disabled, and the bit stays.
    S().ProjectSet.CompileFlags = 0x8;
    Options()->UpdateData();
    QVERIFY(!Options()->RegisterBox()->isEnabled());
    QVERIFY(!Options()->RegisterBox()->isChecked());
    // The bit survives while the box is disabled and shown unticked.
    QCOMPARE(S().ProjectSet.CompileFlags, 0x8u);
    // An empty file under the companion's executable name is enough to enable the box, and the box
    // then shows the bit as ticked.
    WriteFile(S().ProgramFolder / "MakeKVA" / ExecutableName(kCompanionName), "");
    Options()->UpdateData();
    QVERIFY(Options()->RegisterBox()->isEnabled());
    QVERIFY(Options()->RegisterBox()->isChecked());
    ClickBox(Options()->RegisterBox());
    QCOMPARE(S().ProjectSet.CompileFlags, 0u);

    // The auto-complete box applies only to a project with research topics.
    ClickBox(Options()->AutoCompleteBox());
    QCOMPARE(run_->LastMessage(),
             std::string("This option applies only to research-containing KVTB mods."));
    QVERIFY(!Options()->AutoCompleteBox()->isChecked());
    QCOMPARE(S().ProjectSet.CompileFlags & 1u, 0u);
  }

  void PriorityTakesWholeNumbersOfThe32BitRangeOnly() {
    Open();
    QLineEdit* box = Options()->PriorityBox();
    // Ten characters are enough for 2147483647, the largest priority accepted.
    QCOMPARE(box->maxLength(), 10);
    // The change serial is saved to prove that the refused pastes change nothing in the project.
    const std::uint64_t serial = S().ProjectSet.Stamps[0].ChangeSerial;
    // Pasted whole: refused, and the box shows the stored priority again when left.
    for (const char* text : {"", "-1", "2147483648", "12a", "1e3"}) {
      box->selectAll();
      box->insert(QString::fromLatin1(text));
      QCOMPARE(S().ProjectSet.Priority, 500);
      // CommitPriority does what leaving the box does: the refused text is replaced by the stored
      // 500.
      Options()->CommitPriority();
      QCOMPARE(box->text(), QStringLiteral("500"));
    }
    QCOMPARE(S().ProjectSet.Stamps[0].ChangeSerial, serial);
    // Typed: digits only; every whole number on the way is stored.
    box->selectAll();
    // Typed keys are filtered one by one: the "a" is dropped and the digits stored so far are
    // taken at once.
    QTest::keyClicks(box, "12a");
    QCOMPARE(box->text(), QStringLiteral("12"));
    QCOMPARE(S().ProjectSet.Priority, 12);
    box->selectAll();
    QTest::keyClicks(box, "abc-.");
    QCOMPARE(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "99999999");  // past 2147483647 the keys are refused
    QCOMPARE(box->text(), QStringLiteral("1299999999"));
    box->selectAll();
    QTest::keyClicks(box, "12");
    // Enter commits the box, which keeps showing the stored 12.
    QTest::keyClick(box, Qt::Key_Enter);  // leaving the box
    QCOMPARE(box->text(), QStringLiteral("12"));
    box->selectAll();
    QTest::keyClicks(box, "2147483647");
    // The largest 32-bit value is accepted and stored whole.
    QCOMPARE(S().ProjectSet.Priority, 2147483647);

    // "Next" asks for a priority above every required archive's.
    box->selectAll();
    QTest::keyClicks(box, "25");
    // The highest priority among the standard's required archives. The test needs it to be at
    // least 25, so that 25 is too low.
    std::int32_t highest = 0;
    for (const CorequisiteArchive& required : S().StandardInfo.Corequisites) {
      highest = std::max(highest, required.Priority);
    }
    QVERIFY(highest >= 25);
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(), "You must assign a higher priority value (at least " +
                                      std::to_string(highest + 1) +
                                      ") before you can compile a KVA from your project data.");
    // The refused Next leaves the wizard on its first step.
    QCOMPARE(wizard_->Step(), 0);
  }

  void CorequisiteIsReadFromAnArchiveFile() {
    Open();
    const QStringList standard = Rows(Options()->CorequisiteList());
    QCOMPARE(standard.size(), static_cast<int>(S().StandardInfo.Corequisites.size()));
    QVERIFY(!standard.isEmpty());
    ClickRow(Options()->CorequisiteList(), 0);
    // Entries that come from the standard cannot be removed.
    QVERIFY(!Options()->RemoveCorequisiteButton()->isEnabled());  // the standard's own
    QVERIFY(Options()->CorequisiteInfoBox()->text().contains(
        app::FromBytes(S().StandardInfo.StandardName)));

    // A mod archive named Other with priority 547, which is read back for the info box.
    const fs::path other = WriteModArchive(run_->Folder.In("mods/Other.kvi"), "Other", 547);
    run_->ChooseFile(other.string());
    QTest::mouseClick(Options()->AddCorequisiteButton(), Qt::LeftButton);
    // The file dialog offers all mod archives, active ones or inactive ones, and the file must
    // exist.
    QCOMPARE(run_->Script.FileDialogs.back().Filter,
             std::string("Kervane Mod Files (*.kva, *.kvi)|*.kva;*.kvi|Active Mods only "
                         "(*.kva)|*.kva|Inactive Mods only (*.kvi)|*.kvi"));
    QVERIFY(run_->Script.FileDialogs.back().MustExist);
    QCOMPARE(Rows(Options()->CorequisiteList()), standard + QStringList({"Other.kvi"}));
    QCOMPARE(Options()->CorequisiteList()->currentRow(), static_cast<int>(standard.size()));
    QCOMPARE(Options()->CorequisiteInfoBox()->text(),
             QStringLiteral("Other.kvi\nInternal ID - Other#547"));
    QVERIFY(Options()->RemoveCorequisiteButton()->isEnabled());
    // Adding the archive raises the project priority from 500 to 550, above its 547.
    QCOMPARE(S().ProjectSet.Priority, 550);
    QCOMPARE(Options()->PriorityBox()->text(), QStringLiteral("550"));

    // The game's base archive and files that are no mod archive are not added.
    const std::size_t messages = run_->Script.Messages.size();
    // The base archive (version 4, empty name) is skipped without any message.
    run_->ChooseFile(WriteModArchive(run_->Folder.In("mods/base.kva"), "", 0, 4).string());
    QTest::mouseClick(Options()->AddCorequisiteButton(), Qt::LeftButton);
    QCOMPARE(run_->Script.Messages.size(), messages);
    WriteFile(run_->Folder.In("mods/readme.kva"), "not an archive at all");
    run_->ChooseFile(run_->Folder.In("mods/readme.kva").string());
    QTest::mouseClick(Options()->AddCorequisiteButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(), std::string("\"readme.kva\" is not a Kervane mod archive."));
    QTest::mouseClick(Options()->AddCorequisiteButton(), Qt::LeftButton);  // cancelled
    // Only Other was added to the project's own list.
    QCOMPARE(S().ProjectSet.Corequisites.size(), 1u);

    ClickRow(Options()->CorequisiteList(), static_cast<int>(standard.size()));
    QTest::mouseClick(Options()->RemoveCorequisiteButton(), Qt::LeftButton);
    QCOMPARE(Rows(Options()->CorequisiteList()), standard);
    QVERIFY(S().ProjectSet.Corequisites.empty());
  }

  void NextShowsTheReportAndAnErrorBlocksTheCompile() {
    // The program is started without Open, because the weapon has to be in the project before the
    // wizard makes its report.
    run_ = std::make_unique<RunningProgram>();
    const std::string vtolName = AddIndirectVtolWeapon();
    QTest::mouseClick(run_->Main().CompileButton(), Qt::LeftButton);
    wizard_ = static_cast<app::CompileWizard*>(run_->Editors().Editor(app::kModuleCompile));
    QVERIFY(wizard_);
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    QCOMPARE(wizard_->Step(), 1);
    QCOMPARE(wizard_->StepCaption()->text(), QStringLiteral("Compile KVA"));
    QVERIFY(wizard_->StepText()->text().startsWith("Review the information displayed below"));
    QCOMPARE(wizard_->windowTitle(), QStringLiteral("Create KV Mod"));
    QCOMPARE(wizard_->NextButton()->text(), QStringLiteral("Create KVA"));
    // With an error in the report, Create KVA starts out disabled.
    QVERIFY(!wizard_->NextButton()->isEnabled());
    QVERIFY(wizard_->BackButton()->isEnabled());
    QVERIFY(Report()->ShowAllOption()->isChecked());

    QTreeWidget* tree = Report()->Tree();
    // The three groups: Notes, Warnings and Errors.
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Notes"));
    QVERIFY(tree->topLevelItem(1)->text(0).startsWith("Warnings ("));
    QTreeWidgetItem* errors = tree->topLevelItem(2);
    QCOMPARE(errors->text(0), QStringLiteral("Errors (1)"));
    QVERIFY(errors->isExpanded());
    // The errors group has an icon of its own.
    QVERIFY(errors->icon(0).cacheKey() != tree->topLevelItem(0)->icon(0).cacheKey());
    // Lines are found by key: "EC25" is the flight-path group, "E1" its first line, and "N1" a
    // note.
    QTreeWidgetItem* group = Report()->Line("EC25");
    QVERIFY(group && group->parent() == errors);
    QCOMPARE(group->text(0), QStringLiteral("Invalid flight path for weapon (1)"));
    QTreeWidgetItem* line = Report()->Line("E1");
    QVERIFY(line && line->parent() == group);
    QCOMPARE(line->text(0), QStringLiteral("Weapon: ") + app::FromBytes(vtolName));
    QVERIFY(Report()->Line("N1"));  // the weapons' total note

    // Clicking a line explains it.
    ClickTreeLine(QStringLiteral("Error"));
    QVERIFY(Report()->HelpBox()->toPlainText().startsWith("Lists various fatal errors"));
    group->setExpanded(true);
    ClickTreeLine(QStringLiteral("EC25"));
    QCOMPARE(Report()->HelpBox()->toPlainText(),
             app::FromBytes(MessageTitle(kMsgFlightPath, false)));
    ClickTreeLine(QStringLiteral("E1"));
    QCOMPARE(Report()->HelpBox()->toPlainText(),
             QStringLiteral("This weapon uses an indirect flight path."));
    Report()->HelpBox()->clear();
    group->setExpanded(false);  // collapsing the selected group shows its text again
    QVERIFY(Report()->HelpBox()->toPlainText().isEmpty());
    // EC25 is selected again, then expanded and collapsed, so the collapse alone brings its text
    // back.
    ClickTreeLine(QStringLiteral("EC25"));
    Report()->HelpBox()->clear();
    group->setExpanded(true);
    group->setExpanded(false);
    QCOMPARE(Report()->HelpBox()->toPlainText(),
             app::FromBytes(MessageTitle(kMsgFlightPath, false)));

    // CreateKva checks for errors itself, so calling it past the disabled button writes nothing.
    wizard_->CreateKva();  // the button is disabled; pressed anyway
    QCOMPARE(run_->LastMessage(),
             std::string("Errors in the mod data -- please fix before compiling!"));
    QVERIFY(!fs::exists(S().ProgramFolder / S().ProjectSet.ArchiveFile));

    QTest::mouseClick(wizard_->BackButton(), Qt::LeftButton);
    QCOMPARE(wizard_->Step(), 0);
    QCOMPARE(wizard_->NextButton()->text(), QStringLiteral("Next ->"));
  }

  void AReportMadeBeforeAnEditIsMadeAgain() {
    run_ = std::make_unique<RunningProgram>();
    AddIndirectVtolWeapon();
    // The wizard is opened through the editors directly, not through the button.
    wizard_ = static_cast<app::CompileWizard*>(run_->Editors().OpenEditor(app::kModuleCompile));
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    QVERIFY(HasErrors(wizard_->Report()));

    // Fixed in the weapons editor; coming back to the wizard makes the report again.
    SetVtolSalvoes(0);
    // Editing the project after the report marks the compile set as stale.
    QVERIFY(CompileSetIsStale(S()));
    app::EditorWindow* weapons = run_->Editors().Editor(app::kModuleWeapons);
    // Moving to another window and back to the wizard makes the report again. QTRY_VERIFY waits
    // for that.
    weapons->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(weapons));
    wizard_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(wizard_));
    QTRY_VERIFY(!CompileSetIsStale(S()));
    QVERIFY(!HasErrors(wizard_->Report()));
    QCOMPARE(Report()->Tree()->topLevelItem(2)->text(0), QStringLiteral("Errors (0)"));
    QVERIFY(wizard_->NextButton()->isEnabled());

    // Broken again without the wizard coming to the front: "Create KVA" looks before it leaps.
    SetVtolSalvoes(2);
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(),
             std::string("Errors in the mod data -- please fix before compiling!"));
    QVERIFY(HasErrors(wizard_->Report()));
    QVERIFY(!wizard_->NextButton()->isEnabled());
    QVERIFY(!fs::exists(S().ProgramFolder / S().ProjectSet.ArchiveFile));
  }

  void MessageTestShowsEveryCodeInDebugMode() {
    // This command-line switch makes a double-click on the step caption offer the message test.
    Open("-letmetinkerwiththeinside");
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    QVERIFY(wizard_->NextButton()->isEnabled());
    run_->Answer(Answer::Yes);
    QTest::mouseDClick(wizard_->StepCaption(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(), std::string("Test all installed warning/error messages?"));
    // The test leaves TestMarker at -1; viewing its completed line sets it to 0.
    QCOMPARE(wizard_->Report().TestMarker, -1);
    QVERIFY(!wizard_->NextButton()->isEnabled());
    QTreeWidgetItem* done = Report()->Line("EC47");
    QVERIFY(done);
    QCOMPARE(done->text(0), QStringLiteral("Error Test Completed (1)"));
    done->setExpanded(true);
    ClickTreeLine(QStringLiteral("E1"));
    QCOMPARE(Report()->HelpBox()->toPlainText(),
             QStringLiteral("All error messages have been tested."));
    QCOMPARE(wizard_->Report().TestMarker, 0);
  }

  void CreateKvaCompilesTheArchive() {
    run_ = std::make_unique<RunningProgram>();
    QVERIFY(run_->Started);
    // The archive tool built for the tests is copied to where the program looks for it.
    const fs::path tool = S().ProgramFolder / "MakeKVA" / "MakeKVA";
    fs::create_directories(tool.parent_path());
    fs::copy_file(tb::test::MakeKvaPath(), tool);
    // A model link to a missing file makes the tool warn without failing.
    S().ProjectSet.ModelLinks = {"Missing.kvm"};  // the archive tool skips it with a warning
    wizard_ = static_cast<app::CompileWizard*>(run_->Editors().OpenEditor(app::kModuleCompile));
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    QVERIFY(wizard_->NextButton()->isEnabled());
    app::CompileResultPanel* result = Report()->ResultPanel();
    QVERIFY(!result->OpenFolderButton()->isEnabled());

    // What the checklist window shows while the archive tool runs.
    auto& ui = static_cast<app::QtInteraction&>(S().Ui);
    QString caption;
    QString printed;
    QRect place;
    bool onTop = false;
    bool weaponsEnabled = true;
    // The original hook is saved and called from the spy, so events still run. It is restored
    // before the failing compile.
    const std::function<void()> processEvents = S().Hooks.ProcessEvents;
    // The spy records the checklist window's state each time the compile runs events, because the
    // window is gone once the compile returns.
    S().Hooks.ProcessEvents = [&] {
      if (app::LoadingWindow* checklist = ui.TextWindow()) {
        caption = checklist->windowTitle();
        printed = checklist->Printed();
        place = checklist->frameGeometry();
        onTop = checklist->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      }
      // The weapons editor is disabled while the tool runs and is enabled again afterwards.
      weaponsEnabled = run_->Editors().Editor(app::kModuleWeapons)->isEnabled();
      processEvents();
    };
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);

    // The default archive file name. Its header carries the project's internal name and priority.
    const fs::path archive = S().ProgramFolder / "ZareroZar.kva";
    QVERIFY(fs::exists(archive));
    const ArchiveHeaderResult header = ReadArchiveHeader(archive);
    QVERIFY(header.Ok());
    QCOMPARE(header.Header.InternalName, std::string("MyMod"));
    QCOMPARE(header.Header.Priority, 500);
    QCOMPARE(run_->Main().MessagePanel()->Text(), QStringLiteral("Compiled all data into a KVA"));
    QCOMPARE(caption, QStringLiteral("KVA Compilation Checklist"));
    QVERIFY(printed.contains("Compiling main KVA file..."));
    QVERIFY(onTop);
    // Over the window that asked for it, the main window's status bar left in view.
    const QStatusBar* bar = run_->Main().findChild<QStatusBar*>();
    QVERIFY(bar);
    // The status bar's rectangle in screen coordinates, to compare with the checklist's frame
    // geometry.
    const QRect statusBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    QVERIFY(!place.isEmpty());
    QVERIFY(!place.intersects(statusBar));
    QVERIFY(place.intersects(wizard_->frameGeometry()) ||
            place.intersects(run_->Main().frameGeometry()));
    QVERIFY(!weaponsEnabled);
    QVERIFY(ui.TextWindow() == nullptr);
    QVERIFY(run_->Editors().Editor(app::kModuleWeapons)->isEnabled());
    QVERIFY(wizard_->NextButton()->isEnabled());
    QVERIFY(wizard_->CancelButton()->isEnabled());

    // The wizard says what it made: where, how large, how many entries, what the tool warned.
    const QStringList lines = result->Text()->text().split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("Archive written to ") + app::FromPath(archive));
    // Entries are counted over every directory of the written archive, to match the wizard's
    // second line.
    const ArchiveReadResult read = ReadArchive(*ReadFileBytes(archive));
    int entries = 0;
    for (const ArchiveDirectory& directory : read.Value.Directories) {
      entries += static_cast<int>(directory.Entries.size());
    }
    // The size is written with thousands separators, for example 12345 as "12,345".
    QCOMPARE(lines.value(1), QStringLiteral("%1 bytes, %2 entries")
                                 .arg(app::FromBytes(GroupedNumber(fs::file_size(archive))))
                                 .arg(entries));
    QVERIFY(result->OpenFolderButton()->isEnabled());
    QVERIFY(result->Warnings()->count() >= 1);
    QVERIFY(result->Warnings()->item(0)->text().startsWith(QStringLiteral("Warning: ")));
    QVERIFY(result->Warnings()->item(0)->text().contains(QStringLiteral("Missing.kvm")));

    // A failed compile says why, in the same place.
    // (The compile puts the installed archive tool back in the build folder, so the tool is
    // made to fail by a folder where it would write the new archive.)
    fs::create_directory(S().ProgramFolder / "ZareroZar_new.kva");
    S().Hooks.ProcessEvents = processEvents;
    QTest::mouseClick(wizard_->NextButton(), Qt::LeftButton);
    // The tool's own reason line, with the path it could not write.
    QCOMPARE(result->Text()->text(),
             QStringLiteral("The compile failed: The archive tool MakeKVA failed: cannot write ") +
                 app::FromPath(S().ProgramFolder / "ZareroZar_new.kva") +
                 QStringLiteral(": Is a directory"));
    // After a failure the folder button is disabled again.
    QVERIFY(!result->OpenFolderButton()->isEnabled());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::CompileWizardTest)
#include "compile_wizard_test.moc"
