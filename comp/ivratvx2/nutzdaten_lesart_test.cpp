// The payloads of the sample and reference documents, taken from the envelope as the
// plug-in's read takes them, read directly where they are plain and with the parser: both
// hand over the same values, problems, log lines and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "rules/xml/exml_mitschrift_testutil.h"
#include "rules/xml/exml_reader.h"
#include "rules/xml/exml_schlichtleser.h"
#include "util/xml/xml_result_set.h"

namespace ivra::tvx2 {
namespace {

using util::xml::XmlQuery;
using util::xml::XmlResultSet;
using zelvarrules_52_0::EXMLLesart;
using zelvarrules_52_0::EXMLReader;
using zelvarrules_52_0::exmltest::mitschrift;

// The raw content of every block's payload elements, as the envelope read finds them; none
// for a document whose envelope cannot be read.
std::vector<std::string> nutzdaten(const std::string& xml) {
  XmlQuery block("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", -1);
  const std::size_t spalte = block.addChild(XmlQuery("Nutzdaten", -1));
  XmlQuery wurzel;
  const std::size_t bloecke = wurzel.addChild(block);
  const XmlResultSet ergebnis =
      XmlResultSet::read(xml.data(), xml.size(), wurzel, std::string(), nullptr, "UTF-8");
  std::vector<std::string> result;
  if (ergebnis.hasError()) return result;
  for (const XmlResultSet& b : ergebnis.getResultSets(bloecke)) {
    for (const auto& [daten, laenge] : b.getRawValues(spalte)) result.emplace_back(daten, laenge);
  }
  return result;
}

TEST(NutzdatenLesart, EveryPayloadOfTheSampleAndReferenceDocumentsReadsAsTheParserReads) {
  const EXMLReader plugin(true);
  std::size_t schlicht = 0;
  std::size_t nicht = 0;
  for (const std::string& ordner :
       {std::string(IVRA_SOURCE_DIR) + "/examples",
        std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/testdata/referenz"}) {
    for (const std::string& name : test::xmlDateinamen(ordner)) {
      const std::string pfad = ordner + "/" + name;
      const std::vector<std::string> alle = nutzdaten(test::dateiInhalt(pfad));
      for (std::size_t k = 0; k < alle.size(); ++k) {
        (zelvarrules_52_0::istSchlicht(alle[k]) ? schlicht : nicht) += 1;
        EXPECT_EQ(mitschrift(plugin, alle[k], EXMLLesart::kSchlichtDirekt),
                  mitschrift(plugin, alle[k], EXMLLesart::kNurParser))
            << pfad << ", payload " << k + 1;
      }
    }
  }
  // The samples are plain; comments, CDATA sections, references and deep nesting are not.
  EXPECT_GE(schlicht, 15u);
  EXPECT_GE(nicht, 3u);
}

}  // namespace
}  // namespace ivra::tvx2
