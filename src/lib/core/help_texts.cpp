/*
 * Holds the help database in memory and reads entries from it. Refresh rereads the file only when
 * it changed, and HelpText finds an entry and applies the easter-egg rule. HelpPanelText adds the
 * panel's fixed messages for a missing database and for special numbers.
 */
#include "core/help_texts.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"

namespace tb {

bool HelpDatabase::Refresh(const std::filesystem::path& programFolder) {
  const std::filesystem::path path = programFolder / std::string(kHelpFileName);
  std::error_code error;
  const auto stamp = std::filesystem::last_write_time(path, error);
  const auto size = error ? 0 : std::filesystem::file_size(path, error);
  if (error) {
    present_ = false;
    bytes_.clear();
    return false;
  }
  // present_ is part of the check so that a file that failed to read last time is read again even
  // when unchanged.
  if (present_ && stamp == stamp_ && size == size_) return true;
  const auto bytes = ReadFileBytes(path);
  present_ = bytes.has_value();
  bytes_ = bytes.value_or("");
  stamp_ = stamp;
  size_ = size;
  return present_;
}

void HelpDatabase::Assign(std::string bytes) {
  present_ = true;
  bytes_ = std::move(bytes);
}

std::string HelpText(std::string_view database, std::string_view window, int number,
                     bool easterEgg) {
  // The window name is lower-cased, so "FormWeapons" looks for "<!--formweapons-->"; the database
  // itself is searched as it stands.
  std::string marker = "<!--" + std::string(window) + "-->";
  std::transform(marker.begin(), marker.end(), marker.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto section = database.find(marker);
  const std::size_t from = section == std::string_view::npos ? 0 : section + marker.size();
  const std::string entry = "<" + FormatInt(number) + ">";
  const auto at = database.find(entry, from);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + entry.size();
  const auto end = database.find('}', start);
  // The text runs from after "<12>" up to, but not including, the next "}"; with no "}" substr
  // takes everything to the end.
  std::string text(database.substr(start, end == std::string_view::npos ? end : end - start));
  const auto extra = text.find(']');
  // Only the first "]" counts: the easter egg drops just that character and keeps what follows,
  // while the normal mode cuts the text off there.
  if (extra != std::string::npos) {
    if (easterEgg) {
      text.erase(extra, 1);
    } else {
      text.erase(extra);
    }
  }
  return text;
}

std::string HelpText(const HelpDatabase& database, std::string_view window, int number,
                     bool easterEgg) {
  if (!database.Present()) return std::string(kHelpNotToldText);
  return HelpText(database.Bytes(), window, number, easterEgg);
}

std::optional<std::string> HelpPanelText(const HelpDatabase& database, std::string_view window,
                                         int number, bool easterEgg) {
  if (!database.Present()) {
    return std::string(
        "Forgive me if I cannot help you; I cannot locate my database file.  Please re-install "
        "\"TBHelp.dtb\" and place it in your KVTB directory.");
  }
  if (number == -1) return std::nullopt;
  if (number == -438) {
    return std::string(
        "I am sorry; but I have not yet been programmed to describe options for this KVTB "
        "module.  This will be fixed in a future release of KVTB 2.0, so keep an eye out!");
  }
  // Other negative numbers are shown as positive error numbers; widening to long long first keeps
  // the negation in range for the smallest int.
  if (number < 0) {
    return "An internal error #" + FormatInt(-static_cast<long long>(number)) +
           " has occured within my programming.  I don't know what happened, but please inform "
           "my programmer (Morrow of Halvorn) about this message so he can look into it.";
  }
  std::string text = HelpText(database.Bytes(), window, number, easterEgg);
  if (number > 0 && text.empty()) {
    return "Something's wrong... I can't locate this option in my database.  Please inform "
           "Morrow of Halvorn about this.\r\n\r\nTopic ID: " +
           FormatInt(number);
  }
  return text;
}

unsigned HelpFadeColour(int counter) {
  const unsigned level = static_cast<unsigned>(std::clamp(counter, 0, 255));
  // Blue is half the counter rounded up and capped at 255: counter 100 gives 0x646432, and counter
  // 300 gives 0xFFFF96.
  const unsigned half = static_cast<unsigned>(std::min(255, (std::clamp(counter, 0, 510) + 1) / 2));
  return (level << 16) | (level << 8) | half;
}

}  // namespace tb
