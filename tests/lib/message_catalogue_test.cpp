// The catalogue's texts built from a message's fields: one case per kind of placeholder.

#include "compiler/message_catalogue.h"

#include <gtest/gtest.h>

#include <random>

#include "compiler/message_test.h"

namespace tb::test {
namespace {

// One expected pair per message: the one-line text and the longer detail that MessageText must
// build from that message's fields.
struct TextCase {
  // Built by MakeMessage from code, Item1, Item2, Flags1 and Flags2, in that argument order, as
  // the undefined-code case shows: MakeMessage(99, {}, "X", 7, "f") lists Item2=X, Flags1=7 and
  // Flags2="f" and leaves out the empty Item1.
  CompileMessage Message;
  // Expected result of MessageText(Message, true).
  std::string Line;
  // Expected result of MessageText(Message, false); it may hold "\n" line breaks.
  std::string Detail;
};

TEST(MessageCatalogueTest, LinesAndDetailsFromTheFields) {
  // Several codes appear more than once, so that each branch of a code's text gets its own case.
  // Flags1 81 is 5*16+1, which the code splits into a low part of 1 and a sixteens part of 5. For
  // code 50 the least priority shown is Flags1 + 1: 110 gives 111, and 2147483647, the largest
  // int, gives 2147483648, so that sum must not wrap.
  const TextCase cases[] = {
      // <Item1> in the line; <Flags1> choosing the detail.
      {MakeMessage(24, "Twin Gun", {}, 1), "Weapon: Twin Gun",
       "This weapon fires one shot per salvo.  It will be compiled as a single-fire weapon."},
      {MakeMessage(24, "Twin Gun", {}, 3), "Weapon: Twin Gun",
       "This weapon's salvo reload time is too low to exhibit salvo behaviour.  It will be "
       "compiled as a single-fire weapon.\n\nVTOL weapons will also be compensated to retain the "
       "same total payload capacity."},
      {MakeMessage(25, "Lob", {}, 1), "Weapon: Lob", "This weapon uses an indirect flight path."},
      {MakeMessage(25, "Seeker", {}, 3, "Cmdr"), "Weapon: Seeker",
       "This weapon uses a homing-indirect flight path."},
      // <Item2> in the line and "N:" with a line break.
      {MakeMessage(17, "Optics", "Scope", 6), "Component: Scope",
       "Scope is a weapon turret yielded by research topic \"Optics\".\n\nOther weapons -- those "
       "used for cyborgs and structures -- need not be enabled via research."},
      {MakeMessage(13, "Optics", "Scope"), "Research: Optics",
       "Optics:\nCould not locate the new component \"Scope\" yielded by this research topic, it "
       "does not exist or was removed."},
      // <Flags1> split into sixteens.
      {MakeMessage(10, "Optics", "Lenses", 5 * 16 + 1), "Research: Optics",
       "This topic is auto-researched for all games. \n\nOne or more of its prerequisites, "
       "however, is auto-researched only for T3 games\n\nThe prerequisite(s) in question is: "
       "\nLenses"},
      // <Flags2> choosing the text, split at "|", or read as a list word.
      {MakeMessage(11, {}, {}, 0, "SPR"), "Too many strucure prerequisites",
       "The research tree contains more prerequisite structures than Kervane can support (48)."
       "\n\nSee 'Research Notes' for further information."},
      // The limits the research notes count against, where the catalogue had "(##)".
      {MakeMessage(11, {}, {}, 0, "NC"), "Too many new components",
       "The research tree adds more components than Kervane can support (129).\n\nSee "
       "'Research Notes' for further information."},
      {MakeMessage(11, {}, {}, 0, "NS"), "Too many new structures",
       "The research tree adds more structures than Kervane is able to support (88).\n\nSee "
       "'Research Notes' for further information."},
      {MakeMessage(11, {}, {}, 0, "FN"), "Too many functions",
       "The research tree contains more upgrades than Kervane can support.\n\nSee 'Research "
       "Notes' for further information."},
      {MakeMessage(11, {}, {}, 0, "PR"), "Too many research prerequisites",
       "The research tree contains more prerequisite topics than Kervane can allocate in memory "
       "(about 640).\n\nSee 'Research Notes' for further information."},
      {MakeMessage(16, "Optics", {}, 6, "New Gun|Old Gun"), "Research: Optics",
       "This topic replaces the 'Old Gun' with the 'New Gun'.  However, one weapon is a ground "
       "type and the other is an aircraft type."},
      {MakeMessage(42, "Raider", "Bomb Bay", 6, "GND"), "Item: Raider",
       "This unit may not equip weapon \"Bomb Bay\", it must equip a ground weapon."},
      {MakeMessage(29, "Tower", "Bomb Bay", 6), "Item: Tower",
       "Aircraft weapon \"Bomb Bay\" may not be placed on this structure."},
      {MakeMessage(41, "Trooper", {}, 3, "5"), "Unit: Trooper",
       "Trooper:\nKervane does not support placing Commander turrets on Super Cyborg units.\n\nYou "
       "may compile the KVA but this unit's turret will not appear in Kervane."},
      {MakeMessage(9, "C", {}, 2, "A\n -> S"), "Research: C",
       "C:\nOne of this topic's prerequisites requires this topic itself.  This is a circular "
       "reference, and means that none of them will appear on the Research Menu.\n\nThe exact "
       "chain is: \nC\n -> A\n -> S"},
      // File patterns: a plain name, a pattern in a subfolder.
      {MakeMessage(38, "Gun.kvm"), "Filespec: Gun.kvm",
       "Gun.kvm\n\nThe above KVM file was not found in KVTB's MakeKVA directory."},
      {MakeMessage(38, "models\\*.kvm"), "Filespec: models\\*.kvm",
       "models\\*.kvm\n\nNo KVM files matching the above criteria exist in KVTB's "
       "MakeKVA\\models subdirectory."},
      // Codes that had no texts of their own.
      {MakeMessage(26, "Command Turret", "CmdGun"), "Commander: Command Turret",
       "Command Turret:\nCould not locate the reference weapon \"CmdGun\" of this commander "
       "system, it either does not exist or was removed.\n\nA commander system must refer to a "
       "weapon that is compiled into the KVA."},
      {MakeMessage(37, "HalfTrack", "Body5"), "Propulsion: HalfTrack",
       "A propulsion system specifies more than one set of propulsion GFX for the same chassis.  "
       "Only the first entry will be used.\nChassis ID: Body5\n"},
      // The priority: the least value, then the archive in the way.
      {MakeMessage(50, "update111.kva", "kvupdate111", 110), "Priority: at least 111",
       "You must assign a higher priority value (at least 111) before you can compile a KVA from "
       "your project data.\n\nRequired KVA: update111.kva\nInternal ID - kvupdate111#110"},
      {MakeMessage(50, {}, {}, 2147483647), "Priority: at least 2147483648",
       "You must assign a higher priority value (at least 2147483648) before you can compile a "
       "KVA from your project data."},
      // A code the catalogue does not know: every field shown, empty items left out.
      {MakeMessage(99, {}, "X", 7, "f"), "Consult Morrow",
       "This message has not been defined; please tell Morrow of this so he can fix it.\n\n"
       "Code=99\nItem2=X\nFlags1=7\nFlags2=\"f\"\n"},
  };
  // Each message is checked in both forms: true asks for the line and false for the detail.
  for (const TextCase& c : cases) {
    // Names the code in any failure, since a failing case is otherwise hard to tell apart from
    // others of the same code.
    SCOPED_TRACE("code " + std::to_string(c.Message.Code));
    EXPECT_EQ(MessageText(c.Message, true), c.Line);
    EXPECT_EQ(MessageText(c.Message, false), c.Detail);
  }
}

// MessageTitle takes only a code and the same flag: true gives the short title and false the
// explanation shown with it.
TEST(MessageCatalogueTest, TitlesAndExplanations) {
  EXPECT_EQ(MessageTitle(24, true), "Invalid salvo-fire settings");
  EXPECT_EQ(MessageTitle(35, false),
            "Ground-based weapons must have both a muzzle and mount GFX.  Expand this item for a "
            "list of weapons lacking this.");
  // Code 19 has the same text in both forms.
  EXPECT_EQ(MessageTitle(19, true), MessageTitle(19, false));
  // -1 has a title of its own, 0 falls back to the "(Undefined) code N" title, and 57 has an empty
  // explanation.
  EXPECT_EQ(MessageTitle(-1, true), "- Debug Mode On -");
  EXPECT_EQ(MessageTitle(0, true), "(Undefined) code 0");
  EXPECT_EQ(MessageTitle(57, false), "");
}

// The wizard's message test shows a message of every code: none may fall back to the
// undefined-code texts, and each has an explanation.
TEST(MessageCatalogueTest, EveryCodeOfTheMessageTestIsDefined) {
  // FillMessageTest fills the report as the wizard's message test does; seeding the generator with
  // 7 makes its random choices repeat from run to run.
  CompileReport report;
  std::mt19937 random(7);
  FillMessageTest(report, random);
  // The test report carries marker -1 and exactly one error, the completion message; every other
  // message is a warning.
  EXPECT_EQ(report.TestMarker, -1);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_EQ(report.Errors[0].Code, kMsgTestCompleted);
  // Indexed by code, so kMsgLastCode + 1 entries allow index kMsgLastCode; entry 0 is never
  // checked.
  std::vector<bool> seen(kMsgLastCode + 1);
  for (const CompileMessage& m : report.Warnings) {
    SCOPED_TRACE("code " + std::to_string(m.Code));
    seen[static_cast<std::size_t>(m.Code)] = true;
    // rfind from position 0 can only match at the start, so this asserts that the title does not
    // begin with "(Undefined)".
    EXPECT_NE(MessageTitle(m.Code, true).rfind("(Undefined)", 0), 0u);
    EXPECT_FALSE(MessageTitle(m.Code, false).empty());
    // A message whose code the catalogue lacks would give the fallback line and detail, which
    // these two checks rule out.
    EXPECT_NE(MessageText(m, true), "Consult Morrow");
    EXPECT_EQ(MessageText(m, false).find("has not been defined"), std::string::npos);
  }
  // Checks both ways: each catalogue code other than the completion code must have appeared as a
  // warning, and no code outside the catalogue may appear.
  for (int code = 1; code <= kMsgLastCode; ++code) {
    EXPECT_EQ(seen[static_cast<std::size_t>(code)],
              IsCatalogueCode(code) && code != kMsgTestCompleted)
        << code;
  }
}

}  // namespace
}  // namespace tb::test
