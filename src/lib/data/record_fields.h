#pragma once

// A record's fields by name: each one a pointer to a member of one of the field types records
// use. Lets the text forms of a project treat every kind alike.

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
};

}  // namespace tb
