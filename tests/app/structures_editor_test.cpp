// The structures editor driven through its widgets: opened from its module button, a stock
// defence taken into the project, its weaknesses against the warheads, the build time, the
// turret, the demolish entry and the features, then saved and loaded back.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QtTest>

#include "data/data_set.h"
#include "data/file_loading.h"
#include "data/project_file.h"
#include "editor_driver.h"
#include "running_program.h"
#include "shell/status_panel.h"
#include "turrets/warhead_strip.h"
#include "vehicles/structures_editor.h"

namespace tb::test {

using Editor = app::StructuresEditor;

class StructuresEditorTest : public QObject, public EditorDriver {
  Q_OBJECT

  Editor* editor_ = nullptr;

  StructureData& Structure() {
    return S().ProjectSet.Structures.Items[static_cast<std::size_t>(editor_->getCurStrux())];
  }
  FeatureData& Feature() {
    return S().ProjectSet.Features.Items[static_cast<std::size_t>(editor_->MyFeature())];
  }
  std::uint64_t Serial(int kind) { return S().ProjectSet.Stamps[kind].ChangeSerial; }

 private slots:
  void init() {
    editor_ = Start<Editor>(app::kModuleStructures, "Strux");
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  void OpensWithBothKinds() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Structures Editor"));
    QCOMPARE(editor_->HelpForm(), QStringLiteral("formStrucs"));
    QStringList tabs;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) tabs << editor_->Tabs()->tabText(i);
    QCOMPARE(tabs, QStringList({"&Structures ->", "&Edit", "&Construction", "&Systems",
                                "&Features ->", "Edit"}));
    // Without the null items the demolish entry is not listed; features start at element 1.
    QCOMPARE(editor_->StructureLists()->StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Structure));
    QCOMPARE(editor_->FeatureLists()->StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Feature));
    editor_->ChangeTab(Editor::kTabSystems);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(Editor::kTabStructures));
  }

  // A stock anti-aircraft site: its weakness cell edits the chart's column of its armour type,
  // the total follows the builder, the turret changes only when one is picked, and the
  // structure comes back from the saved file with its weapon as turret type 3.
  void DefenceEditedSavedAndLoaded() {
    QVERIFY(AddStockItem(*editor_, *editor_->StructureLists(), Editor::kTabStructures,
                         "AASite-TwinGun"));
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Added Twin AA Gun Site"));
    // Taking it again is refused with a note.
    editor_->ChangeTab(Editor::kTabStructures);
    editor_->StructureLists()->AddSelected();
    QCOMPARE(run_->LastMessage(), std::string("This structure already exists in your mod."));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Structure), 1);

    editor_->ChangeTab(Editor::kTabEdit);
    QCOMPARE(Find("txtInterName")->text(), QStringLiteral("AASite-TwinGun"));
    QCOMPARE(Find<QComboBox>("cboStructType")->currentText(), QStringLiteral("Defense"));
    QVERIFY(Find<QComboBox>("cboStructType")->isEnabled());
    // "Auto Enable" is a change like any other.
    std::uint64_t before = Serial(7);
    QTest::mouseClick(Find<QCheckBox>("chkAutoEnable"), Qt::LeftButton);
    QVERIFY(Structure().AutoEnable);
    QVERIFY(Serial(7) > before);
    // The size boxes of the two pages are one value.
    TypeInto(Find("txtWidth"), "3");
    QCOMPARE(Structure().Width, std::int16_t{3});
    QCOMPARE(Find("txtWidth2")->text(), QStringLiteral("3"));

    // Weaknesses: the bunker-strength column of the first warhead row.
    editor_->ChangeTab(Editor::kTabConstruction);
    Find<QComboBox>("cboStrength")->setCurrentIndex(3);
    QCOMPARE(Structure().Strength, std::int16_t{3});
    QCOMPARE(editor_->Weaknesses()->Target(), 12);
    S().ProjectSet.Warheads.Rows[1].Enabled = false;
    before = Serial(11);
    QVERIFY(editor_->Weaknesses()->EditCell(0));
    TypeInto(editor_->Weaknesses()->Editor(), "150");
    QCOMPARE(S().ProjectSet.Warheads.Rows[1].Modifiers[12], std::int16_t{150});
    QVERIFY(S().ProjectSet.Warheads.Rows[1].Enabled);
    QVERIFY(Serial(11) > before);

    // 100 / 50 + 450 / 15 = 32 seconds with the upgraded truck.
    TypeInto(Find("txtCost"), "100");
    TypeInto(Find("txtBuildTime"), "450");
    QCOMPARE(Find("txtTotal")->text(), QStringLiteral("47.0 sec"));
    editor_->BuildTimesMenu()->actions().at(2)->trigger();
    QCOMPARE(editor_->BuildRate(), 15);
    QCOMPARE(Find("txtTotal")->text(), QStringLiteral("32.0 sec"));

    // Turret: choosing "Sensor" alone changes nothing; picking a weapon stores type 6.
    editor_->ChangeTab(Editor::kTabSystems);
    auto* type = Find<QComboBox>("cboTurretType");
    auto* turret = Find<QComboBox>("cboTurret");
    QCOMPARE(type->currentText(), QStringLiteral("Weapon"));
    QCOMPARE(turret->currentData().toString(), QStringLiteral("AA-TwinGun"));
    editor_->ChooseTurretType(1);
    QCOMPARE(Structure().Turret, std::string("AA-TwinGun"));
    QCOMPARE(Structure().TurretType, std::int16_t{3});
    editor_->ChooseTurretType(3);
    const int heavy = turret->findData(QStringLiteral("MG-Heavy"));
    QVERIFY(heavy > 0);
    turret->setCurrentIndex(heavy);
    emit turret->activated(heavy);
    QCOMPARE(Structure().Turret, std::string("MG-Heavy"));
    QCOMPARE(Structure().TurretType, std::int16_t{6});
    QVERIFY(IsYellow(turret));
    QCOMPARE(Find("txtSightRange")->text().endsWith(QStringLiteral(" sq")), true);

    const StructureData edited = Structure();
    const std::string path = run_->In("strux.kvp");
    QCOMPARE(SaveBinary(S(), path), 0);
    ClearDataSet(S(), S().ProjectSet);
    QVERIFY(LoadFileByName(S(), path) >= 0);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Structure), 1);
    StructureData loaded = S().ProjectSet.Structures.Items[1];
    QCOMPARE(loaded.TurretType, std::int16_t{3});
    loaded.TurretType = edited.TurretType;
    loaded.IndexHint = edited.IndexHint;
    loaded.TurretHint = edited.TurretHint;
    QVERIFY(loaded == edited);
    QCOMPARE(S().ProjectSet.Warheads.Rows[1].Modifiers[12], std::int16_t{150});
  }

  // The demolish entry lists "Demolish" in a locked type list; the next structure takes it away.
  void DemolishEntry() {
    S().Settings.ShowNull = true;
    editor_->LoadDefItems(true);
    QVERIFY(AddStockItem(*editor_, *editor_->StructureLists(), Editor::kTabStructures,
                         std::string(kDemolishStructureId)));
    QVERIFY(AddStockItem(*editor_, *editor_->StructureLists(), Editor::kTabStructures,
                         "A0LightFactory"));
    auto* type = Find<QComboBox>("cboStructType");
    editor_->SetCurStrux(1);
    QCOMPARE(type->itemText(0), QStringLiteral("Demolish"));
    QCOMPARE(type->currentIndex(), 0);
    QVERIFY(!type->isEnabled());
    editor_->SetCurStrux(2);
    QCOMPARE(type->count(), kStructureTypes);
    QCOMPARE(type->currentText(), QStringLiteral("Factory"));
    QVERIFY(type->isEnabled());
  }

  // A feature: its flags are list changes, a typed model file selects its catalogue entry.
  void FeatureFlagsAndModel() {
    QVERIFY(AddStockItem(*editor_, *editor_->FeatureLists(), Editor::kTabFeatures, "Tree1"));
    editor_->ChangeTab(Editor::kTabFeatureEdit);
    QCOMPARE(Find("txtFeatureId")->text(), QStringLiteral("Tree1"));
    const std::uint64_t before = S().ProjectSet.Stamps[16].ListChangeSerial;
    QTest::mouseClick(Find<QCheckBox>("chkIndestructible"), Qt::LeftButton);
    QVERIFY(Feature().Indestructible);
    QVERIFY(S().ProjectSet.Stamps[16].ListChangeSerial > before);
    auto* appearance = Find<QComboBox>("cboFeatureGfx");
    TypeInto(Find("txtFeatureGfx"), "ftboulder.kvm");
    QCOMPARE(appearance->currentText(), QStringLiteral("<User specified>"));
    TypeInto(Find("txtFeatureGfx"), "FTBOULDR.KVM");
    QCOMPARE(appearance->currentText(), QStringLiteral("Boulder"));
    QCOMPARE(Feature().FeatureGFX, std::string("FTBOULDR.KVM"));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::StructuresEditorTest)
#include "structures_editor_test.moc"
