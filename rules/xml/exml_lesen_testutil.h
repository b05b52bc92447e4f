// Reading a payload with the E-XML reader as the plug-in reads it (root element as first
// level), for tests and benchmarks: a plain holder of the control information the reader
// reports, one call that reads into a data set and hands back the reading problems, and a
// payload nested to a given depth.
// Header only, so that the benchmarks use it without a test program. The reader is shared and
// keeps no state; a holder belongs to one read.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/daten_impl.h"
#include "rules/core/logger_impl.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/xml/exml_reader.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {
namespace exmltest {

// The kind, version and attachment version as the reader sets them; "" before the read.
class Steuerung : public ISteuerungsInformation {
 public:
  std::string getDatenart() const override { return datenart_; }
  std::string getVersion() const override { return version_; }
  void setDatenart(std::string d) override { datenart_ = std::move(d); }
  void setVersion(std::string v) override { version_ = std::move(v); }
  const std::string& getAnhaengeVersion() const override { return anhaenge_; }
  void setAnhaengeVersion(std::string v) override { anhaenge_ = std::move(v); }

 private:
  std::string datenart_;
  std::string version_;
  std::string anhaenge_;
};

// Reads xml into daten; steuerung receives the payload's control information. XML that cannot
// be parsed raises as the reader does.
inline std::vector<Einlesefehler> leseEXML(const std::string& xml, DatenImpl& daten,
                                           ISteuerungsInformation& steuerung, ILogger& logger) {
  static const EXMLReader reader(true);
  XMLReaderErgebnis ziele;
  ziele.Daten = &daten;
  ziele.SteuerungsInformation = &steuerung;
  std::vector<Einlesefehler> fehler;
  reader.read(xml, ziele, &logger, fehler);
  return fehler;
}

// As above, with the control information dropped and nothing logged.
inline std::vector<Einlesefehler> leseEXML(const std::string& xml, DatenImpl& daten) {
  Steuerung steuerung;
  LoggerImpl logger;
  return leseEXML(xml, daten, steuerung, logger);
}

// A payload nested tiefe deep: R holds G, G holds G, ..., the innermost G holds the leaf L.
inline std::string verschachtelt(std::size_t tiefe) {
  std::string xml = "<R version=\"1\">";
  for (std::size_t i = 2; i < tiefe; ++i) xml += "<G>";
  xml += "<L>x</L>";
  for (std::size_t i = 2; i < tiefe; ++i) xml += "</G>";
  return xml + "</R>";
}

}  // namespace exmltest
}  // namespace zelvarrules_52_0
