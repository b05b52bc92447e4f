// The sample submissions under examples/: complete transfer documents whose payloads the
// E-XML reader reads as the plug-in does, checked against the form's meta data and the
// stand-in definition data of the tax-number verifier.
#include <gtest/gtest.h>

#include <string>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "forms/ustva_2018/ustva_testdaten_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/feldtyp/steuernummer_verifier.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/meta/meta_feld.h"

namespace ivra_ustva_2018 {
namespace {

using zelvarrules_52_0::DatenImpl;
using zelvarrules_52_0::MetaFeld;

bool endetMit(const std::string& text, const std::string& ende) {
  // The length test has to come first: for a text shorter than the ending, the unsigned
  // subtraction would wrap round and compare would throw std::out_of_range.
  return text.size() >= ende.size() &&
         text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

TEST(Beispiele, TaxNumbersPassTheVerifierAndBelongToTheReceivingOffice) {
  for (const std::string& datei : testdaten::beispielDateien()) {
    const std::string transfer = testdaten::leseBeispiel(datei);
    // A fresh data set for each sample, so that values of one file can neither be counted nor
    // checked again under the next.
    DatenImpl daten;
    testdaten::leseEXML(testdaten::nutzdatenVon(transfer), daten);
    int steuernummern = 0;
    for (const auto& [id, wert] : daten.getWerte()) {
      // The leading slash makes the whole last path element match, whichever section of the form
      // the number stands in.
      if (!endetMit(id.getName(), "/Steuernummer")) continue;
      ++steuernummern;
      EXPECT_EQ(zelvarrules_52_0::SteuernummerVerifier::instanz().pruefe(
                    wert, &testdaten::musterDefdaten()),
                0)
          << datei << ": " << wert;
      // The receiver of every sample is tax office 2893 of Land 28.
      EXPECT_EQ(wert.substr(0, 4), "2893") << datei;
      // Ties the number to the header of the same document. The search runs over the raw transfer
      // text, so the element must be spelled exactly like this, attribute included.
      EXPECT_NE(transfer.find("<Empfaenger id=\"F\">2893</Empfaenger>"), std::string::npos)
          << datei;
    }
    // Without this count a sample that has no tax number would pass, because the expectations in
    // the loop would never run.
    EXPECT_EQ(steuernummern, 1) << datei;
  }
}

TEST(Beispiele, Kennzahl09StartsWithTheManufacturerOfTheTransferHeader) {
  for (const std::string& datei : testdaten::beispielDateien()) {
    const std::string transfer = testdaten::leseBeispiel(datei);
    const std::string hersteller = testdaten::elementText(transfer, "HerstellerID");
    EXPECT_EQ(hersteller, "74931") << datei;
    const std::string kz09 = testdaten::elementText(transfer, "Kz09");
    EXPECT_EQ(kz09.substr(0, 5), hersteller) << datei;
    // Kz09 is either the manufacturer id alone, as in "74931", or the id followed directly by '*'
    // and further text.
    EXPECT_TRUE(kz09.size() == 5 || kz09[5] == '*') << datei;
  }
}

TEST(Beispiele, EveryValueIsAFieldOfTheFormAndFormallyValid) {
  const auto& datenart = getMetaInstanz().getDatenart();
  for (const std::string& datei : testdaten::beispielDateien()) {
    DatenImpl daten;
    testdaten::leseEXML(testdaten::nutzdatenVon(testdaten::leseBeispiel(datei)), daten);
    // Keeps the loop below from passing on a data set that was read as empty or nearly so.
    EXPECT_GT(daten.getWerte().size(), 10u) << datei;
    for (const auto& [id, wert] : daten.getWerte()) {
      const MetaFeld* feld = datenart.getMetaFeldByPfad(id.getName());
      // An assertion rather than an expectation, because feld is dereferenced below; an unknown
      // path therefore ends the test for the remaining samples too.
      ASSERT_NE(feld, nullptr) << datei << ": " << id.getName();
      for (int index : id.getIndices()) EXPECT_EQ(index, 1) << datei << ": " << id.getName();
      const auto optionen = feld->erzeugeDarstellungsOptionen(nullptr);
      // The check answers with a text, and the empty one is the pass; on failure the output shows
      // that text beside file, path and value.
      EXPECT_EQ(feld->pruefeFormal(wert, *optionen, &testdaten::musterDefdaten()), "")
          << datei << ": " << id.getName() << " '" << wert << "'";
    }
  }
}

}  // namespace
}  // namespace ivra_ustva_2018
