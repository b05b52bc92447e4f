// The content variables of BaseFixation2: sender blocks, taxpayer names, tax office, tax
// number and period.
#include <boost/lexical_cast.hpp>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/print/fixations/base_fixation2.h"
#include "comp/ivratvx2/tvx_daten.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace ivra::print2::businesslogic {

namespace {

// Sends every message of the content exports below through the plug-in's own logger, with the
// host's numeric level; level 3 goes with a code that is printed as it stands, level 4 with a
// value that could not be obtained or resolved.
void log(int level, const std::string& text) { tvx2::getLogger().log(level, text); }

// A null map and a missing variable both give the empty text, so callers cannot tell "not
// configured" from "configured empty". That lets an absent prefix be concatenated without a
// further check.
std::string leseText(const SimplyTypedMap* map, const std::string& name) {
  std::string wert;
  if (map != nullptr) map->getStringVariable(name, wert);
  return wert;
}

// A field path exists when the data-set service finds a field for it.
bool feldWert(const DataSetServiceIVrADataImpl& service, const std::string& pfad,
              std::string& wert) {
  // The out parameter is written only on success. After a failed lookup it still holds the value
  // of an earlier one, so callers that share one buffer may use it only inside the branch that
  // tested the result. A field that exists with an empty value counts as found.
  BaseIntrusivePtr<DataField> feld;
  if (!service.getDataField(pfad, feld) || !feld) return false;
  wert = feld->getWert();
  return true;
}

// The value of a path that is not empty and exists.
bool belegt(const DataSetServiceIVrADataImpl& service, const std::string& pfad, std::string& wert) {
  // The emptiness test concerns the path, not the value: a configured field whose text is empty
  // still passes and hands back "".
  return !pfad.empty() && feldWert(service, pfad, wert);
}

// Here a missing field and an empty one become the same, which suits callers that print the value
// either way.
std::string wertOderLeer(const DataSetServiceIVrADataImpl& service, const std::string& pfad) {
  std::string wert;
  feldWert(service, pfad, wert);
  return wert;
}

// Builds the names the template reads; number 2 and "plzort" give "export.absender.2.plzort". The
// number keeps several sender blocks apart in one export map.
std::string senderVariable(int nummer, const char* teil) {
  return "export.absender." + std::to_string(nummer) + "." + teil;
}

const char kKeinService[] =
    "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!";

const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The period word of a code number; false for a number without one.
bool zeitraumWort(int nummer, std::string& wort) {
  // Codes 1 to 12 are months, shifted by one for the zero-based table, so 3 gives "März". Codes 41
  // to 44 are quarters, so 42 becomes 42 - 40 = 2 and prints "2. Kalendervierteljahr".
  if (nummer >= 1 && nummer <= 12) {
    wort = kMonate[nummer - 1];
  } else if (nummer == 19) {
    wort = "Kalenderjahr";
  } else if (nummer >= 41 && nummer <= 44) {
    wort = std::to_string(nummer - 40) + ". Kalendervierteljahr";
  } else {
    // The word is left untouched here; exportPeriod relies on that and goes on with its empty
    // text.
    return false;
  }
  return true;
}

}  // namespace

// The plain variant of the three sender exports: each line comes from one field, and there is no
// choice between kinds of address. Heading, name, street and postcode line are set even when their
// fields are missing, so a caller gets no sign of an incomplete sender.
void BaseFixation2::exportSenderFromPaths(
    FormatState* state, SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap, int nummer,
    const std::string& ueberschrift, const std::string& namePfad, const std::string& strassePfad,
    const std::string& plzPfad, const std::string& ortPfad, const std::string& telefonPfad,
    const std::string& emailPfad) {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) {
    log(4, kKeinService);
    return;
  }
  const std::string telefonPrefix = leseText(konfiguration, "absender.prefix.telefonnr");
  const std::string emailPrefix = leseText(konfiguration, "absender.prefix.email");
  const std::string plz = wertOderLeer(*service, plzPfad);
  const std::string ort = wertOderLeer(*service, ortPfad);
  const std::string telefon = wertOderLeer(*service, telefonPfad);
  const std::string email = wertOderLeer(*service, emailPfad);
  exportMap->setStringVariable(senderVariable(nummer, "ueberschrift"), ueberschrift);
  exportMap->setStringVariable(senderVariable(nummer, "name"), wertOderLeer(*service, namePfad));
  exportMap->setStringVariable(senderVariable(nummer, "strasseMitHausNr"),
                               wertOderLeer(*service, strassePfad));
  // Only a missing postcode is special: the town then stands alone without a leading blank. With
  // postcode "12345" and no town the result is "12345 ", blank included.
  exportMap->setStringVariable(senderVariable(nummer, "plzort"),
                               plz.empty() ? ort : plz + " " + ort);
  // The variable stays unset without a number, because otherwise the configured prefix would be
  // printed with nothing behind it. The e-mail address is treated the same way.
  if (!telefon.empty()) {
    exportMap->setStringVariable(senderVariable(nummer, "telefonnr"), telefonPrefix + telefon);
  }
  if (!email.empty()) {
    exportMap->setStringVariable(senderVariable(nummer, "email"), emailPrefix + email);
  }
}

// Builds the block by testing which fields exist, then leaves telephone and e-mail to
// exportDataField, which puts the prefix before the value. Name and address lines are composed
// here because each joins several fields.
bool BaseFixation2::exportSender(FormatState* state, SimplyTypedMap* konfiguration,
                                 SimplyTypedMap* exportMap, int nummer,
                                 const std::string& ueberschrift, const SenderFeldPfade& pfade) {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) {
    log(4, kKeinService);
    return false;
  }
  const std::string telefonPrefix = leseText(konfiguration, "absender.prefix.telefonnr");
  const std::string emailPrefix = leseText(konfiguration, "absender.prefix.email");
  const DataSetServiceIVrADataImpl& s = *service;
  std::string bezeichnung;
  std::string name;
  const bool mitBezeichnung = belegt(s, pfade.bezeichnung, bezeichnung);
  const bool mitName = belegt(s, pfade.name, name);
  // This exit has to stay ahead of the first write, so that a false result leaves the export map
  // as it was. Presence decides, not content: a name field with empty text is enough to go on.
  if (!mitBezeichnung && !mitName) return false;

  std::string wert;
  std::string namenszeile;
  if (mitBezeichnung) namenszeile = bezeichnung + " ";
  if (feldWert(s, pfade.vorname, wert)) namenszeile += wert;
  // The trim runs only when the name field exists. "Dr. " plus "Eva" plus " Muster" becomes "Dr.
  // Eva Muster", and a name alone loses its leading blank, while a designation alone keeps the
  // blank put behind it.
  if (feldWert(s, pfade.name, wert)) namenszeile = util::trim(namenszeile + " " + wert);
  exportMap->setStringVariable(senderVariable(nummer, "name"), namenszeile);
  exportMap->setStringVariable(senderVariable(nummer, "ueberschrift"), ueberschrift);

  std::string strasse;
  if (feldWert(s, pfade.strasse, wert)) strasse = wert;
  // The number is normalised before it is appended, so "007" prints as "7"; the supplement below
  // is taken over as it stands.
  if (feldWert(s, pfade.hausnummer, wert)) strasse += " " + util::normalizeNumber(wert);
  if (feldWert(s, pfade.hausnummerZusatz, wert)) strasse += " " + wert;

  // The first kind of address whose leading field exists makes the postcode line.
  std::string plzort;
  std::string ort;
  std::string postfachOrt;
  // Both towns are read before the branches because several of them need one, and the
  // large-customer and PO box branches fall back from the PO box town to the ordinary one.
  const bool mitOrt = feldWert(s, pfade.ort, ort);
  const bool mitPostfachOrt = feldWert(s, pfade.postfachOrt, postfachOrt);
  // The order of the branches is the precedence: domestic postcode, foreign postcode,
  // large-customer postcode, PO box. With both a postcode and a PO box present, the postcode wins
  // and the street collected above stays.
  if (feldWert(s, pfade.plz, wert)) {
    plzort = wert;
    if (mitOrt) plzort += " " + ort;
  } else if (feldWert(s, pfade.auslandsPlz, wert)) {
    plzort = wert;
    if (mitOrt) plzort += " " + ort;
    if (feldWert(s, pfade.land, wert)) plzort += " " + wert;
  } else if (feldWert(s, pfade.grosskundenPlz, wert)) {
    plzort = wert;
    if (mitPostfachOrt) {
      plzort += " " + postfachOrt;
    } else if (mitOrt) {
      plzort += " " + ort;
    }
  } else if (feldWert(s, pfade.postfach, wert)) {
    // The PO box line replaces whatever street was collected, since both share the variable
    // strasseMitHausNr.
    strasse = "Postfach " + wert;
    if (feldWert(s, pfade.postfachPlz, wert)) plzort = wert;
    if (mitPostfachOrt) {
      plzort += " " + postfachOrt;
    } else if (mitOrt) {
      plzort += " " + ort;
    }
  }
  if (!strasse.empty()) {
    exportMap->setStringVariable(senderVariable(nummer, "strasseMitHausNr"), strasse);
  }
  // Unlike the street, this variable is set even when no kind of address was found; it is then
  // empty.
  exportMap->setStringVariable(senderVariable(nummer, "plzort"), plzort);

  exportDataField(state, pfade.telefon, exportMap, senderVariable(nummer, "telefonnr"), true,
                  telefonPrefix);
  if (!pfade.email.empty()) {
    exportDataField(state, pfade.email, exportMap, senderVariable(nummer, "email"), true,
                    emailPrefix);
  }
  return true;
}

// Composes the block from a base path and relative paths, which lets one set of path records serve
// several places in the data. The name layout picks the name parts, and the first address record
// whose key entry exists supplies the address.
bool BaseFixation2::exportSenderBlock(FormatState* state, SimplyTypedMap* konfiguration,
                                      SimplyTypedMap* exportMap, int nummer,
                                      std::string ueberschrift, int namensLayout,
                                      std::string basisPfad, SenderNamePaths namensPfade,
                                      SenderAddressPaths inland, SenderAddressPaths ausland,
                                      SenderAddressPaths postfach) {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) {
    log(4, kKeinService);
    return false;
  }
  const std::string telefonPrefix = leseText(konfiguration, "absender.prefix.telefonnr");
  const std::string emailPrefix = leseText(konfiguration, "absender.prefix.email");
  // The heading is written before the name is known, so a false result still leaves this one
  // variable in the export map.
  exportMap->setStringVariable(senderVariable(nummer, "ueberschrift"), ueberschrift);
  const DataSetServiceIVrADataImpl& s = *service;
  // Base and relative path are joined without a separator, so the relative part must bring its own
  // slash: "/basis" and "/n5" give "/basis/n5". An entry left empty looks up the base path itself.
  auto wertVon = [&](const std::string& relativ, std::string& wert) {
    return feldWert(s, basisPfad + relativ, wert);
  };

  std::string wert;
  std::string namenszeile;
  // Layout 0 joins parts 1, 4 and 5, layouts 1 and 3 take part 5 alone, layout 2 takes part 2.
  // Another number leaves the line empty and so ends in the false return below.
  switch (namensLayout) {
    case 0:
      if (wertVon(namensPfade[1], wert)) namenszeile = wert + " ";
      if (wertVon(namensPfade[4], wert)) namenszeile += wert;
      if (wertVon(namensPfade[5], wert)) namenszeile += " " + wert;
      break;
    case 1:
    case 3:
      if (wertVon(namensPfade[5], wert)) namenszeile = wert;
      break;
    case 2:
      if (wertVon(namensPfade[2], wert)) namenszeile = wert;
      break;
    default:
      break;
  }
  if (namenszeile.empty()) return false;
  exportMap->setStringVariable(senderVariable(nummer, "name"), util::trim(namenszeile));

  // The street parts, the first unchanged, each further one after a blank.
  auto strassenzeile = [&](const SenderAddressPaths& pfade) {
    // The lambda reads into the enclosing function's buffer and overwrites it. The callers
    // therefore fetch the domestic postcode again after the call, or go on with the shared buffer
    // only after a new lookup.
    std::string zeile;
    for (int teil = 1; teil <= 3; ++teil) {
      if (!wertVon(pfade[teil], wert)) continue;
      zeile += teil == 1 ? wert : " " + wert;
    }
    return zeile;
  };
  std::string strasse;
  std::string plzort;
  if (wertVon(inland[5], wert)) {
    strasse = strassenzeile(inland);
    wertVon(inland[5], plzort);
    if (wertVon(inland[6], wert)) plzort += " " + wert;
  } else if (wertVon(ausland[5], wert)) {
    strasse = strassenzeile(ausland);
    // Saves the postcode before the lookup of entry 7 reuses the buffer. Parts "A", "1010" and
    // "Wien" give "A 1010 Wien"; without entry 7 the line starts with a blank, which the trim at
    // the end removes.
    const std::string plz = wert;
    if (wertVon(ausland[7], wert)) plzort = wert;
    plzort += " " + plz;
    if (wertVon(ausland[6], wert)) plzort += " " + wert;
  } else if (wertVon(postfach[8], wert)) {
    strasse = "Postfach " + wert;
    if (wertVon(postfach[5], wert)) plzort = wert;
    if (wertVon(postfach[6], wert)) plzort += " " + wert;
  }
  if (!strasse.empty()) {
    exportMap->setStringVariable(senderVariable(nummer, "strasseMitHausNr"), util::trim(strasse));
  }
  exportMap->setStringVariable(senderVariable(nummer, "plzort"), util::trim(plzort));

  exportDataField(state, basisPfad + namensPfade[8], exportMap, senderVariable(nummer, "telefonnr"),
                  true, telefonPrefix);
  if (!namensPfade[9].empty()) {
    exportDataField(state, basisPfad + namensPfade[9], exportMap, senderVariable(nummer, "email"),
                    true, emailPrefix);
  }
  return true;
}

// Surnames come before first names, and the second taxpayer is looked at only once the first has
// produced a name. The service must not be null as soon as a path for the first taxpayer is
// configured.
void BaseFixation2::exportTaxpayerNames(BaseIntrusivePtr<DataSetServiceIVrADataImpl> service,
                                        SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap) {
  const std::string n1 = leseText(konfiguration, "feldid.stpfl1.nachname");
  const std::string v1 = leseText(konfiguration, "feldid.stpfl1.vorname");
  const std::string n2 = leseText(konfiguration, "feldid.stpfl2.nachname");
  const std::string v2 = leseText(konfiguration, "feldid.stpfl2.vorname");
  // A configuration without paths for the first taxpayer means there is nothing to export, so this
  // ends without a log line.
  if (n1.empty() && v1.empty()) return;
  const DataSetServiceIVrADataImpl& s = *service;
  std::string wert;
  std::string namen;
  if (belegt(s, n1, wert)) namen = wert;
  if (belegt(s, v1, wert)) namen += " " + wert;
  namen = util::trim(namen);
  const std::string optional = leseText(konfiguration, "stpfl.name.optional");
  if (namen.empty()) {
    // With "ja" the variable is set to an empty text; otherwise it stays unset and the log names
    // the two paths that were tried.
    if (optional == "ja") {
      exportMap->setStringVariable("export.steuernamen", "");
    } else {
      log(4, "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >" + n1 + "< oder >" +
                 v1 + "< muss im Nutzdatensatz vorhanden sein.");
    }
    return;
  }
  bool und = false;
  if (belegt(s, n2, wert)) {
    namen += " und " + wert;
    und = true;
  }
  // The flag keeps the joining word from appearing twice. Surname and first name give "Muster Eva
  // und Muster Max", a first name alone gives "Muster Eva und Max".
  if (belegt(s, v2, wert)) {
    if (!und) namen += " und";
    namen += " " + wert;
  }
  exportMap->setStringVariable("export.steuernamen", util::trim(namen));
}

// Without print data, or with a data block of another type, the variable stays unset. In the other
// cases it is set, to the name or to the recipient's number.
void BaseFixation2::exportFinanzamtName(plugin2::iface::IPrintDaten* printDaten,
                                        SimplyTypedMap* exportMap) {
  if (printDaten == nullptr) {
    log(4, "Steuerfall ist nicht gesetzt!");
    return;
  }
  const auto* block = dynamic_cast<const tvx2::TVXDaten*>(printDaten->getNutzdatenblock());
  if (block == nullptr) {
    log(4, "Steuerfalldaten liegen nicht im erwarteten Format vor");
    return;
  }
  const std::string& empfaenger = block->getEmpfaenger();
  const plugin2::iface::IDefdaten* defdaten = printDaten->getDefdaten();
  // Only a recipient with the id "F" is looked up as a tax office; others go straight to the
  // number below, as does a lookup that returns something other than 0.
  if (block->getEmpfaengerId() == "F" && defdaten != nullptr) {
    std::string name1;
    std::string name2;
    std::string strasse;
    std::string plz;
    std::string ort;
    if (defdaten->getFinanzamt(empfaenger, name1, name2, strasse, plz, ort, false) == 0) {
      exportMap->setStringVariable("export.meta.finanzamtname",
                                   name2.empty() ? name1 : name1 + " " + name2);
      return;
    }
  }
  log(4, "Kann Namen fuer Finanzamt mit Nr=" + empfaenger + " nicht ermitteln - vermerke Nummer");
  exportMap->setStringVariable("export.meta.finanzamtname", empfaenger);
}

bool BaseFixation2::convertSteuernummer(plugin2::iface::IDefdaten* defdaten,
                                        const std::string& steuernummer,
                                        SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap,
                                        const std::string& variablenName) {
  std::string anzeige;
  // The null test must come first, as the call behind it uses the pointer. On failure the target
  // variable keeps the value it had.
  if (defdaten == nullptr || defdaten->konvertiereSteuernummer(steuernummer, anzeige) != 0) {
    log(4, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
    return false;
  }
  exportMap->setStringVariable(variablenName,
                               leseText(konfiguration, "prefix.steuernummer") + anzeige);
  return true;
}

bool BaseFixation2::exportPeriod(SimplyTypedMap* exportMap, const std::string& variablenName,
                                 const std::string& jahr, const std::string& zeitraum) {
  std::string wort;
  // No code means the whole year, the same word that code 19 gives.
  if (zeitraum.empty()) {
    wort = "Kalenderjahr";
  } else {
    int nummer = 0;
    bool lesbar = true;
    try {
      // The cast accepts leading zeros and a sign, so "01" and "+3" count as 1 and 3, but it
      // rejects a text such as "4a" as a whole.
      nummer = boost::lexical_cast<int>(zeitraum);
    } catch (const boost::bad_lexical_cast&) {
      lesbar = false;
    }
    if (!lesbar) {
      // A code that is no number is printed as it stands rather than failing the block.
      log(3, "Quartal/Monat im Veranlagungszeitraum nicht lesbar: " + zeitraum +
                 " - wird unveraendert gedruckt");
      wort = zeitraum;
    } else if (!zeitraumWort(nummer, wort)) {
      // The word is still empty here, so code 13 with year 2018 prints " 2018", and the export
      // still returns true.
      log(4, "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " + zeitraum +
                 " - wird ignoriert");
    }
  }
  exportMap->setStringVariable(variablenName, wort + " " + jahr);
  return true;
}

}  // namespace ivra::print2::businesslogic
