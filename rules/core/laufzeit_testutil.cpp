/*
 * Builds the meta data and the data sets that validation tests run on. The Datenart constructor
 * fills container and field rows, which point to the constant format descriptions, and passes the
 * bare arrays to a MetaDatenartVZApp. Data comes in two ways: daten() adds entries one at a time,
 * while datenAusEXML() has the E-XML reader fill a PfadDaten, which writes its own form of paths.
 * The rows are handed over by pointer, so the vectors must not grow or shrink once the constructor
 * is done.
 */
#include "rules/core/laufzeit_testutil.h"

#include "rules/core/logger_impl.h"
#include "rules/core/string_utils.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"
#include "rules/xml/exml_reader.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {
namespace laufzeittest {

const char* const kRoot = "/Anmeldungssteuern";
const char* const kSteuerfall = "/Anmeldungssteuern/Steuerfall";
const char* const kVoranmeldung = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
const char* const kDauerfrist = "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung";
const char* const kPosten = "/Anmeldungssteuern/Steuerfall/Posten";
const char* const kGruppe = "/Anmeldungssteuern/Steuerfall/Gruppe";

namespace {

const FormatBeschreibungZahl kGanzzahl = {false, true, false, 9, 0, 0, 1, 1, 9, 9, false, "", ""};
const FormatBeschreibungZahl kDezimal = {false, true, false, 9, 0, 2, 1, 1, 12, 12, false, "", ""};
const FormatBeschreibungString kText = {1, 20, 1, 20, "", "", true, false};
const char* const kArtWerte[] = {"A", "B", nullptr};
const char* const kArtAnzeige[] = {"Art A", "Art B", nullptr};
const char* const kArtKategorien[] = {"Gruppe", nullptr};
const char* const kArtKategorieWerte[] = {"g1", "g2", nullptr};
// Values and display texts run in parallel, "B" being shown as "Art B", and each array closes with
// nullptr because no length is passed.
const FormatBeschreibungEnumeration kArt = {"", kArtWerte, kArtAnzeige, kArtKategorien,
                                            kArtKategorieWerte, ""};
// The key of a group line that gives none is "B".
const FormatBeschreibungEnumeration kSchluessel = {"", kArtWerte, kArtAnzeige, kArtKategorien,
                                                   kArtKategorieWerte, "B"};

// The format arrives as an untyped pointer, so the compiler cannot check it against formatTyp. The
// rows pair 0 with a FormatBeschreibungZahl, 1 with a FormatBeschreibungString and 7 with a
// FormatBeschreibungEnumeration.
MetaFeldZeile feld(std::int32_t nr, const char* uniqueName, const char* pfad,
                   std::int32_t formatTyp, const void* format) {
  // Value initialisation zeroes every member not set below, flags such as indexField included; the
  // constructor of Datenart then changes single rows.
  MetaFeldZeile z{};
  z.interneNr = nr;
  z.uniqueName = uniqueName;
  z.pfad = pfad;
  z.maxZeile = 1;
  z.formatTyp = formatTyp;
  z.formatBeschreibung = format;
  z.formatKennzeichen = "";
  z.sonderdruck = "";
  z.eingefuegtKennzeichen = "";
  z.vordruckZeilennummer = "";
  z.hierarchyLevel4UsbMapping = -1;
  z.customErrorMessageForRequired = "";
  return z;
}

// Plain storage that gives the E-XML reader somewhere to put its control values; datenAusEXML()
// drops it on return.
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

}  // namespace

Datenart::Datenart(bool k47dv, char dezimaltrenner) {
  kopf = {"52.1.0", dezimaltrenner, "UStVA", 2018, 2018, "2018", "ivra", "6.0", "",
          true, true, "Anmeldungssteuern", "", "", "1", "", k47dv, nullptr};
  // Only the address of the first row is passed on, so the row of null pointers has to stay last
  // to mark the end.
  container = {
      {kRoot, 1, "", -1, "", nullptr},
      {kSteuerfall, 1, "", -1, "", nullptr},
      {kVoranmeldung, 1, "", -1, "", nullptr},
      {kDauerfrist, 1, "", -1, "", nullptr},
      {kPosten, 3, "Nr", -1, "", nullptr},
      {kGruppe, 2, "Schluessel", -1, "", nullptr},
      {nullptr, -1, nullptr, -1, nullptr, nullptr},
  };
  // Each row stands at the position of its number, 0 to 9, and the zeroed row closes the table.
  felder = {
      feld(0, "Kz81_0", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81", 0,
           &kGanzzahl),
      feld(1, "Kz83_0", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz83", 0,
           &kDezimal),
      feld(2, "Art_0", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Art", 7, &kArt),
      feld(3, "Text_0", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Text", 1, &kText),
      feld(4, "Kz09_0", "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Kz09", 1, &kText),
      feld(5, "Nr_0", "/Anmeldungssteuern/Steuerfall/Posten/Nr", 0, &kDezimal),
      feld(6, "Betrag_0", "/Anmeldungssteuern/Steuerfall/Posten/Betrag", 0, &kGanzzahl),
      feld(7, "Kz38_0", "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Kz38", 0,
           &kGanzzahl),
      feld(8, "Schluessel_0", "/Anmeldungssteuern/Steuerfall/Gruppe/Schluessel", 7, &kSchluessel),
      feld(9, "Wert_0", "/Anmeldungssteuern/Steuerfall/Gruppe/Wert", 0, &kGanzzahl),
      MetaFeldZeile{},
  };
  // Addresses rows by position: 3 is Text, 8 is Schluessel and 5 is Nr. A row inserted above them
  // would move these settings to other fields.
  felder[3].maxZeile = 3;
  felder[8].indexField = true;
  felder[5].indexField = true;
  // Taken only after felder is complete, since a growing vector may move its rows and leave this
  // pointer dangling.
  tabellen_ = {felder.data(), nullptr};
  datenart =
      std::make_unique<MetaDatenartVZApp>(kopf, tabellen_.data(), container.data(), nullptr);
}

// An entry that names no Datensatz goes to -2, the default in Eintrag.
std::unique_ptr<DatenImpl> daten(const std::vector<Eintrag>& eintraege) {
  auto ergebnis = std::make_unique<DatenImpl>();
  for (const Eintrag& e : eintraege) {
    const RtExternalIdentifier id(e.name, e.indices, e.datensatz);
    ergebnis->addWert(&id, e.wert);
  }
  return ergebnis;
}

// Pairs the parts of the name with the indices from left to right: "/A/B/C" with {1, 1, 2} gives
// "A[1]/B[1]/C[2]". With {1, 1} the last part has no index left and becomes "C[]".
std::string PfadDaten::getPfad(const IIdentifier* identifier) const {
  if (identifier == nullptr) return std::string();
  const std::vector<std::string> teile = split(identifier->getName(), '/');
  const std::vector<int>& indices = identifier->getIndices();
  std::string pfad;
  std::size_t index = 0;
  for (const std::string& teil : teile) {
    // An empty part, as before a leading slash, must not use up an index, or all later ones would
    // shift by one level.
    if (teil.empty()) continue;
    if (!pfad.empty()) pfad += "/";
    pfad += teil + "[" + (index < indices.size() ? intToString(indices[index]) : "") + "]";
    ++index;
  }
  return pfad;
}

std::unique_ptr<PfadDaten> datenAusEXML(const std::string& xml) {
  auto ergebnis = std::make_unique<PfadDaten>();
  Steuerung steuerung;
  XMLReaderErgebnis ziele;
  // ziele only borrows the data set and the control values; both live in this function until
  // read() has returned.
  ziele.Daten = ergebnis.get();
  ziele.SteuerungsInformation = &steuerung;
  std::vector<Einlesefehler> fehler;
  LoggerImpl logger;
  EXMLReader(true).read(xml, ziele, &logger, fehler);
  return ergebnis;
}

}  // namespace laufzeittest
}  // namespace zelvarrules_52_0
