#pragma once

// What the verification of the compile set finds: summary notes, warnings and errors. Each
// warning and error carries a message code whose title and texts the message catalogue holds;
// any error blocks the compile, warnings do not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// Colours of a report line (0x00BBGGRR, as the tree draws them).
inline constexpr std::int32_t kReportBlack = 0;
inline constexpr std::int32_t kReportRed = 255;

// A summary line. `Key` places it in the report's tree: empty for a plain note, "Rs:" for a
// research note, "AC1" to "AC5" for an auto-research list entry, "Cyb0" to "Cyb7" or "SCy0"
// to "SCy7" for a cyborg list entry.
struct CompileNote {
  std::string Key;
  std::string Text;
  std::int32_t Color = kReportBlack;

  bool operator==(const CompileNote&) const = default;
};

// One warning or error. What the fields hold depends on the code; see the catalogue.
struct CompileMessage {
  std::int32_t Code = 0;
  std::int32_t Color = kReportBlack;
  std::string Item1;  // usually the name of the item at fault
  std::string Item2;  // usually the ID of the item it refers to
  std::int32_t Flags1 = 0;
  std::string Flags2;

  bool operator==(const CompileMessage&) const = default;
};

// The lists start at element 0; a list holds only real entries.
struct CompileReport {
  std::vector<CompileNote> Notes;
  std::vector<CompileMessage> Warnings;
  std::vector<CompileMessage> Errors;
  // -1 while the wizard's message test fills the report, 0 otherwise.
  std::int32_t TestMarker = 0;

  bool operator==(const CompileReport&) const = default;
};

void ClearReport(CompileReport& report);
bool HasErrors(const CompileReport& report);

// Each returns the element number of what it appended, so that a check can fill in more later.
std::size_t AddNote(CompileReport& report, std::string text, std::string key = {},
                    std::int32_t color = kReportBlack);
std::size_t AddWarning(CompileReport& report, CompileMessage message);
std::size_t AddError(CompileReport& report, CompileMessage message);

// The usual shape of a message: a code, the item at fault and what it refers to.
CompileMessage MakeMessage(std::int32_t code, std::string item1, std::string item2 = {},
                           std::int32_t flags1 = 0, std::string flags2 = {});

// "<total> <words> (<custom> custom)" when the project holds items of the kind (`custom` above
// 0); nothing otherwise.
void AddTotalNote(CompileReport& report, int total, int custom, std::string_view words);

// The messages of one code, in the order they were raised. Groups come in the order their
// first message was raised, as the report's tree shows them.
struct MessageGroup {
  std::int32_t Code = 0;
  std::vector<std::size_t> Messages;  // element numbers in the list grouped

  bool operator==(const MessageGroup&) const = default;
};
std::vector<MessageGroup> GroupByCode(const std::vector<CompileMessage>& messages);

}  // namespace tb
