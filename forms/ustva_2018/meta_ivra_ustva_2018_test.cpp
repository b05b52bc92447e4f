/*
 * Tests the form's meta data as its callers use it. One shared object comes from getMetaInstanz,
 * and its getWert answers a string key with a boost::any, so the stored type belongs to the
 * contract as much as the value does. From that object the tests go on to the S-XML reader and
 * writer it offers and to the validation data with its period and permitted characters.
 */
#include "forms/ustva_2018/meta_ivra_ustva_2018.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>
#include <thread>
#include <vector>

#include "forms/ustva_2018/sxml_ivra_ustva_2018.h"
#include "rules/core/trie_node.h"
#include "rules/meta/meta_interfaces.h"

namespace ivra_ustva_2018 {
namespace {

using boost::any_cast;
using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IXMLReader;
using zelvarrules_52_0::IXMLWriter;

TEST(MetaIvraUstva2018, OneInstanceForEveryCallerAndThread) {
  const Meta_ivra_ustva_2018* erste = &getMetaInstanz();
  // Each thread writes only its own slot and the vector keeps its size from here on, so the
  // captured references stay valid without a lock. The slots are read only after the joins.
  std::vector<const Meta_ivra_ustva_2018*> gesehen(8, nullptr);
  std::vector<std::thread> threads;
  for (auto& g : gesehen) threads.emplace_back([&g] { g = &getMetaInstanz(); });
  for (auto& t : threads) t.join();
  for (const auto* g : gesehen) EXPECT_EQ(g, erste);
  EXPECT_TRUE(istMetaInstanzGebaut());
}

TEST(MetaIvraUstva2018, AnswersTheHeaderValues) {
  const Meta_ivra_ustva_2018& meta = getMetaInstanz();
  EXPECT_EQ(meta.getName(), "ivra_UStVA_2018_52.1.0");
  const std::pair<const char*, const char*> texte[] = {
      {"Datenart", "UStVA"},
      {"VZ", "2018"},
      {"AppVersion", "2018"},
      {"Anwendung", "ivra"},
      {"Version", "6.0"},
      {"BranchUrsprung", ""},
      {"eXMLRootElementName", "UStVA"},
      {"eXMLSchemaSpecificationVersion", ""},
      {"DVLNamespace", ""},
      {"AnhaengeVersion", "1"},
      {"AnhaengeNamespace", kAnhaengeNamespace},
  };
  for (const auto& [key, erwartet] : texte) {
    const boost::any& wert = meta.getWert(key);
    // ASSERT ends the test with the key named before any_cast can throw bad_any_cast. A value
    // stored as const char* would fail here even with the right letters.
    ASSERT_EQ(wert.type(), typeid(std::string)) << key;
    EXPECT_EQ(any_cast<std::string>(wert), erwartet) << key;
  }
  const std::pair<const char*, bool> schalter[] = {
      {"VZbasiert", true},
      {"K47DV", true},
      {"IndexFields", false},
      {"eXMLRootGroupLevelAsRoot", false},
  };
  for (const auto& [key, erwartet] : schalter) {
    const boost::any& wert = meta.getWert(key);
    ASSERT_EQ(wert.type(), typeid(bool)) << key;
    EXPECT_EQ(any_cast<bool>(wert), erwartet) << key;
  }
  EXPECT_EQ(any_cast<char>(meta.getWert("Dezimaltrenner")), '.');

  const auto container =
      any_cast<std::vector<const IMetaContainer*>>(meta.getWert("ContainerListe"));
  // Must stop the test on an empty list, because container[0] is read next.
  ASSERT_EQ(container.size(), 1u);
  EXPECT_EQ(any_cast<std::string>(container[0]->getWert("PfadName")), "/Anmeldungssteuern");

  const auto& validierung = meta.getMetaDataValidierung();
  EXPECT_EQ(validierung.getVZBeginn(),
            boost::posix_time::ptime(boost::gregorian::date(2018, 1, 1)));
  EXPECT_EQ(validierung.getVZJahr(), 2018);
  EXPECT_FALSE(validierung.istKeinK47DV());
}

TEST(MetaIvraUstva2018, ServesTheFormsSXMLReaderAndWriter) {
  const Meta_ivra_ustva_2018& meta = getMetaInstanz();
  // any_cast wants the exact stored type, a pointer to the const interface. A pointer stored under
  // its concrete class would throw here, so the concrete class is only asked for afterwards by
  // dynamic_cast.
  const auto* reader = any_cast<const IXMLReader*>(meta.getWert("XMLReader"));
  const auto* writer = any_cast<const IXMLWriter*>(meta.getWert("XMLWriter"));
  EXPECT_NE(dynamic_cast<const SXMLReader_ivra_ustva_2018*>(reader), nullptr);
  EXPECT_NE(dynamic_cast<const SXMLWriter_ivra_ustva_2018*>(writer), nullptr);
}

TEST(MetaIvraUstva2018, AllowsThePrintableCharactersOfLatin9WithoutFour) {
  const auto& validierung = getMetaInstanz().getMetaDataValidierung();
  const auto& erlaubt = validierung.getErlaubteZeichen();
  EXPECT_EQ(erlaubt.size(), 16u);
  struct Fall {
    int zeichen;
    bool erlaubt;
    const char* was;
  };
  const Fall faelle[] = {
      {0x0A, true, "line feed"},
      {0x0D, true, "carriage return"},
      {0x20, true, "space"},
      {0x7E, true, "tilde"},
      {0xA1, true, "inverted !"},
      {0xFF, true, "y diaeresis"},
      {0xD7, true, "times"},
      {0x152, true, "OE ligature"},
      {0x161, true, "s caron"},
      {0x178, true, "Y diaeresis"},
      {0x17E, true, "z caron"},
      {0x20AC, true, "euro sign"},
      {0x09, false, "tab"},
      {0x7F, false, "delete"},
      {0xA0, false, "no-break space"},
      {0xA4, false, "currency sign"},
      {0xAD, false, "soft hyphen"},
      {0xB6, false, "pilcrow"},
      {0xB7, false, "middle dot"},
      {0xB8, false, "cedilla"},
      {0x100, false, "A macron"},
      {0x20AB, false, "dong sign"},
  };
  for (const Fall& f : faelle) {
    // The key is a pair with the same character at both ends. The 16 entries are fewer than the
    // permitted characters, so a hit depends on the container treating such a pair as equal to the
    // entry that covers it.
    EXPECT_EQ(erlaubt.count({f.zeichen, f.zeichen}) == 1, f.erlaubt) << f.was;
  }
  const zelvarrules_52_0::TrieNode& folgen = validierung.getErlaubteZeichenfolgen();
  EXPECT_TRUE(folgen.isEmpty());
  EXPECT_FALSE(folgen.isTerminal());
}

}  // namespace
}  // namespace ivra_ustva_2018
