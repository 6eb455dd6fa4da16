/*
 * Converts research messages between the data set and the game's text files. WriteMessageStats
 * merges the messages into the compile set with MergeKind. It then builds six ResMessages file
 * bodies, each opened by a numbered null line, spreads the messages over the first three, and puts
 * every slot text into ResStrings.txt. ImportMessageStats goes the other way. ReadMessageLines
 * fills the IDs, movies and keys from every ResMessages file in the chosen folder into a copy of
 * the set's messages. ReadMessageTexts then looks up the texts by key, and the copy replaces the
 * set's messages only if both steps succeed.
 */
#include "research/message_stats.h"

#include <algorithm>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 6> kMessageFiles{"ResMessages1.txt", "ResMessages12.txt",
                                                        "ResMessages2.txt", "ResMessages23.txt",
                                                        "ResMessages3.txt", "ResMessagesAll.txt"};
constexpr std::string_view kMessageFilePattern = "ResMessages*.txt";
constexpr std::string_view kNullMessage = "RES_MSG_NULL";

// The keys are made from the ID, not taken from Slot.Key: for ID "R1" the line carries
// "R1_MSG1,R1_MSG2,..." and then the movie near the end.
std::string MessageLine(const ResearchMessageData& m) {
  std::string line = m.ID + ",4,";
  for (int j = 1; j <= kMessageSlots; ++j) line += m.ID + "_MSG" + FormatInt(j) + ",";
  line += "0,MICAPSUL.KVM,0,";
  line += m.Movie;
  line += ",0,0000";
  line += kCrLf;
  return line;
}

// The keys here are made in the same way as in MessageLine, so every key named in a message line
// has a text line. The quotes were replaced before this is called, so a text cannot end its own
// quoted string.
std::string StringLines(const ResearchMessageData& m) {
  std::string lines = "// " + m.ID + "\t";
  lines += kCrLf;
  for (int j = 1; j <= kMessageSlots; ++j) {
    lines += m.ID + "_MSG" + FormatInt(j) + "\t\"" + m.Slots[static_cast<std::size_t>(j - 1)].Text +
             "\"";
    lines += kCrLf;
  }
  lines += kCrLf;
  return lines;
}

bool MatchesMessageFile(const fs::path& path) {
  const std::string name = PathToBytes(path.filename());
  return StartsWithNoCase(name, "ResMessages") && EndsWithNoCase(name, ".txt");
}

// The "ResMessages*.txt" files of the folder, in name order.
std::vector<fs::path> MessageFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An error stops the scan without a report: a folder that cannot be opened gives no files, and a
  // failing entry keeps the files found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && MatchesMessageFile(it->path())) files.push_back(it->path());
  }
  // Files are read in this order, so when several files name one ID, the last file in name order
  // sets its movie and keys.
  std::sort(files.begin(), files.end());
  return files;
}

void ReadMessageLines(std::string_view bytes, std::vector<ResearchMessageData>& messages) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const std::vector<std::string> values = SplitStatsLine(line);
    const std::string& id = values[0];
    // This skips the null lines that WriteMessageStats writes, such as "RES_MSG_NULL1".
    if (!IsFindableId(id) || id.starts_with(kNullMessage)) continue;
    int at = FindRecord(messages, id);
    if (at < 0) {
      messages.emplace_back().ID = id;
      at = static_cast<int>(messages.size()) - 1;
    }
    ResearchMessageData& message = messages[static_cast<std::size_t>(at)];
    const long long count = values.size() > 1 ? ParseInteger(values[1]).value_or(0) : 0;
    // An unknown ID is still added even when its count is zero or not a number; it just gets no
    // movie or keys.
    if (count <= 0) continue;
    // For "R1,4,k1,k2,k3,k4,0,MICAPSUL.KVM,0,m.rpl,0,0000" there are 12 values, and value 9
    // ("m.rpl") is the movie. Slots 0 to 3 take values 2 to 5.
    if (values.size() >= 3) message.Movie = values[values.size() - 3];
    for (std::size_t slot = 0; slot < kMessageSlots && slot < static_cast<std::size_t>(count);
         ++slot) {
      if (slot + 2 < values.size()) message.Slots[slot].Key = values[slot + 2];
    }
  }
}

// Keys that already stood in the set are looked up too. An empty key is skipped. A key that is
// missing shows a notice and leaves that slot's old text, and the loop goes on.
void ReadMessageTexts(Session& session, std::string strings,
                      std::vector<ResearchMessageData>& messages) {
  const GameNames texts(std::move(strings));
  for (std::size_t i = 1; i < messages.size(); ++i) {
    for (MessageSlot& slot : messages[i].Slots) {
      if (slot.Key.empty()) continue;
      if (auto text = texts.Find(slot.Key)) {
        slot.Text = std::move(*text);
      } else {
        ShowInfo(session.Ui, "Internal error: unable to locate research message for " + slot.Key);
      }
    }
  }
}

}  // namespace

const std::array<std::string_view, 6>& MessageFileNames() {
  return kMessageFiles;
}

int WriteMessageStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Messages Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // The old files are deleted before the empty-project check, so a project with no messages
    // leaves none behind.
    if (const int error = DeleteOutputFile(folder, kMessageFilePattern)) return error;
    if (const int error = DeleteOutputFile(folder, kResStringsFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Message) == 0) return 0;
    DrawProgress(session, "Compiling messages data");
    if (const int error = MergeKind(session, session.CompileSet, ComponentKind::Message)) {
      return error;
    }
    std::array<std::string, kMessageFiles.size()> files;
    // The null lines are numbered 1 to 6, one for each file.
    for (std::size_t n = 0; n < files.size(); ++n) {
      files[n] = std::string(kNullMessage) + FormatInt(static_cast<long long>(n) + 1) +
                 ",0,0,MICAPSUL.KVM,0,res_weapons.rpl,0,0000";
      files[n] += kCrLf;
    }
    std::string strings;
    auto& messages = session.CompileSet.Messages.Items;
    for (std::size_t i = 1; i < messages.size(); ++i) {
      ResearchMessageData& message = messages[i];
      session.CurrentOperation = "CompileKVA: Message (" + message.ID + ")";
      // The compile set itself is changed here, not a copy.
      for (MessageSlot& slot : message.Slots) slot.Text = ReplaceAll(slot.Text, "\"", "''");
      // Element 1 goes to index 1 (ResMessages12), element 2 to index 2 (ResMessages2) and element
      // 3 to index 0 (ResMessages1). Indices 3 to 5 only ever hold their null line.
      files[i % 3] += MessageLine(message);
      strings += StringLines(message);
      if (ProgressDotDue(i - 1)) DrawProgress(session, ".");
    }
    // This resets the label, so the writes below are no longer labelled with the last message.
    session.CurrentOperation = "CompileKVA: Messages Data";
    for (std::size_t n = 0; n < files.size(); ++n) {
      // The first write that fails returns its error, and the files written before it stay.
      if (const int error = WriteOutputFile(folder, kMessageFiles[n], files[n])) return error;
    }
    if (const int error = WriteOutputFile(folder, kResStringsFileName, strings)) return error;
    DrawDone(session);
    return 0;
  });
}

StatsImportResult ImportMessageStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  StatsImportResult result;
  session.WriteLog("ResMessages.ImportMessageStats[");
  // ResStrings.txt is asked for only once ResMessagesAll.txt has been found. If either is missing,
  // the result is Cancelled and the set is left untouched.
  const std::string allPath = LocateSourceFile(session, dialog, "*ResMessagesAll.txt");
  const std::string stringsPath =
      allPath.empty() ? std::string() : LocateSourceFile(session, dialog, kResStringsFileName);
  if (allPath.empty() || stringsPath.empty()) {
    result.Cancelled = true;
    session.WriteLog("]Cancelled");
    return result;
  }
  result.Error = Guarded([&] {
    // The work is done on a copy, so a read error that returns from inside Guarded leaves
    // set.Messages as it was.
    std::vector<ResearchMessageData> messages = set.Messages.Items;
    std::string bytes;
    // Every ResMessages file in the folder of the chosen file is read, ResMessagesAll.txt
    // included.
    for (const fs::path& file : MessageFilesIn(PathFromBytes(allPath).parent_path())) {
      const std::string path = PathToBytes(file);
      if (const int error = ReadImportOrTell(session, path, bytes)) return error;
      ReadMessageLines(bytes, messages);
    }
    if (const int error = ReadImportOrTell(session, stringsPath, bytes)) return error;
    ReadMessageTexts(session, std::move(bytes), messages);

    set.Messages.Items = std::move(messages);
    result.Records = set.Messages.Last();
    FinishStatsImport(session, set, ComponentKind::Message);
    return 0;
  });
  LogImportEnd(session, result, "research messages");
  return result;
}

}  // namespace tb
