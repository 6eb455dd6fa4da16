/*
 * Converts a weapon text file of version 1.0, 1.1 or 1.3 into a data set's weapons, keeping only
 * those that are new or differ from the 1.10 standard. LoadOldWeaponFile opens a log entry, runs
 * OldWeaponReader::Read and logs the outcome. The reader splits the bytes into lines and consumes
 * them strictly in order through Next. The first error sets problem_; after that every Next
 * returns empty and every later read is skipped. Read therefore stops at the first bad line and
 * leaves the set unchanged.
 */
#include "turrets/old_weapon_files.h"

#include <array>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

// The stock weapons of the 1.10 standard (Weapons110.dtb) in their order, null weapon first.
constexpr std::array<std::string_view, 62> kStockWeapons{"ZNULLWEAPON",
                                                         "SRocket-Thunder",
                                                         "SRocket-Sky",
                                                         "SRocket-Battery",
                                                         "SMissile-VTOL-Skyhook",
                                                         "SMissile-Skyhook",
                                                         "SMissile-Seeker",
                                                         "SMissile-Longbow",
                                                         "Rocket-VTOL-Tusk",
                                                         "Rocket-VTOL-Pod",
                                                         "Rocket-Tusk",
                                                         "Rocket-Pod",
                                                         "Rocket-Bunker",
                                                         "Rail-VTOL-Driver",
                                                         "Rail-Lance",
                                                         "Rail-Driver",
                                                         "Rail-Cannon",
                                                         "Mortar-Siege",
                                                         "Mortar-Incendiary",
                                                         "Mortar-Field",
                                                         "Mortar-Battery",
                                                         "Missile-VTOL-Spike",
                                                         "Missile-Talon",
                                                         "Missile-Spike",
                                                         "Missile-Breacher",
                                                         "MG-VTOL-Rotary",
                                                         "MG-Twin",
                                                         "MG-Rotary",
                                                         "MG-Light",
                                                         "MG-Heavy",
                                                         "Laser-VTOL-Pulse",
                                                         "Laser-Pulse",
                                                         "Laser-HeavyBeam",
                                                         "Laser-Flare",
                                                         "LasSat-Orbital",
                                                         "Howitzer-Incendiary",
                                                         "Howitzer-Heavy",
                                                         "Howitzer-Field",
                                                         "Howitzer-Emplacement",
                                                         "Flame-Projector",
                                                         "Flame-Plasma",
                                                         "Flame-Inferno",
                                                         "Elec-Hijacker",
                                                         "EMP-Emitter",
                                                         "Cyb-MG-Rifle",
                                                         "Cyb-Laser",
                                                         "Cyb-Flamer",
                                                         "Cyb-Cannon",
                                                         "Command-Link",
                                                         "Cannon-VTOL",
                                                         "Cannon-TwinHeavy",
                                                         "Cannon-Rapid",
                                                         "Cannon-Medium",
                                                         "Cannon-Light",
                                                         "Cannon-Heavy",
                                                         "Cannon-Bastion",
                                                         "Bomb-Incendiary",
                                                         "Bomb-Heavy",
                                                         "Bomb-Cluster",
                                                         "AA-TwinGun",
                                                         "AA-Flak",
                                                         "AA-Cyclone"};

constexpr std::uint32_t kWeaponsLoadedBit = 0x1;
// Version-100 files carry no count, so the reader always expects this many records, each mapped by
// position through OldTextWeaponID. Records numbered past the stock list, such as number 62, get
// an empty ID; their lines are read and dropped.
constexpr int kVersion100Records = 79;

// A truth written as "YES"/"NO": false only for a two-character line.
bool LongWord(std::string_view line) {
  return Trim(line).size() != 2;
}

// HEAT and MISC give 1 and any other word gives 0; ReferenceFirepowerText shows any nonzero class
// as Thermal.
int ClassOf(std::string_view word) {
  const std::string w = ToUpper(Trim(word));
  return w == "HEAT" || w == "MISC" ? 1 : 0;
}

// Any word not listed, an empty line included, gives 0.
int FlightPathOf(std::string_view word) {
  const std::string w = ToUpper(Trim(word));
  if (w == "INDIRECT") return 1;
  if (w == "HOMING-DIRECT") return 2;
  if (w == "HOMING-INDIRECT") return 3;
  if (w == "ERRATIC-DIRECT") return 4;
  if (w == "SWEEP") return 5;
  return 0;
}

// Any word not listed gives 1.
int WarheadOf(std::string_view word) {
  const std::string w = ToUpper(Trim(word));
  if (w == "ANTI PERSONNEL") return 0;
  if (w == "ARTILLERY ROUND") return 2;
  if (w == "BUNKER BUSTER") return 3;
  if (w == "FLAMER") return 4;
  if (w == "ANTI AIRCRAFT") return 5;
  return 1;
}

// Explosion models compare trimmed and ignoring case, every other value exactly.
bool SameWeapon(WeaponData a, WeaponData b) {
  // The parameters are copies, so upper-casing their explosion models leaves the caller's weapons
  // untouched; every other member must match through WeaponData's ==.
  for (WeaponData* w : {&a, &b}) {
    for (std::string* model : {&w->ExploHitGFX, &w->ExploMissGFX, &w->ExploSplashGFX}) {
      *model = ToUpper(Trim(*model));
    }
  }
  return a == b;
}

// Holds the lines, a cursor, the detected version and the first problem. The hit-point question is
// asked at most once per file, and its answer is reused for every later weapon.
class OldWeaponReader {
 public:
  OldWeaponReader(Session& session, std::string_view bytes, const DataSet& standard110)
      : session_(session), lines_(SplitLines(bytes)), standard_(standard110) {}

  // Element 0 starts as a default weapon, so kept weapons begin at index 1. Records that are
  // unknown or equal to their stock weapon are read through but not kept.
  OldWeaponProblem Read(DataSet& set) {
    std::vector<WeaponData> weapons(1);
    const int records = ReadHead();
    for (int i = 0; problem_.Error == 0 && i < records; ++i) {
      WeaponData weapon;
      bool keep = false;
      ReadRecord(i, weapon, keep);
      if (problem_.Error == 0 && keep) weapons.push_back(std::move(weapon));
    }
    // The set is touched only when every record was read without a problem.
    if (problem_.Error != 0) return problem_;
    set.FormatVersion = static_cast<std::int16_t>(version_);
    set.Weapons.Version = static_cast<std::int16_t>(version_);
    set.Weapons.Items = std::move(weapons);
    if (set.Weapons.Last() > 0) set.LoadedKinds |= kWeaponsLoadedBit;
    return problem_;
  }

  int Version() const { return version_; }

 private:
  // The next line, or an empty one once the file has ended (the problem is set then).
  std::string Next() {
    // After a problem, every call returns empty without moving the cursor.
    if (problem_.Error != 0) return {};
    if (next_ >= lines_.size()) {
      problem_ = {kErrInputPastEnd, static_cast<int>(next_) + 1, {}};
      return {};
    }
    return lines_[next_++];
  }

  template <class T>
  void Number(T& field) {
    const std::string line = Next();
    if (problem_.Error != 0) return;
    // Since Next has already advanced, next_ is the 1-based number of the line just read.
    if (const int error = StatsInteger(Trim(line), field); error != 0) {
      problem_ = {error, static_cast<int>(next_), line};
    }
  }

  long long Whole() {
    long long value = 0;
    Number(value);
    return value;
  }

  // The version line and the record count.
  int ReadHead() {
    const std::string first = Trim(Next());
    // For 1.3.0 the count line is skipped, and the record count is the stock list's size less the
    // null weapon, 61.
    if (first == "Ver: 1.3.0") {
      version_ = 130;
      Next();  // a count the records do not follow
      return static_cast<int>(kStockWeapons.size()) - 1;
    }
    if (first == "Ver: 1.1.0") {
      version_ = 110;
      const long long last = Whole();
      // The 1.1.0 line holds the last record number, so the count is one more: 78 gives 79
      // records. A value outside 0..32766 is an overflow.
      if (problem_.Error == 0 && (last < 0 || last > 32766)) {
        problem_ = {kErrOverflow, static_cast<int>(next_), FormatInt(last)};
      }
      return static_cast<int>(last) + 1;
    }
    // Any other first line makes the file version 100; that line is not read again.
    version_ = 100;
    return kVersion100Records;
  }

  void ReadRecord(int i, WeaponData& weapon, bool& keep) {
    std::string id;
    std::string name;
    // Only 1.3.0 records carry their own ID and name. Older records take their ID from the stock
    // list by position, record i being stock number i + 1.
    if (version_ == 130) {
      id = Trim(Next());
      name = Next();
    } else {
      id = std::string(OldTextWeaponID(i + 1));
    }
    // A stock ID starts from its 1.10 standard weapon, so values a version does not store keep the
    // standard's. An unknown ID starts from a default weapon named by its name, or by its ID when
    // the name is empty.
    const int stock = id.empty() ? -1 : FindById(standard_, ComponentKind::Weapon, id);
    const WeaponData base =
        stock >= 0 ? standard_.Weapons.Items[static_cast<std::size_t>(stock)] : WeaponData{};
    weapon = base;
    if (stock < 0) {
      weapon.ID = id;
      weapon.Name = name.empty() ? id : name;
    } else if (!name.empty()) {
      weapon.Name = name;
    }
    ReadValues(weapon, base);
    if (problem_.Error != 0 || id.empty()) return;  // an unknown number: its lines are passed
    // A new ID is always kept. A stock one is kept only when it differs from the standard and the
    // standard's element is not a null weapon.
    keep = stock < 0 || (!SameWeapon(weapon, base) && !IsNullWeapon(base));
  }

  // The values are read in the file's fixed order. Each Number call does nothing once a problem is
  // set, so no later line is consumed after a failure.
  void ReadValues(WeaponData& w, const WeaponData& base) {
    Number(w.Cost);
    Number(w.BuildTime);
    Number(w.Weight);
    ReadDurability(w, base);
    Number(w.ShortRange);
    Number(w.LongRange);
    Number(w.ShortHit);
    Number(w.LongHit);
    Number(w.ShotReload);
    Number(w.SalvoFire);
    Number(w.SalvoReload);
    Number(w.Firepower);
    Number(w.BlastRadius);
    Number(w.RadiusHit);
    Number(w.RadiusDamage);
    Number(w.Incendiary);
    Number(w.IncenDamage);
    Number(w.IncenSize);
    Number(w.Airspeed);
    Number(w.IDFHeight);
    // UseMoving is false only for NO, in any case; anything else, an empty line included, gives
    // true.
    w.UseMoving = ToUpper(Trim(Next())) != "NO";
    w.WeaponClass = static_cast<std::int16_t>(ClassOf(Next()));
    const std::string type = Trim(Next());
    // The trimmed line is compared with each type list entry upper-cased. The first equal entry
    // gives the type; no match keeps the base's type.
    for (int t = 0; !WeaponTypeListText(t).empty(); ++t) {
      if (ToUpper(WeaponTypeListText(t)) == type) {
        w.Type = static_cast<std::int16_t>(t);
        break;
      }
    }
    w.FlightPath = static_cast<std::int16_t>(FlightPathOf(Next()));
    w.Warhead = static_cast<std::int16_t>(WarheadOf(Next()));
    // Any positive value turns side rotation on.
    w.RotateSide = Whole() > 0;
    Number(w.RotateUp);
    // The line holds the value below the horizon as a negative number.
    const long long down = -Whole();
    if (problem_.Error == 0) {
      if (down < 0 || down > 255) {
        problem_ = {kErrOverflow, static_cast<int>(next_), lines_[next_ - 1]};
      }
      w.RotateDown = static_cast<std::uint8_t>(down);
    }
    Number(w.MinimumRange);
    w.ExploLight = LongWord(Next());
    const long long targets = Whole();
    // Targets is bucketed: 0 gives 1, 1 to 50 give 2, and anything else, negatives included, gives
    // 3.
    w.Targets = static_cast<std::int16_t>(targets == 0 ? 1 : targets >= 1 && targets <= 50 ? 2 : 3);
    Number(w.VTOLSalvoes);
    // Version 1.1 adds one block after the common values, and 1.3 adds both blocks in this order.
    if (version_ >= 110) ReadVersion110Values(w, base);
    if (version_ >= 130) ReadVersion130Values(w);
  }

  void ReadVersion110Values(WeaponData& w, const WeaponData& base) {
    w.DesignWindow = LongWord(Next());
    w.MuzzleGFX = Next();
    w.TurretGFX = Next();
    w.ShotGFX = Next();
    const std::string firing = Next();
    // An empty firing sound line keeps the base's sound; an empty explosion sound line likewise
    // falls back to the base's.
    if (!firing.empty()) w.FiringSoundFX = firing;
    // A PlasmiteFlamer left with FlmThrow.wav, in any case, is given PlasFlm.wav.
    if (w.ID == "PlasmiteFlamer" && EqualsNoCase(w.FiringSoundFX, "FlmThrow.wav")) {
      w.FiringSoundFX = "PlasFlm.wav";
    }
    const std::string explosion = Next();
    w.ExploSoundFX = explosion.empty() ? base.ExploSoundFX : explosion;
  }

  void ReadVersion130Values(WeaponData& w) {
    // Two lines are skipped here without being stored.
    Next();
    Next();
    w.TechLevel = ParseTechLevel(Next());
    w.ExploFacesCam = LongWord(Next());
    Number(w.ImpactVisible);
    Number(w.ShotVisible);
    Number(w.ShotRecoil);
    w.ShotFacesCam = LongWord(Next());
    Number(w.ExploSize);
    w.FiringGFX = Next();
    w.ExploHitGFX = Next();
    w.ExploMissGFX = Next();
    w.ExploSplashGFX = Next();
    w.TrailGFX = Next();
  }

  // Version 1.3.0 holds body points; the older ones hit points, which became body points.
  void ReadDurability(WeaponData& w, const WeaponData& base) {
    if (version_ == 130) {
      Number(w.BodyPts);
      return;
    }
    const long long hitPoints = Whole();
    // Hit points equal to the standard's keep the base's body points and do not trigger the
    // question.
    if (problem_.Error != 0 || hitPoints == base.HitPoints) return;
    // The user is asked once, at the first changed value. A No keeps the base's body points for
    // this weapon and every later one.
    if (!asked_) {
      Message question;
      question.Icon = MessageIcon::Question;
      question.Buttons = MessageButtons::YesNo;
      question.Title = "KVP 1.0 Conversion";
      question.Text = "Convert hit-point values to Body Points (weapon durability) ??" +
                      std::string(kCrLf) + "A weapon has been found with modified Hit Points.";
      convert_ = session_.Ui.ShowMessage(question) == Answer::Yes;
      asked_ = true;
    }
    if (convert_) {
      // The hit points were read as long long, so they are range-checked before they become int32
      // body points.
      if (hitPoints < std::numeric_limits<std::int32_t>::min() ||
          hitPoints > std::numeric_limits<std::int32_t>::max()) {
        problem_ = {kErrOverflow, static_cast<int>(next_), lines_[next_ - 1]};
        return;
      }
      w.BodyPts = static_cast<std::int32_t>(hitPoints);
    }
  }

  Session& session_;
  std::vector<std::string> lines_;
  const DataSet& standard_;
  // The index of the next line, which is also the 1-based number of the last line consumed.
  std::size_t next_ = 0;
  int version_ = 100;
  bool asked_ = false;
  bool convert_ = false;
  // The first problem met; no later one replaces it, and a nonzero Error stops all further
  // reading.
  OldWeaponProblem problem_;
};

}  // namespace

std::string_view OldWeaponID(int number) {
  // Number 0 is the null weapon; negative numbers and numbers past the list give an empty ID.
  if (number < 0 || static_cast<std::size_t>(number) >= kStockWeapons.size()) return {};
  return kStockWeapons[static_cast<std::size_t>(number)];
}

std::string_view OldTextWeaponID(int number) {
  // Text records are numbered from 1, so 0 gives no ID here.
  return number >= 1 ? OldWeaponID(number) : std::string_view();
}

std::size_t OldWeaponCount() {
  return kStockWeapons.size();
}

OldWeaponProblem LoadOldWeaponFile(Session& session, std::string_view bytes, DataSet& set,
                                   const DataSet& standard110) {
  session.WriteLog("modWeps.ConvertOldWeaponFile[");
  OldWeaponReader reader(session, bytes, standard110);
  const OldWeaponProblem problem = reader.Read(set);
  // The log entry opened above is closed on both paths; on a problem the set has not been changed.
  if (problem.Error != 0) {
    session.WriteLog("]{\\cf12 Line " + FormatInt(problem.Line) + " cannot be read}");
    return problem;
  }
  session.WriteLog("]{\\cf3 " + FormatInt(set.Weapons.Last()) + "} weapons of version " +
                   FormatInt(reader.Version()) + " differ from the standard");
  return problem;
}

}  // namespace tb
