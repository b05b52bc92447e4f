/*
 * Turns the SAX events of an S-XML document into indexed field values. Start and end tags move one
 * path string, and the table row at that path decides what an element or attribute becomes.
 * Occurrence counters keyed by the same path supply the indices, so a value has to be stored while
 * its element is still on the path. Attributes are stored at the start tag, the text of elements
 * without child elements at the end tag. Problems with the schema or the indices are logged and
 * collected and the read goes on, while a broken table raises an exception.
 */
#include "rules/xml/sxml_nutzdaten_handler.h"

#include <algorithm>
#include <boost/any.hpp>
#include <stdexcept>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XMLString.hpp>

#include "rules/core/rt_external_identifier.h"
#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

namespace {
const char kIndexPrefix[] = "Fehler bei der Ermittlung der Indices: ";
const XMLCh kVersion[] = u"version";
// The text std::map::at raises with on the platform the tables were written for; the handler
// gives it for a sequence group or member row missing from its lookup maps.
const char kUngueltigerSchluessel[] = "invalid map<K, T> key";

// Sets position level, 1-based levels being the table's business: a level outside the
// indices means a broken table and ends the read.
void setzeIndex(std::vector<int>& indices, int ebene, int wert) {
  // A sequence group with an empty context path, for example, has level 0 - 1 = -1 and ends here.
  if (ebene < 0 || static_cast<std::size_t>(ebene) >= indices.size()) {
    throw std::out_of_range("Ebene " + intToString(ebene) + " ausserhalb der Indices");
  }
  indices[static_cast<std::size_t>(ebene)] = wert;
}

// Every index between von and bis (both inclusive) that is still 0 becomes 1.
void fuelleLuecken(std::vector<int>& indices, int von, int bis) {
  for (int i = std::max(von, 0); i <= bis && static_cast<std::size_t>(i) < indices.size(); ++i) {
    // An index that a sequence group has already set is kept.
    if (indices[static_cast<std::size_t>(i)] == 0) indices[static_cast<std::size_t>(i)] = 1;
  }
}

std::string indexText(const std::vector<int>& indices) {
  std::string text = "[ ";
  for (int i : indices) text += intToString(i) + " ";
  return text + "]";
}

}  // namespace

const SXMLFehlerInformation SXMLFehlerInformation::kAttributImSchemaNichtDefiniert = {
    "attributImSchemaNichtDefiniert", ""};
const SXMLFehlerInformation SXMLFehlerInformation::kElementImSchemaNichtDefiniert = {
    "elementImSchemaNichtDefiniert", ""};
const SXMLFehlerInformation SXMLFehlerInformation::kElementWiederholungNichtErlaubt = {
    "elementWiederholungNichtErlaubt", kIndexPrefix};
const SXMLFehlerInformation SXMLFehlerInformation::kIndexFuerFeldBereitsGesetzt = {
    "indexFuerFeldBereitsGesetzt", kIndexPrefix};
const SXMLFehlerInformation SXMLFehlerInformation::kIndexFuerKontextBereitsGesetzt = {
    "indexFuerKontextBereitsGesetzt", kIndexPrefix};
const SXMLFehlerInformation SXMLFehlerInformation::kIndexFuerMZIBereitsGesetzt = {
    "indexFuerMZIBereitsGesetzt", kIndexPrefix};
const SXMLFehlerInformation SXMLFehlerInformation::kIndexFuerVordruckBereitsGesetzt = {
    "indexFuerVordruckBereitsGesetzt", kIndexPrefix};
const SXMLFehlerInformation SXMLFehlerInformation::kNichtAlleIndicesGesetzt = {
    "nichtAlleIndicesGesetzt", kIndexPrefix};

SXMLNutzdatenHandler::SXMLNutzdatenHandler(const IMetaDatenartVZApp& meta,
                                           const SXMLElementTabelle& tabelle,
                                           const XMLReaderErgebnis& ergebnis, ILogger* logger,
                                           std::vector<Einlesefehler>& fehler)
    : ProtokollierenderSaxHandler(logger), meta_(meta), ziele_(ergebnis), fehler_(fehler) {
  std::set<std::string> sequenzen;
  for (const SXMLElementInfo& zeile : tabelle) {
    // A group keeps its full XPath as key, because dropping its step would leave the XPath of its
    // parent. The other rows are found by the path the document has.
    if (zeile.isSequence) {
      sequenzen.insert(zeile.xpath);
      zeilen_.emplace(zeile.xpath, zeile);
    } else {
      zeilen_.emplace(sxmlOhneSequenzSchritte(zeile.xpath), zeile);
    }
  }
  // A second pass, as a member's row may stand before that of its group.
  for (const SXMLElementInfo& zeile : tabelle) {
    const std::size_t letzteKlammer = zeile.xpath.rfind('{');
    if (letzteKlammer == std::string::npos || letzteKlammer == 0) continue;
    // Cuts before the slash of the last step: "/{}:A/{}:[Sequenz1]/{}:B" has its last brace at 20,
    // and the first 19 characters are the group. Deeper descendants of the group thus do not count
    // as members.
    const std::string gruppe = zeile.xpath.substr(0, letzteKlammer - 1);
    if (sequenzen.count(gruppe) == 0) continue;
    const std::string mitglied = sxmlOhneSequenzSchritte(zeile.xpath);
    sequenzVonMitglied_.emplace(mitglied, gruppe);
    mitgliederVonSequenz_[gruppe].push_back(mitglied);
  }
}

void SXMLNutzdatenHandler::melde(const SXMLFehlerInformation& fehler, const std::string& meldung) {
  if (logger_->isErrorEnabled()) logger_->error(meldung);
  // The prefix goes into the collected entry but not into the log.
  fehler_.push_back({fehler.key, fehler.textPrefix + meldung});
}

const SXMLElementInfo* SXMLNutzdatenHandler::zeile(std::string_view xpath) const {
  const auto gefunden = zeilen_.find(xpath);
  return gefunden == zeilen_.end() ? nullptr : &gefunden->second;
}

int& SXMLNutzdatenHandler::zaehler(std::string_view xpath) {
  const auto gefunden = vorkommen_.find(xpath);
  // Raises instead of starting a counter, which would put a 0 among the 1-based indices.
  if (gefunden == vorkommen_.end()) throw std::out_of_range(kUngueltigerSchluessel);
  return gefunden->second;
}

std::string_view SXMLNutzdatenHandler::offenerPfad(std::size_t k) const {
  // A view into pfad_, to be used before the path changes; level 0 is the root.
  return std::string_view(pfad_).substr(0, ebenen_[k].ende);
}

void SXMLNutzdatenHandler::betrete(std::string_view schritt) {
  pfad_ += schritt;
  ebenen_.push_back(Ebene{pfad_.size(), {}});
}

void SXMLNutzdatenHandler::verlasse() {
  const std::size_t elternEnde = ebenen_.size() > 1 ? ebenen_[ebenen_.size() - 2].ende : 0;
  // Counts belong to one occurrence of the parent: dropping them lets the children of the next one
  // start at 1. The element's own count stays until its parent closes.
  for (const std::string& kind : ebenen_.back().kinder) {
    vorkommen_.erase(pfad_ + kind);
  }
  ebenen_.pop_back();
  pfad_.resize(elternEnde);
}

// Runs while zuletztBeendet_ still names the element closed last. With members A (row 3) and B
// (row 4), the elements A B A B go thus: the first A sets the group to 1, B has the higher row and
// stays in that repetition, the second A has a lower row than B and raises the group to 2. An
// equal row, as in A A, starts a repetition too.
void SXMLNutzdatenHandler::zaehleVorkommen(std::string_view xpath) {
  const auto sequenz = sequenzVonMitglied_.find(xpath);
  if (sequenz != sequenzVonMitglied_.end()) {
    const std::string& gruppe = sequenz->second;
    const std::vector<std::string>& mitglieder = mitgliederVonSequenz_.at(gruppe);
    bool neueWiederholung = true;
    if (std::find(mitglieder.begin(), mitglieder.end(), zuletztBeendet_) == mitglieder.end()) {
      vorkommen_[gruppe] = 1;
    } else {
      const SXMLElementInfo* vorher = zeile(zuletztBeendet_);
      const SXMLElementInfo* jetzt = zeile(xpath);
      if (vorher == nullptr || jetzt == nullptr) throw std::out_of_range(kUngueltigerSchluessel);
      if (vorher->index < jetzt->index) {
        neueWiederholung = false;
      } else {
        ++vorkommen_[gruppe];
      }
    }
    if (neueWiederholung) {
      // Members count from 1 again in a new repetition. This may erase the entry of xpath itself,
      // so the lookup below has to come afterwards.
      for (const std::string& mitglied : mitglieder) vorkommen_.erase(mitglied);
    }
  }
  auto zaehlerDa = vorkommen_.find(xpath);
  if (zaehlerDa == vorkommen_.end()) zaehlerDa = vorkommen_.emplace(std::string(xpath), 0).first;
  ++zaehlerDa->second;
}

std::vector<int> SXMLNutzdatenHandler::indices(const std::string& feld) {
  const bool k47dv = boost::any_cast<bool>(meta_.getWert("K47DV"));
  return k47dv ? indicesK47DV(feld) : indicesMZI(feld);
}

std::vector<int> SXMLNutzdatenHandler::indicesK47DV(const std::string& feld) {
  const int n = static_cast<int>(std::count(feld.begin(), feld.end(), '/'));
  std::vector<int> ergebnis(static_cast<std::size_t>(n), 0);
  int tiefste = -1;
  const std::string& letzter = pfad_;
  // Goes from the root inwards; tiefste is the deepest level set so far, and contexts and fields
  // must lie below it. For "/Erklaerung/Posten/Betrag" in the third Posten the root sets level 0
  // to 1, Posten level 1 to 3 and the field level 2 to 1, which gives {1, 3, 1}.
  for (std::size_t k = 0; k < ebenen_.size(); ++k) {
    const std::string_view p = offenerPfad(k);
    const auto sequenz = sequenzVonMitglied_.find(p);
    if (sequenz != sequenzVonMitglied_.end()) {
      const SXMLElementInfo* gruppe = zeile(sequenz->second);
      if (gruppe == nullptr) throw std::out_of_range(kUngueltigerSchluessel);
      if (gruppe->kind != 'X') {
        const int ebene = gruppe->kind == 'V' ? 0 : sxmlEbene(gruppe->contextPath);
        // tiefste stays as it is, so the member can still set its own level; filling the gaps then
        // keeps the index set here.
        setzeIndex(ergebnis, ebene, zaehler(sequenz->second));
      }
    }
    const SXMLElementInfo* z = zeile(p);
    if (z == nullptr) continue;
    if (z->kind == 'K' || z->kind == 'S') {
      const int ebene = sxmlEbene(z->contextPath);
      if (tiefste < ebene) {
        fuelleLuecken(ergebnis, tiefste + 1, ebene - 1);
        setzeIndex(ergebnis, ebene, zaehler(p));
        tiefste = ebene;
      } else {
        melde(SXMLFehlerInformation::kIndexFuerKontextBereitsGesetzt,
              "Der Index fuer den Kontext " + z->contextPath + " wurde fuer das Feld " + feld +
                  " bereits gesetzt (" + letzter + ").");
      }
    } else if (z->kind == 'V') {
      setzeIndex(ergebnis, 0, zaehler(p));
      tiefste = 0;
    }
    if ((z->kind == 'F' || z->kind == 'S') && p == letzter) {
      const int ebene = sxmlEbene(z->fieldPath);
      if (tiefste < ebene) {
        fuelleLuecken(ergebnis, tiefste + 1, ebene - 1);
        // A context with a value holds it once, so the field level is 1; its own count has gone
        // into the context level.
        setzeIndex(ergebnis, ebene, z->kind == 'F' ? zaehler(p) : 1);
        tiefste = ebene;
      } else {
        melde(SXMLFehlerInformation::kIndexFuerFeldBereitsGesetzt,
              "Der Index fuer das  Feld " + feld + " wurde bereits gesetzt (" + letzter + ").");
      }
    }
  }
  // Reported only: the indices are returned as they are, possibly with a 0, and the value is still
  // stored.
  if (tiefste < n - 1) {
    melde(SXMLFehlerInformation::kNichtAlleIndicesGesetzt,
          "Fuer das Feld " + feld + " wurden nicht alle Indices gesetzt (" + letzter + ").");
  }
  return ergebnis;
}

std::vector<int> SXMLNutzdatenHandler::indicesMZI(const std::string& feld) {
  std::vector<int> ergebnis(2, 0);
  const std::string& letzter = pfad_;
  for (std::size_t k = 0; k < ebenen_.size(); ++k) {
    const std::string_view p = offenerPfad(k);
    const SXMLElementInfo* z = zeile(p);
    if (z == nullptr) continue;
    if (z->kind == 'V') ergebnis[0] = zaehler(p);
    if (z->isMzi) {
      // Counts start at 1, so 0 means that no repeated element has been met yet.
      if (ergebnis[1] == 0) {
        ergebnis[1] = zaehler(p);
      } else {
        melde(SXMLFehlerInformation::kIndexFuerMZIBereitsGesetzt,
              "Der Index fuer die MZI-Wiederholung wurde fuer das Feld " + feld +
                  " bereits gesetzt (" + letzter + ").");
      }
    } else if (z->kind != 'V' && zaehler(p) > 1) {
      // The two indices have no place for this repetition, so it is reported for the field; the
      // value is stored nevertheless.
      melde(SXMLFehlerInformation::kElementWiederholungNichtErlaubt,
            "Das XML-Element '" + sxmlAnzeigeForm(std::string(p)) +
                "' darf nicht mehrfach angegeben werden (Feld=" + feld + ").");
    }
  }
  for (int& i : ergebnis) {
    if (i == 0) i = 1;
  }
  return ergebnis;
}

void SXMLNutzdatenHandler::speichereFeld(const std::string& feld, const std::string& wert) {
  // Depends on the current path, so the element or attribute has to be on it and counted.
  const std::vector<int> feldIndices = indices(feld);
  if (logger_->isDebugEnabled()) {
    logger_->debug("Fuege Feld '" + feld + "' mit Indices " + indexText(feldIndices) +
                   " und Wert '" + wert + "' hinzu.");
  }
  const RtExternalIdentifier identifier(feld, feldIndices, -2);
  ziele_.Daten->addWert(&identifier, wert);
}

void SXMLNutzdatenHandler::speichereZusatzdaten(const std::string& xpath, const std::string& wert) {
  // emplace keeps the first value when an XPath comes again, as there are no indices to tell the
  // two apart.
  if (ziele_.Zusatzdaten != nullptr) ziele_.Zusatzdaten->emplace(xpath, wert);
}

void SXMLNutzdatenHandler::startElement(const XMLCh* const uri, const XMLCh* const localname,
                                        const XMLCh* const, const xercesc::Attributes& attrs) {
  // Comes first because it throws beyond the depth bound, before the state here changes.
  betreteElement();
  // Drops text that stood in the parent before this child.
  text_.clear();
  blattOffen_ = true;
  if (wurzelAusstehend_) {
    const XMLCh* version = attrs.getValue(kVersion);
    if (version != nullptr && ziele_.SteuerungsInformation != nullptr) {
      ziele_.SteuerungsInformation->setVersion(transcoder_.transcode(version));
    }
    wurzelAusstehend_ = false;
  }
  // Same form as in the table, so the path can match a row's key exactly; an element without a
  // namespace gives "/{}:name".
  std::string schritt = "/{";
  transcoder_.appendTo(schritt, uri, xercesc::XMLString::stringLen(uri));
  schritt += "}:";
  transcoder_.appendTo(schritt, localname, xercesc::XMLString::stringLen(localname));
  betrete(schritt);
  zaehleVorkommen(pfad_);

  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    const std::string name = transcoder_.transcode(attrs.getLocalName(i));
    const std::string attributSchritt =
        "/{" + transcoder_.transcode(attrs.getURI(i)) + "}:@" + name;
    const std::string attributPfad = pfad_ + attributSchritt;
    const std::string wert = transcoder_.transcode(attrs.getValue(i));
    const SXMLElementInfo* z = zeile(attributPfad);
    if (z == nullptr) {
      melde(SXMLFehlerInformation::kAttributImSchemaNichtDefiniert,
            "Das Attribut '" + name + "' ist im XML-Schema nicht definiert (XPath=" +
                sxmlAnzeigeForm(attributPfad) + ").");
    } else if (z->kind == 'F') {
      // The attribute stands on the path like a child element that occurs once.
      betrete(attributSchritt);
      // The index computation asks for the count of the attribute's step and would raise without
      // one. Count and level are taken back below, so that the next attribute starts from the
      // element's path again.
      vorkommen_[attributPfad] = 1;
      speichereFeld(z->fieldPath, wert);
      ebenen_.pop_back();
      pfad_.resize(ebenen_.back().ende);
      vorkommen_.erase(attributPfad);
    } else if (z->kind == 'X') {
      speichereZusatzdaten(attributPfad, wert);
    }
  }
}

void SXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  // The parser may deliver one text in several pieces, so they are joined here.
  transcoder_.appendTo(text_, chars, length);
}

void SXMLNutzdatenHandler::endElement(const XMLCh* const, const XMLCh* const localname,
                                      const XMLCh* const) {
  verlasseElement();
  if (ebenen_.empty()) {
    throw std::runtime_error("SXMLNutzdatenHandler::endElement(): elementStack.empty()");
  }
  const std::string wert = text_;
  // Holds when no child element has closed since the start tag. An unknown element with children
  // is therefore not reported itself, though unknown leaves below it are.
  if (blattOffen_) {
    const SXMLElementInfo* z = zeile(pfad_);
    if (z == nullptr) {
      melde(SXMLFehlerInformation::kElementImSchemaNichtDefiniert,
            "Das Element '" + transcoder_.transcode(localname) +
                "' ist im XML-Schema nicht definiert (XPath=" + sxmlAnzeigeForm(pfad_) + ").");
    } else if (z->kind == 'F' || z->kind == 'S') {
      speichereFeld(z->fieldPath, wert);
    } else if (z->kind == 'X') {
      speichereZusatzdaten(pfad_, wert);
    }
  }
  blattOffen_ = false;
  text_.clear();
  // Copied before verlasse shortens the path; the next start tag uses it to tell whether a
  // sequence group goes on.
  zuletztBeendet_ = pfad_;
  if (ebenen_.size() > 1) {
    const std::size_t elternEnde = ebenen_[ebenen_.size() - 2].ende;
    // Noted with the parent, whose verlasse then erases this element's count.
    ebenen_[ebenen_.size() - 2].kinder.emplace(pfad_.substr(elternEnde));
  }
  verlasse();
}

}  // namespace zelvarrules_52_0
