/*
 * Key filters for number and ID boxes, and recent-file path shortening.
 */
#include "core/input_rules.h"

namespace tb {

int NumericKeyFilter(std::string_view text, int selectionStart, int selectionLength, int key,
                     std::string_view refused) {
  if (key == kKeyBackspace) return text.empty() ? 0 : key;
  if (key == kKeyEnter) return key;
  if (key >= '0' && key <= '9') {
    const auto minus = text.find('-');
    // A digit whose selection ends at or before the minus sign would go in front of it, so it is
    // dropped.
    if (minus != std::string_view::npos &&
        selectionStart + selectionLength <= static_cast<int>(minus)) {
      return 0;
    }
    return key;
  }
  if (key == '.') {
    if (text.find('.') != std::string_view::npos) return 0;
  } else if (key == '-') {
    if (text.find('-') != std::string_view::npos || selectionStart != 0) return 0;
  } else {
    return 0;
  }
  // The refused list is only consulted for '.' and '-'; digits, backspace and Enter have already
  // returned.
  if (refused.find(static_cast<char>(key)) != std::string_view::npos) return 0;
  return key;
}

int IdKeyFilter(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') ||
      key == '-' || key == '_' || key == kKeyBackspace) {
    return key;
  }
  if (key == ' ') return '_';
  return 0;
}

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string ShortenRecentPath(std::string_view path) {
  std::string shown(path);
  while (shown.size() >= 48) {
    std::size_t separators[3];
    int found = 0;
    for (std::size_t i = 0; i < shown.size() && found < 3; ++i) {
      if (IsSeparator(shown[i])) separators[found++] = i;
    }
    if (found < 3) break;
    // Each pass removes the one separator between the first and the third, so the loop ends when
    // fewer than three remain; a later pass folds the earlier " ... " in again.
    shown = shown.substr(0, separators[0] + 1) + " ... " + shown.substr(separators[2]);
  }
  return shown;
}

}  // namespace tb
