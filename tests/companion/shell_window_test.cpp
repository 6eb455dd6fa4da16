// The companion's window "Shell KVA": pages, lists, boxes and buttons.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "companion/shell_options.h"
#include "compiler/kva_archive.h"
#include "core/process.h"
#include "entry_list_box.h"
#include "program_folder_fixture.h"
#include "scripted_interaction.h"
#include "shell_window.h"

namespace tb::test {

namespace fs = std::filesystem;
using companion::ShellWindow;

namespace {

// The items' texts are collected in row order, so a whole list can be compared with one
// QStringList. An empty list gives an empty QStringList.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// Types into a box as a person does (replacing its selection).
void Type(QLineEdit* box, const QString& text) {
  // Focus is set first so the keys go to this box, as a person's typing would. Callers that want
  // the whole text replaced select it first; otherwise the keys are inserted at the cursor.
  box->setFocus();
  QTest::keyClicks(box, text);
}

}  // namespace

// QtTest runs init before and cleanup after each private slot. Every test therefore gets a cleared
// MakeKVA folder, a fresh ScriptedInteraction and a new window.
class ShellWindowTest : public QObject {
  Q_OBJECT

 private:
  // The temporary directory lives as long as the test object, so all tests share it. init empties
  // the MakeKVA subfolder inside it.
  QTemporaryDir dir_;
  fs::path folder_;
  // ScriptedInteraction records the messages and file dialogs the window raises and hands back
  // queued file-dialog results. The window receives it by reference.
  std::unique_ptr<ScriptedInteraction> ui_;
  std::unique_ptr<ShellWindow> window_;

  // This returns the newest recorded message's text, or an empty QString when nothing was shown,
  // so a check after a click needs no index.
  QString LastMessage() const {
    return ui_->Messages.empty() ? QString() : QString::fromStdString(ui_->Messages.back().Text);
  }

 private slots:
  void init() {
    folder_ = fs::path(dir_.path().toStdString()) / "MakeKVA";
    // Removing and recreating the folder discards the tool, batch file, archives and verbose
    // output written by an earlier test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ui_ = std::make_unique<ScriptedInteraction>();
    window_ = std::make_unique<ShellWindow>(folder_, *ui_);
    // The window is shown, so the visibility check in the exit test and the keyboard focus behave
    // as they do on screen.
    window_->show();
  }

  // Only the window is destroyed here. The interaction it was given is replaced in the next init,
  // after the window is already gone.
  void cleanup() { window_.reset(); }

  void StartsOnTheCreatePageWithTheStartOptions() {
    ShellWindow& w = *window_;
    QCOMPARE(w.windowTitle(), QStringLiteral("Shell KVA"));
    QCOMPARE(w.LblVersion->text(), QStringLiteral("Version 2.16.128"));
    QCOMPARE(w.CmdCreate->text(), QStringLiteral("&Create KVA"));
    QCOMPARE(w.CmdExit->text(), QStringLiteral("E&xit"));
    QVERIFY(w.OptCreate->isChecked());
    // Page 0 is the create page. The Utilities option switches the stacked widget to page 1, and
    // Create switches it back.
    QCOMPARE(w.Pages->currentIndex(), 0);
    QCOMPARE(w.TxtFileName->text(), QStringLiteral("MyMod.kva"));
    QCOMPARE(w.TxtInterName->text(), QStringLiteral("MyMod"));
    QCOMPARE(w.TxtPriority->text(), QStringLiteral("700"));
    // Corequisite lines read "internal name #priority"; here the single default entry has the name
    // nov and priority 11.
    QCOMPARE(Lines(w.Corequisites->List), QStringList{"nov #11"});
    QCOMPARE(Lines(w.ResourceLists->List), QStringList{"*.kvr"});
    QCOMPARE(Lines(w.ExtraFiles->List), QStringList{});
    QCOMPARE(w.Corequisites->title(), QStringLiteral("Corequisites:"));
    QCOMPARE(w.ResourceLists->title(), QStringLiteral("Use KVRs:"));
    QCOMPARE(w.ExtraFiles->title(), QStringLiteral("Extra Files (MiscData.Kvr):"));

    w.OptUtilities->click();
    QCOMPARE(w.Pages->currentIndex(), 1);
    w.OptCreate->click();
    QCOMPARE(w.Pages->currentIndex(), 0);
  }

  void ListsAddEditAndRemoveTheirEntries() {
    ShellWindow& w = *window_;
    auto* coreqs = w.Corequisites;
    // AddNew appends an entry, selects its row, and selects the name box's default text, so typing
    // replaces it.
    coreqs->AddNew->click();
    QCOMPARE(Lines(coreqs->List), (QStringList{"nov #11", "(new mod) #0"}));
    QCOMPARE(coreqs->List->currentRow(), 1);
    QCOMPARE(coreqs->Boxes[0]->selectedText(), QStringLiteral("NewMod"));
    Type(coreqs->Boxes[0], "Be ta&gamma_and_more");  // a blank becomes "_", at most 13
    coreqs->Boxes[1]->selectAll();
    Type(coreqs->Boxes[1], "12x");  // kept while it is a number
    // Traced: "Be ta&gamma_and_more" loses the "&" and turns the blank into "_", giving
    // "Be_tagamma_and_more". Cut to 13 characters, that is "Be_tagamma_an".
    QCOMPARE(coreqs->Boxes[0]->text(), QStringLiteral("Be_tagamma_an"));
    // The priority box kept "12" and refused the "x", so the line shows #12.
    QCOMPARE(Lines(coreqs->List), (QStringList{"nov #11", "Be_tagamma_an #12"}));
    QCOMPARE(w.Options().Corequisites.back().InternalName, std::string("Be_tagamma_an"));
    QCOMPARE(w.Options().Corequisites.back().Priority, 12);
    // Selecting another row loads that entry into the boxes.
    coreqs->List->setCurrentRow(0);
    QCOMPARE(coreqs->Boxes[0]->text(), QStringLiteral("nov"));
    // The first click removes "nov". The second finds a single entry left and keeps it.
    coreqs->Remove->click();
    coreqs->Remove->click();  // the last one stays
    QCOMPARE(Lines(coreqs->List), QStringList{"Be_tagamma_an #12"});

    w.ResourceLists->AddNew->click();
    // The list shows a placeholder, "(New KVR)", while the stored value is "New.kvr".
    QCOMPARE(Lines(w.ResourceLists->List), (QStringList{"*.kvr", "(New KVR)"}));
    QCOMPARE(w.Options().ResourceLists.back(), std::string("New.kvr"));
    Type(w.ResourceLists->Boxes[0], "my lists/*.kvr");
    // Resource list names keep their blanks, unlike internal names.
    QCOMPARE(Lines(w.ResourceLists->List), (QStringList{"*.kvr", "my lists/*.kvr"}));

    w.ExtraFiles->AddNew->click();
    // Here too the displayed text differs from the stored name "NewFile.Txt".
    QCOMPARE(Lines(w.ExtraFiles->List), QStringList{"(New file)"});
    QCOMPARE(w.Options().ExtraFiles, std::vector<std::string>{"NewFile.Txt"});
    w.ExtraFiles->Remove->click();  // extra files may all go
    QVERIFY(w.Options().ExtraFiles.empty());

    w.TxtInterName->selectAll();
    Type(w.TxtInterName, "My Mod");
    // The top internal-name box applies the same blank-to-"_" rule as corequisite names.
    QCOMPARE(w.Options().InternalName, std::string("My_Mod"));
    w.TxtPriority->selectAll();
    Type(w.TxtPriority, "-25");
    // A leading minus sign is accepted, so priorities may be negative here.
    QCOMPARE(w.Options().Priority, -25);
  }

  void OptionsShowsTheToolsSwitches() {
    window_->CmdOptions->click();
    QCOMPARE(ui_->Messages.size(), std::size_t{1});
    const Message& box = ui_->Messages[0];
    QCOMPARE(box.Title, std::string("MakeKVA Command-Line Options"));
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the -o entry. Lines in the text end in CRLF.
    QVERIFY(box.Text.rfind("-o (file)\r\n     Filename of the KVA file being made.\r\n", 0) == 0);
    QVERIFY(box.Text.find("May use wildcards.\r\n\r\n-a (file)\r\n") != std::string::npos);
    QVERIFY(box.Text.find("\r\n > (file)\r\n     DOS keyword:  Write all output messages to text "
                          "file (useful in conjunction with -v)") != std::string::npos);
  }

  void CreateKvaRunsTheToolWithTheWindowsOptions() {
    ShellWindow& w = *window_;
    w.CmdCreate->click();
    // With no tool in the folder, the click only shows a message and writes no batch file.
    QCOMPARE(LastMessage(), QStringLiteral("Unable to locate the MakeKVA program.  Please place it "
                                           "in the same directory as Shell KVA."));
    QVERIFY(!fs::exists(folder_ / "ShellKVA.bat"));

    // A stand-in tool that makes nothing: the batch line is the record of what ran.
    const fs::path tool = folder_ / ExecutableName(kShellToolName);
    // The tool is written under the name the window looks for, as a shell script that exits 0 and
    // is given owner execute permission.
    WriteFile(tool, "#!/bin/sh\nexit 0\n");
    fs::permissions(tool, fs::perms::owner_exec, fs::perm_options::add);
    w.TxtInterName->selectAll();
    Type(w.TxtInterName, "Beta");
    w.ExtraFiles->AddNew->click();
    Type(w.ExtraFiles->Boxes[0], "read me.txt");
    w.CmdCreate->click();
    // The tool ran but produced no archive, and the window says so.
    QVERIFY(LastMessage().contains("without making the KVA"));
    // Traced: verbose and temporary output first, then -x with priority 700 and the internal name,
    // -s with the corequisite's priority and name, -w with the resource list, and -a with the
    // extra file. Only the name containing a blank is quoted, and output goes to MakeKVA.txt.
    QCOMPARE(
        ReadFile(folder_ / "ShellKVA.bat"),
        std::string("makeKVA -v -o _temp.kva -x 700 Beta -s 11 nov -w *.kvr -a \"read me.txt\" "
                    ">MakeKVA.txt"));
    // The window is enabled again after the tool has run.
    QVERIFY(w.isEnabled());
  }

  void UtilitiesRegisterAChosenArchive() {
    ShellWindow& w = *window_;
    w.OptUtilities->click();
    w.CmdCreate->click();
    // On the utilities page, an empty input box is refused before anything else is checked.
    QCOMPARE(LastMessage(), QStringLiteral("The input file name is invalid."));

    Archive archive;
    archive.Header.InternalName = "Alpha";
    ArchiveDirectory& stats = archive.Directories.emplace_back();
    stats.Tag = "STAT";
    stats.Entries.emplace_back().Data = "weapons";
    stats.Entries[0].IdA = 0xA0000001;
    stats.Entries[0].IdB = 0xB0000001;
    WriteFile(folder_ / "made.kva", WriteArchive(archive).Bytes);

    // This is the queued result for the next file dialog, carrying the path of the archive just
    // written.
    ui_->FileResults.push_back({true, (folder_ / "made.kva").string(), 1});
    w.CmdOpen->click();
    const FileDialogRequest& dialog = ui_->FileDialogs.back();
    QCOMPARE(dialog.Title, std::string("Select a KVA file"));
    QCOMPARE(dialog.Filter, std::string("Active KVA Files|*.kva"));
    QCOMPARE(dialog.InitialFolder, folder_.string());
    QVERIFY(dialog.MustExist);
    // The dialog's chosen path lands in the input box.
    QCOMPARE(w.TxtInput->text(), QString::fromStdString((folder_ / "made.kva").string()));

    w.TxtOutput->setText("registered.kva");
    w.CmdCreate->click();
    // Without MakeKVA.txt in the folder, registration stops at this message and writes no output.
    QCOMPARE(LastMessage(),
             QStringLiteral("Could not locate a MakeKVA verbose output for this KVA file."));
    QCOMPARE(ui_->Messages.back().Title, std::string("No verbose output"));

    // The line matches the archive's only entry by its two identifiers. size=7 is the length of
    // "weapons".
    WriteFile(folder_ / "MakeKVA.txt",
              "0) offset=0 size=7 idA=A0000001 idB=B0000001 name=[Weapons.txt] dir=[stats\\] "
              "type=[WPNTAB]\r\n");
    const std::size_t before = ui_->Messages.size();
    w.TxtInput->setText("made.kva");  // a bare name is in the companion's folder
    w.CmdCreate->click();
    // No new message appears, so a successful registration is silent.
    QCOMPARE(ui_->Messages.size(), before);
    const ArchiveReadResult read = ReadArchive(ReadFile(folder_ / "registered.kva"));
    QVERIFY(read.Ok());
    QVERIFY(read.Value.Registered);
    // The registered path joins the line's dir and name fields: "stats\\" + "Weapons.txt".
    QCOMPARE(read.Value.Directories[0].Entries[0].Path, std::string("stats\\Weapons.txt"));
  }

  void ExitClosesTheWindow() {
    QVERIFY(window_->isVisible());
    window_->CmdExit->click();
    // Exit hides the window rather than destroying it; cleanup still owns and deletes it.
    QVERIFY(!window_->isVisible());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::ShellWindowTest)
#include "shell_window_test.moc"
