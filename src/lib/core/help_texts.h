#pragma once

// The help texts of the main window's help panel: the database "TBHelp.dtb" in the program
// folder, one section per window ("<!--formweapons-->"), in it one entry per help number
// ("<12>" text "}"). The part of an entry after its first "]" is shown only in the easter-egg
// mode.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

inline constexpr std::string_view kHelpFileName = "TBHelp.dtb";

// The help database as last read; read again only when the file changed.
class HelpDatabase {
 public:
  // Reads the program folder's file when its time stamp or size differs from the last read.
  // False when there is no file.
  bool Refresh(const std::filesystem::path& programFolder);
  bool Present() const { return present_; }
  const std::string& Bytes() const { return bytes_; }
  // For tests and benchmarks: the database's text as if read from a file.
  void Assign(std::string bytes);

 private:
  bool present_ = false;
  std::string bytes_;
  std::filesystem::file_time_type stamp_{};
  std::uintmax_t size_ = 0;
};

// The text of entry `number` in the window's section (found from the section's marker on, or
// from the start of the file when the window has no section); empty when there is none. A
// missing "}" ends the text at the end of the file.
std::string HelpText(std::string_view database, std::string_view window, int number,
                     bool easterEgg);

// The same from the database, or without a database file the text that says so.
std::string HelpText(const HelpDatabase& database, std::string_view window, int number,
                     bool easterEgg);
inline constexpr std::string_view kHelpNotToldText =
    "Sorry, I haven't yet been told what that option is used for.  You're on your own for now; "
    "if you would like to see this fixed in a future release of KVTB 2.0, please inform Morrow "
    "of this message and of the option you just clicked on.";

// What the help panel shows for the control; nothing when it stays as it is (number -1).
std::optional<std::string> HelpPanelText(const HelpDatabase& database, std::string_view window,
                                         int number, bool easterEgg);

// The help text colour of the idle fade: red and green `counter`, blue half of it, each at
// most 255, as 0xRRGGBB.
unsigned HelpFadeColour(int counter);

}  // namespace tb
