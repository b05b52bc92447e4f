/*
 * Turns sample transfer documents into inputs and expected values for form tests. A test loads a
 * document as raw text, cuts out its payload and has the E-XML reader fill a data object from it.
 * The text lookups are plain string searches, not XML parsing, so they match only tags spelled
 * exactly as searched. Findings reported during a check are flattened to strings in a list that
 * can be sorted, compared and printed.
 */
#include "forms/ustva_2018/ustva_testdaten_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "rules/xml/exml_reader.h"

namespace ivra_ustva_2018 {
namespace testdaten {

const char kSteuernummer[] = "2893081508152";

zelvarrules_52_0::FakeDefdaten erzeugeMusterDefdaten() {
  zelvarrules_52_0::FakeVerfahren verfahren;
  verfahren.name = "11er-Verfahren-NRW";
  // Fits kSteuernummer: its first twelve digits times these factors sum to 134, which leaves 2
  // modulo 11, and 2 is its last digit. Number and factors have to change together.
  verfahren.faktoren = {0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8};
  zelvarrules_52_0::FakeDefdaten d;
  d.land(28, zelvarrules_52_0::FakeDefdaten::beispielFormat(), verfahren).bufa(2893);
  return d;
}

const zelvarrules_52_0::FakeDefdaten& musterDefdaten() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // across tests.
  static const zelvarrules_52_0::FakeDefdaten kDefdaten = erzeugeMusterDefdaten();
  return kDefdaten;
}

std::vector<std::string> beispielDateien() {
  return {"ustva_monat.xml", "ustva_quartal.xml", "dauerfristverlaengerung.xml",
          "sondervorauszahlung.xml", "ustva_fehlerhaft.xml"};
}

std::string leseBeispiel(const std::string& dateiName) {
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/examples/" + dateiName;
  // Binary mode keeps line ends as they are in the file, so the text matches it byte for byte.
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pfad);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string nutzdatenVon(const std::string& transfer) {
  const std::string::size_type start = transfer.find("<Nutzdaten>");
  const std::string::size_type ende = transfer.find("</Nutzdaten>");
  // Without the order check, a closing tag ahead of the opening one would make the unsigned length
  // below wrap around.
  if (start == std::string::npos || ende == std::string::npos || ende < start) {
    throw std::runtime_error("no Nutzdaten element");
  }
  const std::string::size_type innen = start + std::string("<Nutzdaten>").size();
  return transfer.substr(innen, ende - innen);
}

// An opening tag with attributes is not found, entities stay undecoded, and an empty element gives
// "" just like a missing one. For "<Jahr>2018</Jahr>" the closing tag is at 10 and the opening tag
// has 6 characters, leaving 4: "2018".
std::string elementText(const std::string& xml, const std::string& name) {
  const std::string auf = "<" + name + ">";
  const std::string::size_type start = xml.find(auf);
  if (start == std::string::npos) return "";
  const std::string::size_type ende = xml.find("</" + name + ">", start);
  if (ende == std::string::npos) return "";
  return xml.substr(start + auf.size(), ende - start - auf.size());
}

namespace {

class Steuerung : public zelvarrules_52_0::ISteuerungsInformation {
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

class StummerLogger : public zelvarrules_52_0::ILogger {
 public:
  void debug(const std::string&) override {}
  void info(const std::string&) override {}
  void trace(const std::string&) override {}
  void warn(const std::string&) override {}
  void error(const std::string&) override {}
  void fatal(const std::string&) override {}
  bool isDebugEnabled() override { return false; }
  bool isInfoEnabled() override { return false; }
  bool isTraceEnabled() override { return false; }
  bool isWarnEnabled() override { return false; }
  bool isErrorEnabled() override { return false; }
  bool isFatalEnabled() override { return false; }
};

}  // namespace

void leseEXML(const std::string& nutzdaten, zelvarrules_52_0::DatenImpl& daten) {
  Steuerung steuerung;
  StummerLogger logger;
  zelvarrules_52_0::XMLReaderErgebnis ergebnis;
  ergebnis.Daten = &daten;
  ergebnis.SteuerungsInformation = &steuerung;
  std::vector<zelvarrules_52_0::Einlesefehler> fehler;
  zelvarrules_52_0::EXMLReader(true).read(nutzdaten, ergebnis, &logger, fehler);
  // Non-fatal, so every problem is listed and the caller goes on with whatever daten received.
  for (const auto& f : fehler) ADD_FAILURE() << "reading problem " << f.code << ": " << f.text;
  EXPECT_EQ(steuerung.getDatenart(), "UStVA");
  EXPECT_EQ(steuerung.getVersion(), "201801");
}

// Compares the same five fields as operator==, so sorting puts equal findings side by side; a new
// field belongs in both.
bool Befund::operator<(const Befund& o) const {
  return std::tie(art, regel, fehlerId, feld, text) <
         std::tie(o.art, o.regel, o.fehlerId, o.feld, o.text);
}

std::ostream& operator<<(std::ostream& os, const Befund& b) {
  return os << b.art << " " << b.regel << " " << b.fehlerId << " " << b.feld << " \"" << b.text
            << "\"";
}

// Name "A" with indices 1 and 2 in Datensatz 0 gives "A[1,2]@0"; without indices it is "A[]@0".
std::string feldText(const zelvarrules_52_0::IIdentifier& identifier) {
  std::string text = identifier.getName() + "[";
  const std::vector<int>& indices = identifier.getIndices();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(indices[i]);
  }
  return text + "]@" + std::to_string(identifier.getDatensatzIndex());
}

void SammelErgebnis::addInfo(const std::string& regel, const std::string& fehlerId,
                             const zelvarrules_52_0::IIdentifier& identifier,
                             const std::string& text) {
  // The identifier is turned into text at once, so the finding does not depend on its lifetime.
  // Call order and duplicates are kept.
  befunde.push_back({"Info", regel, fehlerId, feldText(identifier), text});
}

void SammelErgebnis::addHinweis(const std::string& regel, const std::string& fehlerId,
                                const zelvarrules_52_0::IIdentifier& identifier,
                                const std::string& text) {
  befunde.push_back({"Hinweis", regel, fehlerId, feldText(identifier), text});
}

void SammelErgebnis::addFehler(const std::string& regel, const std::string& fehlerId,
                               const zelvarrules_52_0::IIdentifier& identifier,
                               const std::string& text) {
  befunde.push_back({"Fehler", regel, fehlerId, feldText(identifier), text});
}

}  // namespace testdaten
}  // namespace ivra_ustva_2018
