/*
 * Reports a project load that lost data. It builds the load-error box's place paragraph from a
 * per-thread record of where loading is, logs the losses and clears the project's file name so
 * that it opens untitled, and builds the status line.
 */
#include "data/load_losses.h"

#include "core/file_io.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

LoadingPlace& CurrentLoadingPlace() {
  // Because the place is thread_local, loads on two threads do not overwrite each other's place.
  thread_local LoadingPlace place;
  return place;
}

std::string LoadingPlaceText() {
  const LoadingPlace& place = CurrentLoadingPlace();
  // With no file set, the paragraph is empty even if a section or record is still set.
  if (place.File.empty()) return {};
  const std::string crlf(kCrLf);
  std::string text = crlf + crlf + "File: " + place.File;
  if (!place.Section.empty()) text += crlf + "Section: " + place.Section;
  if (!place.Record.empty()) text += crlf + "Record: " + place.Record;
  return text;
}

bool OpenDamagedUntitled(Session& session, const std::string& path) {
  if (session.LoadDamage.empty()) return false;
  for (const std::string& loss : session.LoadDamage) {
    session.WriteLog("{\\cf12 Lost while loading}: " + loss);
  }
  session.WriteLog("{\\cf4 " + path +
                   " still holds what could not be read; the project opens untitled}");
  // Clearing the file name is what makes the project untitled; LoadDamage stays as it is, so
  // LoadedStatus can still list the losses afterwards.
  session.ProjectSet.FileName.clear();
  return true;
}

std::string LoadedStatus(const Session& session, const std::string& path) {
  const std::string name = FileNamePart(path);
  if (session.LoadDamage.empty()) return "1|Loaded " + name + " for editing";
  std::string text = "4|Loaded " + name + " as an untitled project; reading it lost: ";
  for (std::size_t i = 0; i < session.LoadDamage.size(); ++i) {
    // The losses "A" and "B" give "...reading it lost: A; B".
    text += (i == 0 ? "" : "; ") + session.LoadDamage[i];
  }
  return text;
}

}  // namespace tb
