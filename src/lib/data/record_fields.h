#pragma once

// A record's fields by name: each one a pointer to a member of one of the field types records
// use, with what the project record can hold. Lets the text forms of a project, the comparison
// with stock and the checks treat every kind alike.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "data/game_text.h"

namespace tb {

template <class Record>
struct RecordField {
  std::string_view Name;
  std::variant<std::string Record::*, bool Record::*, std::uint8_t Record::*,
               std::int16_t Record::*, std::int32_t Record::*>
      Member;
  // What the project record can hold. Numbers: Low..High, the member type's whole range when
  // both are 0. Texts: at most High bytes, no limit when 0.
  std::int64_t Low = 0;
  std::int64_t High = 0;
  // False for a field the project record does not keep (a position cache, a value the game
  // ignores): a loaded record always has it 0 or empty.
  bool Stored = true;
  // For a text: how the game file it is written to carries it (what it may hold).
  GameTextForm Form = GameTextForm::Value;
};

// The range a number field can hold: Low..High, or the member type's range when both are 0.
template <class Record, class Value>
std::pair<long long, long long> FieldRange(const RecordField<Record>& field) {
  if (field.Low != 0 || field.High != 0) return {field.Low, field.High};
  return {std::numeric_limits<Value>::min(), std::numeric_limits<Value>::max()};
}

// What is wrong with the value `field` holds in `record`, in words that follow the field's
// name ("40000 is outside -32768..32767", "holds 70 characters; at most 63 fit", "is not kept
// in a project file; only 0 is"); empty when the project record holds it as it is.
template <class Record>
std::string FieldValueProblem(const Record& record, const RecordField<Record>& field) {
  std::string problem;
  std::visit(
      [&](auto member) {
        using Value = std::decay_t<decltype(record.*member)>;
        const Value& value = record.*member;
        if constexpr (std::is_same_v<Value, std::string>) {
          if (!field.Stored && !value.empty()) {
            problem = "is not kept in a project file; only an empty text is";
          } else if (field.High > 0 && value.size() > static_cast<std::size_t>(field.High)) {
            problem = "holds " + std::to_string(value.size()) + " characters; at most " +
                      std::to_string(field.High) + " fit";
          }
        } else if constexpr (std::is_same_v<Value, bool>) {
          if (!field.Stored && value) problem = "is not kept in a project file; only false is";
        } else {
          const auto [low, high] = FieldRange<Record, Value>(field);
          const auto number = static_cast<long long>(value);
          if (!field.Stored && number != 0) {
            problem = "is not kept in a project file; only 0 is";
          } else if (number < low || number > high) {
            problem = std::to_string(number) + " is outside " + std::to_string(low) + ".." +
                      std::to_string(high);
          }
        }
      },
      field.Member);
  return problem;
}

// The first field of the record whose value the project record cannot hold, as
// "<field> <problem>"; empty when every value fits.
template <class Record>
std::string RecordLimitProblem(const Record& record, std::span<const RecordField<Record>> fields) {
  for (const auto& field : fields) {
    if (std::string problem = FieldValueProblem(record, field); !problem.empty()) {
      return std::string(field.Name) + " " + problem;
    }
  }
  return {};
}

}  // namespace tb
