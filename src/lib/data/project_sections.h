#pragma once

// The record kinds of a project file: their tags, their writers in save order, and their
// readers. A new kind adds one line to the table in the .cpp.

#include <span>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

struct ProjectSection {
  std::string_view Tag;
  ComponentKind Kind;
  void (*Save)(Session& session, BinaryWriter& out, DataSet& set);  // nullptr: never written
  // nullptr: this version does not read the tag yet; the record is skipped.
  void (*Read)(Session& session, BinaryReader& in, DataSet& set, int formatVersion);
};

// Every record tag, writers in the order of a save.
std::span<const ProjectSection> ProjectSections();
const ProjectSection* FindProjectSection(std::string_view tag);
const ProjectSection* FindProjectSection(ComponentKind kind);

}  // namespace tb
