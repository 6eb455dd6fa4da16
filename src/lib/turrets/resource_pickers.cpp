/*
 * Builds picker entry lists from the graphics and sound lists, filtering graphics by category.
 * Each list closes with a user entry whose file name is empty. PickerIndexFor maps a typed file
 * name back to an entry and falls back on that closing entry.
 */
#include "turrets/resource_pickers.h"

#include <algorithm>

#include "core/text.h"

namespace tb {

std::vector<PickerEntry> GraphicsPickerEntries(const GraphicsList& graphics, int group,
                                               std::string_view userEntry) {
  // A single group is searched as a one-element group list.
  return GraphicsPickerEntries(graphics, std::vector<int>{group}, userEntry);
}

std::vector<PickerEntry> GraphicsPickerEntries(const GraphicsList& graphics,
                                               const std::vector<int>& groups,
                                               std::string_view userEntry) {
  std::vector<PickerEntry> entries;
  for (const GraphicEntry& entry : graphics.Entries()) {
    if (std::find(groups.begin(), groups.end(), entry.Category) != groups.end()) {
      entries.push_back({entry.Description, entry.FileName});
    }
  }
  entries.push_back({std::string(userEntry), {}});
  return entries;
}

std::vector<PickerEntry> ModelPickerEntries(const GraphicsList& graphics, int category,
                                            std::string_view noModelText) {
  // The no-model entry comes first with file name "0", so typing "0" selects it.
  std::vector<PickerEntry> entries{{std::string(noModelText), "0"}};
  for (const GraphicEntry& entry : graphics.Entries()) {
    if (entry.Category == category) entries.push_back({entry.Description, entry.FileName});
  }
  entries.push_back({"<User Specified>", {}});
  return entries;
}

std::vector<PickerEntry> SoundPickerEntries(const SoundList& sounds) {
  std::vector<PickerEntry> entries;
  entries.reserve(sounds.Size() + 1);
  for (const SoundEntry& entry : sounds.Entries()) {
    entries.push_back({entry.Description, entry.FileName});
  }
  entries.push_back({"<User Specified>", {}});
  return entries;
}

int PickerIndexFor(const std::vector<PickerEntry>& entries, std::string_view typed) {
  if (entries.empty()) return -1;
  const std::string name = Trim(typed);
  const int last = static_cast<int>(entries.size()) - 1;
  // The last entry is never compared, so any unmatched name selects it. Example: " Foo.X " matches
  // an entry whose file name is "foo.x".
  for (int i = 0; i < last; ++i) {
    if (EqualsNoCase(entries[static_cast<std::size_t>(i)].FileName, name)) return i;
  }
  return last;
}

std::string SoundDefaultText(std::string_view fileName) {
  // Only the exact text "-1" gets the note; other names pass through unchanged.
  if (fileName == "-1") return "-1 (silent)";
  return std::string(fileName);
}

}  // namespace tb
