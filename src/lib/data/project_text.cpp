/*
 * Builds the plain-text export as the header, the warheads text and the weapons text in that
 * order, and saves it with the current operation named SaveText.
 */
#include "data/project_text.h"

#include "core/session.h"
#include "data/plain_text_header.h"
#include "turrets/warhead_text.h"
#include "turrets/weapon_text.h"

namespace tb {

std::string ProjectText(const Session& session) {
  std::string text = PlainTextHeader();
  AppendWarheadText(session, text);
  AppendWeaponText(session.ProjectSet, text);
  return text;
}

int SaveProjectText(Session& session, const std::string& path) {
  session.CurrentOperation = "SaveText";
  return WritePlainTextFile(session, path, ProjectText(session));
}

}  // namespace tb
