// The XML result set over one transfer document with the query tree the data-processing
// service reads it with (data blocks, their header fields and payloads, the DatenTeil), then
// every accessor the service uses on the result. A failed read and a reference that cannot
// be decoded are answers; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "util/xml/xml_result_set.h"

namespace {

using ivra::util::xml::XmlQuery;
using ivra::util::xml::XmlResultSet;

const char* const kHeaderAbfragen[] = {"@version",
                                       "NutzdatenTicket[1]",
                                       "Empfaenger[1]",
                                       "Empfaenger[1]/@id",
                                       "Hersteller[1]/ProduktName[1]",
                                       "Hersteller[1]/ProduktVersion[1]",
                                       "DatenLieferant[1]",
                                       "Zusatz/Info"};

XmlQuery transferAbfrage() {
  XmlQuery header("NutzdatenHeader", -1);
  for (const char* pfad : kHeaderAbfragen) header.addChild(XmlQuery(pfad, -1));
  XmlQuery block("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", -1);
  block.addChild(header);
  block.addChild(XmlQuery("Nutzdaten", -1));
  XmlQuery wurzel;
  wurzel.addChild(block);
  wurzel.addChild(XmlQuery("/Zelvar[1]/DatenTeil[1]", -1));
  wurzel.addChild(XmlQuery("/Zelvar[1]/TransferHeader[1]", 1));
  wurzel.addChild(XmlQuery("//Kz81", -1));
  return wurzel;
}

std::size_t pruefeBlock(const XmlResultSet& block) {
  std::size_t summe = block.getCount(1);
  const XmlResultSet header = block.getResultSet(0);
  try {
    for (const char* pfad : kHeaderAbfragen) summe += header.getString(pfad).size();
    for (const std::string& info : header.getStrings(7)) summe += info.size();
  } catch (const XmlResultSet::ParseException&) {
  }
  const char* text = nullptr;
  std::size_t laenge = 0;
  if (block.getRawValue(1, text, laenge)) summe += laenge;
  for (std::size_t i = 0; i < block.getCount(1); ++i) {
    if (block.getElementRange(1, i, text, laenge)) summe += laenge;
  }
  summe += block.getNamespaces(1).size();
  return summe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const XmlQuery abfrage = transferAbfrage();
  const std::string xml(reinterpret_cast<const char*>(data), size);
  const XmlResultSet ergebnis =
      XmlResultSet::read(xml.data(), xml.size(), abfrage, std::string(), nullptr, "UTF-8");
  if (ergebnis.hasError()) return 0;
  std::size_t summe = 0;
  for (const XmlResultSet& block : ergebnis.getResultSets(0)) summe += pruefeBlock(block);
  for (std::size_t spalte = 1; spalte < ergebnis.getColumnCount(); ++spalte) {
    try {
      summe += ergebnis.getString(spalte).size();
      for (const std::string& wert : ergebnis.getStrings(spalte)) summe += wert.size();
    } catch (const XmlResultSet::ParseException&) {
    }
  }
  ivra::fuzz::behalte(summe);
  return 0;
}
