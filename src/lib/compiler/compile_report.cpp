/*
 * Builds and queries a CompileReport. The Add helpers append to the notes, warnings or errors list
 * and return the new element's index. MakeMessage fills a message's fields. GroupByCode gathers
 * message indexes by code for the report's tree.
 */
#include "compiler/compile_report.h"

#include <algorithm>

#include "core/numbers.h"

namespace tb {

void ClearReport(CompileReport& report) {
  // Resets every list and TestMarker to their defaults in one assignment.
  report = CompileReport{};
}

bool HasErrors(const CompileReport& report) {
  return !report.Errors.empty();
}

// The argument order is text then key, while CompileNote's members run key then text; the braces
// below follow the struct's order.
std::size_t AddNote(CompileReport& report, std::string text, std::string key, std::int32_t color) {
  report.Notes.push_back({std::move(key), std::move(text), color});
  return report.Notes.size() - 1;
}

std::size_t AddWarning(CompileReport& report, CompileMessage message) {
  report.Warnings.push_back(std::move(message));
  return report.Warnings.size() - 1;
}

std::size_t AddError(CompileReport& report, CompileMessage message) {
  report.Errors.push_back(std::move(message));
  return report.Errors.size() - 1;
}

CompileMessage MakeMessage(std::int32_t code, std::string item1, std::string item2,
                           std::int32_t flags1, std::string flags2) {
  CompileMessage message;
  message.Code = code;
  message.Item1 = std::move(item1);
  message.Item2 = std::move(item2);
  message.Flags1 = flags1;
  message.Flags2 = std::move(flags2);
  return message;
}

void AddTotalNote(CompileReport& report, int total, int custom, std::string_view words) {
  // A kind with no custom items adds no note, whatever the total. For example, total 40 and custom
  // 3 with words "total function types" gives "40 total function types (3 custom)".
  if (custom <= 0) return;
  AddNote(report,
          FormatInt(total) + " " + std::string(words) + " (" + FormatInt(custom) + " custom)");
}

std::vector<MessageGroup> GroupByCode(const std::vector<CompileMessage>& messages) {
  // Finds each code's group by a linear search, so the cost grows with the number of distinct
  // codes. For example, codes 22, 70, 22 give {22: [0, 2]} and {70: [1]}.
  std::vector<MessageGroup> groups;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::int32_t code = messages[i].Code;
    auto group = std::find_if(groups.begin(), groups.end(),
                              [code](const MessageGroup& g) { return g.Code == code; });
    // A new code opens a group at the end, which keeps groups in the order their first message was
    // raised.
    if (group == groups.end()) group = groups.insert(groups.end(), MessageGroup{code, {}});
    group->Messages.push_back(i);
  }
  return groups;
}

}  // namespace tb
