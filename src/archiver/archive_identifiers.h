#pragma once

// How the archive tool names what it packs: the directory a file goes into, and the two
// identifiers of its entry.
//
// Directories, by the extension of the file's name (letter case ignored), in this order:
//   "STAT" .txt (stats tables, message texts)     "SCRP" .slo (scripts)
//   "SVAL" .vlo (script values)                    "MODL" .kvm (models)
//   "SOND" .wav .ogg (sounds)                      "IMGS" .png .pcx .bmp .tga .jpg (images)
//   "DATA" anything else a resource list names     "MISC" the extra files given with -a
//
// Identifiers: for the key "<resource list>|<type>|<path>" in upper case, identifier A is the
// 32-bit FNV-1a hash of "A|" + key and identifier B that of "B|" + key, each brought into the
// range A0000000 to FFFFFFFF (hexadecimal). When the value is already taken by any identifier
// of the archive, the hash is taken again of the same text followed by "|1", "|2", ... until
// it is free. So every identifier of an archive is distinct, and written as eight upper-case
// hexadecimal digits beginning with a letter it never reads as a decimal number or as part
// of another identifier.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tb::archiver {

inline constexpr std::string_view kExtraFilesTag = "MISC";
inline constexpr std::string_view kOtherFilesTag = "DATA";
// Type and list name of the extra files given with -a.
inline constexpr std::string_view kExtraFilesType = "MISC";
inline constexpr std::string_view kExtraFilesList = "MiscData.kvr";

// The directory tags in the order the directories are written.
const std::vector<std::string_view>& DirectoryTagOrder();

// The directory of a file listed with this name.
std::string_view DirectoryTagFor(std::string_view name);

class IdentifierMaker {
 public:
  // Identifiers A and B for a packed file, distinct from every identifier made before.
  std::pair<std::uint32_t, std::uint32_t> Make(std::string_view list, std::string_view type,
                                               std::string_view path);

 private:
  std::uint32_t Free(char which, const std::string& key);
  std::unordered_set<std::uint32_t> used_;
};

// Eight upper-case hexadecimal digits.
std::string FormatIdentifier(std::uint32_t identifier);

}  // namespace tb::archiver
