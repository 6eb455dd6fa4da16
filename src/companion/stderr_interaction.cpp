/*
 * Writes each message box to the error stream as one block, with the program name and any title in
 * front and CR LF turned into plain line breaks. It then answers with the box's preselected
 * button.
 */
#include "stderr_interaction.h"

#include "core/text.h"

namespace tb::companion {

Answer StderrInteraction::ShowMessage(const Message& message) {
  err_ << "ShellKVA: ";
  if (!message.Title.empty()) err_ << message.Title << ": ";
  err_ << ReplaceAll(message.Text, kCrLf, "\n") << '\n';
  return DefaultAnswer(message);
}

}  // namespace tb::companion
