#pragma once

// What the editor tests do with an editor's widgets: find a control by its name, type into a
// box as a person would, take a stock item into the project, and read the stock colours.

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "running_program.h"
#include "shell/edit_helpers.h"
#include "turrets/editor_window.h"

namespace tb::test {

template <class Widget = QLineEdit>
Widget* FindControl(const QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
  if (!widget) qWarning("no control %s", name);
  return widget;
}

// Replaces a box's text by typing.
inline void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

// Whether a control shows the colour of a value that differs from stock.
inline bool IsYellow(const QWidget* control) {
  return app::StockColourOf(control) == app::kChangedColour ||
         app::StockColourOf(control) == app::kChangedTextColour;
}

// Right-clicks `at` on a painted chart (warheads, terrain) and answers for the "Reset to stock
// value" entry of the menu that opens: nullopt when none opened, else whether the entry was
// enabled; `choose` chooses it. The menu is closed afterwards.
inline std::optional<bool> CellMenuReset(QWidget* chart, const QPoint& at, bool choose) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, chart->mapToGlobal(at));
  QApplication::sendEvent(chart, &event);
  QMenu* menu = nullptr;
  for (QMenu* open : chart->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    if (open->isVisible()) menu = open;
  }
  if (!menu) return std::nullopt;
  auto* action = menu->findChild<QAction*>(QStringLiteral("mnuResetToStock"));
  const bool enabled = action && action->isEnabled();
  if (choose && enabled) action->trigger();
  menu->close();
  return enabled;
}

// Takes the stock item `id` into the project through the pair's list tab `listTab`: a click on
// its row, then on the Add button. True when it became the pair's current item.
inline bool AddStockItem(app::EditorWindow& editor, app::ItemLists& lists, int listTab,
                         const std::string& id) {
  editor.ChangeTab(listTab);
  QTreeWidgetItem* item = lists.StockItem(id);
  if (!item) return false;
  ClickItem(lists.StockList(), item);
  QTest::mouseClick(lists.AddButton(), Qt::LeftButton);
  return lists.Current() > 0 && lists.CurrentSummary().ID == id;
}

// The editor of `module`, opened by its module button (`button`, e.g. "Sensors") unless it is
// open already, and made the active window; nullptr when it did not open or activate.
template <class Editor>
Editor* ActiveEditor(RunningProgram& run, int module, const char* button = nullptr) {
  if (button) QTest::mouseClick(run.Main().ModuleButtonOf(QString::fromLatin1(button)),
                                Qt::LeftButton);
  auto* editor = qobject_cast<Editor*>(run.Editors().Editor(module));
  if (!editor) return nullptr;
  editor->activateWindow();
  return QTest::qWaitForWindowActive(editor) ? editor : nullptr;
}

// What the editor tests share: the running program and the controls of the editor under test.
// A test class derives from QObject and this, starts the program in init() and stops it in
// cleanup().
class EditorDriver {
 protected:
  // Starts the program with the shipped data and opens the editor of `module` (see
  // ActiveEditor); nullptr when either failed.
  template <class Editor>
  Editor* Start(int module, const char* button) {
    run_ = std::make_unique<RunningProgram>();
    if (!run_->Started) return nullptr;
    auto* editor = ActiveEditor<Editor>(*run_, module, button);
    window_ = editor;
    return editor;
  }
  void Stop() {
    window_ = nullptr;
    run_.reset();
  }

  Session& S() { return run_->Session(); }
  template <class Widget = QLineEdit>
  Widget* Find(const char* name) {
    return FindControl<Widget>(*window_, name);
  }
  QString Text(const char* name) { return Find(name)->text(); }
  void Type(const char* name, const QString& text) { TypeInto(Find(name), text); }
  static bool Yellow(const QWidget* control) { return IsYellow(control); }

  std::unique_ptr<RunningProgram> run_;
  app::EditorWindow* window_ = nullptr;
};

}  // namespace tb::test
