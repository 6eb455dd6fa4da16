// Start-up of the program: the loading window, the main window, the fatal master-file boxes.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/version.h"
#include "gui_fixture.h"
#include "program_folder_fixture.h"
#include "scripted_interaction.h"
#include "shell/loading_window.h"
#include "shell/program.h"
#include "shell/qt_interaction.h"

namespace tb::test {

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void LoadingWindowGrowsByTheMissingHeight() {
    app::LoadingWindow window;
    const int start = window.height();
    // The height one extra line adds to the window.
    const int line = window.fontMetrics().lineSpacing();
    for (int i = 0; i < 3; ++i) window.DrawText(QStringLiteral("line\n"));
    // The first three lines fit the starting height.
    QCOMPARE(window.height(), start);  // three lines fit
    window.DrawText(QStringLiteral("one more\n"));
    QCOMPARE(window.height(), start + line);
    window.DrawText(QStringLiteral("Loading "));
    // Text without a newline continues the same line, so these two calls print one line.
    window.DrawText(QStringLiteral("mod.kvp ... \n"));
    QCOMPARE(window.Printed(),
             QStringLiteral("line\nline\nline\none more\nLoading mod.kvp ... \n"));
  }

  void MessageBoxesKeepButtonsIconsAndPreselection() {
    Message message;
    // The CR LF becomes a single "\n" in the box.
    message.Text = "First\r\nSecond";
    message.Title = "KVTB Confirmation";
    message.Buttons = MessageButtons::YesNo;
    message.Icon = MessageIcon::Question;
    // Zero-based, so 1 selects the second button, No.
    message.DefaultButton = 1;
    auto box = app::BuildMessageBox(message, nullptr, app::kProgramTitle);
    QCOMPARE(box->text(), QStringLiteral("First\nSecond"));
    QCOMPARE(box->windowTitle(), QStringLiteral("KVTB Confirmation"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QVERIFY(static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No));
  }

  void FileFiltersBecomeQtNameFilters() {
    // Each "description|pattern" pair becomes one filter; a description that already names its
    // pattern is kept as it is.
    QCOMPARE(
        app::QtNameFilters("KVTB Binary Data (*.kvp)|*.kvp|KVTB Plain-Text Data (*.txt)|*.txt"),
        QStringList({"KVTB Binary Data (*.kvp)", "KVTB Plain-Text Data (*.txt)"}));
    // A description without its pattern gets it added in parentheses.
    QCOMPARE(app::QtNameFilters("Kervane Splash Screen Data Files|*.dtb"),
             QStringList({"Kervane Splash Screen Data Files (*.dtb)"}));
  }

  void StartsOnTheShippedDataAndShowsTheMainWindow() {
    TempProgramFolder folder;
    FixedClock clock;
    ScriptedInteraction script;
    app::Program program(clock);
    program.Interaction().Script = &script;
    QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Ready);
    QVERIFY(program.Main() && program.Main()->isVisible());
    QVERIFY(program.Loading() == nullptr);
    QCOMPARE(program.Main()->windowTitle(), QStringLiteral("Kervane Tinkerbay v2.0"));
    QCOMPARE(program.Main()->VersionPanel()->text(), QStringLiteral("KVTB RE v2.16.128"));
    QVERIFY(program.Main()->LogTimer().isActive());
    QVERIFY(script.Messages.empty());
    QVERIFY(!program.Session().StandardInfo.StandardID.empty());

    // Closing the main window writes the shutdown line to the log.
    program.Main()->close();
    const std::string log = ReadFile(folder.In("KVTB Activity Log.rtf"));
    QVERIFY(log.find("Successful KVTB shutdown:") != std::string::npos);
    QVERIFY(log.find("]KVTB2.0 ready for use!") == std::string::npos);  // "]" opens no line
    QVERIFY(log.find("KVTB2.0 ready for use!") != std::string::npos);
  }

  void EndsWithTheFatalBoxWhenTheMasterFileIsMissing() {
    TempProgramFolder folder;
    // Without this file, start-up must end in the fatal box.
    std::filesystem::remove(folder.In("standard.dtb"));
    FixedClock clock;
    ScriptedInteraction script;
    app::Program program(clock);
    program.Interaction().Script = &script;
    QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Exit);
    QCOMPARE(script.Messages.size(), std::size_t{1});
    QCOMPARE(script.Messages[0].Title, std::string("Fatal Error!"));
    // rfind with position 0 tests whether the text starts with this sentence.
    QVERIFY(script.Messages[0].Text.rfind("Could not find KVTB's master database file.", 0) == 0);
    QVERIFY(program.Main() == nullptr);
    // Neither window is left after the fatal error.
    QVERIFY(program.Loading() == nullptr);
  }
};

}  // namespace tb::test

// QTEST_MAIN runs the private slots in order; the .moc include serves the Q_OBJECT class in this
// .cpp file.
QTEST_MAIN(tb::test::StartupTest)
#include "startup_test.moc"
