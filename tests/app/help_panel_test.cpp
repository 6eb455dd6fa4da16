// The help panel: the shipped help texts cover every control of every editor, and the tracker
// shows the focused control's text, its stock value and the idle fade.

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

#include "core/file_io.h"
#include "core/help_texts.h"
#include "core/text.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"

namespace tb::test {

namespace {

// The caption a modder sees next to a control: its own text, the label placed before it in
// its layout, else its name.
QString CaptionOf(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    if (!button->text().isEmpty()) return button->text();
  }
  if (const QWidget* parent = control->parentWidget(); parent && parent->layout()) {
    QList<QLayout*> layouts{parent->layout()};
    while (!layouts.isEmpty()) {
      QLayout* layout = layouts.takeFirst();
      QString before;
      for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->layout()) layouts << item->layout();
        if (const auto* label = qobject_cast<QLabel*>(item->widget())) before = label->text();
        if (item->widget() == control && !before.isEmpty()) return before;
      }
    }
  }
  return control->objectName() + " " + control->toolTip().left(60);
}

}  // namespace

class HelpPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryControlOfEveryEditorHasAHelpText() {
    RunningProgram run;
    QVERIFY(run.Started);
    HelpDatabase help;
    QVERIFY(help.Refresh(run.Folder.Path()));
    QStringList missing;
    int checked = 0;
    for (int module = 1; module <= app::kModuleCount; ++module) {
      if (!run.Editors().HasFactory(module)) continue;
      app::EditorWindow* editor = run.Editors().OpenEditor(module);
      QVERIFY(editor);
      const std::string form = app::ToBytes(editor->HelpForm());
      auto check = [&](int number, const QString& what) {
        ++checked;
        if (!HelpText(help.Bytes(), form, number, false).empty()) return;
        missing << QStringLiteral("%1 <%2> %3").arg(app::FromBytes(form)).arg(number).arg(what);
      };
      // Each window has a section of its own (else its numbers would find another window's).
      if (!Contains(help.Bytes(), "<!--" + ToLower(form) + "-->")) {
        missing << app::FromBytes(form) + QStringLiteral(" has no section");
      }
      check(0, QStringLiteral("the window"));
      for (int tab = 1; tab <= editor->TabCount(); ++tab) {
        if (const int tag = editor->TabHelpTag(tab)) {
          check(tag, QStringLiteral("tab ") + editor->Tabs()->tabText(tab - 1));
        }
      }
      for (const QWidget* control : editor->findChildren<QWidget*>()) {
        if (const int number = app::HelpIdOf(control)) {
          check(number, CaptionOf(control) + " [" + control->objectName() + "]");
        }
      }
    }
    QVERIFY(checked > 0);
    missing.removeDuplicates();
    for (const QString& line : missing) qInfo().noquote() << "no help text:" << line;
    QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + " without a text"));
  }

  void TheTrackerShowsTheFocusedControlsTextAndStockValue() {
    RunningProgram run;
    QVERIFY(run.Started);
    WriteFile(run.Folder.In("TBHelp.dtb"),
              "<!--formmain-->\r\n<100>The weapon lists.}\r\n<0>Weapons.}\r\n");
    app::MainWindow& main = run.Main();
    app::EditorWindow* weapons = run.Editors().OpenEditor(app::kModuleWeapons);
    QVERIFY(weapons);
    run.Editors().SetLastActivated(app::kModuleWeapons);
    weapons->ChangeTab(1);
    weapons->activateWindow();
    QApplication::setActiveWindow(weapons);
    QWidget* list = nullptr;
    for (QWidget* w : weapons->findChildren<QTreeWidget*>()) {
      if (w->isVisible()) list = w;
    }
    QVERIFY(list);
    list->setFocus();
    main.HelpTick();
    QCOMPARE(main.HelpPanel()->toPlainText(), QStringLiteral("The weapon lists."));
    QCOMPARE(main.HelpColour(), 0u);

    // The easter-egg fade: every eighth tick a lighter colour, until another control.
    run.Session().EasterEggMode = true;
    for (int tick = 0; tick < 16; ++tick) main.HelpTick();
    QCOMPARE(main.HelpColour(), HelpFadeColour(16));

    // Without the database the panel says so.
    std::filesystem::remove(run.Folder.In("TBHelp.dtb"));
    main.ShowHelp("formMain", 100);
    QVERIFY(main.HelpPanel()->toPlainText().startsWith(QStringLiteral("Forgive me")));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::HelpPanelTest)
#include "help_panel_test.moc"
