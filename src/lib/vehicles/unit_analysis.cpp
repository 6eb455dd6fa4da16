/*
 * Works out the stat-sheet figures for a unit template. It looks up the template's chassis,
 * propulsion and turret records, project first and then standard. It combines them with the
 * project's terrain row for the propulsion type and with its warhead modifiers. The results are
 * cost, build time, weight, terrain speeds, defence bar lengths and the durability bar layout.
 * Propulsion figures are percentages applied to the chassis base, and the turret's share is added
 * after that. All rounding goes through RoundHalfEven. GradientColour and GroupedNumber are
 * formatting helpers for the report that shows these figures.
 */
#include "vehicles/unit_analysis.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "vehicles/template_data.h"

namespace tb {

namespace {

// The project's record of an ID first, else the standard's.
template <class Record>
std::optional<Record> Lookup(const Session& session, ComponentKind kind, const std::string& id) {
  // The project set is searched before the standard set, so a project record hides the standard
  // record with the same ID.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    std::optional<Record> found;
    VisitKindRecords(*set, kind, [&](const auto& records) {
      // VisitKindRecords hands over record lists. The if constexpr keeps only the list whose item
      // type is Record, so the lookup code is compiled only for that list.
      if constexpr (std::is_same_v<typename std::decay_t<decltype(records.Items)>::value_type,
                                   Record>) {
        const int at = FindRecord(records.Items, id, nullptr, SubKindSelector(kind));
        // Element 0 counts as a hit only in the standard set. A project result of 0, like a
        // negative one, falls through to the standard search.
        if (at > 0 || (at == 0 && set == &session.StandardSet)) {
          found = records.Items[static_cast<std::size_t>(at)];
        }
      }
    });
    if (found) return found;
  }
  return std::nullopt;
}

template <class Record>
TurretShare ShareOf(const std::optional<Record>& r) {
  // Reads through the optional without a check, so callers pass only a filled one;
  // FindTurretShare's share lambda checks first.
  return {r->Cost, r->BuildTime, r->Weight, r->BodyPts};
}

int Component(double value) {
  // Caps the value only from above. For c = 0 in GradientColour the red part is 16 * sqrt(256) =
  // 256, which is cut to 255.
  return static_cast<int>(std::min<long long>(255, RoundHalfEven(value)));
}

// Only VTOL propulsion is scaled: 0.75 on a size-1 chassis, 0.25 on a size-2 chassis, and 1 on
// anything else.
double VtolFactor(int propulsionType, int chassisSize) {
  if (propulsionType != kVtolType) return 1.0;
  if (chassisSize == 1) return 0.75;
  if (chassisSize == 2) return 0.25;
  return 1.0;
}

}  // namespace

ReportRgb GradientColour(double value, double limit) {
  long long c = 0;
  if (limit <= 0) {
    // When there is no usable limit, 512 lands in the pure blue branch and -1 in the pure red
    // branch.
    c = value > 0 ? 512 : -1;
  } else {
    // For example, value 50 and limit 100 give c = 225. That makes red 16 * sqrt(31) ≈ 89, green
    // 16 * 15 = 240 and blue 0.
    c = RoundHalfEven(value / limit * 450.0);
  }
  if (c < 0) return {255, 0, 0};
  if (c <= 255) {
    return {Component(16.0 * std::sqrt(256.0 - c)), Component(16.0 * std::sqrt(double(c))), 0};
  }
  if (c <= 511) {
    return {0, Component(16.0 * std::sqrt(512.0 - c)), Component(16.0 * std::sqrt(c - 256.0))};
  }
  return {0, 0, 255};
}

std::string GroupedNumber(long long value, bool zeroDigit) {
  if (value == 0) return zeroDigit ? "0" : "";
  const std::string digits = FormatInt(value < 0 ? -value : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it. For example,
    // 1234567 becomes "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

namespace {

// What the turret adds, or nothing when the template names a turret that cannot be found.
std::optional<TurretShare> FindTurretShare(const Session& session, const UnitTemplateData& t) {
  // Turns a lookup that found nothing into "no share", which AnalyseUnit reports as TurretFound =
  // false.
  auto share = [](const auto& found) -> std::optional<TurretShare> {
    if (!found) return std::nullopt;
    return ShareOf(found);
  };
  switch (t.TurretType) {
    case kTurretSensor:
      return share(Lookup<SensorData>(session, ComponentKind::Sensor, t.Turret));
    case kTurretEcm:
      return share(Lookup<SensorData>(session, ComponentKind::Ecm, t.Turret));
    case kTurretConstruct:
      return share(Lookup<RepairData>(session, ComponentKind::Construct, t.Turret));
    case kTurretRepair:
      return share(Lookup<RepairData>(session, ComponentKind::Repair, t.Turret));
    case kTurretCommander: {
      const auto commander = Lookup<CommanderData>(session, ComponentKind::Commander, t.Turret);
      if (!commander) return std::nullopt;
      // A missing weapon costs only the body points. The commander itself still counts as found.
      const auto weapon = Lookup<WeaponData>(session, ComponentKind::Weapon, commander->WeaponID);
      return TurretShare{commander->Cost, commander->BuildTime, commander->Weight,
                         weapon ? weapon->BodyPts : 0};
    }
    case kTurretWeapon:
      return share(Lookup<WeaponData>(session, ComponentKind::Weapon, t.Turret));
    default:
      // An unknown turret type, or no turret, adds nothing and still counts as found.
      return TurretShare{};
  }
}

}  // namespace

TurretShare TurretShareOf(const Session& session, const UnitTemplateData& t) {
  // A turret that cannot be found contributes zeros here, so callers that need the difference use
  // FindTurretShare.
  return FindTurretShare(session, t).value_or(TurretShare{});
}

DurabilityBar DurabilityBarOf(double c, double p, double t) {
  DurabilityBar bar{c, p, t};
  // Icon positions on the 100-pixel bar: the chassis at the middle of its segment, the propulsion
  // at the middle of its segment, and the turret at the middle of the last segment. For example,
  // shares 0.5, 0.3 and 0.2 give 25, 65 and 90, and none of the adjustments below applies.
  int a = static_cast<int>(RoundHalfEven(100.0 * c / 2.0));
  int b = static_cast<int>(RoundHalfEven(100.0 * (c + p / 2.0)));
  int e = static_cast<int>(RoundHalfEven(100.0 * (1.0 - t / 2.0)));
  // When the propulsion icon lies within 14 of the turret icon, the turret icon moves to the right
  // edge. The propulsion icon is then kept at least 16 to its left.
  if (b >= e - 14) e = 100;
  if (b >= e - 16) b = e - 16;
  if (a + 14 >= b) a = 0;
  bar.ChassisIcon = a;
  bar.PropulsionIcon = std::max(a + 16, b);
  bar.TurretIcon = e;
  return bar;
}

std::string BuiltByText(int templateType, int chassisSize, int propulsionType) {
  // A size-3 chassis returns before the factory is chosen.
  if (chassisSize == 3) return "- N/A -";
  std::string factory = "Tank Factory";
  if (templateType == kCyborgType || templateType == kSuperCyborgType) {
    factory = "Cyborg Factory";
  } else if (templateType == kTransportType || propulsionType == kVtolType) {
    factory = "VTOL Factory";
  }
  const char* size = chassisSize == 1 ? "Medium " : chassisSize == 2 ? "Heavy " : "Any ";
  return size + factory;
}

UnitAnalysis AnalyseUnit(const Session& session, const UnitTemplateData& t) {
  UnitAnalysis a;
  // The max with 0 turns a negative search result into 0, which means "not stock".
  a.StockElement = std::max(0, FindById(session.StandardSet, ComponentKind::Template, t.ID));
  const auto chassis = Lookup<ChassisData>(session, ComponentKind::Chassis, t.Body);
  const auto propulsion = Lookup<PropulsionData>(session, ComponentKind::Propulsion, t.Prop);
  a.ChassisFound = chassis.has_value();
  a.PropulsionFound = propulsion.has_value();
  const auto turret = FindTurretShare(session, t);
  a.TurretFound = turret.has_value();
  // Without chassis or propulsion, every figure keeps its default, with MaxSpeed and Weight at 1.
  if (!chassis || !propulsion) return a;
  const ChassisData& c = a.Chassis = *chassis;
  const PropulsionData& p = a.Propulsion = *propulsion;
  a.Turret = turret.value_or(TurretShare{});
  a.BuiltBy = BuiltByText(t.Type, c.Size, p.Type);
  // Applies a percentage to a base. For example, base 100 with percent 25 gives 125, and percent
  // -100 gives 0.
  auto withPropulsion = [](double base, double percent) {
    return RoundHalfEven(base * (1.0 + percent / 100.0));
  };
  a.Cost = withPropulsion(c.Cost, p.Cost) + a.Turret.Cost;
  a.BuildTime = withPropulsion(c.BuildTime, p.BuildTime) + a.Turret.BuildTime;
  a.SpeedLimitRaised = p.MaxSpeed < 1;
  // The maximum speed is at least 1, because it divides the balance weight and caps each terrain
  // speed.
  a.MaxSpeed = std::max<long long>(1, p.MaxSpeed);
  // The weight is at least 1, because it divides the engine output in every terrain speed.
  a.Weight = std::max<long long>(1, withPropulsion(c.Weight, p.Weight) + a.Turret.Weight);
  const double f = VtolFactor(p.Type, c.Size);
  // Clamping keeps an out-of-range propulsion type inside the nine terrain rows, and the same row
  // is used for the warhead modifiers.
  const int type = std::clamp<int>(p.Type, 0, kTerrainRows - 1);
  const TerrainRow& row = session.ProjectSet.Terrain.Rows[static_cast<std::size_t>(type)];
  const double power = row.Cells[0];
  // For example, engine output 1000, f 1 and power ratio 100 give 100000. With a maximum speed of
  // 250 the balance weight is 400, after integer division.
  a.BalanceWeight = RoundHalfEven(c.EngineOutput * f * power) / a.MaxSpeed;
  a.SpeedRatio = f * power;
  for (int i = 1; i <= kTerrainTypes; ++i) {
    TerrainSpeed& s = a.Speeds[static_cast<std::size_t>(i - 1)];
    s.Shown = TerrainPassable(type, i);
    // For example, engine output 1000, weight 500, f 1, power ratio 100 and a terrain factor of 80
    // give 2 * 100 * 80 / 100 = 160. That value is then capped by MaxSpeed in Value.
    s.Speed = RoundHalfEven(f * (static_cast<double>(c.EngineOutput) / a.Weight) * power *
                            row.Cells[static_cast<std::size_t>(i)] / 100.0);
    s.Value = std::min(s.Speed, a.MaxSpeed);
  }
  for (int w = 1; w <= 6; ++w) {
    DefenseBar& bar = a.Defense[static_cast<std::size_t>(w - 1)];
    // Warhead rows 1 to 6 are read. The column is the propulsion row.
    bar.Modifier = session.ProjectSet.Warheads.Rows[static_cast<std::size_t>(w)]
                       .Modifiers[static_cast<std::size_t>(type)];
    auto length = [&](double armour) {
      // For example, armour 20 against a modifier of 50 gives 20 * 2 = 40 pixels. A modifier of 0
      // gives an endless bar for positive armour and 0 otherwise. Other lengths are clamped to
      // ±kEndlessBar.
      if (bar.Modifier == 0) return armour > 0 ? kEndlessBar : 0LL;
      return std::clamp<long long>(RoundHalfEven(armour * (100.0 / bar.Modifier)), -kEndlessBar,
                                   kEndlessBar);
    };
    bar.Kinetic = length(c.Armor[0]);
    bar.Thermal = length(c.Armor[1]);
  }
  a.Durability = withPropulsion(c.BodyPts, p.BodyPts) + a.Turret.BodyPts;
  // A durability of 0 would divide by zero, so the bar keeps its default.
  if (a.Durability != 0) {
    const double d = static_cast<double>(a.Durability);
    a.Bar =
        DurabilityBarOf(c.BodyPts / d, c.BodyPts * (p.BodyPts / 100.0) / d, a.Turret.BodyPts / d);
  }
  return a;
}

}  // namespace tb
