/*
 * Covers the address check and the list of top-level domains it depends on. The address table
 * tests the form and the last label together; the two list tests compare the embedded text with
 * its source file and check the set that lookups use.
 */
#include "rules/feldtyp/email_verifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rules/feldtyp/top_level_domains.h"
#include "rules/feldtyp/verifier_testutil.h"

namespace zelvarrules_52_0 {
namespace {

TEST(EMailVerifier, Pruefen) {
  // The pattern allows a label one character, up to 61 more and a last one, which makes 63; these
  // two lie on either side of that limit.
  const std::string label63(63, 'a');
  const std::string label64(64, 'a');
  pruefeFaelle(
      EMailVerifier::instanz(),
      {
          {"max.mustermann@example.de", 0, "ordinary address"},
          {"a@b.DE", 0, "top-level domain in capitals"},
          {"a@b.De", 0, "top-level domain in mixed case"},
          {"info@sub.domain.museum", 0, "several labels, long domain"},
          {"x@xn--p1ai", 0, "internationalised domain in its XN-- form, no dot"},
          {"user+tag!#$%&'*/=?^_`{|}~-@example.com", 0, "special characters in the local part"},
          {"a@de", 0, "bare top-level domain"},
          {"a@" + label63 + ".de", 0, "label of 63 characters"},
          {"a@localhost", 501, "no dot and not a top-level domain"},
          {"a@example.xyz1", 501, "last label not in the list"},
          {"a@example.x", 501, "single letter"},
          {"a@" + label64 + ".de", 501, "label of 64 characters"},
          {"a@-example.de", 501, "label starts with -"},
          {"a@example-.de", 501, "label ends with -"},
          {"@example.de", 501, "empty local part"},
          {"a@b@example.de", 501, "second @"},
          {"a b@example.de", 501, "blank"},
          {"m\xC3\xBCller@example.de", 501, "non-ASCII character"},
          {"a@example.de.", 501, "trailing dot"},
          {"", 501, "empty"},
      });
}

// The file is opened in binary mode so that line ends are compared as they are. ASSERT_TRUE ends
// the test when the file cannot be opened, since comparing with an empty text would give a
// misleading result.
TEST(TopLevelDomains, EingebetteteListeGleichDerDatei) {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/rules/feldtyp/tlds-2021042200.txt",
                   std::ios::binary);
  ASSERT_TRUE(in) << "list file missing";
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  EXPECT_EQ(inhalt.str(), kTopLevelDomainListe)
      << "run tools/embed_tld_list.py after changing the list";
}

// A std::set is ordered, so its first and last elements are the smallest and greatest names. The
// exact size changes with the list and has to be updated with it.
TEST(TopLevelDomains, MengeInKleinbuchstabenOhneVersionszeile) {
  const std::set<std::string>& s = getTopLevelDomains();
  EXPECT_EQ(s.size(), 1498u);
  EXPECT_EQ(*s.begin(), "aaa");
  EXPECT_EQ(*s.rbegin(), "zw");
  EXPECT_EQ(s.count("de"), 1u);
  EXPECT_EQ(s.count("DE"), 0u);
  EXPECT_EQ(s.count("xn--p1ai"), 1u);
  // A '#' in an entry would mean that the version line had been taken for a domain.
  for (const std::string& d : s) EXPECT_EQ(d.find('#'), std::string::npos) << d;
}

}  // namespace
}  // namespace zelvarrules_52_0
