/*
 * Reads and writes the "Funcs" section of the master database, in which a row holds the ID, the
 * type, then one text per parameter of that type. ReadKindRows handles the section and the ID, and
 * calls the lambda for the values after them. WriteDatabaseFile supplies the merged set that the
 * writer walks.
 */
#include "research/function_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/database_file.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "research/function_data.h"
#include "research/function_types.h"

namespace tb {

int ReadFunctionRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadKindRows(session, reader, mode, session.StandardSet.Functions, {}, "functions",
                      [](RowReader& row, FunctionData& function) {
                        function.Type = row.I16();
                        // Type must be set before InitFunctionParams, because the number of
                        // parameter texts read below depends on it.
                        InitFunctionParams(function);
                        for (std::string& param : function.Params) param = row.Text();
                        return true;
                      });
}

std::string FunctionRowText(const FunctionData& function) {
  std::string line = function.ID + "," + FormatInt(function.Type);
  // Writes FunctionParamCount(Type) parameters, the same count the reader takes: ID "F1", type 3
  // with parameters "a" and "b" gives "F1,3,a,b".
  for (int i = 0; i < FunctionParamCount(function.Type); ++i) {
    line += ",";
    line += FunctionParam(function, i);
  }
  return line;
}

int WriteFunctionRows(Session& session) {
  return WriteDatabaseFile(session, ComponentKind::Function, "Funcs",
                           [](DtbWriter& out, const DataSet& tools) {
                             // Starts at 1 to skip the null record at element 0.
                             for (std::size_t i = 1; i < tools.Functions.Items.size(); ++i) {
                               out.Line(FunctionRowText(tools.Functions.Items[i]));
                             }
                           });
}

}  // namespace tb
