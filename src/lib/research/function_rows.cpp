#include "research/function_rows.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/database_dump.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/section_readers.h"
#include "research/function_data.h"
#include "research/function_types.h"

namespace tb {

int ReadFunctionRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  auto& items = session.StandardSet.Functions.Items;
  if (mode == kSectionAdd) session.StandardSet.Functions.Clear();
  session.WriteLog("[");
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    std::string after, before;
    if (mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    FunctionData function;
    function.ID = id;
    RowReader row(reader);
    function.Type = row.I16();
    InitFunctionParams(function);
    for (std::string& param : function.Params) param = row.Text();
    if (row.HasProblem()) {
      session.WriteLog("{\\cf12 Warning}:  Bad value " + row.Problem() + " in the row of " + id);
    }
    if (mode == kSectionAdd) {
      items.push_back(std::move(function));
    } else {
      PlaceRecord(items, std::move(function), after, before, 1);
    }
  }
  const int last = static_cast<int>(items.size()) - 1;
  session.WriteLog("]{\\cf3 " + FormatInt(last) + "} functions available");
  return last;
}

std::string FunctionRowText(const FunctionData& function) {
  std::string line = function.ID + "," + FormatInt(function.Type);
  for (int i = 0; i < FunctionParamCount(function.Type); ++i) {
    line += ",";
    line += FunctionParam(function, i);
  }
  return line;
}

int WriteFunctionRows(Session& session) {
  return Guarded([&] {
    if (const int error = MergeKind(session, session.ToolSet, ComponentKind::Function)) {
      return error;
    }
    std::string rows;
    const auto& functions = session.ToolSet.Functions.Items;
    for (std::size_t i = 1; i < functions.size(); ++i) {
      rows += FunctionRowText(functions[i]);
      rows += kCrLf;
    }
    return WriteDatabaseDump(session, "Funcs - ", "New.Funcs", "Funcs", rows);
  });
}

}  // namespace tb
