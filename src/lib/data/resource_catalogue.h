#pragma once

// The "Graphix" and "SoundFX" lists of the standard: the model and sound files the editors
// offer. Each keeps the last look-up; any change to a list forgets it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace tb {

struct GraphicEntry {
  std::int32_t Category = 0;  // 1 MOUNT ... 12 ICON, 0 other
  std::string FileName;
  std::string Description;
};

struct SoundEntry {
  std::string FileName;
  std::string Description;
};

template <class Entry>
class ResourceCatalogue {
 public:
  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

  void Clear() {
    entries_.clear();
    Forget();
  }
  void Append(Entry entry) {
    entries_.push_back(std::move(entry));
    Forget();
  }
  void Insert(std::size_t index, Entry entry) {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    Forget();
  }
  void Replace(std::size_t index, Entry entry) {
    entries_[index] = std::move(entry);
    Forget();
  }

  // Index of the file name (letter case ignored) or -1. Asking for the same name again
  // (exactly) answers from the cache.
  int Find(std::string_view fileName) const {
    if (cached_ && lastName_ == fileName) return lastIndex_;
    int found = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (EqualsNoCase(entries_[i].FileName, fileName)) {
        found = static_cast<int>(i);
        break;
      }
    }
    lastName_ = std::string(fileName);
    lastIndex_ = found;
    cached_ = true;
    return found;
  }

 private:
  void Forget() { cached_ = false; }

  std::vector<Entry> entries_;
  mutable std::string lastName_;
  mutable int lastIndex_ = -1;
  mutable bool cached_ = false;
};

using GraphicsList = ResourceCatalogue<GraphicEntry>;
using SoundList = ResourceCatalogue<SoundEntry>;

// Category number of a "Graphix" word ("MOUNT" 1 ... "ICON" 12), 0 for any other word.
std::int32_t GraphicCategory(std::string_view word);

}  // namespace tb
