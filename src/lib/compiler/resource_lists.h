#pragma once

// The resource lists (".kvr") that tell the archive tool what to pack. Each standard carries
// them as templates; the compile turns every template into one file in the build folder, or
// three for a template whose name holds a tech-level marker ("*T" or "?T"), keeping or
// dropping lines by what this compile produced, and lists the project's model files in
// "stats.kvr".

#include <string>
#include <string_view>

namespace tb {

struct Session;

// `text` with its tech-level markers replaced for `variant` (0 for a list written once, 1 to
// 3 otherwise): "*T" becomes the digit in every variant from 1, "?T" in variants 2 and 3;
// elsewhere a marker is removed.
std::string ReplaceVariantMarker(std::string_view text, int variant);

// Removes every ".kvr" file from the build folder. The archive tool packs whatever lists it
// finds there, so a list left by another standard or an older compile (and the files it
// names) would go into the mod; the compile calls this first and writes its own lists last.
int DeleteOldResourceLists(Session& session);

// Writes every list of the current standard into the build folder. `enablerWritten`: the
// enabler script was written by this compile; `jumpMask`: bit n set when the research-jump
// script covers tech level n + 1. Returns 0 or an error code.
int WriteResourceLists(Session& session, bool enablerWritten, int jumpMask);

}  // namespace tb
