// Which rules of the form run, in which order, for which rule kind (Regelart): the document
// group once, then for the first occurrence of "Anmeldungssteuern" list A (kind 0), list B
// (kind 1, the two period rules) or list C = A then B (kind 3); kind 2 runs none. Every rule
// runs inside a timing bracket of the controller under its "mvk_" name. Any other kind
// raises std::runtime_error "Regelart " + n + " wird nicht unterstuetzt." before any rule.
//
// The groups are built once per process from the rule names (thread-safe) and only read
// afterwards. The walk is written against the controller's operations, not its class.
#pragma once

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "forms/ustva_2018/regel_auswertung.h"
#include "forms/ustva_2018/regel_tabellen.h"
#include "rules/core/valid_type.h"

namespace ivra_ustva_2018 {

// One rule: a row of one of the tables.
using RegelVerweis =
    std::variant<const PflichtfeldRegel*, const JahrRegel*, const Kz09Regel*, const Kz23Regel*,
                 const PaarRegel*, const FallartRegel*, const ZeitraumRegel*>;

const RegelKopf& kopfVon(const RegelVerweis& regel);

struct Regelgruppen {
  std::vector<RegelVerweis> dokument;
  std::vector<RegelVerweis> listeA;
  std::vector<RegelVerweis> listeB;
  std::vector<RegelVerweis> listeC;
};

// The groups of the form, built on first use.
const Regelgruppen& regelgruppen();

// Times one rule and runs it; the timing line carries the rule's name and the first element
// of the context's index vector as Datensatz index.
template <class Controller>
void fuehreRegelAus(Controller& c, const RegelVerweis& regel, const std::vector<int>& indizes) {
  const auto token = c.startZeitmessung();
  std::visit([&](const auto* zeile) { pruefeRegel(c, *zeile); }, regel);
  c.logRegelLaufzeit(kopfVon(regel).name, indizes.front(), token);
}

template <class Controller>
void fuehreGruppeAus(Controller& c, const std::vector<RegelVerweis>& gruppe,
                     const std::vector<int>& indizes) {
  for (const RegelVerweis& regel : gruppe) fuehreRegelAus(c, regel, indizes);
}

// The per-occurrence rules run for occurrence 1 at most: the form allows one root element,
// whatever maximum index the data records.
template <class Controller>
void anmeldungssteuernSchleife(Controller& c, const std::vector<RegelVerweis>& liste) {
  if (c.isElementVorhanden(kElementAnmeldungssteuern, 0, 0) == zelvarrules_52_0::FALSCH) return;
  const int maxIndex = c.getMaxIndex(0);
  const int grenze = maxIndex >= 1 ? 1 : maxIndex;
  for (int i = 1; i <= grenze; ++i) {
    if (c.isElementVorhanden(kElementAnmeldungssteuern, i, 0) == zelvarrules_52_0::FALSCH) {
      continue;
    }
    fuehreGruppeAus(c, liste, {i});
  }
}

template <class Controller>
void alleRegelnDerArt(Controller& c, int regelart) {
  const Regelgruppen& gruppen = regelgruppen();
  switch (regelart) {
    case 0:
      fuehreGruppeAus(c, gruppen.dokument, {0});
      anmeldungssteuernSchleife(c, gruppen.listeA);
      return;
    case 1:
      anmeldungssteuernSchleife(c, gruppen.listeB);
      return;
    case 2:
      return;
    case 3:
      fuehreGruppeAus(c, gruppen.dokument, {0});
      anmeldungssteuernSchleife(c, gruppen.listeC);
      return;
    default:
      throw std::runtime_error("Regelart " + std::to_string(regelart) +
                               " wird nicht unterstuetzt.");
  }
}

}  // namespace ivra_ustva_2018
