/*
 * Runs a field format against test doubles and returns what it answered and reported. The shorter
 * pruefe overloads fill in options and meta data and end in the four-argument one, which builds a
 * fresh context and result sink for each call. TabellenCache compresses CSV text in memory, so
 * that table enumerations can be tested through a real ITableCache.
 */
#include "rules/format/format_testutil.h"

#include <zlib.h>

#include <stdexcept>

namespace zelvarrules_52_0 {
namespace formattest {

const char kFeldPfad[] = "/Anmeldungssteuern/Kz81";

// A null identifier gives the empty text; otherwise the identifier's own name and indices play no
// part.
std::string TestDaten::getPfad(const IIdentifier* id) const {
  return id == nullptr ? "" : kFeldPfad;
}

namespace {
// Because it is marked noreturn, the functions below need no return statement, even those that
// return references. Throwing makes a format's unexpected use of meta data visible, where a
// made-up answer could let a test pass by accident.
[[noreturn]] void nichtGebraucht() {
  throw std::logic_error("TestMeta: question not used by the format tests");
}
}  // namespace

// A format test that needs one of these answers must first give TestMeta a real value for it, as
// the constructor does for the decimal separator and the year.
void TestMeta::setErlaubteZeichen(ZeichenBereiche) { nichtGebraucht(); }
void TestMeta::setErlaubteZeichenfolgen(const TrieNode&) { nichtGebraucht(); }
const ZeichenBereiche& TestMeta::getErlaubteZeichen() const { nichtGebraucht(); }
const TrieNode& TestMeta::getErlaubteZeichenfolgen() const { nichtGebraucht(); }
const std::vector<std::string>& TestMeta::getUsbIndexFelder() const { nichtGebraucht(); }
const boost::posix_time::ptime& TestMeta::getVZBeginn() const { nichtGebraucht(); }
const std::string& TestMeta::getAnwendung() const { nichtGebraucht(); }
const std::string& TestMeta::getDatenart() const { nichtGebraucht(); }
bool TestMeta::isVZbasiert() const { nichtGebraucht(); }
const std::string& TestMeta::getVZ() const { nichtGebraucht(); }
const std::string& TestMeta::getAppVersion() const { nichtGebraucht(); }
const std::string& TestMeta::getVersion() const { nichtGebraucht(); }
const std::string& TestMeta::getPfadName(const std::string&) const { nichtGebraucht(); }
const std::string& TestMeta::getUniqueName(const std::string&) const { nichtGebraucht(); }
bool TestMeta::istFeld(const std::string&) const { nichtGebraucht(); }
bool TestMeta::istContainer(const std::string&) const { nichtGebraucht(); }
const std::vector<long>& TestMeta::getMaxIndices(const IMetaFeld*) const { nichtGebraucht(); }
const std::vector<long>& TestMeta::getMaxIndices(const std::string&) const { nichtGebraucht(); }
const std::vector<long>& TestMeta::getContainerMaxIndices(const std::string&) const {
  nichtGebraucht();
}
int TestMeta::getInterneNr(const std::string&) const { nichtGebraucht(); }
bool TestMeta::istFeldEindeutig(const std::string&) const { nichtGebraucht(); }
bool TestMeta::istKeinK47DV() const { nichtGebraucht(); }
const std::vector<const IMetaFeld*>& TestMeta::getIndexFields(const std::string&) const {
  nichtGebraucht();
}
bool TestMeta::istIndexField(const std::string&) const { nichtGebraucht(); }
bool TestMeta::hatIndexFields() const { nichtGebraucht(); }
bool TestMeta::istExplizitPflicht(const std::string&) const { nichtGebraucht(); }
const IMetaFeld* TestMeta::getMetaFeld(const std::string&) const { nichtGebraucht(); }
std::set<std::string> TestMeta::getFelderUndContainer(const std::string&) const {
  nichtGebraucht();
}
std::set<std::string> TestMeta::getUnterContainer(const std::string&) const { nichtGebraucht(); }
std::set<std::string> TestMeta::getFelder(const std::string&) const { nichtGebraucht(); }
int TestMeta::getMaxUSB(const std::string&) const { nichtGebraucht(); }
IFormatDefinition* TestMeta::getFormatDefinition(const std::string&) const { nichtGebraucht(); }
int TestMeta::getFeldMaxZeile(const std::string&) const { nichtGebraucht(); }
std::string TestMeta::getPflichtfeldFehlertext(const std::string&) const { nichtGebraucht(); }
bool TestMeta::istZeichenpruefungAus() const { nichtGebraucht(); }

// Builds the table entry in a fixed order: reserve the worst-case size, compress, then describe
// the result with the sizes before and after compression.
TabellenCache::TabellenCache(const std::string& csv) {
  uLongf laenge = compressBound(static_cast<uLong>(csv.size()));
  daten_.resize(laenge);
  // compress reads laenge as the capacity of the buffer and overwrites it with the number of bytes
  // written. daten_ is not shrunk afterwards, so the entry below must take its size from laenge
  // and not from daten_.size().
  if (compress(daten_.data(), &laenge, reinterpret_cast<const Bytef*>(csv.data()),
               static_cast<uLong>(csv.size())) != Z_OK) {
    throw std::runtime_error("compress failed");
  }
  // The entry points into daten_, which must therefore not be resized from here on. As daten_ is
  // declared before cache_, it is destroyed after it. For the CSV text "Code\nDE\n" the first size
  // is 8.
  const TabellenEintrag eintraege[] = {{"Laender", static_cast<std::int32_t>(csv.size()),
                                        static_cast<std::int32_t>(laenge), daten_.data()},
                                       {nullptr, 0, 0, nullptr}};
  cache_ = std::make_unique<ITableCache>(eintraege);
}

// Folding several findings into one marker makes a comparison with a single expected key fail when
// a format reports more than once.
std::string Pruefung::schluessel() const {
  if (befunde.empty()) return "";
  if (befunde.size() > 1) return "(several)";
  return befunde[0].schluessel;
}

// The context receives the addresses of these locals, so it is valid only during this call. The
// findings are read from the sink after the check has returned, and a new sink for each call keeps
// them apart from earlier checks.
Pruefung pruefe(const IFormatDefinition& format, const std::string& wert,
                const DarstellungsOptionen& optionen, const IMetaDataValidierung& meta) {
  const TestKennung kennung;
  const TestDaten daten;
  TestSammler sammler;
  const FormatPruefKontext kontext(wert, &kennung, &sammler, false, &optionen, nullptr, nullptr,
                                   &daten);
  const int ergebnis = format.pruefe(kontext, meta);
  return {ergebnis, sammler.befunde};
}

Pruefung pruefe(const IFormatDefinition& format, const std::string& wert,
                const DarstellungsOptionen& optionen) {
  // Taking the separator from the options keeps the meta data and the options in agreement; 2018
  // is the year that optionen() uses as well.
  const TestMeta meta(optionen.standardDezimalTrenner(), 2018);
  return pruefe(format, wert, optionen, meta);
}

Pruefung pruefe(const IFormatDefinition& format, const std::string& wert) {
  // The empty list sets no option, which leaves just the separator '.' and the year.
  return pruefe(format, wert, optionen({}));
}

// The standard separator is passed beside the entries and not as one of them, so a test can vary
// it independently of the options.
DarstellungsOptionen optionen(const std::vector<std::pair<std::string, std::string>>& eintraege,
                              char standardTrenner) {
  DarstellungsInformation info;
  for (const auto& e : eintraege) info.set(e.first, e.second);
  return DarstellungsOptionen(standardTrenner, info, 2018);
}

}  // namespace formattest
}  // namespace zelvarrules_52_0
