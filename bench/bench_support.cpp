/*
 * Builds the fixtures the benchmarks share: a temporary folder that deletes itself, a session on a
 * copy of the shipped data, and generated weapon files. ShippedSession needs its Scratch member
 * built before its body runs, because the body copies the shipped data into that folder before the
 * session reads anything from it. SyntheticWeaponFile returns DTB text that callers write to disk
 * with WriteBytes and then load as a standard.
 */
#include "bench_support.h"

#include <fstream>
#include <random>

#include "core/numbers.h"
#include "data/dtb_values.h"
#include "data/master_database.h"
#include "turrets/weapon_rows.h"

namespace tb::bench {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::random_device random;
  // A random suffix keeps the folders of separate runs apart.
  Path = fs::temp_directory_path() / ("tinkerbay-bench-" + std::to_string(random()));
  fs::create_directories(Path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code overload makes a failed removal report through ec instead of throwing out of
  // the destructor.
  fs::remove_all(Path, ec);
}

fs::path SourceFolder() {
  return TINKERBAY_SOURCE_DIR;
}

fs::path ShippedDataFolder() {
  return SourceFolder() / "data";
}

ShippedSession::ShippedSession() {
  // The copy must come first: the master file below is read from the program folder.
  fs::copy(ShippedDataFolder(), Scratch.Path, fs::copy_options::recursive);
  S.ProgramFolder = Scratch.Path;
  ResetDataSet(S, S.StandardSet);
  ReadMasterFile(S, S.InProgramFolder("standard.dtb"));
  ResetDataSet(S, S.ProjectSet);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string SyntheticWeaponFile(int count) {
  DtbWriter out;
  out.Line("KVTB 2.0.Text");
  out.Line("New.Weps");
  // The null row goes first, so it is index 0 and the synthetic weapons take indexes 1 to count; a
  // count of 2000 gives 2001 rows.
  WeaponData null;
  null.ID = "ZNULLWEAPON";
  null.Name = "No weapon";
  WriteWeaponRow(out, null);
  for (int i = 1; i <= count; ++i) {
    WeaponData w;
    w.ID = "Weapon" + FormatInt(i) + "Mk1";
    w.Name = "Synthetic weapon number " + FormatInt(i);
    // Each field cycles with i; for i = 20 the type is 3, the tech level 1 + 6 = 7 and the cost
    // 70.
    w.Type = static_cast<std::int16_t>(i % 17);
    w.TechLevel = static_cast<std::int16_t>(1 + i % 7);
    w.Cost = static_cast<std::int16_t>(50 + i % 300);
    w.BuildTime = static_cast<std::int16_t>(400 + i % 900);
    w.Weight = 300 + i % 700;
    w.BodyPts = 100 + i % 400;
    w.MuzzleGFX = "GNMUZ" + FormatInt(i % 40) + ".KVM";
    w.TurretGFX = "GNMNT" + FormatInt(i % 20) + ".KVM";
    w.ShotGFX = "FXBULLET.KVM";
    w.ExploHitGFX = "FXHIT.KVM";
    w.ShortRange = 512 + i % 256;
    w.LongRange = 1024 + i % 512;
    w.ShortHit = 70;
    w.LongHit = 50;
    w.ShotReload = static_cast<std::int16_t>(10 + i % 40);
    w.Firepower = static_cast<std::int16_t>(20 + i % 200);
    w.Airspeed = 1500;
    w.RotateSide = true;
    w.RotateUp = 90;
    w.Targets = 1;
    w.DesignWindow = true;
    w.FiringSoundFX = "gun" + FormatInt(i % 10) + ".wav";
    w.ExploSoundFX = "hit.wav";
    WriteWeaponRow(out, w);
  }
  out.Line("End.Weps");
  return out.Bytes();
}

}  // namespace tb::bench
