/*
 * Checks the byte encoding of BinaryWriter and BinaryReader. It covers NameText's flag byte
 * followed by scrambled characters, how that text is cut and its suffix handled, the range checks
 * that throw Failure with kErrOverflow, little-endian integers, zero-padded fixed text, and the
 * kErrInputPastEnd failure when reading too far.
 */
#include "data/binary_io.h"

#include <gtest/gtest.h>

#include <string>

namespace tb::test {
namespace {

// Builds the expected stored characters by XOR-ing each byte with kNameTextScramble, so the cases
// can be written as plain text.
std::string Scrambled(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ kNameTextScramble);
  return out;
}

TEST(NameText, KeepsSuffixInTheFlagByteAndCaseOnReading) {
  struct Case {
    std::string Text;
    std::string Stored;  // flag byte and scrambled characters
    std::string ReadBack;
  };
  // 66 letters plus ".kvm" make 70 characters. The stored part is cut to 59, which with the
  // four-character suffix restored on reading gives 63.
  std::string seventy(66, 'a');
  seventy += ".kvm";
  // The flag byte's low bits hold the stored count and its high bits mark a suffix. "plain" gives
  // 0x05, MyGun with .kvm gives 0x85 (0x80 | 5), Boom with .wav gives 0x44 (0x40 | 4), and a
  // 64-character name is cut to 63 (0x3F). The suffix is dropped from the characters and comes
  // back lower-case.
  const Case cases[] = {
      {"", std::string(1, '\0'), ""},
      {"MyGun.kvm", "\x85" + Scrambled("MyGun"), "MyGun.kvm"},
      {"MYGUN.KVM", "\x85" + Scrambled("MYGUN"), "MYGUN.KVM"},
      {"Boom.WAV", "\x44" + Scrambled("Boom"), "Boom.wav"},
      {"plain", "\x05" + Scrambled("plain"), "plain"},
      {seventy, "\xBB" + Scrambled(seventy.substr(0, 59)), seventy.substr(0, 59) + ".kvm"},
      {std::string(64, 'b'), "\x3F" + Scrambled(std::string(63, 'b')), std::string(63, 'b')},
  };
  for (const auto& c : cases) {
    BinaryWriter out;
    out.NameText(c.Text);
    EXPECT_EQ(out.Data(), c.Stored) << c.Text;
    BinaryReader in(out.Data());
    EXPECT_EQ(in.NameText(), c.ReadBack) << c.Text;
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(NameTextRoundTrip(c.Text), c.ReadBack);
  }
}

// NameText returns true only when it had to cut: 63 characters fit, 64 do not.
TEST(NameText, ReportsACut) {
  BinaryWriter out;
  EXPECT_FALSE(out.NameText(std::string(63, 'x')));
  EXPECT_TRUE(out.NameText(std::string(64, 'x')));
}

TEST(Primitives, ValuesThatDoNotFitFailWithOverflow) {
  // Runs one write and yields the Failure code it throws, or 0 when it returns normally.
  auto overflowCode = [](auto write) {
    BinaryWriter out;
    try {
      write(out);
    } catch (const Failure& failure) {
      return failure.Code;
    }
    return 0;
  };
  // ShortText allows 255 characters and fails at 256. I16 takes -32768 but not 40000, U8 rejects
  // both 256 and -1, and I32 rejects 2^31.
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.ShortText(std::string(255, 'a')); }), 0);
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.ShortText(std::string(256, 'a')); }), kErrOverflow);
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.I16(40000); }), kErrOverflow);
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.I16(-32768); }), 0);
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.U8(256); }), kErrOverflow);
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.U8(-1); }), kErrOverflow);
  EXPECT_EQ(overflowCode([](BinaryWriter& o) { o.I32(2147483648LL); }), kErrOverflow);
}

TEST(Primitives, LittleEndianRoundTripAndReadingPastTheEnd) {
  BinaryWriter out;
  out.I16(-2);
  out.I32(0x01020304);
  out.FixedText("ab", 4);
  // -2 becomes FE FF and 0x01020304 is stored low byte first. FixedText pads "ab" with zeros to
  // four bytes.
  EXPECT_EQ(out.Data(), std::string("\xFE\xFF\x04\x03\x02\x01" "ab\0\0", 10));
  BinaryReader in(out.Data());
  EXPECT_EQ(in.I16(), -2);
  EXPECT_EQ(in.I32(), 0x01020304);
  EXPECT_EQ(in.FixedText(4), std::string("ab\0\0", 4));
  try {
    in.U8();
    FAIL() << "read past the end";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code, kErrInputPastEnd);
  }
}

}  // namespace
}  // namespace tb::test
