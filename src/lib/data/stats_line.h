#pragma once

// A line of a game stats file as the compile writes it: values joined with commas, numbers in
// plain decimal.

#include <string>
#include <string_view>

#include "core/numbers.h"

namespace tb {

class StatsLine {
 public:
  StatsLine& Add(std::string_view value) {
    if (started_) text_ += ',';
    started_ = true;
    text_ += value;
    return *this;
  }
  StatsLine& Add(long long value) { return Add(FormatInt(value)); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool started_ = false;
};

}  // namespace tb
