#pragma once

// The weapons editor's "Warhead Specs:" strip: the warheads-chart row of the weapon's warhead,
// one 23-pixel cell per target type with its percentage. A double-click opens a small box over
// a cell to change the project chart's value in place.

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace tb {
struct Session;
}

namespace tb::app {

class EditorWindow;

class WarheadStrip final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 23;
  static constexpr int kCellHeight = 20;

  explicit WarheadStrip(EditorWindow& editor, QWidget* parent = nullptr);

  // The row shown (the weapon's Warhead, 0 to 5); redraws and closes an open box.
  void SetWarhead(int warhead);
  int Warhead() const { return warhead_; }

  // The cell under a point (0 to 12), or -1.
  int CellAt(const QPoint& point) const;
  QRect CellRect(int target) const;
  // Opens the edit box over a cell (what a double-click does); CloseEditor takes it away.
  bool EditCell(int target);
  void CloseEditor();
  QLineEdit* Editor() const { return editor_; }
  int EditedTarget() const { return editTarget_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnEdited(const QString& text);
  void ColourEditor();

  EditorWindow& owner_;
  int warhead_ = 0;
  QPointer<QLineEdit> editor_;
  int editTarget_ = -1;
};

}  // namespace tb::app
