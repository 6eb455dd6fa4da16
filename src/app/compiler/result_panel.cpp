/*
 * Shows the outcome of one compile in a group box: a wrapping, selectable label holds the result
 * lines, an "Open folder" button sits beside it, and a short list of the archive tool's warnings
 * sits below. ShowResult keeps its own copy of the result, so OpenFolder acts later on the archive
 * path of the last result shown. Clear resets that copy to an empty result with Error -1 and
 * disables both the button and the list. The constructor ends by calling Clear, so the panel
 * starts in that empty state.
 */
#include "compiler/result_panel.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "shell/text_codec.h"

namespace tb::app {

CompileResultPanel::CompileResultPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Result"), parent) {
  setObjectName(QStringLiteral("fraResult"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("lblResult"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  openFolder_ = new QPushButton(QStringLiteral("Open folder"), this);
  openFolder_->setObjectName(QStringLiteral("cmdOpenFolder"));
  openFolder_->setAutoDefault(false);
  top->addWidget(text_, 1);
  top->addWidget(openFolder_, 0, Qt::AlignTop);
  layout->addLayout(top);
  warnings_ = new QListWidget(this);
  warnings_->setObjectName(QStringLiteral("lstToolWarnings"));
  // The list is fixed at four text lines plus 8 pixels. With a 15-pixel line spacing it is 68
  // pixels tall, so a long warning list scrolls instead of growing the panel.
  warnings_->setFixedHeight(warnings_->fontMetrics().lineSpacing() * 4 + 8);
  layout->addWidget(warnings_);
  connect(openFolder_, &QPushButton::clicked, this, &CompileResultPanel::OpenFolder);
  Clear();
}

void CompileResultPanel::Clear() {
  result_ = {};
  result_.Error = -1;
  text_->setText(QStringLiteral("No archive made yet: press \"Create KVA\"."));
  text_->setStyleSheet(QString());
  warnings_->clear();
  warnings_->setEnabled(false);
  openFolder_->setEnabled(false);
}

void CompileResultPanel::ShowResult(const tb::CompileResult& result) {
  result_ = result;
  QStringList lines;
  for (const std::string& line : CompileResultLines(result)) lines << FromBytes(line);
  text_->setText(lines.join(QLatin1Char('\n')));
  // A failed result turns the label dark red. A successful one resets the style sheet, so the
  // colour left by an earlier failure goes away.
  text_->setStyleSheet(result.Ok() ? QString() : QStringLiteral("QLabel { color: rgb(176,0,0); }"));
  warnings_->clear();
  for (const std::string& warning : result.ToolWarnings) {
    warnings_->addItem(QStringLiteral("Warning: ") + FromBytes(warning));
  }
  // The "no warnings" note appears only on success. A failure without warnings leaves the list
  // empty.
  if (result.ToolWarnings.empty() && result.Ok()) {
    warnings_->addItem(QStringLiteral("The archive tool reported no warnings."));
  }
  // The list is enabled only when real warnings exist, so the success note shows greyed out.
  warnings_->setEnabled(!result.ToolWarnings.empty());
  openFolder_->setEnabled(result.Ok());
}

void CompileResultPanel::OpenFolder() const {
  // This guard covers both the button's slot and direct calls: without a successful result there
  // is no archive to show.
  if (!result_.Ok()) return;
  // ArchivePath is held as bytes. It becomes a path and then a QString, only its containing folder
  // is kept, and that folder is opened as a local file URL.
  const QString folder = QFileInfo(FromPath(PathFromBytes(result_.ArchivePath))).absolutePath();
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace tb::app
