#pragma once

// A record's fields by name: each one a pointer to a member of one of the field types records
// use, with what the project record can hold. Lets the text forms of a project, the comparison
// with stock and the checks treat every kind alike.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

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
};

}  // namespace tb
