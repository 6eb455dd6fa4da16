#include "data/database_tools.h"

#include <vector>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace {

// How many lines make a row of a section: research topics run up to a line that is exactly
// two double quotes, research messages are five lines, every other row one line.
class RowGatherer {
 public:
  explicit RowGatherer(std::string_view word)
      : topics_(Contains(word, "Topics")), messages_(word == "Msgs") {}

  // Adds a line; true when it completes a row, which `row` then holds (lines joined by CR LF).
  bool Add(const std::string& line, std::string& row) {
    lines_.push_back(line);
    const bool complete = topics_ ? line == "\"\"" : messages_ ? lines_.size() == 5 : true;
    if (!complete) return false;
    return Take(row);
  }
  // A row cut short by the end of its section or of the file.
  bool Take(std::string& row) {
    if (lines_.empty()) return false;
    row.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (i > 0) row += kCrLf;
      row += lines_[i];
    }
    lines_.clear();
    return true;
  }

 private:
  bool topics_;
  bool messages_;
  std::vector<std::string> lines_;
};

// The lines of a text joined by CR LF with a CR LF before the first and after the last, so that
// a whole row is found as "\r\n" + row + "\r\n" whatever line ends the file had.
std::string FramedLines(std::string_view text) {
  return std::string(kCrLf) + JoinCrLf(SplitLines(text));
}

std::string NormalisedLines(std::string_view text) {
  return JoinCrLf(SplitLines(text));
}

}  // namespace

TextToolResult CompactDatabaseText(std::string_view base, std::string_view input) {
  const std::string framedBase = FramedLines(base);
  TextToolResult result;
  std::string& out = result.Output;
  bool inSection = false;
  RowGatherer rows("");
  std::string previousId = "-1";

  auto handleRow = [&](const std::string& row) {
    // A row is unchanged only when the base holds it whole, line for line.
    const bool unchanged =
        framedBase.find(std::string(kCrLf) + row + std::string(kCrLf)) != std::string::npos;
    const auto comma = row.find(',');
    if (!unchanged) {
      if (comma == std::string::npos) {
        out += row;
      } else {
        out += row.substr(0, comma + 1) + previousId + ",-1" + row.substr(comma);
      }
      out += kCrLf;
      ++result.Count;
    }
    previousId = comma == std::string::npos ? "-1" : row.substr(0, comma);
  };

  for (const std::string& line : SplitLines(input)) {
    if (!inSection) {
      const bool opens = Contains(line, "New.") || Contains(line, "Begin.");
      if (!opens) {
        out += line + std::string(kCrLf);
        continue;
      }
      const std::string word = line.substr(line.find('.') + 1);
      out += "Edit." + word + std::string(kCrLf);
      rows = RowGatherer(word);
      previousId = "-1";
      inSection = true;
      continue;
    }
    std::string row;
    if (line.starts_with("End.")) {
      if (rows.Take(row)) handleRow(row);
      out += line + std::string(kCrLf) + std::string(kCrLf);
      inSection = false;
      continue;
    }
    if (rows.Add(line, row)) handleRow(row);
  }
  std::string rest;
  if (inSection && rows.Take(rest)) handleRow(rest);
  return result;
}

TextToolResult CompareDataText(std::string_view a, std::string_view b, std::string_view aPath) {
  const std::string other = NormalisedLines(b);
  const bool researchFile = ContainsNoCase(aPath, "PRResearch.Txt");
  TextToolResult result;
  std::string section = ContainsNoCase(aPath, ".txt") ? "Text" : "";
  RowGatherer rows(section);

  auto handleRow = [&](std::string row) {
    if (researchFile) {
      const auto comma = row.rfind(',');
      if (comma != std::string::npos) row.erase(comma);
    }
    if (other.find(row) != std::string::npos) return;
    result.Output += row + std::string(kCrLf);
    ++result.Count;
  };

  for (const std::string& line : SplitLines(a)) {
    if (line.empty()) break;
    // Message sections open with "Begin." where the others open with "New.".
    const std::string_view opener = line.starts_with("New.")     ? "New."
                                    : line.starts_with("Begin.") ? "Begin."
                                                                 : "";
    if (!opener.empty()) {
      const std::string_view rest = std::string_view(line).substr(opener.size());
      section = std::string(rest.substr(0, rest.find('.')));
      rows = RowGatherer(section);
      handleRow(line);
      continue;
    }
    if (line.starts_with("End.")) {
      std::string cut;
      if (rows.Take(cut)) handleRow(cut);
      section.clear();
      continue;
    }
    if (section.empty()) continue;
    std::string row;
    if (rows.Add(line, row)) handleRow(row);
  }
  std::string rest;
  if (rows.Take(rest)) handleRow(rest);
  return result;
}

std::string CompactStatus(int count) {
  return "3|" + FormatInt(count) + (count == 1 ? " modification found" : " modifications found");
}

std::string CompareStatus(int count) {
  if (count == 0) return "3|There are no differences between the two files";
  return "3|Found " + FormatInt(count) + " difference" + (count == 1 ? "" : "s") +
         " between the two files";
}

std::filesystem::path CompactBasePath(const Session& session) {
  return session.InProgramFolder("Basic.dtb");
}

int CompactDatabaseFile(Session& session, const std::string& path, int& count,
                        const std::string& basePath) {
  session.WriteLog("formMain.mnuCompact_Click[");
  const std::string base =
      ReadFileBytes(basePath.empty() ? CompactBasePath(session) : PathFromBytes(basePath))
          .value_or("");
  const std::string input = ReadFileBytes(PathFromBytes(path)).value_or("");
  const TextToolResult result = CompactDatabaseText(base, input);
  count = result.Count;
  const int error = WriteFileAtomic(PathFromBytes(path + ".dtb"), result.Output);
  session.WriteLog("]" + FormatInt(count) + " modifications");
  return error;
}

int CompareDataFiles(Session& session, const std::string& a, const std::string& b, int& count) {
  count = 0;
  const auto pathA = PathFromBytes(a);
  const auto pathB = PathFromBytes(b);
  std::error_code same;
  if (a == b || std::filesystem::equivalent(pathA, pathB, same)) return -1;
  session.WriteLog("formMain.mnuCompare_Click[");
  const TextToolResult result =
      CompareDataText(ReadFileBytes(pathA).value_or(""), ReadFileBytes(pathB).value_or(""), a);
  count = result.Count;
  const int error = WriteFileAtomic(
      session.InProgramFolder("Compared" + PathToBytes(pathA.filename())), result.Output);
  session.WriteLog("]" + FormatInt(count) + " differences");
  return error;
}

}  // namespace tb
