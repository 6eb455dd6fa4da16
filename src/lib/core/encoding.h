#pragma once

// Code page 1252 texts to and from UTF-8, for the places that speak UTF-8 (JSON).

#include <optional>
#include <string>
#include <string_view>

namespace tb {

std::string Cp1252ToUtf8(std::string_view text);
// Nothing when the text is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace tb
