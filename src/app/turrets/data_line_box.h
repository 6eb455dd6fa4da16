#pragma once

// The weapons editor's data line: one long comma-separated line shown wrapped at its commas
// (never inside a value), and given back and copied without the break marks.

#include <QPlainTextEdit>

namespace tb::app {

class DataLineBox final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit DataLineBox(QWidget* parent = nullptr);

  void SetLine(const QString& line);
  // The line as typed, without the break marks.
  QString Line() const;
  // Removes the break marks from a text of the box.
  static QString WithoutBreaks(QString text);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace tb::app
