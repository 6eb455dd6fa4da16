#pragma once

// The small window that shows start-up's progress ("formMisc"): a log of text lines that grows
// downwards as it is printed into.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace tb::app {

class LoadingWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit LoadingWindow(QWidget* parent = nullptr);

  // Prints at the current position; the text carries its own line breaks. When it would run
  // past the bottom, the window grows by exactly the missing height.
  void DrawText(const QString& text);

  int PrintY() const;  // where the next line starts
  QString Printed() const { return lines_.join('\n'); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int LineHeight() const;
  QStringList lines_{QString()};  // the last entry is the line being printed
};

}  // namespace tb::app
