#pragma once

// The library keeps texts as code page 1252 bytes; Qt wants QString. Conversion happens here
// and nowhere else.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace tb::app {

QString FromBytes(std::string_view bytes);
std::string ToBytes(const QString& text);  // characters outside the code page become '?'
// Whether every character of the text has a byte in the code page.
bool FitsCodePage(const QString& text);

// File paths are native bytes on disk, not code page texts.
QString FromPath(const std::filesystem::path& path);
std::string PathBytes(const QString& path);

// Message texts carry CR LF line ends; Qt wants plain line feeds.
QString FromMessageText(std::string_view bytes);

}  // namespace tb::app
