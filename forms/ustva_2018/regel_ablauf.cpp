/*
 * Turns lists of rule names into lists of pointers to table rows. alleRegeln gathers pointers to
 * the rows of all tables, gruppe picks from that pool in the order of a name list, and
 * baueRegelgruppen fills the four groups from the results. regelgruppen keeps them in one static
 * object, so names are compared only while it is being built.
 */
#include "forms/ustva_2018/regel_ablauf.h"

#include <cstring>

namespace ivra_ustva_2018 {
namespace {

// The order of the names is the order in which the rules run; the order of the rows in the tables
// has no effect.
constexpr const char* kDokumentRegeln[] = {
    "mvk_Erstellungsdatum_Pflichtfeld",
    "mvk_Name_Pflichtfeld",
    "mvk_Strasse_Pflichtfeld",
    "mvk_PLZ_Pflichtfeld",
    "mvk_Ort_Pflichtfeld",
    "mvk_UStVA_Df_oder_Svz",
};

constexpr const char* kListeA[] = {
    "mvk_UStVA_Laenge_Kz09",
    "mvk_Df_Kz09_Laenge",
    "mvk_Svz_Kz09_Laenge",
    "mvk_UStVA_Zeitraum_Pflichtfeld",
    "mvk_UStVA_Jahr_Pflichtfeld",
    "mvk_UStVA_Jahr_gleich_VZ",
    "mvk_UStVA_Steuernummer_Pflichtfeld",
    "mvk_UStVA_Kz09_Pflichtfeld",
    "mvk_UStVA_Kz23_Begr_Gemeinsam",
    "mvk_UStVA_Kz35_36_Gemeinsam",
    "mvk_UStVA_Kz46_47_Gemeinsam",
    "mvk_UStVA_Kz52_53_Gemeinsam",
    "mvk_UStVA_Kz73_74_Gemeinsam",
    "mvk_UStVA_Kz76_80_Gemeinsam",
    "mvk_UStVA_Kz78_79_Gemeinsam",
    "mvk_UStVA_Kz83_Gesamtsaldo_Pflichtfeld",
    "mvk_UStVA_Kz84_85_Gemeinsam",
    "mvk_UStVA_Kz95_98_Gemeinsam",
    "mvk_UStVA_Kz94_96_Gemeinsam",
    "mvk_Steuernummer_Pflichtfeld_0",
    "mvk_Df_Kz09_Pflichtfeld",
    "mvk_Df_Jahr_gleich_VZ",
    "mvk_Df_Jahr_Pflichtfeld",
    "mvk_Df_Kz23_Begr_Gemeinsam",
    "mvk_Steuernummer_Pflichtfeld_1",
    "mvk_Svz_Kz09_Pflichtfeld",
    "mvk_Svz_Kz38_Pflichtfeld",
    "mvk_Svz_Jahr_gleich_VZ",
    "mvk_Svz_Jahr_Pflichtfeld",
    "mvk_Svz_Kz23_Begr_Gemeinsam",
};

constexpr const char* kListeB[] = {
    "mvk_UStVA_Zeitraum_Zukunft",
    "mvk_UStVA_Zeitraum_nicht_beendet",
};

// Every rule of the form, for the lookup by name.
std::vector<RegelVerweis> alleRegeln() {
  // The loops must bind by reference: &r has to be the address of the table row itself, since a
  // pointer to a loop copy would dangle.
  std::vector<RegelVerweis> alle;
  for (const auto& r : kPflichtfeldRegeln) alle.emplace_back(&r);
  for (const auto& r : kJahrRegeln) alle.emplace_back(&r);
  for (const auto& r : kKz09Regeln) alle.emplace_back(&r);
  for (const auto& r : kKz23Regeln) alle.emplace_back(&r);
  for (const auto& r : kPaarRegeln) alle.emplace_back(&r);
  alle.emplace_back(&kFallartRegel);
  alle.emplace_back(&kZeitraumZukunft);
  alle.emplace_back(&kZeitraumNichtBeendet);
  return alle;
}

template <std::size_t N>
std::vector<RegelVerweis> gruppe(const std::vector<RegelVerweis>& alle,
                                 const char* const (&namen)[N]) {
  std::vector<RegelVerweis> ergebnis;
  for (const char* name : namen) {
    bool gefunden = false;
    for (const RegelVerweis& regel : alle) {
      // The first row with the name wins, so names must be unique across all tables.
      if (std::strcmp(kopfVon(regel).name, name) == 0) {
        ergebnis.push_back(regel);
        gefunden = true;
        break;
      }
    }
    // The exception leaves regelgruppen() before any rule runs. The opposite case is silent: a row
    // that no list names is never run.
    if (!gefunden) throw std::logic_error(std::string("Regel ohne Tabellenzeile: ") + name);
  }
  return ergebnis;
}

Regelgruppen baueRegelgruppen() {
  const std::vector<RegelVerweis> alle = alleRegeln();
  Regelgruppen gruppen;
  gruppen.dokument = gruppe(alle, kDokumentRegeln);
  gruppen.listeA = gruppe(alle, kListeA);
  gruppen.listeB = gruppe(alle, kListeB);
  // List C is a copy of A with B appended, 30 + 2 rules, so a name added to A or B reaches kind 3
  // by itself.
  gruppen.listeC = gruppen.listeA;
  gruppen.listeC.insert(gruppen.listeC.end(), gruppen.listeB.begin(), gruppen.listeB.end());
  return gruppen;
}

}  // namespace

// The explicit return type is needed: with plain deduction the lambda would return a copy, and the
// reference handed out would dangle.
const RegelKopf& kopfVon(const RegelVerweis& regel) {
  return std::visit([](const auto* zeile) -> const RegelKopf& { return zeile->kopf; }, regel);
}

const Regelgruppen& regelgruppen() {
  // If building throws, the static stays uninitialised and the next call tries again.
  static const Regelgruppen kGruppen = baueRegelgruppen();
  return kGruppen;
}

}  // namespace ivra_ustva_2018
