/*
 * Builds and parses one weapon's Weapons.txt line. LineText joins the 52 values with commas in a
 * fixed column order, in two styles that differ only for the null weapon and for weapons that
 * target aircraft only. ParseWeaponRow splits a line and passes each column to ReadColumn, which
 * maps it back onto a copy of the weapon. The copy replaces the weapon only after every column was
 * read or waived and, when asking, after the user confirms. Types and flight paths are matched by
 * the list word before " /", and warheads by the names of the standard's warhead rows.
 */
#include "turrets/weapon_stats.h"

#include <array>
#include <limits>

#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/master_database.h"
#include "turrets/weapon_data.h"

namespace tb {

namespace {

// The index is the stored Type; the game file uses the text before " /", upper-cased, so "Energy /
// Laser" is written as "ENERGY".
constexpr std::array<std::string_view, 17> kWeaponTypes{
    "Cannon",    "Mortars",     "Missile",    "Rocket",  "Energy / Laser", "Gauss",       "Flame",
    "Howitzers", "Machine Gun", "Electronic", "A-A Gun", "Slow Missile",   "Slow Rocket", "Las_Sat",
    "Bomb",      "Command",     "Emp"};
// The index is the stored FlightPath, written and matched the same way as the weapon types.
constexpr std::array<std::string_view, 6> kFlightPaths{
    "Direct", "Indirect", "Homing-Direct", "Homing-Indirect", "Erratic-Direct", "Sweep"};

// For each column of Weapons.txt, the number of the same value in a weapon's database row:
// the column names of the data line's questions are looked up under it.
constexpr std::array<int, kWeaponColumns> kRowValueOfColumn{
    1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 31, 33, 34, 35, 36, 37,
    38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54};

// GameFile is the compile's line and DataLine the editor's; they differ only in the null-weapon
// and aircraft-only cases in LineText.
enum class LineStyle { GameFile, DataLine };

// A list entry as the game file spells it: up to " /", upper-cased.
std::string GameWord(std::string_view entry) {
  // Entries without " /" are upper-cased whole.
  const auto slash = entry.find(" /");
  return ToUpper(slash == std::string_view::npos ? entry : entry.substr(0, slash));
}

std::string_view YesNo(bool value) {
  return value ? "YES" : "NO";
}

// Warhead n is row n + 1 of the standard's warhead rows, so row 0 is never used; numbers out of
// range give an empty column. ReadColumn's case 39 subtracts the 1 again.
std::string WarheadWord(const Session& session, int warhead) {
  if (warhead < 0 || warhead >= kWarheadRows) return {};
  return ToUpper(session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead) + 1].Name);
}

std::string LineText(const Session& session, const WeaponData& w, LineStyle style) {
  // Only the game-file style gives the null weapon its special values.
  const bool isNull = style == LineStyle::GameFile && IsNullWeapon(w);
  std::string line;
  line.reserve(400);
  bool first = true;
  // Values are joined by a bare comma; the first one gets none before it.
  auto add = [&](std::string_view value) {
    if (!first) line += ',';
    first = false;
    line += value;
  };
  auto number = [&](long long value) { add(FormatInt(value)); };

  add(w.ID);
  add(TechLevelText(w.TechLevel));
  number(w.Cost);
  number(w.BuildTime);
  number(w.Weight);
  number(w.HitPoints);
  number(w.SystemPoints);
  number(w.BodyPts);
  // Unlike the database row, all eight model names, TrailGFX included, are written exactly as
  // stored.
  for (const std::string* model :
       {&w.MuzzleGFX, &w.TurretGFX, &w.FiringGFX, &w.ShotGFX, &w.ExploHitGFX, &w.ExploMissGFX,
        &w.ExploSplashGFX, &w.TrailGFX}) {
    add(*model);
  }
  // Each field is widened to long long so fields of different widths fit in one list. IncenDamage
  // comes before IncenSize here, the reverse of the database row, which is why kRowValueOfColumn
  // maps columns 29 and 30 to 32 and 31.
  for (long long value :
       {0LL + w.ShortRange, 0LL + w.LongRange, 0LL + w.ShortHit, 0LL + w.LongHit,
        0LL + w.ShotReload, 0LL + w.Explosions, 0LL + w.SalvoFire, 0LL + w.SalvoReload,
        0LL + w.Firepower, 0LL + w.BlastRadius, 0LL + w.RadiusHit, 0LL + w.RadiusDamage,
        0LL + w.Incendiary, 0LL + w.IncenDamage, 0LL + w.IncenSize, 0LL + w.ShotVisible,
        0LL + w.ImpactVisible, 0LL + w.Airspeed, 0LL + w.IDFHeight}) {
    number(value);
  }
  add(YesNo(w.UseMoving));
  // In the game file the null weapon's class is MISC; otherwise any nonzero WeaponClass is written
  // as HEAT.
  add(isNull ? "MISC" : (w.WeaponClass != 0 ? "HEAT" : "KINETIC"));
  add(GameWord(WeaponTypeListText(w.Type)));
  add(GameWord(FlightPathListText(w.FlightPath)));
  add(WarheadWord(session, w.Warhead));
  add(w.RotateSide ? "180" : "0");
  number(w.RotateUp);
  // RotateDown is stored unsigned and written negated, so 30 becomes -30; case 42 negates it back.
  number(-static_cast<int>(w.RotateDown));
  add(YesNo(w.ExploFacesCam));
  add(YesNo(w.ShotFacesCam));
  number(w.ShotRecoil);
  number(w.MinimumRange);
  add(YesNo(w.ExploLight));
  number(w.ExploSize);
  const bool ground = (w.Targets & 1) != 0;
  const bool aircraft = (w.Targets & 2) != 0;
  // Targets 3 writes 100. Aircraft only writes 50 in the data line and 1 in the game file. Ground
  // only and none both write 0. Case 49 reads all of these back to the same bits.
  if (ground && aircraft) {
    add("100");
  } else if (aircraft) {
    add(style == LineStyle::DataLine ? "50" : "1");
  } else {
    add("0");
  }
  // The null weapon always gets 0 VTOL salvoes and DesignWindow 0 in the game file, whatever it
  // stores.
  number(isNull ? 0 : w.VTOLSalvoes);
  add(w.DesignWindow && !isNull ? "1" : "0");
  return line;
}

// ---- reading a line ----

bool IsNo(std::string_view text) {
  // Any text other than NO, after trimming and in any case, counts as yes; an empty value does
  // too.
  return ToUpper(Trim(text)) == "NO";
}

// The list entry (from the first) whose game word matches; nothing changes when none does.
template <std::size_t N>
void MatchListEntry(const std::array<std::string_view, N>& list, std::string_view text,
                    std::int16_t& out) {
  const std::string word = Trim(text);
  for (std::size_t i = 0; i < N; ++i) {
    if (EqualsNoCase(GameWord(list[i]), word)) {
      out = static_cast<std::int16_t>(i);
      return;
    }
  }
}

// Returns 0, or the error number from StatsInteger or StatsTruth. Text and list columns never
// fail. The column number is the position in the line, not the database row value.
int ReadColumn(const Session& session, int column, std::string_view v, WeaponData& w) {
  switch (column) {
    case 0:
      w.ID = std::string(v);
      return 0;
    case 1:
      w.TechLevel = ParseTechLevel(v);
      return 0;
    case 2:
      return StatsInteger(v, w.Cost);
    case 3:
      return StatsInteger(v, w.BuildTime);
    case 4:
      return StatsInteger(v, w.Weight);
    case 5:
      return StatsInteger(v, w.HitPoints);
    case 6:
      return StatsInteger(v, w.SystemPoints);
    case 7:
      return StatsInteger(v, w.BodyPts);
    case 8:
      w.MuzzleGFX = std::string(v);
      return 0;
    case 9:
      w.TurretGFX = std::string(v);
      return 0;
    case 10:
      w.FiringGFX = std::string(v);
      return 0;
    case 11:
      w.ShotGFX = std::string(v);
      return 0;
    case 12:
      w.ExploHitGFX = std::string(v);
      return 0;
    case 13:
      w.ExploMissGFX = std::string(v);
      return 0;
    case 14:
      w.ExploSplashGFX = std::string(v);
      return 0;
    case 15:
      w.TrailGFX = std::string(v);
      return 0;
    case 16:
      return StatsInteger(v, w.ShortRange);
    case 17:
      return StatsInteger(v, w.LongRange);
    case 18:
      return StatsInteger(v, w.ShortHit);
    case 19:
      return StatsInteger(v, w.LongHit);
    case 20:
      return StatsInteger(v, w.ShotReload);
    case 21:
      return StatsInteger(v, w.Explosions);
    case 22:
      return StatsInteger(v, w.SalvoFire);
    case 23:
      return StatsInteger(v, w.SalvoReload);
    case 24:
      return StatsInteger(v, w.Firepower);
    case 25:
      return StatsInteger(v, w.BlastRadius);
    case 26:
      return StatsInteger(v, w.RadiusHit);
    case 27:
      return StatsInteger(v, w.RadiusDamage);
    case 28:
      return StatsInteger(v, w.Incendiary);
    case 29:
      return StatsInteger(v, w.IncenDamage);
    case 30:
      return StatsInteger(v, w.IncenSize);
    case 31:
      return StatsInteger(v, w.ShotVisible);
    case 32:
      return StatsInteger(v, w.ImpactVisible);
    case 33:
      return StatsInteger(v, w.Airspeed);
    case 34:
      return StatsInteger(v, w.IDFHeight);
    case 35:
      w.UseMoving = !IsNo(v);
      return 0;
    case 36: {
      const std::string word = ToUpper(Trim(v));
      // MISC, the null weapon's class word, reads back as 1 like HEAT; KINETIC or any other word
      // gives 0.
      w.WeaponClass = word == "HEAT" || word == "MISC" ? 1 : 0;
      return 0;
    }
    case 37:
      MatchListEntry(kWeaponTypes, v, w.Type);
      return 0;
    case 38:
      MatchListEntry(kFlightPaths, v, w.FlightPath);
      return 0;
    case 39: {
      const std::string word = Trim(v);
      // Searches warhead rows 1..kWarheadRows without case and stores row minus 1, the inverse of
      // WarheadWord; a name that matches no row leaves the previous warhead.
      for (int row = 1; row <= kWarheadRows; ++row) {
        if (EqualsNoCase(session.StandardSet.Warheads.Rows[static_cast<std::size_t>(row)].Name,
                         word)) {
          w.Warhead = static_cast<std::int16_t>(row - 1);
          break;
        }
      }
      return 0;
    }
    case 40: {
      std::int32_t side = 0;
      if (const int error = StatsInteger(v, side)) return error;
      // Any positive number, such as the 180 that LineText writes, turns side rotation on.
      w.RotateSide = side > 0;
      return 0;
    }
    case 41:
      return StatsInteger(v, w.RotateUp);
    case 42: {
      std::int16_t down = 0;
      // Only -255..0 is accepted, so -30 stores RotateDown 30 and fits the unsigned byte.
      if (const int error = StatsInteger(v, down, -255, 0)) return error;
      w.RotateDown = static_cast<std::uint8_t>(-down);
      return 0;
    }
    case 43:
      w.ExploFacesCam = !IsNo(v);
      return 0;
    case 44:
      w.ShotFacesCam = !IsNo(v);
      return 0;
    case 45:
      return StatsInteger(v, w.ShotRecoil);
    case 46:
      return StatsInteger(v, w.MinimumRange);
    case 47:
      w.ExploLight = !IsNo(v);
      return 0;
    case 48:
      return StatsInteger(v, w.ExploSize);
    case 49: {
      std::int32_t targets = 0;
      if (const int error = StatsInteger(v, targets)) return error;
      // 0 gives ground only (1). 1 to 50 give aircraft only (2). Above 50 gives both (3). A
      // negative number gives neither.
      w.Targets = static_cast<std::int16_t>(((targets == 0 || targets > 50) ? 1 : 0) |
                                            (targets > 0 ? 2 : 0));
      return 0;
    }
    case 50:
      return StatsInteger(v, w.VTOLSalvoes);
    case 51:
      return StatsTruth(v, w.DesignWindow);
    default:
      return 0;
  }
}

// Asks whether to go on without the column; true for Yes.
bool IgnoreColumnError(Session& session, int column, int error) {
  // The column is named by the format name of its database row value, looked up through
  // kRowValueOfColumn.
  const std::string name =
      ReadFormatName(session, "Wp", kRowValueOfColumn[static_cast<std::size_t>(column)]);
  Message message;
  message.Text = "Invalid " + name + " parameter (#" + FormatInt(column) + ") for this weapon." +
                 std::string(kCrLf) + "Ignore this error and apply other changes to this weapon?";
  message.Title = ErrorDescription(error);
  message.Buttons = MessageButtons::YesNo;
  message.Icon = MessageIcon::Question;
  return session.Ui.ShowMessage(message) == Answer::Yes;
}

}  // namespace

std::string_view WeaponTypeListText(int type) {
  return type >= 0 && type < static_cast<int>(kWeaponTypes.size())
             ? kWeaponTypes[static_cast<std::size_t>(type)]
             : std::string_view();
}

std::string_view FlightPathListText(int path) {
  return path >= 0 && path < static_cast<int>(kFlightPaths.size())
             ? kFlightPaths[static_cast<std::size_t>(path)]
             : std::string_view();
}

bool IsNullWeapon(const WeaponData& weapon) {
  return ToUpper(weapon.ID) == kNullWeaponId;
}

std::string WeaponStatsLine(const Session& session, const WeaponData& weapon) {
  return LineText(session, weapon, LineStyle::GameFile);
}

std::string WeaponRowText(const Session& session, const WeaponData& weapon) {
  return LineText(session, weapon, LineStyle::DataLine);
}

int ParseWeaponRow(Session& session, WeaponData& weapon, std::string_view line, bool ask) {
  return Guarded([&] {
    const std::vector<std::string> values = SplitStatsLine(line);
    WeaponData copy = weapon;
    copy.TechLevel = 0;
    for (int column = 0; column < kWeaponColumns; ++column) {
      const auto index = static_cast<std::size_t>(column);
      // A line with fewer than 52 values reports kErrSubscriptOutOfRange for its first missing
      // column; values beyond the 52nd are ignored.
      const int error = index < values.size() ? ReadColumn(session, column, values[index], copy)
                                              : kErrSubscriptOutOfRange;
      if (error == 0) continue;
      // Without ask, the first error ends the parse and weapon stays as it was. With ask, Yes
      // moves on to the next column and No returns that error.
      if (!ask || !IgnoreColumnError(session, column, error)) return error;
    }
    if (ask) {
      Message confirm;
      confirm.Text = "Apply these changes to the current weapon?";
      confirm.Title = "Confirmation";
      confirm.Buttons = MessageButtons::YesNo;
      confirm.Icon = MessageIcon::Question;
      // Declining returns 0 but leaves weapon unchanged.
      if (session.Ui.ShowMessage(confirm) != Answer::Yes) return 0;
    }
    // The weapon is replaced only here, after every column was read or waived and any confirmation
    // was given.
    weapon = std::move(copy);
    return 0;
  });
}

}  // namespace tb
