// Tests of the conversion between the program's CP850 bytes and the host's UTF-8.
#include "dos/cp850.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

TEST(Cp850Test, TypedTextBecomesTheProgramsBytesAndWhatCp850LacksIsLeftOut) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x80b" in one
  // piece would be read as a single, too large number.
  const struct {
    const char* what;
    std::string utf8, cp850;
  } cases[] = {
      {"plain ASCII", "Ann 42!*", "Ann 42!*"},
      {"the letters of the shipped languages", "Jürgen Öß éèêëàâçîïôûù ÉÈÇ «»",
       "J\x81rgen \x99\xE1 \x82\x8A\x88\x89\x85\x83\x87\x8C\x8B\x93\x96\x97 \x90\xD4\x80 \xAE\xAF"},
      {"a sign CP850 lacks", "5 €, ij", "5 , ij"},
      {"a sequence cut short at the end", "ab\xC3", "ab"},
      {"a stray continuation byte and a byte that is no UTF-8", "a\x80" "b\xFF" "c", "abc"},
      {"a broken sequence before a letter", "\xE2\x82x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp850FromUtf8(c.utf8), c.cp850) << c.what;
}

// What zelvara-hiscore encode relies on to tell UTF-8 text from CP850 bytes.
TEST(Cp850Test, AUtf8CharacterIsMeasuredOnlyWhereItIsWellFormed) {
  // A length of 0 means that no well-formed character starts here. The overlong form and the
  // surrogate have bytes of the right pattern, yet must be refused too.
  const struct {
    const char* what;
    std::string text;
    std::size_t length;
  } cases[] = {
      {"an ASCII byte", "a\xC3\xA9", 1},
      {"a two-byte letter", "\xC3\xA9" "a", 2},
      {"a three-byte sign", "\xE2\x82\xAC", 3},
      {"a four-byte sign", "\xF0\x9F\x98\x80", 4},
      {"a stray continuation byte", "\x80" "a", 0},
      {"a CP850 letter, which is no lead byte before ASCII", "\x81rgen", 0},
      {"a sequence cut by the end", "\xE2\x82", 0},
      {"a sequence cut by a letter", "\xC3" "a", 0},
      {"an overlong form", "\xC0\xAF", 0},
      {"a surrogate", "\xED\xA0\x80", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8CharacterLength(c.text, 0), c.length) << c.what;
}

TEST(Cp850Test, EveryByteHasItsOwnCharacterAndComesBack) {
  std::string all;
  // The counter is an int, since an unsigned char would wrap from 255 to 0 and never end the loop.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string utf8 = Utf8FromCp850(all);
  // The round trip below would also pass with two characters swapped in both directions, so one
  // known text is compared directly. It also shows that CR and LF stay control characters.
  EXPECT_EQ(Utf8FromCp850("J\x81rgen\r\n"), "Jürgen\r\n");
  // Equality needs a separate character for each of the 256 bytes: a shared one could not lead
  // back to both, and a lost one would shorten the text.
  EXPECT_EQ(Cp850FromUtf8(utf8), all);
}

// The code page's table against the C library's converter, byte for byte.
TEST(Cp850Test, EveryByteIsTheCharacterTheHostsConverterGives) {
  const iconv_t converter = iconv_open("UTF-8", "CP850");
  // iconv_open reports failure as -1 cast to its handle type, not as null.
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
  for (int c = 0; c < 256; ++c) {
    char byte = static_cast<char>(c), buffer[8];
    char* in = &byte;
    char* out = buffer;
    // iconv moves both pointers and lowers both counts, so they are set anew for each byte.
    // Afterwards out points just past the result, which gives the expected string its end.
    std::size_t inLeft = 1, outLeft = sizeof buffer;
    ASSERT_EQ(iconv(converter, &in, &inLeft, &out, &outLeft), 0u);
    EXPECT_EQ(Utf8FromCp850(std::string(1, byte)), std::string(buffer, out)) << "byte " << c;
  }
  iconv_close(converter);
}

}  // namespace
