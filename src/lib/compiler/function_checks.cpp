/*
 * Verifies the compile set's functions. It adds the total note, warns about each upgrade-type
 * function that no research topic applies, checks each function's ID for characters its game file
 * cannot carry, and raises an error for each parameter its type rejects.
 */
#include "compiler/function_checks.h"

#include <string>
#include <unordered_set>

#include "compiler/compile_report.h"
#include "compiler/game_text_checks.h"
#include "compiler/message_catalogue.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "research/function_types.h"

namespace tb {

namespace {

// Passed to CheckGameText as the kind number, which ends up in Flags1 of error 70.
constexpr int kFunctionKindNumber = 15;

}  // namespace

void CheckCompileFunctions(Session& session, CompileReport& report) {
  const DataSet& set = session.CompileSet;
  // The total counts the compile set, while the custom count comes from the project set.
  AddTotalNote(report, CountOf(set, ComponentKind::Function),
               CountOf(session.ProjectSet, ComponentKind::Function), "total function types");
  std::unordered_set<std::string> applied;
  // Both loops skip element 0. The set holds every function ID some topic applies, so a function
  // is looked up once.
  for (std::size_t i = 1; i < set.Topics.Items.size(); ++i) {
    applied.insert(set.Topics.Items[i].Function);
  }
  const auto& functions = set.Functions.Items;
  for (std::size_t i = 1; i < functions.size(); ++i) {
    const FunctionData& f = functions[i];
    // Only types at or above kFirstUpgradeType are warned about; the function's type is carried in
    // Flags1.
    if (f.Type >= kFirstUpgradeType && !applied.count(f.ID)) {
      AddWarning(report, MakeMessage(kMsgUnusedFunction, f.ID, {}, f.Type));
    }
    CheckGameText(report, kFunctionKindNumber, f.ID, "function ID", f.ID);
    for (int p = 0; p < FunctionParamCount(f.Type); ++p) {
      // An empty problem text means the parameter is valid. Each other parameter adds an error
      // naming its label, with the problem in Flags2.
      const std::string problem = FunctionParamProblem(f.Type, p, FunctionParam(f, p));
      if (problem.empty()) continue;
      AddError(report, MakeMessage(kMsgInvalidFunctionParam, f.ID, FunctionParamLabel(f.Type, p),
                                   f.Type, problem));
    }
  }
}

}  // namespace tb
