/*
 * Finds and then reads the files one import asks for, into one ImportSources. LocateImportSources
 * must run first, because ReadImportSources sizes Bytes from the Paths it pushed.
 */
#include "data/stats_import_frame.h"

namespace tb {

const std::string& ImportSources::MainPath() const {
  for (const std::string& path : Paths) {
    if (!path.empty()) return path;
  }
  // When no question's file was given, the Names.txt path is returned instead, and it may itself
  // be empty.
  return NamesPath;
}

bool LocateImportSources(Session& session, SourceFileDialog& dialog,
                         std::span<const SourceQuestion> questions, ImportSources& sources) {
  for (const SourceQuestion& question : questions) {
    std::string path;
    if (!question.Name.empty()) {
      path = LocateSourceFile(session, dialog, question.Name);
      if (path.empty() && question.Required) return false;
    }
    // An unnamed or declined optional question still pushes an empty path, so Paths keeps one
    // entry per question at the same index.
    sources.Paths.push_back(std::move(path));
  }
  sources.NamesPath = LocateSourceFile(session, dialog, "Names.txt");
  return true;
}

int ReadImportSources(Session& session, ImportSources& sources) {
  // Bytes is rebuilt with one slot per path, so Has and Text index files the same way Paths does;
  // a file not given stays nullopt.
  sources.Bytes.assign(sources.Paths.size(), std::nullopt);
  for (std::size_t i = 0; i < sources.Paths.size(); ++i) {
    if (sources.Paths[i].empty()) continue;
    sources.Bytes[i].emplace();
    if (const int error = ReadImportOrTell(session, sources.Paths[i], *sources.Bytes[i])) {
      return error;
    }
  }
  if (sources.NamesPath.empty()) return 0;
  sources.Names.emplace();
  return ReadImportOrTell(session, sources.NamesPath, *sources.Names);
}

}  // namespace tb
