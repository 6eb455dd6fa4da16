// The game files' text rules across every kind: each text field of every record, holding a
// comma, a double quote or a line break, is refused by the verification exactly when `kvtb
// pack` refuses it (both follow the form the field's game file gives it), and a message line's
// double quote compiles into ResStrings.txt as two apostrophes.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/verify_compile_set.h"
#include "data/data_set.h"
#include "data/game_text.h"
#include "program_folder_fixture.h"
#include "research/function_types.h"
#include "research/message_stats.h"
#include "research/research_fields.h"
#include "turrets/commander_fields.h"
#include "turrets/repair_fields.h"
#include "turrets/sensor_fields.h"
#include "turrets/weapon_fields.h"
#include "vehicles/chassis_fields.h"
#include "vehicles/propulsion_fields.h"
#include "vehicles/structure_fields.h"
#include "vehicles/template_fields.h"

namespace tb::test {
namespace {

// One text field somewhere in a project record: where pack would name it, the form its
// field table gives, and how to put a text there into a project.
struct TextField {
  std::string Where;
  GameTextForm Form;
  std::function<void(DataSet&, const std::string&)> Put;
};

// A record of the kind whose every text is a harmless word, with one entry in each list.
template <class Record>
Record Sample() {
  Record r{};
  r.ID = "S-1";
  if constexpr (requires { r.Name; }) r.Name = "Sample";
  if constexpr (requires { r.GfxList; }) r.GfxList.push_back({"B-1", 0, "L.KVM", "R.KVM"});
  if constexpr (requires { r.Prerequisites; }) r.Prerequisites.push_back({0, "S-1"});
  if constexpr (requires { r.Results; }) r.Results.push_back({6, "W-1", "W-2"});
  if constexpr (requires { r.Params; }) {
    r.Type = 20;
    InitFunctionParams(r);
  }
  return r;
}

// The text fields of `fields`, found in each sample record through `part`.
template <class Record, class Part>
void AddFields(std::vector<TextField>& out, const std::string& kind,
               KindRecords<Record> DataSet::*array, std::span<const RecordField<Part>> fields,
               Part& (*part)(Record&)) {
  for (const auto& field : fields) {
    const auto* member = std::get_if<std::string Part::*>(&field.Member);
    if (!member) continue;
    const auto at = *member;
    out.push_back({kind + "." + std::string(field.Name), field.Form,
                   [array, part, at](DataSet& project, const std::string& text) {
                     Record r = Sample<Record>();
                     part(r).*at = text;
                     (project.*array).Items.push_back(r);
                   }});
  }
}

template <class Record>
Record& Whole(Record& r) {
  return r;
}

std::vector<TextField> EveryTextField() {
  std::vector<TextField> out;
  AddFields(out, "weapons", &DataSet::Weapons, WeaponFields(), Whole<WeaponData>);
  AddFields(out, "commanders", &DataSet::Commanders, CommanderFields(), Whole<CommanderData>);
  AddFields(out, "sensors", &DataSet::Sensors, SensorFields(), Whole<SensorData>);
  AddFields(out, "maintenance", &DataSet::Maintenance, RepairFields(), Whole<RepairData>);
  AddFields(out, "chassis", &DataSet::Chassis, ChassisFields(), Whole<ChassisData>);
  AddFields(out, "propulsion", &DataSet::Propulsion, PropulsionFields(), Whole<PropulsionData>);
  AddFields(
      out, "propulsion.GfxList", &DataSet::Propulsion, PropulsionGfxFields(),
      +[](PropulsionData& p) -> PropulsionGfxData& { return p.GfxList[0]; });
  AddFields(out, "templates", &DataSet::Templates, TemplateFields(), Whole<UnitTemplateData>);
  AddFields(out, "structures", &DataSet::Structures, StructureFields(), Whole<StructureData>);
  AddFields(out, "features", &DataSet::Features, FeatureFields(), Whole<FeatureData>);
  AddFields(out, "topics", &DataSet::Topics, TopicFields(), Whole<ResearchTopicData>);
  AddFields(
      out, "topics.Prerequisites", &DataSet::Topics, PrerequisiteFields(),
      +[](ResearchTopicData& t) -> PrerequisiteEntry& { return t.Prerequisites[0]; });
  AddFields(
      out, "topics.Results", &DataSet::Topics, ResultFields(),
      +[](ResearchTopicData& t) -> ResultEntry& { return t.Results[0]; });
  AddFields(out, "messages", &DataSet::Messages, MessageFields(), Whole<ResearchMessageData>);
  AddFields(
      out, "messages.Slots", &DataSet::Messages, MessageSlotFields(),
      +[](ResearchMessageData& m) -> MessageSlot& { return m.Slots[1]; });
  // A function's parameters follow the rule of their slots (FunctionParamProblem).
  AddFields(out, "functions", &DataSet::Functions, FunctionFields(), Whole<FunctionData>);
  return out;
}

class GameTextRulesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
  }

  // The verification's errors about texts the game files cannot carry.
  int TextErrors(const TextField& field, const std::string& text) {
    ResetDataSet(session_, session_.ProjectSet);
    field.Put(session_.ProjectSet, text);
    for (int kind = 1; kind <= 16; ++kind) MarkChanged(session_, session_.ProjectSet, kind, 2);
    EXPECT_EQ(PrepareCompileSet(session_), 0);
    CompileReport report;
    VerifyCompileSet(session_, report);
    int errors = 0;
    for (const CompileMessage& m : report.Errors) {
      if (m.Code == kMsgInvalidCharacters || m.Code == kMsgBrokenGameText) ++errors;
    }
    return errors;
  }
};

TEST_F(GameTextRulesTest, VerificationRefusesWhatPackRefusesInEveryTextField) {
  const std::vector<TextField> fields = EveryTextField();
  for (const TextField& field : fields) {
    // A signature is checked against the function's type instead.
    if (field.Where == "functions.Signature") continue;
    EXPECT_EQ(TextErrors(field, "Word"), 0) << field.Where;
    for (const std::string text : {"A,B", "A\"B", "A\r\nB"}) {
      const bool packRefuses = !GameTextProblem(text, field.Form).empty();
      EXPECT_EQ(TextErrors(field, text) > 0, packRefuses) << field.Where << " " << text;
    }
  }
  // What the files give: a name is quoted in Names.txt, a message line in ResStrings.txt with
  // its double quotes as two apostrophes, a model is a value of a comma-separated line, and a
  // message line's key is written nowhere.
  auto formOf = [&](std::string_view where) {
    for (const TextField& field : fields) {
      if (field.Where == where) return field.Form;
    }
    ADD_FAILURE() << where;
    return GameTextForm::Value;
  };
  for (const char* name :
       {"weapons.Name", "commanders.Name", "sensors.Name", "maintenance.Name", "chassis.Name",
        "propulsion.Name", "templates.Name", "structures.Name", "features.Name", "topics.Name"}) {
    EXPECT_EQ(formOf(name), GameTextForm::Quoted) << name;
  }
  EXPECT_EQ(formOf("messages.Slots.Text"), GameTextForm::QuotedApostrophes);
  EXPECT_EQ(formOf("messages.Slots.Key"), GameTextForm::Unwritten);
  EXPECT_EQ(formOf("propulsion.GfxList.LeftGFX"), GameTextForm::Value);
  EXPECT_EQ(formOf("weapons.MuzzleGFX"), GameTextForm::Value);
}

TEST_F(GameTextRulesTest, AMessageLinesDoubleQuoteIsWrittenAsTwoApostrophes) {
  ResetDataSet(session_, session_.ProjectSet);
  ResearchMessageData m = Sample<ResearchMessageData>();
  m.Slots[0].Text = "Say \"yes\", sir";
  session_.ProjectSet.Messages.Items.push_back(m);
  MarkChanged(session_, session_.ProjectSet, KindNumber(ComponentKind::Message), 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  CompileReport report;
  VerifyCompileSet(session_, report);
  EXPECT_TRUE(report.Errors.empty()) << MessageText(report.Errors.at(0), false);
  ASSERT_EQ(CreateBuildFolders(session_), 0);
  ASSERT_EQ(WriteMessageStats(session_), 0);
  EXPECT_EQ(ReadFile(StatsFolder(session_) / "ResStrings.txt"),
            CrLf({"// S-1\t", "S-1_MSG1\t\"Say ''yes'', sir\"", "S-1_MSG2\t\"\"", "S-1_MSG3\t\"\"",
                  "S-1_MSG4\t\"\"", ""}));
  // The replacement is made in the compile set; the project keeps the user's text.
  EXPECT_EQ(session_.ProjectSet.Messages.Items[1].Slots[0].Text, "Say \"yes\", sir");
}

}  // namespace
}  // namespace tb::test
