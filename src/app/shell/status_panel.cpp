/*
 * Shows one status message at a time in a small panel. Show parses the status syntax, sets the
 * text and, for icon codes 1 to 5, the matching status icon, calls AfterShow, then starts a
 * single-shot timer whose timeout shows an empty message to clear the panel. A left click opens
 * the current text in a message box whose icon follows the stored code.
 */
#include "shell/status_panel.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "core/status_text.h"
#include "core/user_interaction.h"
#include "shell/icons.h"
#include "shell/text_codec.h"

namespace tb::app {

StatusPanel::StatusPanel(UserInteraction& ui, QWidget* parent)
    : QWidget(parent), ui_(ui), icon_(new QLabel(this)), text_(new QLabel(this)) {
  setObjectName(QStringLiteral("Msg"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(3);
  icon_->setFixedSize(16, 16);
  layout->addWidget(icon_);
  layout->addWidget(text_, 1);
  text_->setTextFormat(Qt::PlainText);
  clearTimer_.setSingleShot(true);
  connect(&clearTimer_, &QTimer::timeout, this, [this] { Show(""); });
}

void StatusPanel::Show(const std::string& message) {
  const StatusText status = ParseStatusText(message);
  text_->setText(FromBytes(status.Text));
  code_ = status.Icon;
  icon_->setPixmap(code_ >= 1 && code_ <= 5 ? IconSet::Shared().Status(code_) : QPixmap());
  if (AfterShow) AfterShow();
  clearTimer_.start(status.DisplayMs);
}

void StatusPanel::ShowBox() {
  if (text_->text().isEmpty()) return;
  Message message;
  message.Text = ToBytes(text_->text());
  message.Title = "Status Message";
  // Codes 2 to 5 give a question, information, warning or critical box; code 1, 0 and any other
  // value give a box without an icon.
  switch (code_) {
    case 2:
      message.Icon = MessageIcon::Question;
      break;
    case 3:
      message.Icon = MessageIcon::Information;
      break;
    case 4:
      message.Icon = MessageIcon::Warning;
      break;
    case 5:
      message.Icon = MessageIcon::Critical;
      break;
    default:
      message.Icon = MessageIcon::None;
  }
  ui_.ShowMessage(message);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ShowBox();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tb::app
