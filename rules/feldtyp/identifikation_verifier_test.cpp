#include <gtest/gtest.h>

#include "rules/feldtyp/fake_defdaten_testutil.h"
#include "rules/feldtyp/finanzamt_verifier.h"
#include "rules/feldtyp/idnr_verifier.h"
#include "rules/feldtyp/straf_az_verifier.h"

namespace zelvarrules_52_0 {
namespace {

struct Fall {
  const char* wert;
  int fehlerId;
  const char* warum;
};

TEST(IdNrVerifier, Pruefen) {
  const Fall faelle[] = {
      {"65929970489", 0, "one digit three times, not in a row"},
      {"86095742719", 0, "one digit twice"},
      {"47036892816", 0, "one digit twice"},
      {"11213456783", 0, "repeated digit three times, not in a row"},
      {"6592997048", 703, "ten digits"},
      {"659299704890", 703, "twelve digits"},
      {"6592997048A", 701, "eleven characters with a letter"},
      {"65929970\xC3\xA4", 703, "ten bytes: eight digits and a two-byte character"},
      {"659299704\xC3\xA4", 701, "eleven bytes with a two-byte character"},
      {"01234567896", 702, "every digit different"},
      {"12131415676", 702, "one digit four times"},
      {"11234567820", 702, "two digits twice each"},
      {"11123456780", 702, "repeated digit three times in a row"},
      {"65929970488", 704, "wrong check digit"},
      {"01213456780", 705, "valid test number"},
      {"01213456781", 704, "test number with wrong check digit"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(IdNrVerifier::instanz().pruefe(f.wert, nullptr), f.fehlerId)
        << f.wert << ": " << f.warum;
  }
}

TEST(StrafAzVerifier, Pruefen) {
  const Fall faelle[] = {
      {"1234D567890123457", 0, "check digit from the wrapped product"},
      {"1234D567890123455", 1802, "check digit of the exact product"},
      {"9999D999999999995", 0, "largest number, wrapped"},
      {"9999D999999999997", 1802, "largest number, exact product"},
      {"0001D000000000009", 0, "small number, no wrap"},
      {"1234d567890123457", 1801, "small d"},
      {"1234D56789012345", 1801, "16 characters"},
      {"1234D5678901234577", 1801, "18 characters"},
      {"12345567890123457", 1801, "no D"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(StrafAzVerifier::instanz().pruefe(f.wert, nullptr), f.fehlerId)
        << f.wert << ": " << f.warum;
  }
}

TEST(BundesfinanzamtsnummerVerifier, Pruefen) {
  FakeDefdaten defdaten;
  defdaten.bufa(2893).bufa(102);
  const BundesfinanzamtsnummerVerifier& v = BundesfinanzamtsnummerVerifier::instanz();
  struct BufaFall {
    const char* wert;
    bool mitDefdaten;
    int fehlerId;
  };
  const BufaFall faelle[] = {
      {"abc", false, 0},  {"2893", true, 0},    {"0102", true, 0},   {"abc", true, 201},
      {"289", true, 201}, {"28931", true, 201}, {"2894", true, 202},
  };
  for (const BufaFall& f : faelle) {
    EXPECT_EQ(v.pruefe(f.wert, f.mitDefdaten ? &defdaten : nullptr), f.fehlerId) << f.wert;
  }
}

TEST(LaenderkuerzelVerifier, Pruefen) {
  FakeDefdaten defdaten;
  defdaten.kuerzel("BY");
  const LaenderkuerzelVerifier& v = LaenderkuerzelVerifier::instanz();
  EXPECT_EQ(v.pruefe("irgendwas", nullptr), 0);
  EXPECT_EQ(v.pruefe("BY", &defdaten), 0);
  EXPECT_EQ(v.pruefe("by", &defdaten), 801);
  EXPECT_EQ(v.pruefe("", &defdaten), 801);
}

}  // namespace
}  // namespace zelvarrules_52_0
