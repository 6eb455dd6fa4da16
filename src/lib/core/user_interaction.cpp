/*
 * Maps the message-box button sets to their button counts and to the answer each button gives, and
 * builds one-button boxes; DefaultAnswer chains the two lookups so that a caller with no person to
 * ask gets the preselected button's answer.
 */
#include "core/user_interaction.h"

namespace tb {

int ButtonCount(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return 1;
    case MessageButtons::YesNoCancel:
    case MessageButtons::AbortRetryIgnore:
      return 3;
    default:
      return 2;
  }
}

Answer ButtonAnswer(MessageButtons buttons, int index) {
  switch (buttons) {
    case MessageButtons::Ok:
      return Answer::Ok;
    case MessageButtons::OkCancel:
      // Any index other than 0 gives the second answer, so two-button sets never fail on a bad
      // index.
      return index == 0 ? Answer::Ok : Answer::Cancel;
    case MessageButtons::YesNo:
      return index == 0 ? Answer::Yes : Answer::No;
    case MessageButtons::YesNoCancel:
      return index == 0 ? Answer::Yes : index == 1 ? Answer::No : Answer::Cancel;
    case MessageButtons::RetryCancel:
      return index == 0 ? Answer::Retry : Answer::Cancel;
    case MessageButtons::AbortRetryIgnore:
      return index == 0 ? Answer::Abort : index == 1 ? Answer::Retry : Answer::Ignore;
  }
  return Answer::Ok;
}

Answer DefaultAnswer(const Message& message) {
  int index = message.DefaultButton;
  // An out-of-range DefaultButton falls back to the first button: YesNoCancel with DefaultButton 5
  // gives index 0 and so Yes.
  if (index < 0 || index >= ButtonCount(message.Buttons)) index = 0;
  return ButtonAnswer(message.Buttons, index);
}

Answer ShowInfo(UserInteraction& ui, const std::string& text, const std::string& title,
                MessageIcon icon) {
  Message message;
  message.Text = text;
  message.Title = title;
  message.Icon = icon;
  return ui.ShowMessage(message);
}

}  // namespace tb
