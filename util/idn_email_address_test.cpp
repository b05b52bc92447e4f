/*
 * Checks the label converters, the splitting of addresses and the two address functions, including
 * what each leaves in the output on failure. Expected texts are spelled as UTF-8 bytes, so the
 * encoding of the source file does not matter.
 */
#include "util/idn_email_address.h"

#include <gtest/gtest.h>

#include <string>

#include "util/punycode.h"

namespace ivra::util::utf8str {
namespace {

// The bytes C3 BC are U+00FC, the small u with diaeresis.
const std::string kMuenchen = "m\xC3\xBCnchen";

// For a failing row, out is what the function must leave behind, not a value to ignore.
struct AddressCase {
  const char* name;
  std::string address;
  bool ok;
  std::string out;
};

TEST(IdnEmailAddressTest, Labels) {
  EXPECT_EQ(decodeLabel("xn--mnchen-3ya"), kMuenchen);
  EXPECT_EQ(decodeLabel("XN--MNCHEN-3YA"), "XN--MNCHEN-3YA");  // the prefix is case-sensitive
  // The bare prefix counts as a Punycode label with nothing in it, while "xn-" below lacks one
  // hyphen and passes through.
  EXPECT_EQ(decodeLabel("xn--"), "");
  EXPECT_EQ(decodeLabel("xn-"), "xn-");
  EXPECT_EQ(decodeLabel("example"), "example");
  // The exclamation mark is no Punycode digit; those are letters and 0 to 9.
  EXPECT_THROW(decodeLabel("xn--mnchen-3y!"), PunycodeException);

  // The capital C3 9C is lowered first, so both spellings of the name give one ASCII label.
  EXPECT_EQ(encodeLabel("M\xC3\x9CNCHEN"), "xn--mnchen-3ya");
  EXPECT_EQ(encodeLabel("Example"), "Example");  // ASCII labels keep their case
  EXPECT_EQ(encodeLabel(""), "");
}

TEST(IdnEmailAddressTest, ConvertDomainLabelsTouchesOnlyTheDomain) {
  // The brackets make every call visible, also those for empty labels: "u@c..d" has to come back
  // with "<>" in the middle.
  const auto mark = [](const std::string& label) { return "<" + label + ">"; };
  const struct {
    std::string address, expected;
  } cases[] = {
      {"a.b@c.d", "a.b@<c>.<d>"}, {"a@b@c", "a@b@<c>"}, {"c.d", "<c>.<d>"},
      {"user@", "user@<>"},       {"", "<>"},           {"u@c..d", "u@<c>.<>.<d>"},
  };
  for (const auto& c : cases) EXPECT_EQ(convertDomainLabels(c.address, mark), c.expected);
}

TEST(IdnEmailAddressTest, DecodeEmailAddress) {
  const AddressCase cases[] = {
      {"domain label", "Max.Muster@xn--mnchen-3ya.de", true, "Max.Muster@" + kMuenchen + ".de"},
      {"local part stays", "xn--mnchen-3ya@xn--mnchen-3ya.de", true,
       "xn--mnchen-3ya@" + kMuenchen + ".de"},
      {"two at signs", "a@xn--tda@xn--tda", true, "a@xn--tda@\xC3\xBC"},
      {"no at sign", "xn--mnchen-3ya.de", true, kMuenchen + ".de"},
      {"plain address", "info@example.org", true, "info@example.org"},
      {"upper-case prefix is no label", "a@XN--TDA.de", true, "a@XN--TDA.de"},
      {"invalid punycode", "a@xn--mnchen-3y!.de", false, "a@xn--mnchen-3y!.de"},
      {"surrogate", "a@xn--ib9b.de", false, "a@xn--ib9b.de"},
      {"beyond the basic plane", "a@xn--e28h.de", false, "a@xn--e28h.de"},
  };
  for (const auto& c : cases) {
    // The old content shows that out is written in failing rows too.
    std::string out = "old";
    EXPECT_EQ(decodeEmailAddress(c.address, out), c.ok) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
  }
}

TEST(IdnEmailAddressTest, EncodeEmailAddress) {
  // In the last row ED B4 BC is the surrogate U+DD3C written in three bytes, a form UTF-8 forbids.
  // It is caught before any label is encoded.
  const AddressCase cases[] = {
      {"unicode label", "Max@M\xC3\x9CNCHEN.De", true, "Max@xn--mnchen-3ya.De"},
      {"local part stays",
       "J\xC3\xBCrgen@b\xC3\xBC"
       "cher.de",
       true, "J\xC3\xBCrgen@xn--bcher-kva.de"},
      {"plain address", "info@example.org", true, "info@example.org"},
      {"invalid utf-8", "a@b\xFF.de", false, ""},
      {"surrogate in the domain", "a@b\xED\xB4\xBC\xC3\x9C.de", false, ""},
  };
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_EQ(encodeEmailAddress(c.address, out), c.ok) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
  }
  std::string encoded, decoded;
  // The literal is split after \x9F because a hex escape takes in every hex digit that follows and
  // would swallow the "e". ASSERT stops here, as decoding makes no sense without an encoded
  // address.
  ASSERT_TRUE(
      encodeEmailAddress("x@stra\xC3\x9F"
                         "e.example",
                         encoded));
  ASSERT_TRUE(decodeEmailAddress(encoded, decoded));
  // The sharp s survives the round trip; it is not turned into "ss".
  EXPECT_EQ(decoded,
            "x@stra\xC3\x9F"
            "e.example");
}

}  // namespace
}  // namespace ivra::util::utf8str
