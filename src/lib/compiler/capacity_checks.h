#pragma once

// A project holds at most 255 items of a kind (the two shared arrays count both their kinds):
// more cannot be saved, and the game may not load them. The verification reports more as an
// error (60) naming the kind.

#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct CompileReport;

// Error 60 with `words` ("sensor and ECM systems") when the project's array of `kind` holds
// more records than the kind's capacity.
void CheckProjectCapacity(const Session& session, CompileReport& report, ComponentKind kind,
                          std::string_view words);

}  // namespace tb
