#include "forms/ustva_2018/sxml_ivra_ustva_2018.h"

#include <string_view>
#include <vector>

#include "forms/ustva_2018/feld_tabelle_ivra_ustva_2018.h"
#include "forms/ustva_2018/meta_ivra_ustva_2018.h"

namespace ivra_ustva_2018 {

using zelvarrules_52_0::MetaContainerZeile;
using zelvarrules_52_0::MetaFeldZeile;
using zelvarrules_52_0::SXMLElementInfo;
using zelvarrules_52_0::SXMLElementTabelle;

namespace {

// The namespaced form of a plain path: every step in the empty namespace.
std::string namespacePfad(std::string_view pfad) {
  std::string ergebnis;
  ergebnis.reserve(pfad.size() * 2);
  std::size_t anfang = 1;
  while (anfang <= pfad.size()) {
    std::size_t ende = pfad.find('/', anfang);
    if (ende == std::string_view::npos) ende = pfad.size();
    ergebnis.append("/{}:").append(pfad.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return ergebnis;
}

// The path before the last "/" (parentPath without a copy).
std::string_view elternPfad(std::string_view pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : pfad.substr(0, slash);
}

// A field row with its path and the path of its container, measured once: the rows are
// searched once per container.
struct FeldPfade {
  const MetaFeldZeile* zeile;
  std::string_view pfad;
  std::string_view eltern;
};

std::vector<FeldPfade> feldPfade(const MetaFeldZeile* felder) {
  std::vector<FeldPfade> pfade;
  std::size_t anzahl = 0;
  while (felder[anzahl].pfad != nullptr) ++anzahl;
  pfade.reserve(anzahl);
  for (const MetaFeldZeile* f = felder; f->pfad != nullptr; ++f) {
    const std::string_view pfad(f->pfad);
    pfade.push_back({f, pfad, elternPfad(pfad)});
  }
  return pfade;
}

void feldZeilen(const std::vector<FeldPfade>& felder, const std::string& containerPfad,
                SXMLElementTabelle& tabelle) {
  for (const FeldPfade& f : felder) {
    if (f.eltern != containerPfad) continue;
    const int index = static_cast<int>(tabelle.size());
    tabelle.push_back(
        {index, namespacePfad(f.pfad), 'F', "", "", f.zeile->pfad, false, false});
  }
}

}  // namespace

SXMLElementTabelle erzeugeSXMLElementTabelle(const MetaContainerZeile* container,
                                             const MetaFeldZeile* feldZeilenTabelle) {
  const std::vector<FeldPfade> felder = feldPfade(feldZeilenTabelle);
  const std::string wurzel = container->pfad;
  const std::string wurzelXPath = namespacePfad(wurzel);
  SXMLElementTabelle tabelle = {
      {0, wurzelXPath, 'V', zelvarrules_52_0::letztesPfadsegment(wurzel), "", "", false, false},
      {1, wurzelXPath + "/{}:@version", 'X', "", "", "", false, false},
      {2, wurzelXPath + "/{}:@art", 'X', "", "", "", false, false},
  };
  bool wurzelFelderGeschrieben = false;
  for (const MetaContainerZeile* c = container + 1; c->pfad != nullptr; ++c) {
    const std::string pfad = c->pfad;
    // The root's fields stand before the second container below the root.
    if (!wurzelFelderGeschrieben && zelvarrules_52_0::parentPath(pfad) == wurzel &&
        tabelle.size() > 3) {
      feldZeilen(felder, wurzel, tabelle);
      wurzelFelderGeschrieben = true;
    }
    const int index = static_cast<int>(tabelle.size());
    tabelle.push_back({index, namespacePfad(pfad), 'K', "", pfad, "", false, false});
    feldZeilen(felder, pfad, tabelle);
  }
  if (!wurzelFelderGeschrieben) feldZeilen(felder, wurzel, tabelle);
  return tabelle;
}

// Built from the constant tables on first use (the first S-XML read or write), not when the
// library is loaded or the meta data are built; destroyed at unload.
const SXMLElementTabelle& sxmlElementTabelle() {
  static const SXMLElementTabelle tabelle =
      erzeugeSXMLElementTabelle(kContainerTabelle, kFeldTabelle);
  return tabelle;
}

SXMLReader_ivra_ustva_2018::SXMLReader_ivra_ustva_2018(
    const zelvarrules_52_0::IMetaDatenartVZApp& meta)
    : meta_(meta) {}

SXMLReader_ivra_ustva_2018::~SXMLReader_ivra_ustva_2018() = default;

void SXMLReader_ivra_ustva_2018::read(const std::string& xml,
                                      zelvarrules_52_0::XMLReaderErgebnis& ergebnis,
                                      zelvarrules_52_0::ILogger* logger,
                                      std::vector<zelvarrules_52_0::Einlesefehler>& fehler) const {
  // The reader holds two references: making it costs nothing.
  zelvarrules_52_0::SXMLReader(meta_, sxmlElementTabelle()).read(xml, ergebnis, logger, fehler);
}

SXMLWriter_ivra_ustva_2018::SXMLWriter_ivra_ustva_2018(
    const zelvarrules_52_0::IMetaDatenartVZApp& meta)
    : meta_(meta) {}

SXMLWriter_ivra_ustva_2018::~SXMLWriter_ivra_ustva_2018() = default;

std::string SXMLWriter_ivra_ustva_2018::write(
    const zelvarrules_52_0::IDaten& daten, const std::map<std::string, std::string>& zusatzdaten,
    const zelvarrules_52_0::ISteuerungsInformation* steuerungsInformation,
    const zelvarrules_52_0::XMLWriterModus& modus, zelvarrules_52_0::ILogger* logger) const {
  return zelvarrules_52_0::SXMLWriter(meta_, sxmlElementTabelle())
      .write(daten, zusatzdaten, steuerungsInformation, modus, logger);
}

}  // namespace ivra_ustva_2018
