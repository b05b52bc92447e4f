#include "forms/ustva_2018/meta_ivra_ustva_2018.h"

#include <atomic>

#include "forms/ustva_2018/feld_tabelle_ivra_ustva_2018.h"
#include "forms/ustva_2018/sxml_ivra_ustva_2018.h"
#include "rules/core/trie_node.h"
#include "rules/meta/meta_data_validierung_intern.h"

namespace ivra_ustva_2018 {

using zelvarrules_52_0::MetaContainerZeile;
using zelvarrules_52_0::MetaDatenartBeschreibung;
using zelvarrules_52_0::MetaFeldZeile;
using zelvarrules_52_0::ZeichenBereich;

// clang-format off
const MetaDatenartBeschreibung kKopf{
    "52.1.0",             // runtime version
    '.',                  // Dezimaltrenner
    "UStVA",              // Datenart
    2018,                 // VZ
    2018,                 // year of the start of the period
    "2018",               // AppVersion
    "ivra",               // Anwendung
    "6.0",                // Version
    "",                   // BranchUrsprung
    true,                 // VZbasiert
    false,                // eXMLRootGroupLevelAsRoot
    "UStVA",              // eXMLRootElementName
    "",                   // eXMLSchemaSpecificationVersion
    "",                   // DVLNamespace
    "1",                  // AnhaengeVersion
    kAnhaengeNamespace,   // AnhaengeNamespace
    true,                 // K47DV
    nullptr,              // no annotations
};

// Path, MaxIndex, IndexFields, MaxUSB, USBIndexFeld path, annotations.
const MetaContainerZeile kContainerTabelle[kAnzahlContainer + 1] = {
    {"/Anmeldungssteuern",                                             1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/DatenLieferant",                              1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall",                                  1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall/Berater",                          1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall/Mandant",                          1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall/Unternehmer",                      1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung",         1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung",          1, "", -1, "", nullptr},
    {"/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung",  1, "", -1, "", nullptr},
    {nullptr,                                                         -1, "", -1, "", nullptr},
};

const MetaFeldZeile* const kFeldTabellen[2] = {kFeldTabelle, nullptr};

// The printable characters of ISO-8859-15 without the no-break space, the soft hyphen, the
// pilcrow and the middle dot, plus line feed and carriage return.
const ZeichenBereich kErlaubteZeichen[kAnzahlErlaubteBereiche] = {
    {10, 10},     // line feed
    {13, 13},     // carriage return
    {32, 126},    // printable ASCII
    {161, 163},   // ¡ ¢ £
    {165, 165},   // ¥
    {167, 167},   // §
    {170, 172},   // ª « ¬
    {174, 179},   // ® ¯ ° ± ² ³
    {181, 181},   // µ
    {185, 187},   // ¹ º »
    {191, 255},   // ¿ and the Latin-1 letters with × and ÷
    {338, 339},   // Œ œ
    {352, 353},   // Š š
    {376, 376},   // Ÿ
    {381, 382},   // Ž ž
    {8364, 8364}, // €
};
// clang-format on

namespace {

std::atomic<bool> gebaut{false};

}  // namespace

Meta_ivra_ustva_2018::Meta_ivra_ustva_2018()
    : datenart_(kKopf, kFeldTabellen, kContainerTabelle, nullptr) {
  // The writer is registered before the reader; the data kind owns both from here on.
  datenart_.setXMLWriter(new SXMLWriter_ivra_ustva_2018(datenart_));
  datenart_.setXMLReader(new SXMLReader_ivra_ustva_2018(datenart_));
  zelvarrules_52_0::MetaDataValidierungIntern& validierung = *datenart_.getMetaDataValidierung();
  validierung.setErlaubteZeichen(zelvarrules_52_0::ZeichenBereiche(
      std::begin(kErlaubteZeichen), std::end(kErlaubteZeichen)));
  // No sequences beyond single characters.
  const zelvarrules_52_0::TrieNode keineFolgen;
  validierung.setErlaubteZeichenfolgen(keineFolgen);
}

Meta_ivra_ustva_2018::~Meta_ivra_ustva_2018() = default;

const std::set<std::string>& Meta_ivra_ustva_2018::getSchluessel() const {
  return datenart_.getSchluessel();
}

const std::string& Meta_ivra_ustva_2018::getName() const { return datenart_.getName(); }

const boost::any& Meta_ivra_ustva_2018::getWert(const std::string& key) const {
  return datenart_.getWert(key);
}

boost::any Meta_ivra_ustva_2018::getWertParams(const std::string& key,
                                               const std::vector<boost::any>& parameters) const {
  return datenart_.getWertParams(key, parameters);
}

zelvarrules_52_0::IMetaDataValidierung& Meta_ivra_ustva_2018::getMetaDataValidierung() const {
  return *datenart_.getMetaDataValidierung();
}

const Meta_ivra_ustva_2018& getMetaInstanz() {
  // A constructor that throws leaves the static uninitialised: the next call builds again.
  static const Meta_ivra_ustva_2018 instanz;
  gebaut.store(true, std::memory_order_release);
  return instanz;
}

bool istMetaInstanzGebaut() { return gebaut.load(std::memory_order_acquire); }

}  // namespace ivra_ustva_2018
