/*
 * Sorts packed files into directory tags by the extension of their name, and gives each entry two
 * identifiers made by hashing the upper-case list, type and path into A0000000 to FFFFFFFF. One
 * IdentifierMaker remembers every value it has handed out, so the identifiers of one archive
 * depend on the order Make is called in.
 */
#include "archive_identifiers.h"

#include "core/numbers.h"
#include "core/text.h"

namespace tb::archiver {

namespace {

constexpr std::uint32_t kLowest = 0xA0000000u;
constexpr std::uint32_t kSpan = 0x60000000u;  // A0000000 ... FFFFFFFF

// Each byte is taken as unsigned, so bytes above 0x7F do not sign-extend, and is XORed into the
// hash before the multiply; an empty text returns the starting value.
std::uint32_t Fnv1a(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

struct TagRule {
  std::string_view Tag;
  std::vector<std::string_view> Extensions;
};

const std::vector<TagRule>& Rules() {
  static const std::vector<TagRule> rules = {
      {"STAT", {".txt"}},         {"SCRP", {".slo"}},
      {"SVAL", {".vlo"}},         {"MODL", {".kvm"}},
      {"SOND", {".wav", ".ogg"}}, {"IMGS", {".png", ".pcx", ".bmp", ".tga", ".jpg"}},
  };
  return rules;
}

}  // namespace

const std::vector<std::string_view>& DirectoryTagOrder() {
  static const std::vector<std::string_view> order = [] {
    std::vector<std::string_view> tags;
    for (const TagRule& rule : Rules()) tags.push_back(rule.Tag);
    tags.push_back(kOtherFilesTag);
    tags.push_back(kExtraFilesTag);
    return tags;
  }();
  return order;
}

std::string_view DirectoryTagFor(std::string_view name) {
  for (const TagRule& rule : Rules()) {
    for (std::string_view extension : rule.Extensions) {
      // The name must be longer than the extension, so a file named just ".txt" goes to DATA while
      // "a.TXT" goes to STAT; the first rule with a matching extension wins.
      if (EndsWithNoCase(name, extension) && name.size() > extension.size()) return rule.Tag;
    }
  }
  return kOtherFilesTag;
}

std::uint32_t IdentifierMaker::Free(char which, const std::string& key) {
  const std::string text = std::string(1, which) + "|" + key;
  for (long long attempt = 0;; ++attempt) {
    const std::string hashed = attempt == 0 ? text : text + "|" + FormatInt(attempt);
    // Example: a hash of 0x70000000 gives 0x70000000 % 0x60000000 = 0x10000000, so the identifier
    // is 0xB0000000.
    const std::uint32_t identifier = kLowest + Fnv1a(hashed) % kSpan;
    // used_ holds A and B identifiers alike, so a B never equals any A made earlier by the same
    // maker.
    if (used_.insert(identifier).second) return identifier;
  }
}

std::pair<std::uint32_t, std::uint32_t> IdentifierMaker::Make(std::string_view list,
                                                              std::string_view type,
                                                              std::string_view path) {
  const std::string key = ToUpper(list) + "|" + ToUpper(type) + "|" + ToUpper(path);
  const std::uint32_t a = Free('A', key);
  const std::uint32_t b = Free('B', key);
  return {a, b};
}

std::string FormatIdentifier(std::uint32_t identifier) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  // Fills from the last digit backwards, four bits at a time, keeping leading zeros: 0xA000001F
  // becomes "A000001F".
  for (int i = 7; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[identifier & 0xF];
    identifier >>= 4;
  }
  return text;
}

}  // namespace tb::archiver
