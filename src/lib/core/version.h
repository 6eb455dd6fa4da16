#pragma once

#include <string>

namespace tb {

// The program's own version: shown in the status bar and written into saved projects.
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 16;
inline constexpr int kVersionRevision = 128;

// "2.16.128": major, two-digit minor, three-digit revision.
std::string ProgramVersionNumbers();
// "KVTB RE v2.16.128".
std::string ProgramVersionText();

}  // namespace tb
