#include "turrets/data_line_box.h"

#include <QMimeData>

namespace tb::app {

namespace {

// A zero-width space after every comma: a place where the line may wrap.
constexpr QChar kBreak(0x200B);

}  // namespace

DataLineBox::DataLineBox(QWidget* parent) : QPlainTextEdit(parent) {
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void DataLineBox::SetLine(const QString& line) {
  QString shown = line;
  shown.replace(QLatin1Char(','), QStringLiteral(",") + kBreak);
  setPlainText(shown);
}

QString DataLineBox::WithoutBreaks(QString text) {
  return text.remove(kBreak);
}

QString DataLineBox::Line() const {
  return WithoutBreaks(toPlainText());
}

QMimeData* DataLineBox::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  mime->setText(WithoutBreaks(textCursor().selectedText()));
  return mime;
}

}  // namespace tb::app
