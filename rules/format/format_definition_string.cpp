/*
 * Implements free text, closed enumerations, open enumerations and enumerations read from a table
 * in one class, told apart by art_. Each constructor fills only the members its kind needs, and
 * the methods decide largely by which of these are filled. A check tests the pattern or else the
 * code list, then line breaks, then the length, and stops at the first finding. The display
 * mapping built during construction serves both the check and the conversion. The table kind keeps
 * a pointer into the table cache, which must therefore outlive the format.
 */
#include "rules/format/format_definition_string.h"

#include <algorithm>
#include <stdexcept>

#include "rules/core/pattern.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_katalog.h"
#include "rules/format/text_pruefung.h"
#include "rules/format/utf8_text.h"

namespace zelvarrules_52_0 {

namespace {

using Fehler = IFormaleFehlerConstants;

// The array ends with a null pointer, and a null array gives an empty list. An entry after the
// first null is not seen.
std::vector<std::string> liste(const char* const* eintraege) {
  std::vector<std::string> ergebnis;
  for (const char* const* e = eintraege; e != nullptr && *e != nullptr; ++e) {
    ergebnis.emplace_back(*e);
  }
  return ergebnis;
}

std::string text(const char* t) { return t == nullptr ? std::string() : std::string(t); }

// A missing column raises an exception, so a table that does not fit the description already stops
// the construction of the format.
const std::vector<std::string>& spalte(const Tabelle& tabelle, const std::string& name) {
  const auto it = tabelle.find(name);
  if (it == tabelle.end()) throw std::out_of_range("invalid map<K, T> key");
  return it->second;
}

// Catches a column or value list that is shorter than the rows it should cover.
const std::string& zelle(const std::vector<std::string>& werte, std::size_t i) {
  if (i >= werte.size()) throw std::out_of_range("invalid vector subscript");
  return werte[i];
}

// Keeps the order of first appearance, which a std::set would lose.
void fuegeEindeutigHinzu(std::vector<std::string>& werte, const std::string& wert) {
  if (std::find(werte.begin(), werte.end(), wert) == werte.end()) werte.push_back(wert);
}

int vorzeichen(long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

// The other constructors delegate to this one, so kind and field type are set before their own
// bodies run.
FormatDefinitionString::FormatDefinitionString(Art art, const std::string& feldtyp) : art_(art) {
  setzeEigenschaft(kEigenschaftFeldtyp, feldtyp);
}

FormatDefinitionString::FormatDefinitionString(const FormatBeschreibungString& b)
    : FormatDefinitionString(Art::kString, "String") {
  minLaenge_ = b.minLaenge;
  maxLaenge_ = b.maxLaenge;
  metaMinLaenge_ = b.metaMinLaenge;
  metaMaxLaenge_ = b.metaMaxLaenge;
  muster_ = VorbereitetesMuster(text(b.muster));
  fehlertext_ = text(b.fehlertext);
  zeilenumbruchErlaubt_ = b.zeilenumbruchErlaubt;
  wertIgnoriert_ = b.wertIgnoriert;
  // A minimum of -1 is published as 1, while minLaenge_ keeps the -1 and passes it on to the
  // length check.
  setzeEigenschaft(kEigenschaftMinLaenge, minLaenge_ == -1 ? 1 : minLaenge_);
  setzeEigenschaft(kEigenschaftMaxLaenge, maxLaenge_);
  if (!fehlertext_.empty()) setzeEigenschaft(kEigenschaftFehlertext, fehlertext_);
}

FormatDefinitionString::FormatDefinitionString(const FormatBeschreibungEnumeration& b)
    : FormatDefinitionString(Art::kEnumeration, "Enumeration") {
  fehlertext_ = text(b.fehlertext);
  codes_ = liste(b.werte);
  // The codes are held twice: the set answers whether a code is allowed, the list keeps the order
  // that vergleiche() relies on.
  codeMenge_.insert(codes_.begin(), codes_.end());
  anzeigeWerte_ = liste(b.oberflaechenwerte);
  // Codes and display values belong together by position. With three codes and two display values,
  // the third code gets no mapping.
  for (std::size_t i = 0; i < codes_.size() && i < anzeigeWerte_.size(); ++i) {
    fuegeZuordnungHinzu(codes_[i], anzeigeWerte_[i]);
  }
  if (b.kategorieSpalten != nullptr) {
    const std::vector<std::string> namen = liste(b.kategorieSpalten);
    const std::vector<std::string> werte = liste(b.kategorieWerte);
    for (std::size_t i = 0; i < codes_.size(); ++i) {
      for (std::size_t j = 0; j < namen.size(); ++j) {
        // The values lie row by row, one row per code. With two columns, the second column of the
        // second code is at 1 * 2 + 1 = 3. A list that is too short raises an exception.
        kategorien_[codes_[i]][namen[j]] = zelle(werte, i * namen.size() + j);
      }
    }
  }
  const std::string sValue = text(b.sValue);
  setzeEigenschaft(kEigenschaftMinLaenge, 1);
  setzeEigenschaft(kEigenschaftMaxLaenge, -1);
  setzeEigenschaft(kEigenschaftFehlertext, fehlertext_);
  setzeEigenschaft(kEigenschaftEnumerationWerte, codes_);
  setzeEigenschaft(kEigenschaftEnumerationOberflaechenwerte, anzeigeWerte_);
  setzeEigenschaft(kEigenschaftEnumerationCategoryValues, kategorien_);
  if (!sValue.empty()) setzeEigenschaft(kEigenschaftSValue, sValue);
}

// The codes are only published as a property. codeMenge_ stays empty, so other values are accepted
// too, and the check comes down to line breaks and length.
FormatDefinitionString::FormatDefinitionString(const FormatBeschreibungOffeneEnumeration& b)
    : FormatDefinitionString(Art::kOffen, "NichtAbgeschlosseneEnumeration") {
  maxLaenge_ = b.maxLaenge;
  codes_ = liste(b.werte);
  setzeEigenschaft(kEigenschaftMinLaenge, 1);
  setzeEigenschaft(kEigenschaftMaxLaenge, maxLaenge_);
  setzeEigenschaft(kEigenschaftEnumerationWerte, codes_);
}

FormatDefinitionString::FormatDefinitionString(const FormatBeschreibungTabellenEnumeration& b,
                                               const ITableCache& tableCache)
    : FormatDefinitionString(Art::kTabelle, "Enumeration") {
  fehlertext_ = text(b.fehlertext);
  // Only the address is kept, because getOberflaechenwert() looks up further columns later.
  tabelle_ = &tableCache.getTable(text(b.tabellenName));
  codeSpalte_ = text(b.codeSpalte);
  // The display column is optional. Without it the code column takes its place, no mapping is
  // built and conversion leaves values as they are.
  const std::string anzeigeSpalte =
      tabelle_->count(codeSpalte_ + "_Display") != 0 ? codeSpalte_ + "_Display" : codeSpalte_;
  const std::vector<std::string>& codeZellen = spalte(*tabelle_, codeSpalte_);
  // The order of these columns fixes the order of the key parts, and callers of
  // getWerteFuerKategorien() have to pass their categories in the same order.
  std::vector<const std::vector<std::string>*> kategorieZellen;
  for (const std::string& name : liste(b.kategorieSpalten)) {
    kategorieZellen.push_back(&spalte(*tabelle_, name));
  }
  // A code may occur in several rows, for instance once per category. Each row is entered under
  // its categories, but codes_ takes the code only at its first appearance. Without category
  // columns, all rows share the empty key.
  for (std::size_t zeile = 0; zeile < codeZellen.size(); ++zeile) {
    std::vector<std::string> schluessel;
    for (const auto* zellen : kategorieZellen) schluessel.push_back(zelle(*zellen, zeile));
    codesNachKategorie_[schluessel].push_back(codeZellen[zeile]);
    if (codeMenge_.insert(codeZellen[zeile]).second) codes_.push_back(codeZellen[zeile]);
  }
  if (anzeigeSpalte != codeSpalte_) {
    const std::vector<std::string>& anzeigeZellen = spalte(*tabelle_, anzeigeSpalte);
    // The loop below reads both columns with one index, so their lengths have to match first.
    if (anzeigeZellen.size() != codeZellen.size()) {
      throw std::invalid_argument("Inconsistent table for columns " + codeSpalte_ + " and " +
                                  anzeigeSpalte);
    }
    for (std::size_t zeile = 0; zeile < codeZellen.size(); ++zeile) {
      fuegeZuordnungHinzu(codeZellen[zeile], anzeigeZellen[zeile]);
      fuegeEindeutigHinzu(anzeigeWerte_, anzeigeZellen[zeile]);
    }
    setzeEigenschaft(kEigenschaftEnumerationOberflaechenwerte, anzeigeWerte_);
  }
  setzeEigenschaft(kEigenschaftMinLaenge, 1);
  setzeEigenschaft(kEigenschaftMaxLaenge, -1);
  setzeEigenschaft(kEigenschaftFehlertext, fehlertext_);
  setzeEigenschaft(kEigenschaftEnumerationWerte, codes_);
}

// emplace leaves an existing entry alone, so the first pair wins in each direction. After (1, A)
// and (2, A) both codes are shown as A, and A is converted back to 1.
void FormatDefinitionString::fuegeZuordnungHinzu(const std::string& code,
                                                 const std::string& anzeige) {
  codeZuAnzeige_.emplace(code, anzeige);
  anzeigeZuCode_.emplace(anzeige, code);
}

// A text given for the field takes precedence over the general one of the catalogue.
std::string FormatDefinitionString::getFehlertext() const {
  return fehlertext_.empty() ? katalogText(Fehler::kEnumerationUngueltig) : fehlertext_;
}

// Under converted enumerations the value is expected in its display form, so a code is refused
// unless it is also a display value. A format without a mapping goes on checking the codes.
bool FormatDefinitionString::istErlaubterWert(const std::string& wert,
                                              const DarstellungsOptionen* optionen) const {
  if (optionen != nullptr && optionen->konvertiereEnumerationen() && !codeZuAnzeige_.empty()) {
    return std::find(anzeigeWerte_.begin(), anzeigeWerte_.end(), wert) != anzeigeWerte_.end();
  }
  return codeMenge_.count(wert) != 0;
}

int FormatDefinitionString::pruefe(const FormatPruefKontext& kontext,
                                   const IMetaDataValidierung&) const {
  const std::string& wert = kontext.getWert();
  // A pattern takes precedence: if there is one, the code list is not consulted.
  if (!muster_.empty()) {
    if (!muster_.passt(wert)) {
      return reportFormatFehler(fehlerschluessel::kStringFalschesMuster,
                                fillFieldPlaceholders(fehlertext_, kontext), kontext);
    }
  } else if (!codeMenge_.empty() && art_ != Art::kOffen &&
             !istErlaubterWert(wert, kontext.getDarstellung())) {
    return reportFormatFehler(fehlerschluessel::kStringFalschesMuster,
                              fillFieldPlaceholders(getFehlertext(), kontext), kontext);
  }
  const bool mitZeilenende =
      std::any_of(wert.begin(), wert.end(), [](char c) { return c == '\r' || c == '\n'; });
  // Tested before the length, so a forbidden line break is reported as such even if the text is
  // also too long.
  if (!zeilenumbruchErlaubt_ && mitZeilenende) {
    return reportFormatFehler(fehlerschluessel::kStringMitNewline,
                              katalogText(Fehler::kStringMitNewline), kontext);
  }
  // A line end "\r\n" counts as one character.
  const std::size_t laenge =
      mitZeilenende ? utf8Length(replaceAll(wert, "\r\n", "\n")) : utf8Length(wert);
  // The length counts characters, not bytes, after line ends are reduced: "a\r\nb" has a length of
  // 3.
  return pruefeTextLaenge(laenge, minLaenge_, maxLaenge_, kontext);
}

std::string FormatDefinitionString::konvertiere(const std::string& wert,
                                                const DarstellungsOptionen& optionen,
                                                bool zuDarstellung,
                                                const IDefdatenSteuernummer*) const {
  // Without a mapping or without the option, both directions return the value as it came.
  if (codeZuAnzeige_.empty() || !optionen.konvertiereEnumerationen()) return wert;
  const auto& zuordnung = zuDarstellung ? codeZuAnzeige_ : anzeigeZuCode_;
  const auto it = zuordnung.find(wert);
  // An unknown value is passed on unchanged, which leaves its rejection to the check.
  return it == zuordnung.end() ? wert : it->second;
}

int FormatDefinitionString::vergleiche(const std::string& a, const std::string& b) const {
  // Closed lists sort by their defined order, not by alphabet: with the codes "B", "A" the result
  // for B and A is 0 - 1, hence -1. An unlisted value gets the position after the last code, so it
  // follows all listed ones and equals any other unlisted value.
  if (art_ != Art::kOffen && !codes_.empty()) {
    const auto position = [this](const std::string& wert) {
      return static_cast<long>(std::find(codes_.begin(), codes_.end(), wert) - codes_.begin());
    };
    return vorzeichen(position(a) - position(b));
  }
  // Reached by free text, open enumerations and lists without codes.
  return vergleicheOhneGrossKlein(a, b);
}

// The set drops codes that several rows repeat under the same categories, and returns them sorted,
// not in table order. An unknown combination gives an empty set.
std::set<std::string> FormatDefinitionString::getWerteFuerKategorien(
    const std::vector<std::string>& kategorien) const {
  const auto it = codesNachKategorie_.find(kategorien);
  if (it == codesNachKategorie_.end()) return {};
  return std::set<std::string>(it->second.begin(), it->second.end());
}

std::string FormatDefinitionString::getOberflaechenwert(const std::string& code,
                                                        const std::string& name) const {
  if (tabelle_ != nullptr) {
    const auto codeIt = tabelle_->find(codeSpalte_);
    // The column name is put together from code column and requested name: "Land" and "Kurz" lead
    // to "Land.Kurz".
    const auto spalteIt = tabelle_->find(codeSpalte_ + "." + name);
    if (codeIt == tabelle_->end() || spalteIt == tabelle_->end()) return "";
    const auto& codesDerZeilen = codeIt->second;
    const auto zeile = std::find(codesDerZeilen.begin(), codesDerZeilen.end(), code);
    const std::size_t i = static_cast<std::size_t>(zeile - codesDerZeilen.begin());
    // For an unknown code, i equals the number of rows, so it has to be tested before it is used
    // as an index. A missing column, code or cell gives an empty text and no exception.
    if (zeile == codesDerZeilen.end() || i >= spalteIt->second.size()) return "";
    return spalteIt->second[i];
  }
  // Formats without a table look in the categories given with the description, again with an empty
  // text for anything not found.
  const auto codeIt = kategorien_.find(code);
  if (codeIt == kategorien_.end()) return "";
  const auto wertIt = codeIt->second.find(name);
  return wertIt == codeIt->second.end() ? "" : wertIt->second;
}

}  // namespace zelvarrules_52_0
