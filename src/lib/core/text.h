#pragma once

// Byte-string helpers for texts in code page 1252. Letter case follows that code page.

#include <string>
#include <string_view>
#include <vector>

namespace tb {

char ToUpper1252(char c);
char ToLower1252(char c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string FirstUpper(std::string_view text);  // the first character in upper case
bool IsAllUpper(std::string_view text);         // the text equals its own upper-case form

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// Position of `needle` in `text` ignoring case, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);
bool ContainsNoCase(std::string_view text, std::string_view needle);
bool Contains(std::string_view text, std::string_view needle);

std::string Trim(std::string_view text);  // blanks and tabs at both ends
std::string TrimRight(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
std::vector<std::string> Split(std::string_view text, char separator);

// Splits bytes into lines at LF; a CR before the LF is dropped, and so is a lone trailing CR.
std::vector<std::string> SplitLines(std::string_view bytes);

// Matches the wildcard pattern of the file signatures: '#' is any digit, '?' any character,
// every other character stands for itself. The text must have the pattern's length.
bool MatchesPattern(std::string_view text, std::string_view pattern);

// Joins lines with CR LF after each one.
std::string JoinCrLf(const std::vector<std::string>& lines);

inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace tb
