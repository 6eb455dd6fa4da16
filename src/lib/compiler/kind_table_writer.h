#pragma once

// The frame of a compile step that writes one game table of one kind: the old table deleted,
// nothing more without project records of the kind, else the kind merged into the compile set,
// the progress text with its dots, one line per record from a first element, each record named
// in the current operation, and "done!".

#include <string>
#include <string_view>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

struct KindTable {
  ComponentKind Kind;
  std::string_view FileName;       // "Body.txt"
  std::string_view Operation;      // "CompileKVA: Chassis Data"
  std::string_view ItemOperation;  // "CompileKVA: Chassis" (+ " (<ID>)")
  std::string_view Progress;       // "Compiling chassis data"
  std::size_t First = 0;           // the first element written
};

// `lineOf(record)` gives a record's line without line end. Returns 0 or an error code.
template <class Record, class LineOf>
int WriteKindTable(Session& session, const KindTable& table, KindRecords<Record> DataSet::*array,
                   LineOf&& lineOf) {
  session.CurrentOperation = std::string(table.Operation);
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    if (const int error = DeleteOutputFile(folder, table.FileName)) return error;
    if (CountOf(session.ProjectSet, table.Kind) == 0) return 0;
    if (const int error = MergeKind(session, session.CompileSet, table.Kind)) return error;
    DrawProgress(session, std::string(table.Progress));
    const auto& items = (session.CompileSet.*array).Items;
    std::string text;
    text.reserve(items.size() * 96);
    for (std::size_t i = table.First; i < items.size(); ++i) {
      session.CurrentOperation = std::string(table.ItemOperation) + " (" + items[i].ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      text += lineOf(items[i]);
      text += kCrLf;
    }
    session.CurrentOperation = std::string(table.Operation);
    if (const int error = WriteOutputFile(folder, table.FileName, text)) return error;
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
