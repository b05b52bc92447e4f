/*
 * Tests the shared digit and conversion helpers directly and then the registry that hands out the
 * validators. The helper tests fix how malformed text is reported: toZiffern answers with an empty
 * list, while the conversions and the remainder throw. The registry tests fix the set of prefixes,
 * the identity of the objects and lookups from several threads.
 */
#include "rules/ustid/ustidnr_validator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "rules/ustid/ustidnr_validator_registry.h"

namespace zelvarrules_52_0 {
namespace {

using B = UstIdNrValidatorBase;

TEST(UstIdNrValidatorBase, ZiffernlisteIstLeerBeiJedemFremdenZeichen) {
  EXPECT_EQ(B::toZiffern("0192"), (std::vector<int>{0, 1, 9, 2}));
  EXPECT_TRUE(B::toZiffern("12a4").empty());
  EXPECT_TRUE(B::toZiffern("+123").empty());
  // Empty text and malformed text give the same result, so a caller cannot tell them apart by the
  // list.
  EXPECT_TRUE(B::toZiffern("").empty());
}

TEST(UstIdNrValidatorBase, QuersummeDoppelt) {
  const int erwartet[] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(B::quersummeDoppelt(d), erwartet[d]) << d;
}

TEST(UstIdNrValidatorBase, StrengeZahlumwandlung) {
  struct Fall {
    const char* text;
    bool ok;
    int wert;
  };
  // The last three rows sit on the limits of a 32-bit int: 2147483648 is one too large, yet the
  // same digits with a minus sign still fit.
  const Fall faelle[] = {
      {"42", true, 42},
      {"+42", true, 42},
      {"-42", true, -42},
      {"007", true, 7},
      {"", false, 0},
      {"+", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1a", false, 0},
      {"++1", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, std::numeric_limits<int>::min()},
  };
  for (const Fall& f : faelle) {
    if (f.ok) {
      EXPECT_EQ(B::alsInt(f.text), f.wert) << f.text;
    } else {
      EXPECT_THROW(B::alsInt(f.text), std::exception) << f.text;
    }
  }
  EXPECT_EQ(B::alsUInt32("4294967295"), 4294967295u);
  // The sign is accepted for the unsigned type too: -1 wraps to 2^32 - 1.
  EXPECT_EQ(B::alsUInt32("-1"), 4294967295u);
  EXPECT_THROW(B::alsUInt32("4294967296"), std::exception);
  EXPECT_EQ(B::alsInt64("9999999999"), INT64_C(9999999999));
  // This is 2^63, one above the largest int64 value.
  EXPECT_THROW(B::alsInt64("9223372036854775808"), std::exception);
  EXPECT_THROW(B::alsInt64("99999999999999999999999"), std::exception);
}

TEST(UstIdNrValidatorBase, RestDerZiffernfolge) {
  EXPECT_EQ(B::moduloDerZiffernfolge("0", 97), 0);
  EXPECT_EQ(B::moduloDerZiffernfolge("97", 97), 0);
  // 123456789012345678901234567890 = 97 * 1272750402189130710322005854 + 52
  EXPECT_EQ(B::moduloDerZiffernfolge("123456789012345678901234567890", 97), 52);
  EXPECT_THROW(B::moduloDerZiffernfolge("12x", 97), std::exception);
}

TEST(UstIdNrValidatorRegistry, PrefixeGenauWieEingetragen) {
  const UstIdNrValidatorRegistry& r = UstIdNrValidatorRegistry::getInstance();
  const char* bekannt[] = {"AT", "BE", "GB", "BG", "DK", "DE", "EE", "FI", "FR", "EL",
                           "IE", "IT", "HR", "LV", "LT", "LU", "MT", "NL", "XI", "PL",
                           "PT", "RO", "SE", "SK", "SI", "ES", "CZ", "HU", "CY"};
  std::set<const IUstIdNrValidator*> objekte;
  for (const char* p : bekannt) {
    const IUstIdNrValidator* v = r.getValidator(p);
    // ASSERT stops the test here, before a null pointer would be dereferenced below.
    ASSERT_NE(v, nullptr) << p;
    EXPECT_EQ(v->getLaenderkennung(), p);
    objekte.insert(v);
  }
  // A set drops duplicates, so 29 entries mean that no two prefixes share an object, GB and XI
  // included.
  EXPECT_EQ(objekte.size(), 29u);
  for (const char* p : {"GR", "de", "DEU", "", "XX"}) EXPECT_EQ(r.getValidator(p), nullptr) << p;
  EXPECT_EQ(r.getValidator("DE"), r.getValidator("DE"));
}

TEST(UstIdNrValidatorRegistry, GleichzeitigeAbfragenSehenDieselbenObjekte) {
  std::vector<const IUstIdNrValidator*> gefunden(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < gefunden.size(); ++i) {
    // Each thread writes its own element of a vector that is not resized, so no lock is needed; i
    // is captured by value because the loop goes on changing it.
    threads.emplace_back([&gefunden, i] {
      const IUstIdNrValidator* v = UstIdNrValidatorRegistry::getInstance().getValidator("AT");
      if (v != nullptr && v->validate("U10223006")) gefunden[i] = v;
    });
  }
  // Joining first makes the writes of the threads visible to the comparison below.
  for (std::thread& t : threads) t.join();
  for (const IUstIdNrValidator* v : gefunden) {
    EXPECT_EQ(v, UstIdNrValidatorRegistry::getInstance().getValidator("AT"));
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
