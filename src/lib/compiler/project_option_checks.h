#pragma once

// The checks of the project's options for the archive, as the compile wizard's first page
// sets them.

namespace tb {

struct Session;
struct CompileReport;

// Each model-file entry: one that cannot be packed (39: Flags1 0 a wildcard in its folder
// part, 1 not a ".kvm" name, both warnings; 2 no place inside the build folder or a character
// the resource list cannot carry, an error) or that names no file in the build folder (38).
void CheckModelLinks(Session& session, CompileReport& report);

// What reaches the archive tool's command line and the archive's header, all errors: the
// archive file name (48), the internal names of the mod and of every required archive (49),
// required archives that are not mods (51), and a priority that is negative or not above
// every required archive's (50).
void CheckArchiveSettings(Session& session, CompileReport& report);

}  // namespace tb
