// The loop a modder runs: start the program, take a stock weapon into the project, change its
// firepower, save through the main window, close; start again, load the project from the
// recent-file menu and find the same values.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/clock.h"
#include "data/data_set.h"
#include "gui_fixture.h"
#include "running_program.h"
#include "scripted_interaction.h"
#include "shell/edit_helpers.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/weapon_calculations.h"
#include "turrets/weapon_upgrades.h"
#include "turrets/weapons_editor.h"

namespace tb::test {

namespace {

constexpr int kDamageTab = 5;

app::WeaponsEditor* WeaponsEditorOf(app::Program& program) {
  return qobject_cast<app::WeaponsEditor*>(program.Editors()->Editor(app::kModuleWeapons));
}

QAction* MenuAction(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->text() == caption) return action;
  }
  return nullptr;
}

}  // namespace

class ModderLoopTest : public QObject {
  Q_OBJECT

 private slots:
  void AddChangeSaveCloseReopenFromRecentFiles() {
    // Both runs start from this one folder. The second run reaches the project only through its
    // recent-file menu, so the first run has to leave everything that second start needs in this
    // folder.
    TempProgramFolder folder;
    // One clock serves both runs, so any time the program records or shows is the same in each
    // run.
    FixedClock clock;
    const std::string path = (folder.Path() / "firepower.kvp").string();
    const std::string id = "Cannon-Medium";
    std::int16_t stockFirepower = 0;

    {
      ScriptedInteraction script;
      app::Program program(clock);
      program.Interaction().Script = &script;
      QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Ready);
      app::WeaponsEditor* editor = WeaponsEditorOf(program);
      QVERIFY(editor && editor->isVisible());
      app::ItemLists& lists = *editor->PrimaryLists();

      QTreeWidgetItem* stock = lists.StockItem(id);
      QVERIFY(stock);
      ClickItem(lists.StockList(), stock);
      QTest::mouseClick(lists.AddButton(), Qt::LeftButton);
      // The project starts with no weapons, and its first item sits at index 1, which is why
      // `Items[1]` is used from here on.
      QCOMPARE(editor->CurWeapon(), 1);
      // The stock firepower is taken before any edit so that the second run can check that the
      // default tag still holds it after the reload.
      stockFirepower = program.Session().ProjectSet.Weapons.Items[1].Firepower;

      editor->ChangeTab(kDamageTab);
      auto* firepower = editor->findChild<QLineEdit*>(QStringLiteral("txtFirepower"));
      auto* upgraded = editor->findChild<QLineEdit*>(QStringLiteral("txtDamageUp"));
      QVERIFY(firepower && upgraded);
      // Firepower is typed in, while the upgraded damage is only derived from it.
      QVERIFY(!firepower->isReadOnly() && upgraded->isReadOnly());
      QCOMPARE(app::StockColourOf(firepower), app::kStockColour);
      // The text is selected first so the typed "123" replaces the stock value instead of being
      // added to it.
      firepower->setFocus();
      firepower->selectAll();
      QTest::keyClicks(firepower, "123");
      QCOMPARE(app::StockColourOf(firepower), app::kChangedColour);
      // The expected upgraded text is computed with the same upgrade lookup, keyed by the weapon's
      // type, so the test does not depend on a fixed upgrade number.
      const double damageUpgrade =
          WeaponUpgradesFor(program.Session(), program.Session().ProjectSet.Weapons.Items[1].Type)
              .Damage;
      QCOMPARE(upgraded->text(), app::FromBytes(UpgradedDamageText(123, damageUpgrade)));
      QCOMPARE(program.Session().ProjectSet.Weapons.Items[1].Firepower, std::int16_t{123});

      // This queues the answer of the save dialog, carrying the target path, before the menu item
      // runs.
      script.FileResults.push_back({true, path, 1});
      QAction* save =
          MenuAction(program.Main()->FileMenu(), QStringLiteral("&Save Current Project!"));
      QVERIFY(save);
      save->trigger();
      QCOMPARE(program.Main()->MessagePanel()->Text(),
               QStringLiteral("Saved firepower.kvp to disk"));
      // A successful save must clear the project's changed state.
      QVERIFY(!HasUnsavedChanges(program.Session().ProjectSet));

      // Closing asks a question, so its answer is queued before `close()`.
      script.Answers.push_back(Answer::Ok);  // "Exit to the desktop?"
      program.Main()->close();
      QVERIFY(!program.Main()->isVisible());
    }

    {
      ScriptedInteraction script;
      app::Program program(clock);
      program.Interaction().Script = &script;
      QCOMPARE(program.Start(folder.Path(), ""), StartupResult::Ready);
      // A fresh start holds no weapons. Any values found below therefore came from the loaded
      // file.
      QCOMPARE(CountOf(program.Session().ProjectSet, ComponentKind::Weapon), 0);
      const QList<QAction*> recent = program.Main()->RecentFileActions();
      QVERIFY(!recent.isEmpty());
      // The newest entry is first, and it must be the file just saved.
      QVERIFY(recent.first()->text().endsWith(QStringLiteral("firepower.kvp")));
      recent.first()->trigger();

      app::WeaponsEditor* editor = WeaponsEditorOf(program);
      QVERIFY(editor);
      QCOMPARE(editor->CurWeapon(), 1);
      const WeaponData& weapon = program.Session().ProjectSet.Weapons.Items[1];
      QCOMPARE(weapon.ID, id);
      QCOMPARE(weapon.Firepower, std::int16_t{123});
      editor->ChangeTab(kDamageTab);
      auto* firepower = editor->findChild<QLineEdit*>(QStringLiteral("txtFirepower"));
      QCOMPARE(firepower->text(), QStringLiteral("123"));
      QCOMPARE(app::StockColourOf(firepower), app::kChangedColour);
      // The default tag still holds the stock value after loading, which is why the field shows
      // the changed colour and not the stock one.
      QCOMPARE(app::DefTagValue(firepower), QString::number(stockFirepower));
      QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("txtDamageUp"))->text(),
               app::FromBytes(UpgradedDamageText(
                   123, WeaponUpgradesFor(program.Session(), weapon.Type).Damage)));
      // Loading from the recent list must not show any message or question.
      QVERIFY(script.Messages.empty());
    }
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::ModderLoopTest)
#include "modder_loop_test.moc"
