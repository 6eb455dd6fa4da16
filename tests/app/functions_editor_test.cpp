// The functions editor driven through its widgets: the parameter grid with its edit box and
// choice list, changing the type, and opening a topic's upgrade from the research editor.

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "data/data_set.h"
#include "editor_driver.h"
#include "research/function_grid.h"
#include "research/functions_editor.h"
#include "research/research_editor.h"
#include "running_program.h"
#include "shell/status_panel.h"

namespace tb::test {

namespace {

enum Tab { kTypesTab = 1, kEditTab };

}  // namespace

class FunctionsEditorTest : public QObject, EditorDriver {
  Q_OBJECT

  app::FunctionsEditor* editor_ = nullptr;

  FunctionData& Function() {
    return S().ProjectSet.Functions.Items[static_cast<std::size_t>(editor_->getCurFunc())];
  }
  app::FunctionGrid& Grid() { return *editor_->Grid(); }
  void ChooseType(int type) {
    auto* combo = Find<QComboBox>("cboType");
    combo->setCurrentIndex(type - 1);
    emit combo->activated(type - 1);
  }

 private slots:
  void init() {
    editor_ = Start<app::FunctionsEditor>(app::kModuleFunctions, "Funcs");
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  void ParameterGridAndTypes() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Functions Editor"));
    QVERIFY(AddStockItem(*editor_, *editor_->PrimaryLists(), kTypesTab, "Upg-Research01"));
    editor_->ChangeTab(kEditTab);
    QCOMPARE(Text("txtFuncID"), QStringLiteral("Upg-Research01"));
    QCOMPARE(Grid().ValueText(1), QStringLiteral("+30%"));

    // The edit box: at most five characters; a letter or a decimal point is refused at the
    // keystroke, the box keeps what it held and the status says why.
    Grid().OpenRow(1);
    QLineEdit* box = Grid().EditBox();
    QVERIFY(box->isVisibleTo(editor_));
    QCOMPARE(box->maxLength(), 5);
    const auto before = S().ProjectSet.Stamps[15].ChangeSerial;
    TypeInto(box, QStringLiteral("a"));
    QCOMPARE(Function().Params[0], std::string("30"));
    QCOMPARE(box->text(), QStringLiteral("30"));
    QCOMPARE(editor_->Status()->Text(),
             QStringLiteral("Parameter 1 (Research Speed Up) \"a\" is not a whole number"));
    TypeInto(box, QStringLiteral("-4.5"));
    QCOMPARE(box->text(), QStringLiteral("-45"));
    QCOMPARE(Function().Params[0], std::string("-45"));
    TypeInto(box, QStringLiteral("45"));
    QCOMPARE(Function().Params[0], std::string("45"));
    QVERIFY(S().ProjectSet.Stamps[15].ChangeSerial > before);
    QVERIFY(Yellow(box));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisibleTo(editor_));

    // Another type sets its parameters to "0"; the stock type brings the stock values back.
    ChooseType(14);
    QCOMPARE(Function().Type, std::int16_t{14});
    QCOMPARE(Function().Params, (std::vector<std::string>{"0", "0", "0"}));
    QCOMPARE(Grid().CurrentRow(), 0);
    ChooseType(9);
    QCOMPARE(Function().Params, (std::vector<std::string>{"30"}));

    // A weapon class shows the same name in the grid and in the list.
    ChooseType(20);
    Function().Params[0] = "16";
    QCOMPARE(Grid().ValueText(1), QStringLiteral("EMP"));
    Grid().OpenRow(1);
    QComboBox* list = Grid().ChoiceList();
    QCOMPARE(list->count(), 17);
    QCOMPARE(list->currentText(), QStringLiteral("EMP"));
    list->setCurrentIndex(8);
    emit list->activated(8);
    QCOMPARE(Function().Params[0], std::string("8"));

    // Removing it makes the stock entry selectable again.
    S().ProjectSet.Functions.Items.resize(1);
    editor_->LoadItems();
    editor_->PrimaryLists()->RefreshGhosting();
    QCOMPARE(editor_->PrimaryLists()->StockItem("Upg-Research01")->foreground(0).color(),
             QColor(Qt::black));
  }

  // "Edit..." beside a topic's upgrade: a stock function is copied into the project after the
  // question and opened on "Edit".
  void OpenedFromTheResearchEditor() {
    auto* research = ActiveEditor<app::ResearchEditor>(*run_, app::kModuleResearch, "Topics");
    QVERIFY(research);
    QVERIFY(AddStockItem(*research, *research->Topics(), 1, "R-Sys-Computer01"));
    research->ChangeTab(4);
    run_->Answer(Answer::Yes);
    QTest::mouseClick(research->findChild<QPushButton*>(QStringLiteral("cmdEditFunction")),
                      Qt::LeftButton);
    QCOMPARE(run_->LastMessage(),
             std::string("This function type must be added to your project before you can edit "
                         "it.  Would you like to do that now?"));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Function), 1);
    QCOMPARE(S().ProjectSet.Functions.Items[1].ID, std::string("Upg-Research01"));
    QCOMPARE(editor_->getCurFunc(), 1);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kEditTab));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::FunctionsEditorTest)
#include "functions_editor_test.moc"
