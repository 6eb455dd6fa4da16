// The warheads editor: the painted grid and its colours, enabling rows, editing cells in
// place, hover marks, shares, reset and export.

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include "core/file_io.h"
#include "data/data_set.h"
#include "editor_driver.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/warhead_editing.h"
#include "turrets/warheads_editor.h"

namespace tb::test {

namespace {

// Whether any pixel inside the cell has exactly this colour.
bool CellHasColour(app::WarheadGrid* grid, int row, int target, const QColor& colour) {
  // Grabbing renders the widget, so the check sees painted pixels rather than model values; only
  // an exact match counts, so blended edge pixels do not.
  const QImage image = grid->grab().toImage();
  const QRect cell = grid->CellRect(row, target);
  // QRect's bottom() and right() are inclusive, hence the <= bounds that cover the whole cell and
  // no more.
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      // QColor built from a QRgb is made fully opaque, so the colours given by the callers must be
      // opaque too.
      if (QColor(image.pixel(x, y)) == colour) return true;
    }
  }
  return false;
}

QColor TextColourOf(const QWidget* widget) {
  return widget->palette().color(QPalette::WindowText);
}

}  // namespace

// Each test gets a fresh RunningProgram from init() and loses it in cleanup(), so edits to the
// warheads chart never carry from one test to the next.
class WarheadsEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;
  app::WarheadsEditor* editor_ = nullptr;

  Session& S() { return run_->Session(); }
  // Rows are read and written in the project set, while StockRow() reads the same row of the
  // standard set for comparison.
  WarheadRow& Row(int row) { return S().ProjectSet.Warheads.Rows[row]; }
  const WarheadRow& StockRow(int row) { return S().StandardSet.Warheads.Rows[row]; }
  app::WarheadGrid* Grid() { return editor_->Grid(); }
  // Mouse events are aimed at the centre of a cell so that they land inside it and not on a grid
  // line.
  QPoint CellCentre(int row, int target) { return Grid()->CellRect(row, target).center(); }

 private slots:
  void init() {
    run_ = std::make_unique<RunningProgram>();
    QVERIFY(run_->Started);
    // The static_cast depends on OpenEditor returning the warheads editor for kModuleWarheads; the
    // QVERIFY below catches a null.
    editor_ = static_cast<app::WarheadsEditor*>(run_->Editors().OpenEditor(app::kModuleWarheads));
    QVERIFY(editor_);
  }
  void cleanup() {
    // The pointer is cleared before the program goes so that no test can reach an editor that has
    // been destroyed.
    editor_ = nullptr;
    run_.reset();
  }

  void GridShowsTheChartInItsColours() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Warhead Editor"));
    QCOMPARE(editor_->Heading(0)->text(), QStringLiteral("LEGS"));
    QCOMPARE(editor_->Heading(12)->text(), QStringLiteral("BNKR"));
    QCOMPARE(editor_->RowLabel(4)->text(), QStringLiteral("B.BST"));
    // Thirteen target columns of 36 pixels and six rows of 24: 13 × 36 + 1 = 469 wide and 6 × 24 +
    // 1 = 145 high.
    QCOMPARE(Grid()->width(), 13 * 36 + 1);
    QCOMPARE(Grid()->height(), 6 * 24 + 1);

    // The record is written directly, with no editing: 125 is above 100, 75 below and 100 equal,
    // and each should paint its own text colour.
    Row(1).Modifiers[0] = 125;
    Row(1).Modifiers[1] = 75;
    Row(1).Modifiers[2] = 100;
    // update() alone is enough, because grab() in CellHasColour renders the widget again.
    Grid()->update();
    QVERIFY(CellHasColour(Grid(), 1, 0, QColor(160, 0, 0)));
    QVERIFY(CellHasColour(Grid(), 1, 1, QColor(0, 0, 154)));
    QVERIFY(CellHasColour(Grid(), 1, 2, QColor(0, 0, 0)));
    QVERIFY(!CellHasColour(Grid(), 1, 2, QColor(160, 0, 0)));
    // Row 1 was never enabled, so its cells keep the grey fill and have no yellow border even
    // though the modifiers were changed.
    QVERIFY(CellHasColour(Grid(), 1, 0, QColor(224, 224, 224)));  // a disabled row
    QVERIFY(!CellHasColour(Grid(), 1, 0, QColor(255, 255, 0)));

    const auto shares = WarheadShares(S());
    // Rows are counted from 1 while the shares are counted from 0, so row r shows shares[r - 1].
    for (int row = 1; row <= kWarheadRows; ++row) {
      QCOMPARE(editor_->RowShare(row)->text(),
               app::FromBytes(FormatShare(shares[static_cast<std::size_t>(row - 1)])));
    }
  }

  void EnabledRowsAreEditedInPlace() {
    // EditCell refuses a disabled row, and a double click on it opens no box either.
    QVERIFY(!Grid()->EditCell(2, 3));  // a disabled row takes no edits
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, CellCentre(2, 3));
    QVERIFY(!Grid()->Editor());

    MarkChanged(S(), S().ProjectSet, 0, -1);
    QTest::mouseClick(editor_->EnableBox(2), Qt::LeftButton);
    QVERIFY(Row(2).Enabled);
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    // Once the row is enabled, its cells are painted on white.
    QVERIFY(CellHasColour(Grid(), 2, 3, QColor(255, 255, 255)));

    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, CellCentre(2, 3));
    QLineEdit* box = Grid()->Editor();
    QVERIFY(box);
    // Row 2 was only just enabled, so the box should open on the stock value, with all of it
    // selected so that typing replaces it.
    const int stock = StockRow(2).Modifiers[3];
    QCOMPARE(box->text(), QString::number(stock));
    QCOMPARE(box->selectedText(), QString::number(stock));
    QCOMPARE(app::DefTagValue(box), QString::number(stock) + '%');
    // One pixel smaller each way than the 36 × 24 cell pitch.
    QCOMPARE(box->size(), QSize(35, 23));

    QTest::keyClicks(box, QStringLiteral("150"));
    // The box takes three characters at most, so the "7" is refused and the stored value stays at
    // 150.
    QTest::keyClicks(box, QStringLiteral("7"));  // three characters at most
    QCOMPARE(box->text(), QStringLiteral("150"));
    // Each keystroke stores the value, so the record holds 150 before Return is pressed.
    QCOMPARE(Row(2).Modifiers[3], std::int16_t{150});
    // A value that differs from stock turns the box light yellow with dark red text.
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 128));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(192, 0, 0));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!Grid()->Editor());
    // With the box closed, the changed cell is painted with the yellow border and dark red text.
    QVERIFY(CellHasColour(Grid(), 2, 3, QColor(255, 255, 0)));  // the double yellow border
    QVERIFY(CellHasColour(Grid(), 2, 3, QColor(192, 0, 0)));

    QVERIFY(Grid()->EditCell(2, 3));
    box = Grid()->Editor();
    box->selectAll();
    QTest::keyClicks(box, QString::number(stock));
    // Typing the stock value back returns the box to white.
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 255));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("-7"));  // no minus sign at the keystroke
    QCOMPARE(box->text(), QStringLiteral("7"));
    QCOMPARE(Row(2).Modifiers[3], std::int16_t{7});
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!Grid()->Editor());

    // Escape takes the edit back: the cell has the value it had when the box opened.
    QVERIFY(Grid()->EditCell(2, 3));
    box = Grid()->Editor();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("321"));
    // The keystrokes have already reached the record; Escape must undo them.
    QCOMPARE(Row(2).Modifiers[3], std::int16_t{321});
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!Grid()->Editor());
    QCOMPARE(Row(2).Modifiers[3], std::int16_t{7});

    Row(2).Modifiers[4] = 1250;  // imported: more than can be typed, still shown whole
    QVERIFY(Grid()->EditCell(2, 4));
    QCOMPARE(Grid()->Editor()->text(), QStringLiteral("1250"));
    QTest::mouseClick(editor_->EnableBox(2), Qt::LeftButton);  // closes the box first
    QVERIFY(!Grid()->Editor());
    QVERIFY(!Row(2).Enabled);
  }

  // A right click on a cell offers "Reset to stock value" while the cell differs from stock in
  // an enabled row; choosing it puts the stock value back as one undo step.
  void CellContextMenuResetsToStock() {
    // The row is enabled first, because disabled rows take no edits.
    QTest::mouseClick(editor_->EnableBox(3), Qt::LeftButton);
    const std::int16_t stock = StockRow(3).Modifiers[5];
    QVERIFY(Grid()->EditCell(3, 5));
    Grid()->Editor()->selectAll();
    QTest::keyClicks(Grid()->Editor(), QStringLiteral("222"));
    QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
    QCOMPARE(Row(3).Modifiers[5], std::int16_t{222});

    QCOMPARE(CellMenuReset(Grid(), CellCentre(3, 5), true), std::optional<bool>(true));
    QCOMPARE(Row(3).Modifiers[5], stock);
    // After the reset the cell equals stock again, so the yellow border goes.
    QVERIFY(!CellHasColour(Grid(), 3, 5, QColor(255, 255, 0)));
    // A single Undo brings 222 back, so the reset counts as one step.
    editor_->Undo();
    QCOMPARE(Row(3).Modifiers[5], std::int16_t{222});

    // Nothing to reset on a stock value, nor in a disabled row.
    QCOMPARE(CellMenuReset(Grid(), CellCentre(3, 6), false), std::optional<bool>(false));
    QCOMPARE(CellMenuReset(Grid(), CellCentre(4, 5), false), std::optional<bool>(false));
  }

  // The column shares count the unit templates by their propulsion type and the structures by
  // their strength: the stock data has templates and structures of several kinds.
  void ColumnSharesShowTheRealShares() {
    const auto targets = TargetShares(S());
    double propulsion = 0;
    double strength = 0;
    // Indices below 9 add to the propulsion group and the rest to the strength group; each group
    // should total about 1, allowing for rounding.
    for (int t = 0; t < kTargetTypeCount; ++t) {
      QCOMPARE(editor_->TargetShare(t)->text(),
               app::FromBytes(FormatShare(targets[static_cast<std::size_t>(t)])));
      (t < 9 ? propulsion : strength) += targets[static_cast<std::size_t>(t)];
    }
    QVERIFY(propulsion > 0.99 && propulsion <= 1.0001);
    QVERIFY(strength > 0.99 && strength <= 1.0001);
  }

  // An edited row that is unticked shows the stock values again and holds them: the grid, the
  // compile and the saved file agree.
  void UntickingARowPutsTheStockValuesBack() {
    QTest::mouseClick(editor_->EnableBox(5), Qt::LeftButton);
    QVERIFY(Grid()->EditCell(5, 12));
    QLineEdit* box = Grid()->Editor();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("99"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Row(5).Modifiers[12], std::int16_t{99});
    QVERIFY(CellHasColour(Grid(), 5, 12, QColor(255, 255, 0)));

    // Unticking the row brings back every stock modifier at once, not only the cell that was
    // edited.
    QTest::mouseClick(editor_->EnableBox(5), Qt::LeftButton);
    QVERIFY(!Row(5).Enabled);
    QCOMPARE(Row(5).Modifiers, StockRow(5).Modifiers);
    QVERIFY(!CellHasColour(Grid(), 5, 12, QColor(255, 255, 0)));
    // The cell is grey again, as a disabled row.
    QVERIFY(CellHasColour(Grid(), 5, 12, QColor(224, 224, 224)));
  }

  void HoverMarksRowAndColumn() {
    const QPoint at = CellCentre(3, 5);
    // A move with no buttons is sent straight to the grid, so hover handling runs without a real
    // cursor.
    QMouseEvent move(QEvent::MouseMove, at, Grid()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Grid(), &move);
    // The hovered row's label and check box turn red and the column's heading and share turn blue;
    // all others stay black.
    QCOMPARE(TextColourOf(editor_->RowLabel(3)), QColor(255, 0, 0));
    QCOMPARE(TextColourOf(editor_->EnableBox(3)), QColor(255, 0, 0));
    QCOMPARE(TextColourOf(editor_->Heading(5)), QColor(0, 0, 255));
    QCOMPARE(TextColourOf(editor_->TargetShare(5)), QColor(0, 0, 255));
    QCOMPARE(TextColourOf(editor_->RowLabel(1)), QColor(0, 0, 0));
    QCOMPARE(TextColourOf(editor_->Heading(4)), QColor(0, 0, 0));
  }

  void ResetAsksAndPutsTheStockChartBack() {
    Row(1).Enabled = true;
    Row(1).Modifiers[0] = 1;
    // The answer is queued before ResetChart asks its question; No must leave the edited value
    // alone.
    run_->Answer(Answer::No);
    editor_->ResetChart();
    QCOMPARE(run_->LastMessage(), std::string("Reset the entire warheads chart?  (Other data in "
                                              "this project will remain intact)"));
    // The question's default button is checked as 1.
    QCOMPARE(run_->Script.Messages.back().DefaultButton, 1);
    QCOMPARE(Row(1).Modifiers[0], std::int16_t{1});

    MarkChanged(S(), S().ProjectSet, 0, -1);
    run_->Answer(Answer::Yes);
    // With Yes, the row equals stock in full, including Enabled, and its check box clears to
    // match.
    editor_->ResetChart();
    QVERIFY(Row(1) == StockRow(1));
    QVERIFY(!editor_->EnableBox(1)->isChecked());
    QCOMPARE(editor_->Status()->Text(),
             QStringLiteral("Reset the warheads chart to default values"));
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
  }

  void ExportWritesTheTextChartOrAProjectFile() {
    Row(4).Enabled = true;
    Row(4).Modifiers[12] = 275;
    const std::string text = run_->In("chart.html");
    // The second argument picks the filter: 1 is the HTML chart and 2 the binary project file.
    run_->ChooseFile(text, 1);
    editor_->ExportChart();
    QCOMPARE(run_->Script.FileDialogs.back().Filter,
             std::string("HTML Warheads Chart (*.html)|*.html|KVTB Binary Data (*.kvp)|*.kvp"));
    const std::string chart = ReadFile(PathFromBytes(text));
    // rfind(…, 0) == 0 checks that the text starts with the header, even though the file is named
    // .html.
    QVERIFY(chart.rfind("KVTB 2.5.0.Text\r\n", 0) == 0);
    QVERIFY(chart.find("  .B.BST  =") != std::string::npos);
    QVERIFY(chart.find(" 275\r\nEnd Warheads\r\n") == std::string::npos);  // B.BST is not last
    // The 275 must still appear, followed by a later column.
    QVERIFY(chart.find(", 275") != std::string::npos);
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Exported weapons data to disk"));

    const std::string binary = run_->In("chart.kvp");
    run_->ChooseFile(binary, 2);
    editor_->ExportChart();
    const auto bytes = ReadFileBytes(PathFromBytes(binary));
    QVERIFY(bytes && bytes->find("[WarH]") != std::string::npos);
    // The binary export carries the warheads section and no weapons section.
    QVERIFY(bytes->find("[Wepn]") == std::string::npos);
  }

  void LoadingAProjectRedrawsTheChart() {
    Row(3).Enabled = true;
    Row(3).Modifiers[0] = 222;
    const std::string path = run_->In("chart-project.kvp");
    run_->ChooseFile(path);
    QVERIFY(run_->Main().SaveProject(true));
    run_->Answer(Answer::Yes);
    // Starting a new project closes the editor, so it is opened again; row 3 should then be
    // unticked.
    run_->Main().NewProject();  // closes the editor
    editor_ = static_cast<app::WarheadsEditor*>(run_->Editors().OpenEditor(app::kModuleWarheads));
    QVERIFY(editor_ && !editor_->EnableBox(3)->isChecked());
    run_->ChooseFile(path);
    run_->Main().LoadProject();
    QCOMPARE(Row(3).Modifiers[0], std::int16_t{222});
    // Loading the saved project refreshes the open editor, so row 3 shows ticked again with its
    // 222.
    QVERIFY(editor_->EnableBox(3)->isChecked());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::WarheadsEditorTest)
#include "warheads_editor_test.moc"
