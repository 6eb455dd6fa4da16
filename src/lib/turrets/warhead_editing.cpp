/*
 * Works out what the warheads editor shows and applies its edits to the project's chart. The cell
 * colours compare the project's modifier with the standard set's value at the same row and target,
 * and a disabled row is greyed. The usage shares count the project's weapons, templates and
 * structures plus the stock ones whose ID the project does not hold, through CountMerged and then
 * Fractions. Every edit writes into session.ProjectSet.Warheads and then calls MarkChanged with
 * the warheads kind, passing 2 where whole rows or the whole chart are replaced and 1 otherwise.
 */
#include "turrets/warhead_editing.h"

#include <algorithm>
#include <string>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

// The kind number that every edit here passes to MarkChanged.
constexpr int kWarheadsKind = 11;
// Target types 1 to 9 are the propulsion types, 10 to 13 the structure strengths.
constexpr int kPropulsionTargets = 9;

// Rows are 1-based (row 0 is unused) and targets are 0-based, so a valid cell is 1..6 by 0..12;
// every function here that indexes by row and target checks this first.
bool ValidCell(int row, int target) {
  return row >= 1 && row <= kWarheadRows && target >= 0 && target < kTargetTypeCount;
}

// Neither StockValue nor ProjectValue checks bounds; callers run ValidCell first.
std::int16_t StockValue(const Session& session, int row, int target) {
  return session.StandardSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)];
}

std::int16_t ProjectValue(const Session& session, int row, int target) {
  return session.ProjectSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)];
}

// Counts one kind's records into buckets: the project's records, then the stock records whose
// ID the project does not hold (the null records left out).
template <class Records, class BucketOf, std::size_t N>
void CountMerged(const Records& stock, const Records& project, BucketOf bucketOf,
                 std::array<double, N>& counts, double& total) {
  // The total grows for every record, even one whose bucket falls outside 0..N-1 (such as a
  // template whose propulsion is not found, giving -1). Such a record lowers every share without
  // adding to any: with 3 weapons, one of them holding warhead 7, the buckets sum to 2/3.
  auto count = [&](const auto& record) {
    total += 1;
    const int bucket = bucketOf(record);
    if (bucket >= 0 && bucket < static_cast<int>(N)) counts[static_cast<std::size_t>(bucket)] += 1;
  };
  // Starting at 1 skips element 0, the null record.
  for (int i = 1; i <= project.Last(); ++i) count(project.Items[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= stock.Last(); ++i) {
    const auto& record = stock.Items[static_cast<std::size_t>(i)];
    // A stock record the project overrides has already been counted through the project's copy, so
    // it is counted only once.
    if (FindRecord(project.Items, record.ID) < 0) count(record);
  }
}

// A zero total gives all-zero shares instead of a division by zero.
template <std::size_t N>
std::array<double, N> Fractions(const std::array<double, N>& counts, double total) {
  std::array<double, N> shares{};
  if (total <= 0) return shares;
  for (std::size_t i = 0; i < N; ++i) shares[i] = counts[i] / total;
  return shares;
}

// The propulsion type of a template (0 to 8): its propulsion's, the project's record of the ID
// first, else the standard's; -1 when neither has it.
int PropulsionTypeOf(const Session& session, const UnitTemplateData& t) {
  // The project is searched first. A project match at index 0, its null record, is passed over and
  // the standard is used instead; the standard's index 0 is accepted.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    const int at = FindRecord(set->Propulsion.Items, t.Prop);
    if (at > 0 || (at == 0 && set == &session.StandardSet)) {
      return set->Propulsion.Items[static_cast<std::size_t>(at)].Type;
    }
  }
  return -1;
}

}  // namespace

Rgb WarheadTextColour(int value) {
  if (value == 100) return {};
  if (value > 100) {
    return {static_cast<int>(std::min<long long>(255, RoundHalfEven(value * 1.28))), 0, 0};
  }
  // This guards the division, whose denominator would be zero at -50 and negative below it.
  if (value <= -50) return {0, 0, 255};
  const double blue = 128 + 128 * (150.0 / (value + 50) - 1);
  return {0, 0, static_cast<int>(std::clamp<long long>(RoundHalfEven(blue), 0, 255))};
}

// An invalid cell gets the default look: all-zero colours and no mark.
WarheadCellLook WarheadCellLookOf(const Session& session, int row, int target) {
  WarheadCellLook look;
  if (!ValidCell(row, target)) return look;
  const bool enabled = session.ProjectSet.Warheads.Rows[row].Enabled;
  const int value = ProjectValue(session, row, target);
  look.Text = WarheadTextColour(value);
  // Cells of a disabled row are never marked, whatever their value.
  look.Marked = enabled && value != StockValue(session, row, target);
  // An edited cell is tinted as well as framed, so it is seen at a glance.
  look.Background = !enabled ? Rgb{224, 224, 224} : look.Marked ? Rgb{255, 255, 128}
                                                                 : Rgb{255, 255, 255};
  return look;
}

// This follows the same colours as the cell's Background, except that an out-of-range cell gives
// white here rather than zeros.
Rgb WarheadEditBackground(const Session& session, int row, int target) {
  if (!ValidCell(row, target)) return {255, 255, 255};
  if (!session.ProjectSet.Warheads.Rows[row].Enabled) return {224, 224, 224};
  return ProjectValue(session, row, target) == StockValue(session, row, target)
             ? Rgb{255, 255, 255}
             : Rgb{255, 255, 128};
}

// A weapon's Warhead value indexes the array directly, so Warhead 0 counts toward element 0.
// Values outside 0 to 5 only raise the total.
std::array<double, kWarheadRows> WarheadShares(const Session& session) {
  std::array<double, kWarheadRows> counts{};
  double total = 0;
  CountMerged(
      session.StandardSet.Weapons, session.ProjectSet.Weapons,
      [](const WeaponData& weapon) { return static_cast<int>(weapon.Warhead); }, counts, total);
  return Fractions(counts, total);
}

std::array<double, kTargetTypeCount> TargetShares(const Session& session) {
  // Unit templates by their propulsion type (targets 1 to 9), structures by their strength
  // (targets 10 to 13).
  std::array<double, kTargetTypeCount> propulsion{};
  // Templates and structures keep separate totals, so each group's shares are fractions of its own
  // count.
  double templates = 0;
  CountMerged(
      session.StandardSet.Templates, session.ProjectSet.Templates,
      [&](const UnitTemplateData& t) { return PropulsionTypeOf(session, t); }, propulsion,
      templates);
  std::array<double, kTargetTypeCount> strength{};
  double structures = 0;
  CountMerged(
      session.StandardSet.Structures, session.ProjectSet.Structures,
      [](const StructureData& s) { return kPropulsionTargets + s.Strength; }, strength, structures);
  std::array<double, kTargetTypeCount> shares{};
  for (std::size_t t = 0; t < kTargetTypeCount; ++t) {
    // Elements 0 to 8 take their share from the template counts and elements 9 to 12 from the
    // structure counts. Anything a template bucket put into elements 9 to 12 is not used.
    const bool isPropulsion = static_cast<int>(t) < kPropulsionTargets;
    const double total = isPropulsion ? templates : structures;
    const double count = isPropulsion ? propulsion[t] : strength[t];
    shares[t] = total > 0 ? count / total : 0;
  }
  return shares;
}

std::string FormatShare(double fraction) {
  // For example, 0.1234 is shown as "12.34%".
  return FormatFixed(fraction * 100, 2) + "%";
}

bool SetWarheadModifier(Session& session, int row, int target, int value) {
  if (!ValidCell(row, target)) return false;
  // Clamping keeps the int16 cast from wrapping: 40000 is stored as 32767 and -5 as 0.
  value = std::clamp(value, 0, 32767);
  session.ProjectSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)] =
      static_cast<std::int16_t>(value);
  MarkChanged(session, session.ProjectSet, kWarheadsKind, 1);
  return true;
}

void ResetWarheadChart(Session& session) {
  for (int r = 1; r <= kWarheadRows; ++r) {
    session.ProjectSet.Warheads.Rows[r] = session.StandardSet.Warheads.Rows[r];
    // With every row disabled the chart again equals stock, and SaveWarH and WriteWarheadStats
    // then write nothing.
    session.ProjectSet.Warheads.Rows[r].Enabled = false;
  }
  MarkChanged(session, session.ProjectSet, kWarheadsKind, 2);
}

void ResetWarheadRow(Session& session, int row) {
  if (row < 1 || row > kWarheadRows) return;
  // Only the modifiers are copied; the row keeps its Enabled flag, ID and Name.
  session.ProjectSet.Warheads.Rows[row].Modifiers =
      session.StandardSet.Warheads.Rows[row].Modifiers;
  MarkChanged(session, session.ProjectSet, kWarheadsKind, 1);
}

void ResetWarheadTarget(Session& session, int target) {
  if (target < 0 || target >= kTargetTypeCount) return;
  // Every row is reset at this target, disabled rows included.
  for (int r = 1; r <= kWarheadRows; ++r) {
    session.ProjectSet.Warheads.Rows[r].Modifiers[static_cast<std::size_t>(target)] =
        StockValue(session, r, target);
  }
  MarkChanged(session, session.ProjectSet, kWarheadsKind, 1);
}

void SetWarheadRowEnabled(Session& session, int row, bool enabled) {
  if (row < 1 || row > kWarheadRows) return;
  WarheadRow& edited = session.ProjectSet.Warheads.Rows[row];
  // Only enabled rows are saved; one that is not holds the stock values, in the grid and in
  // the compile alike.
  if (!enabled) edited = session.StandardSet.Warheads.Rows[row];
  // Enabled is set after the copy, so the flag copied from the stock row does not stand.
  edited.Enabled = enabled;
  MarkChanged(session, session.ProjectSet, kWarheadsKind, 2);
}

}  // namespace tb
