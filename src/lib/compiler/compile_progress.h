#pragma once

// What the writers draw on the checklist window while they run.

#include <string>

#include "core/session.h"
#include "core/text.h"

namespace tb {

// A writer draws a dot at elements 0, 2, 6, 14, 30 ... (element + 2 a power of two), so long
// tables do not flood the window.
inline bool ProgressDotDue(std::size_t element) {
  const std::size_t n = element + 2;
  return (n & (n - 1)) == 0;
}

inline void DrawProgress(Session& session, const std::string& text) {
  session.Ui.DrawText(text);
}

// Ends a writer's line: a line break, "done!" and the line break the next writer starts after.
inline void DrawDone(Session& session) {
  session.Ui.DrawText(std::string(kCrLf) + "done!" + std::string(kCrLf));
}

}  // namespace tb
