// What a project record can hold, field by field, and the characters the game's files cannot
// carry: the rules kvtb pack, the save and the verification share.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/binary_io.h"
#include "data/data_set.h"
#include "data/game_text.h"
#include "data/record_texts.h"
#include "turrets/weapon_fields.h"

namespace tb::test {
namespace {

// Each case changes one field of a default weapon; the expected text names the field, its value
// and the range that the record field holds, or is empty when the record can keep the value.
TEST(RecordLimits, AWeaponValueTheRecordWouldChangeIsNamed) {
  struct Case {
    std::function<void(WeaponData&)> Set;
    std::string Problem;
  };
  // The ranges follow the widths of the record fields: BodyPts fits in signed 16 bits, while
  // Weight fits in a full 32 bits, so 40000 passes for Weight but not for BodyPts.
  const Case cases[] = {
      {[](WeaponData&) {}, ""},
      {[](WeaponData& w) { w.TechLevel = 7; }, ""},
      {[](WeaponData& w) { w.TechLevel = 9; }, "TechLevel 9 is outside 0..7"},
      {[](WeaponData& w) { w.Targets = 12; }, "Targets 12 is outside 0..3"},
      {[](WeaponData& w) { w.WeaponClass = 5; }, "WeaponClass 5 is outside 0..1"},
      {[](WeaponData& w) { w.Warhead = -1; }, "Warhead -1 is outside 0..5"},
      {[](WeaponData& w) { w.Type = 17; }, "Type 17 is outside 0..16"},
      {[](WeaponData& w) { w.FlightPath = 6; }, "FlightPath 6 is outside 0..5"},
      {[](WeaponData& w) { w.SalvoFire = 256; }, "SalvoFire 256 is outside 0..255"},
      {[](WeaponData& w) { w.BodyPts = -32768; }, ""},
      {[](WeaponData& w) { w.BodyPts = 40000; }, "BodyPts 40000 is outside -32768..32767"},
      {[](WeaponData& w) { w.Weight = 40000; }, ""},  // a full 32 bits in the file
      {[](WeaponData& w) { w.Name = std::string(63, 'n'); }, ""},
      {[](WeaponData& w) { w.Name = std::string(64, 'n'); },
       "Name holds 64 characters; at most 63 fit"},
      {[](WeaponData& w) { w.ID = std::string(256, 'i'); },
       "ID holds 256 characters; at most 255 fit"},
      {[](WeaponData& w) { w.SystemPoints = 5; },
       "SystemPoints is not kept in a project file; only 0 is"},
      {[](WeaponData& w) { w.RadiusHit = 50; },
       "RadiusHit 50 is not kept in a project file while BlastRadius is 0; only 0 is"},
      {[](WeaponData& w) {
         // A nonzero BlastRadius lets RadiusHit be kept; with BlastRadius 0, only a RadiusHit of 0
         // is.
         w.BlastRadius = 64;
         w.RadiusHit = 50;
       },
       ""},
  };
  for (const Case& c : cases) {
    // A fresh default weapon for each case, so only the one changed field can cause the problem.
    WeaponData weapon;
    c.Set(weapon);
    EXPECT_EQ(WeaponRecordProblem(weapon), c.Problem);
  }
}

// FAIL only runs if the write did not throw; the field name passed to I16 yields the same wording
// as WeaponRecordProblem.
TEST(RecordLimits, AnOverflowNamesTheFieldWhenTheWriterKnowsIt) {
  BinaryWriter out;
  try {
    out.I16(40000, "BodyPts");
    FAIL() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code, kErrOverflow);
    EXPECT_EQ(failure.Detail, "BodyPts 40000 is outside -32768..32767");
  }
  try {
    // Without a field name, the overflow still throws, but with an empty Detail.
    out.U8(-1);
    FAIL() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_TRUE(failure.Detail.empty());
  }
}

// RecordTextFaultOf classifies a text and RecordTextProblem gives the sentence tail; a field such
// as TrailGFX may be empty, while ID and Name may not.
TEST(GameText, IdsNamesAndFileNamesMayNotSplitALine) {
  struct Case {
    std::string Field;
    std::string Text;
    RecordTextFault Fault;
    std::string Problem;
  };
  // The NUL case uses the length-taking string constructor, because a literal alone would end at
  // the NUL; a blank is forbidden in an ID but allowed in a name or a model file name.
  const Case cases[] = {
      {"ID", "MG-Heavy_2", RecordTextFault::None, ""},
      {"Name", "Heavy 'Gun' Mk. 2", RecordTextFault::None, ""},
      {"ID", "", RecordTextFault::Empty, "is empty"},
      {"Name", "", RecordTextFault::Empty, "is empty"},
      {"TrailGFX", "", RecordTextFault::None, ""},
      {"ID", "A,B", RecordTextFault::Forbidden,
       "holds a comma, which the game's files cannot carry"},
      {"Name", "A\"B", RecordTextFault::Forbidden,
       "holds a double quote, which the game's files cannot carry"},
      {"Name", "A\rB", RecordTextFault::Forbidden,
       "holds a carriage return, which the game's files cannot carry"},
      {"MuzzleGFX", "A\nB", RecordTextFault::Forbidden,
       "holds a line feed, which the game's files cannot carry"},
      {"FiringSoundFX", std::string("A\0B", 3), RecordTextFault::Forbidden,
       "holds a NUL byte, which the game's files cannot carry"},
      // Control characters garble a line, a blank splits an ID where it is written as a word.
      {"Name", "Heavy\tGun", RecordTextFault::Forbidden,
       "holds a tab, which the game's files cannot carry"},
      {"ID", "MG\tHeavy", RecordTextFault::Forbidden,
       "holds a tab, which the game's files cannot carry"},
      {"Name", "Gun\x1b", RecordTextFault::Forbidden,
       "holds a control character, which the game's files cannot carry"},
      {"IconGFX", "Gun\x7f", RecordTextFault::Forbidden,
       "holds a control character, which the game's files cannot carry"},
      {"ID", "MG Heavy", RecordTextFault::Forbidden,
       "holds a blank, which the game's files cannot carry"},
      {"Name", "MG Heavy", RecordTextFault::None, ""},
      {"MuzzleGFX", "MZ GUN.KVM", RecordTextFault::None, ""},
  };
  // The field and the text are streamed into the failure output, because several cases share a
  // field.
  for (const Case& c : cases) {
    EXPECT_EQ(RecordTextFaultOf(c.Field, c.Text), c.Fault) << c.Field << " " << c.Text;
    EXPECT_EQ(RecordTextProblem(c.Field, c.Text), c.Problem) << c.Field << " " << c.Text;
  }
  // Each file's rule: a quoted name may hold a comma, a message line (whose double quotes
  // become two apostrophes) a double quote too; nothing holds a line break. A text no game
  // file carries is not checked.
  struct FormCase {
    std::string_view Field;
    std::string Text;
    GameTextForm Form;
    std::string Problem;
  };
  // The same double quote passes in the QuotedApostrophes form and fails in the Quoted form;
  // nothing is checked in the Unwritten form.
  const FormCase forms[] = {
      {"Name", "Yes, sir", GameTextForm::Quoted, ""},
      {"Name", "Say \"yes\", sir", GameTextForm::Quoted,
       "holds a double quote, which the game's files cannot carry"},
      {"Text", "Say \"yes\", sir", GameTextForm::QuotedApostrophes, ""},
      {"Text", "Say \"yes\",\r\nsir", GameTextForm::QuotedApostrophes,
       "holds a carriage return, which the game's files cannot carry"},
      {"Key", "a,\"b\"\n", GameTextForm::Unwritten, ""},
      // The character named is one no form carries, whatever the form asked about.
      {"LeftGFX", "a,\"b\"\n", GameTextForm::Value,
       "holds a line feed, which the game's files cannot carry"},
      {"LeftGFX", "a,\"b\"", GameTextForm::Value,
       "holds a double quote, which the game's files cannot carry"},
  };
  for (const FormCase& c : forms) {
    EXPECT_EQ(RecordTextProblem(c.Field, c.Text, c.Form), c.Problem) << c.Text;
  }
  // Empty stays an Empty fault whatever the form.
  EXPECT_EQ(RecordTextFaultOf("Name", "", GameTextForm::Quoted), RecordTextFault::Empty);
  // CR, LF and NUL are shown by name and the other control bytes as two hex digits, so 0x1b shows
  // as <x1B>.
  EXPECT_EQ(VisibleText(std::string("a\r\n\0\x1b", 5)), "a<CR><LF><NUL><x1B>");
  // VisibleLines keeps each line feed as a real line break, unlike VisibleText, and shows tab and
  // DEL in hex.
  EXPECT_EQ(VisibleLines("Name: A\tB\nID: C\x7f\n"), "Name: A<x09>B\nID: C<x7F>\n");
}

TEST(GameText, EveryTextFieldOfEveryRecordIsVisited) {
  DataSet set;
  WeaponData weapon;
  weapon.ID = "W";
  weapon.Name = "Gun";
  set.Weapons.Items.push_back(weapon);
  int texts = 0;
  // Each visit carries the record's kind, element, ID and name along with the text, so a problem
  // can be traced to its record.
  ForEachRecordText(set, [&](const RecordText& text) {
    EXPECT_EQ(text.Kind, ComponentKind::Weapon);
    EXPECT_EQ(text.Element, 1);
    EXPECT_EQ(text.ID, "W");
    EXPECT_EQ(text.Name, "Gun");
    ++texts;
  });
  EXPECT_EQ(texts, 12);  // ID, name, seven models, the smoke trail and two sounds
}

}  // namespace
}  // namespace tb::test
