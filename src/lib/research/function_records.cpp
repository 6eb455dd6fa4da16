/*
 * Writes and reads the "[Func]" records of a project file. SaveFunc frames each function with
 * WriteRecord around WriteFunctionBody. ReadFunctionRecords hands ReadFunctionBody to
 * ReadFramedRecords with kFunctionFrame, which carries the load flag, the record version and the
 * refusal message for newer files.
 */
#include "research/function_records.h"

#include "core/session.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"
#include "research/function_types.h"

namespace tb {

namespace {

constexpr std::string_view kFunctionTag = "[Func]";
constexpr std::uint32_t kFunctionsLoaded = 0x1000;

constexpr FramedKind kFunctionFrame{
    "Functions", "functions", kFunctionsLoaded, kFunctionRecordVersion,
    "Cannot load function/upgrades data from this KVP; it was saved in a newer version of KVTB."};

void WriteFunctionBody(Session& session, BinaryWriter& out, FunctionData& f) {
  // The signature is recomputed from Type and stored back into the item before writing; reading,
  // by contrast, keeps the file's own signature.
  f.Signature = std::string(FunctionSignature(f.Type));
  out.ShortText(f.ID);
  out.U8(f.Ignore ? 1 : 0);
  out.I16(f.Type);
  out.FixedText(f.Signature, 8);
  for (int i = 0; i < FunctionParamCount(f.Type); ++i) {
    WriteNameField(session, out, FunctionParam(f, i), "Parameter", f.ID);
  }
}

FunctionData ReadFunctionBody(Session& session, BinaryReader& in, const DataSet& set, int v) {
  FunctionData f;
  f.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + f.ID + "}");
  // The Ignore byte exists only in record versions above 260; older records load with Ignore
  // false.
  if (v > 260) f.Ignore = in.U8() != 0;
  f.Type = in.I16();
  // The loop below reads one text for each entry of Params, as InitFunctionParams sized it from
  // Type, so Type must be read first.
  InitFunctionParams(f);
  // The file's own signature is kept.
  f.Signature = in.FixedText(8);
  for (std::string& param : f.Params) param = in.Text(set.CodedNames);
  return f;
}

}  // namespace

void SaveFunc(Session& session, BinaryWriter& out, DataSet& set) {
  session.CurrentOperation = "SaveTopics";
  auto& items = set.Functions.Items;
  // Starts at 1: element 0 is the null record and is never saved.
  for (std::size_t i = 1; i < items.size(); ++i) {
    set.Functions.Version = kFunctionRecordVersion;
    session.CurrentOperation = "SaveFunc (" + items[i].ID + ")";
    WriteRecord(out, kFunctionTag, kFunctionRecordVersion,
                [&] { WriteFunctionBody(session, out, items[i]); });
  }
}

int ReadFunctionRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  return ReadFramedRecords(
      session, in, set, set.Functions, formatVersion, kFunctionFrame,
      [&](int version) { return ReadFunctionBody(session, in, set, version); });
}

}  // namespace tb
