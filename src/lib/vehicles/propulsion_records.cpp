/*
 * Writes and reads propulsion systems in binary project files. SaveProps collects the known
 * chassis IDs once, and WritePropulsionBody then writes each system's fields, a flag byte and its
 * marked graphics entries. ReadPropulsionBody reads the same fields in the same order, with extra
 * steps for older record versions. The older "[PGFX]" record is merged through StoreEntry into
 * systems already in the set, and its entries for systems not found are skipped.
 */
#include "vehicles/propulsion_records.h"

#include <unordered_set>

#include "core/errors.h"
#include "core/numbers.h"
#include "data/framed_records.h"
#include "vehicles/propulsion_data.h"

namespace tb {

namespace {

constexpr std::string_view kPropulsionTag = "[Prpl]";
constexpr std::uint32_t kPropulsionLoaded = 0x80;
constexpr std::string_view kGfxMarker = "G";

int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

// The IDs of the chassis of the set and of the standard (IDs "" and "0" name no chassis).
std::unordered_set<std::string> ChassisIds(const Session& session, const DataSet& set) {
  // Both sets are searched, so an entry naming a stock chassis is kept even when the project
  // itself holds no such chassis.
  std::unordered_set<std::string> ids;
  for (const DataSet* source : {&set, &session.StandardSet}) {
    for (const ChassisData& chassis : source->Chassis.Items) {
      if (!chassis.ID.empty() && chassis.ID != "0") ids.insert(chassis.ID);
    }
  }
  return ids;
}

void WritePropulsionBody(Session& session, BinaryWriter& out,
                         const std::unordered_set<std::string>& chassisIds,
                         const PropulsionData& p) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, p.ID);
  };
  out.ShortText(p.ID);
  name(p.Name, "Name");
  // TechLevel's bits are stored in reverse order. For example, TechLevel 5 (1 and 4) sets bits 3
  // and 1, and with DesignWindow also set the byte is 0x0B.
  out.U8(Bit(p.Ignore, 5) | Bit(p.AutoEnable, 4) | Bit((p.TechLevel & 1) != 0, 3) |
         Bit((p.TechLevel & 2) != 0, 2) | Bit((p.TechLevel & 4) != 0, 1) | Bit(p.DesignWindow, 0));
  out.U8(p.Type);
  out.I16(p.Cost);
  out.I16(p.BuildTime);
  // BodyPts, MaxSpeed and Weight are written in a different order from the struct.
  // ReadPropulsionBody relies on this order.
  out.I32(p.BodyPts);
  out.I32(p.MaxSpeed);
  out.I32(p.Weight);
  name(p.IconGFX, "IconGFX");
  out.I16(p.HitPoints);
  out.I16(p.SystemPoints);
  for (const PropulsionGfxData& entry : p.GfxList) {
    // Entries without a model, or naming a chassis in neither set, are dropped when saving.
    if (!HasGfxModels(entry) || !chassisIds.contains(entry.BodyID)) continue;
    // The marker byte is nonzero, so the reader's "while U8 != 0" loop takes it as "another entry
    // follows", and the closing 0 ends the list.
    out.FixedText(kGfxMarker, 1);
    name(entry.BodyID, "Graphics chassis");
    name(entry.LeftGFX, "LeftGFX");
    name(entry.RightGFX, "RightGFX");
  }
  out.U8(0);
}

// Characters stored without a length byte of their own, scrambled like a NameText in files
// that code their names (no suffix flags).
std::string Characters(BinaryReader& in, std::size_t length, bool coded) {
  std::string text = in.FixedText(length);
  if (coded) {
    // XOR with the scramble byte; applying it a second time restores the text.
    for (char& c : text) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kNameTextScramble);
  }
  return text;
}

// Texts of an older graphics entry: their lengths first, then their characters.
std::vector<std::string> LengthPrefixedTexts(BinaryReader& in, int count, bool coded) {
  std::vector<std::size_t> lengths;
  // All lengths come first and then all the characters. For example, three texts of lengths 3, 0
  // and 5 are the bytes 3, 0, 5 followed by 8 characters.
  for (int i = 0; i < count; ++i) lengths.push_back(in.U8());
  std::vector<std::string> texts;
  for (std::size_t length : lengths) texts.push_back(Characters(in, length, coded));
  return texts;
}

void StoreEntry(PropulsionData& p, const std::string& bodyId, std::string left, std::string right) {
  // If a second entry names the same chassis, it overwrites the first one instead of adding
  // another.
  PropulsionGfxData& entry = p.GfxList[static_cast<std::size_t>(FindOrAddGfxEntry(p, bodyId))];
  entry.LeftGFX = std::move(left);
  entry.RightGFX = std::move(right);
}

PropulsionData ReadPropulsionBody(Session& session, BinaryReader& in, const DataSet& set,
                                  int version) {
  const bool coded = set.CodedNames;
  PropulsionData p;
  p.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + p.ID + "}");
  // Records before version 262 have four extra bytes after the ID; they are skipped.
  if (version < 262) in.Skip(4);
  p.Name = in.Text(coded);
  const int flags = in.U8();
  p.Ignore = Has(flags, 5);
  p.AutoEnable = Has(flags, 4);
  // Reverse of the writing: bit 3 gives TechLevel 1, bit 2 gives 2 and bit 1 gives 4.
  p.TechLevel = static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                          Bit(Has(flags, 1), 2));
  p.DesignWindow = Has(flags, 0);
  p.Type = in.U8();
  p.Cost = in.I16();
  p.BuildTime = in.I16();
  p.BodyPts = in.I32();
  p.MaxSpeed = in.I32();
  p.Weight = in.I32();
  p.IconGFX = in.Text(coded);
  p.HitPoints = in.I16();
  p.SystemPoints = in.I16();
  // Only versions 265 and 266 hold graphics entries inside the record; for other versions the list
  // stays empty here.
  if (version == 265 || version == 266) {
    while (in.U8() != 0) {
      // Version 266 reads each text as a NameText, while version 265 reads the three texts
      // length-prefixed.
      if (version == 266) {
        std::string bodyId = in.NameText();
        std::string left = in.NameText();
        std::string right = in.NameText();
        StoreEntry(p, bodyId, std::move(left), std::move(right));
      } else {
        std::vector<std::string> texts = LengthPrefixedTexts(in, 3, coded);
        StoreEntry(p, texts[0], std::move(texts[1]), std::move(texts[2]));
      }
    }
  }
  return p;
}

}  // namespace

void SaveProps(Session& session, BinaryWriter& out, DataSet& set) {
  // Element 0 is never written. When there are no systems beyond it, WriteKindRecords is not
  // called.
  if (set.Propulsion.Last() < 1) return;
  const std::unordered_set<std::string> chassisIds = ChassisIds(session, set);
  WriteKindRecords(session, out, set.Propulsion, kPropulsionTag, kPropulsionRecordVersion,
                   "SaveProps", [&](const PropulsionData& propulsion) {
                     WritePropulsionBody(session, out, chassisIds, propulsion);
                   });
}

int ReadPropulsionRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  static constexpr KindRecordFormat kFormat{
      kPropulsionLoaded, kPropulsionRecordVersion, "Propulsion", "propulsions",
      "Cannot load propulsion data from this KVP; it was saved in a newer version of KVTB."};
  return ReadKindRecords(session, in, set, formatVersion, set.Propulsion, kFormat,
                         [&](BinaryReader& reader, int version) {
                           return ReadPropulsionBody(session, reader, set, version);
                         });
}

void ReadPropulsionGfxRecords(Session& session, BinaryReader& in, DataSet& set,
                              int /*formatVersion*/) {
  // These are declared before the try so the catch can report the version and seek past the
  // record.
  int version = 0;
  std::optional<RecordLength> length;
  PropulsionData* last = nullptr;
  std::string lastId = "(unknown)";
  try {
    version = in.I16();
    length = ReadRecordLength(in);
    if (version > kPropulsionGfxRecordNewest) {
      ShowInfo(session.Ui,
               "Cannot load propulsion GFX from this KVP; it was saved in a newer version of "
               "KVTB.");
      SkipNewerRecord(session, in, *length, "propulsion GFX");
      return;
    }
    set.PropulsionGfxVersion = static_cast<std::int16_t>(version);
    std::optional<RecordReadLimit> limit;
    if (length->Length > 0) limit.emplace(in, length->ExpectedEnd());
    // The count byte exists only from version 261 on; older records hold a single entry.
    const int count = version >= 261 ? in.U8() : 1;
    for (int i = 0; i < count; ++i) {
      // The four texts are the propulsion ID, the chassis ID, the left model and the right model.
      std::vector<std::string> texts = LengthPrefixedTexts(in, 4, set.CodedNames);
      const int index = FindById(set, ComponentKind::Propulsion, texts[0]);
      if (index < 0) continue;  // graphics of a propulsion the file does not hold
      last = &set.Propulsion.Items[static_cast<std::size_t>(index)];
      lastId = texts[0];
      StoreEntry(*last, texts[1], std::move(texts[2]), std::move(texts[3]));
    }
    CheckRecordEnd(session, in, *length, "propulsion GFX", &lastId);
  } catch (const Failure& failure) {
    // Clears the whole list of the last system reached. This includes entries from its "[Prpl]"
    // record and from earlier records, not only those of this record.
    if (last) last->GfxList.clear();
    // Go on after the record, or stop loading; what was read before it stays.
    const LoadErrorChoice choice =
        LoadErrorDialog(session, "Propulsion GFX", "(unknown)", failure.Code);
    // Going on needs a known, nonzero length. If the length could not be read or is 0, or the user
    // chose Discard, reading jumps to the end of the input and nothing after this record is
    // loaded.
    const bool goOn = choice != LoadErrorChoice::Discard && length && length->Length > 0;
    in.Seek(goOn ? length->ExpectedEnd() : in.Size());
    NoteLoadDamage(session, "the propulsion GFX record (version " + FormatInt(version) +
                                ") could not be read (" + ErrorDescription(failure.Code) + "); " +
                                (goOn ? "its entries were dropped"
                                      : "it and the rest of the file were dropped"));
  }
}

}  // namespace tb
