#include "research/function_rows.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/database_dump.h"
#include "data/dtb_values.h"
#include "data/section_rows.h"
#include "research/function_data.h"
#include "research/function_types.h"

namespace tb {

int ReadFunctionRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadSectionRows(session, reader, session.StandardSet.Functions, mode, "functions",
                         [](RowReader& row, FunctionData& function) {
                           function.Type = row.I16();
                           InitFunctionParams(function);
                           for (std::string& param : function.Params) param = row.Text();
                         });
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
