#include "host/cli/transfer_header_reader.h"

#include "util/xml/xml_result_set.h"

namespace ivra::plugin2::host::cli {

GelesenerTransferHeader leseTransferHeader(const std::string& xml) {
  using util::xml::XmlQuery;
  using util::xml::XmlResultSet;
  XmlQuery header("/Zelvar[1]/TransferHeader[1]", -1);
  const std::size_t datenart = header.addChild(XmlQuery("DatenArt[1]", -1));
  const std::size_t hersteller = header.addChild(XmlQuery("HerstellerID[1]", -1));
  const std::size_t testmerker = header.addChild(XmlQuery("Testmerker[1]", -1));
  const std::size_t vorgang = header.addChild(XmlQuery("Vorgang[1]", -1));
  XmlQuery wurzel;
  const std::size_t spalte = wurzel.addChild(header);
  // Only the head of the document is needed: the read stops where the DatenTeil starts.
  const XmlResultSet ergebnis = XmlResultSet::read(xml.data(), xml.size(), wurzel,
                                                   "/Zelvar/DatenTeil", nullptr, std::string());
  GelesenerTransferHeader result;
  if (ergebnis.hasError() || ergebnis.getCount(spalte) == 0) return result;
  const XmlResultSet werte = ergebnis.getResultSet(spalte);
  result.gefunden = true;
  try {
    result.hatDatenart = werte.getCount(datenart) > 0;
    result.datenart = werte.getString(datenart);
    result.hatHerstellerId = werte.getCount(hersteller) > 0;
    result.herstellerId = werte.getString(hersteller);
    result.hatTestmerker = werte.getCount(testmerker) > 0;
    result.testmerker = werte.getString(testmerker);
    result.hatVorgang = werte.getCount(vorgang) > 0;
    result.vorgang = werte.getString(vorgang);
  } catch (const XmlResultSet::ParseException&) {
    // A value that cannot be decoded counts as absent; the plug-in's read reports the document.
    return GelesenerTransferHeader();
  }
  return result;
}

}  // namespace ivra::plugin2::host::cli
