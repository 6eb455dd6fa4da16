/*
 * Formats the version constants as a dotted number, zero-padding the minor to two digits and the
 * revision to three, and puts the program caption in front of it.
 */
#include "core/version.h"

#include <cstdio>

namespace tb {

std::string ProgramVersionNumbers() {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d.%02d.%03d", kVersionMajor, kVersionMinor,
                kVersionRevision);
  return buffer;
}

std::string ProgramVersionText() {
  return "KVTB RE v" + ProgramVersionNumbers();
}

}  // namespace tb
