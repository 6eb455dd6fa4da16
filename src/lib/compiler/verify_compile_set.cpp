#include "compiler/verify_compile_set.h"

#include <array>

#include "compiler/chassis_checks.h"
#include "compiler/commander_checks.h"
#include "compiler/compile_report.h"
#include "compiler/function_checks.h"
#include "compiler/project_option_checks.h"
#include "compiler/propulsion_checks.h"
#include "compiler/record_checks.h"
#include "compiler/repair_checks.h"
#include "compiler/research_checks.h"
#include "compiler/script_checks.h"
#include "compiler/sensor_checks.h"
#include "compiler/structure_checks.h"
#include "compiler/template_checks.h"
#include "compiler/warhead_checks.h"
#include "compiler/weapon_checks.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace {

using Check = void (*)(Session& session, CompileReport& report, const VerifyOptions& options);

struct VerifyStep {
  std::string_view What;
  Check Run;  // nullptr: the kind has no records yet
};

template <void (*Plain)(Session&, CompileReport&)>
void Run(Session& session, CompileReport& report, const VerifyOptions&) {
  Plain(session, report);
}

// The checks in the order they run; the report's tree shows the codes in the order they were
// first raised. A kind that gets its records replaces its nullptr with its check.
constexpr VerifyStep kSteps[] = {
    {"model files", Run<CheckModelLinks>},
    {"archive settings", Run<CheckArchiveSettings>},
    // Every kind's records: empty IDs and names (53), characters the game's files cannot
    // carry (54), more project records than a project holds (55), IDs held twice (60, 61).
    {"IDs, names and file names", Run<CheckRecordTexts>},
    {"project sizes", Run<CheckRecordCounts>},
    {"repeated IDs", Run<CheckRecordIds>},
    {"sensors and ECM", Run<CheckCompileSensors>},
    {"repair and construction", Run<CheckCompileRepairs>},
    {"commanders", Run<CheckCompileCommanders>},
    {"weapons", Run<CheckCompileWeapons>},
    {"warheads", Run<CheckCompileWarheads>},
    {"chassis", Run<CheckCompileChassis>},
    {"propulsion", Run<CheckCompilePropulsion>},
    // "total units" and the cyborg list notes; unknown chassis (32) or propulsion (33),
    // missing GFX (34), secondary systems (43, 44, 45), turrets (40, 41, 42), zero costs (23),
    // more than kMostCyborgTemplates cyborgs (5).
    {"unit templates", Run<CheckCompileTemplates>},
    // "total structures"; factories over kMostFactories are limited in the compile set (27),
    // negative costs (23), internal systems (30, 31), turrets (28, 29).
    {"structures", Run<CheckCompileStructures>},
    {"functions", Run<CheckCompileFunctions>},
    {"research", CheckCompileResearch},
    {"game scripts", Run<CheckGameScripts>},
};

}  // namespace

int ParseResearchDepth(std::string_view text) {
  const std::string digit = Trim(text);
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return 0;
  return digit[0] - '0';
}

void VerifyCompileSet(Session& session, CompileReport& report, const VerifyOptions& options) {
  session.WriteLog("modVerify.VerifyCompileSet[");
  ClearReport(report);
  for (const VerifyStep& step : kSteps) {
    if (step.Run) step.Run(session, report, options);
  }
  session.WriteLog("]{\\cf3 " + FormatInt(static_cast<long long>(report.Warnings.size())) +
                   "} warnings, {\\cf3 " + FormatInt(static_cast<long long>(report.Errors.size())) +
                   "} errors");
}

}  // namespace tb
