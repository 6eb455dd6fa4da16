#pragma once

// The small number box an editor opens over one cell of a painted chart (the warheads chart,
// the warhead strips, the terrain table) to change its value in place: centred, frameless,
// numbers only, the stock value in its "def=" tag, closed by Enter (kept) or Escape (taken
// back where the chart says how); and the context menu of such a cell.

#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <string>

#include "turrets/warhead_editing.h"

namespace tb::app {

struct CellEditBoxSpec {
  QString Name;         // object name ("txtEdit")
  QRect Rect;           // where the box goes, in the chart's coordinates
  int Value = 0;        // what the box shows first, selected
  QString StockText;    // the "def=" value ("100%")
  std::string Refused;  // characters of ".-" the box does not take
  int MaxLength = 3;
  int FontPixels = 0;                               // 0: the chart's font
  std::function<void(const QString& text)> Edited;  // each change typed
  std::function<void()> Done;                       // Enter, or Escape without Cancelled
  std::function<void()> Cancelled{};                // Escape: the value before the edit back
};

// Opens the box on `chart`, focused with its text selected.
QLineEdit* OpenCellEditBox(QWidget* chart, const CellEditBoxSpec& spec);

// Closes the box `box` points at, if one is open: the pointer is cleared before the box hides
// (hiding it may end the edit a second time), then the box goes. False when none was open.
// `box` is a plain or a guarded (QPointer) pointer.
template <class BoxPointer>
bool CloseCellEditBox(BoxPointer& box) {
  QLineEdit* open = box;
  if (!open) return false;
  box = nullptr;
  open->hide();
  open->deleteLater();
  return true;
}

// The box's text and background colours.
void ColourCellEditBox(QLineEdit* box, const Rgb& text, const Rgb& background);

// The context menu of a chart cell at `globalPos`: "Reset to stock value", enabled when
// `canReset` (the cell differs from stock and can be edited), runs `reset`. The menu belongs to
// the chart and goes when it closes.
QMenu* ShowCellMenu(QWidget* chart, const QPoint& globalPos, bool canReset,
                    std::function<void()> reset);

}  // namespace tb::app
