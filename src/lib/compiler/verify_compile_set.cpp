#include "compiler/verify_compile_set.h"

#include <array>

#include "compiler/commander_checks.h"
#include "compiler/compile_report.h"
#include "compiler/project_option_checks.h"
#include "compiler/repair_checks.h"
#include "compiler/sensor_checks.h"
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
constexpr std::array<VerifyStep, 13> kSteps{{
    {"model files", Run<CheckModelLinks>},
    {"archive settings", Run<CheckArchiveSettings>},
    {"sensors and ECM", Run<CheckCompileSensors>},
    {"repair and construction", Run<CheckCompileRepairs>},
    {"commanders", Run<CheckCompileCommanders>},
    {"weapons", Run<CheckCompileWeapons>},
    {"warheads", Run<CheckCompileWarheads>},
    // "total chassis"; more than kMostDesignChassis on the design screen (3).
    {"chassis", nullptr},
    // "total propulsions"; GFX for an unknown chassis (36) or twice for one (37); more than
    // kMostDesignPropulsions on the design screen (4).
    {"propulsion", nullptr},
    // "total units" and the cyborg list notes; unknown chassis (32) or propulsion (33),
    // missing GFX (34), secondary systems (43, 44, 45), turrets (40, 41, 42), zero costs (23),
    // more than kMostCyborgTemplates cyborgs (5).
    {"unit templates", nullptr},
    // "total structures"; factories over kMostFactories are limited in the compile set (27),
    // negative costs (23), internal systems (30, 31), turrets (28, 29).
    {"structures", nullptr},
    // "total function types"; upgrades no research topic yields (22).
    {"functions", nullptr},
    // The topic count (11 "ALL"), prerequisites (7, 9, 10 and the loop search to
    // options.ResearchDepth), topics (8, 12, 18, 19, 20), results (13 to 17), the
    // auto-research notes, and AddResearchLimitNotes with the tree's counts.
    {"research", nullptr},
}};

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
