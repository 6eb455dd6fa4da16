/*
 * Reports user interaction on the error stream: a message prints with an optional bracketed title
 * and returns its default answer, a status line keeps only its text part, and a file dialog takes
 * the matching file from AnswerFolder or else is reported and cancelled.
 */
#include "console_interaction.h"

#include <iostream>

#include "core/text.h"
#include "data/stats_import.h"

namespace tb {

namespace {

std::string Printable(std::string text) {
  return ReplaceAll(std::move(text), "\r\n", "\n");
}

}  // namespace

Answer ConsoleInteraction::ShowMessage(const Message& message) {
  std::cerr << (message.Title.empty() ? std::string() : "[" + message.Title + "] ")
            << Printable(message.Text) << '\n';
  return DefaultAnswer(message);
}

FileDialogResult ConsoleInteraction::ShowFileDialog(const FileDialogRequest& request) {
  if (!AnswerFolder.empty()) {
    FileDialogResult result;
    result.Path = SourceFileInFolder(AnswerFolder, request);
    result.Accepted = !result.Path.empty();
    if (result.Accepted) return result;
  }
  std::cerr << "(no file dialog here: " << request.Title << ")\n";
  return {};
}

void ConsoleInteraction::SetStatus(const std::string& status) {
  if (Quiet) return;
  // "<icon>|<text>[|<seconds>]": only the text is of interest here.
  const auto first = status.find('|');
  // Example: "i|Saving|3" becomes "Saving|3", then "Saving"; a status with no bar is printed
  // whole.
  std::string text = first == std::string::npos ? status : status.substr(first + 1);
  const auto last = text.rfind('|');
  if (last != std::string::npos) text.erase(last);
  std::cerr << Printable(text) << '\n';
}

void ConsoleInteraction::DrawText(const std::string& text) {
  if (!Quiet) std::cerr << Printable(text);
}

}  // namespace tb
