// The frame every plausibility rule of the form runs in: it announces the rule to the
// controller, walks the rule's index space (one state: the first occurrence of the reported
// field), lets the rule's condition decide whether to fire, and records at most one finding
// per call. A condition evaluates its built-ins left to right and stops at the first FALSCH;
// UNBEKANNT fires like WAHR.
//
// Data must never end a validation run: any std::exception raised while the rule iterates
// and evaluates (a built-in on odd data may throw std::invalid_argument, std::out_of_range,
// boost::bad_lexical_cast or boost::bad_any_cast as well as std::runtime_error) becomes that
// rule's finding, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: " + its message,
// and the next rule runs.
//
// The frame is written against the controller's operations, not its class, so the rules can
// run against any controller with the same built-ins. Everything here lives on the stack of
// one call, except the rules' field references and index states, which each thread keeps per
// table row and per depth (see vorlagenDerZeile, zustaendeDerZeile): safe on any number of threads,
// each with its own controller.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "forms/ustva_2018/regel_tabellen.h"
#include "rules/core/iteration_range.h"
#include "rules/core/iteration_state.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/valid_type.h"

namespace ivra_ustva_2018 {

// Operator codes of the comparisons the rules use.
constexpr int kGroesser = 0;
constexpr int kUngleich = 1;
constexpr int kKleiner = 2;
constexpr int kGleich = 3;

// The first occurrence of a field: no Datensatz index, occurrence 1 on each of its path
// levels below the root.
zelvarrules_52_0::RtIdentifierTemplate feldVorlage(std::string name, int ebenen);
// The first occurrence of a container, one occurrence 1 per segment of its path.
zelvarrules_52_0::RtIdentifierTemplate containerVorlage(std::string pfad);
// The references as a list they are moved into (a braced list would copy each of them).
template <class... Vorlagen>
zelvarrules_52_0::RtIdentifierTemplateList vorlagenListe(Vorlagen&&... vorlagen) {
  zelvarrules_52_0::RtIdentifierTemplateList liste;
  liste.reserve(sizeof...(vorlagen));
  (liste.push_back(std::forward<Vorlagen>(vorlagen)), ...);
  return liste;
}
// The index vector of the first occurrence of a field: -2, then 1 for each path level.
std::vector<int> ersteVorkommen(int ebenen);

// The field references of the rule whose table row starts with kopf. They depend on the row
// alone, and the rows are the form's static tables: each thread builds them at the row's first
// run and keeps them, so that a check does not build them again, with no lock between threads.
template <class BauVorlagen>
const std::invoke_result_t<BauVorlagen&>& vorlagenDerZeile(const RegelKopf& kopf,
                                                           BauVorlagen& bauVorlagen) {
  thread_local std::unordered_map<const RegelKopf*, std::invoke_result_t<BauVorlagen&>> gebaut;
  auto it = gebaut.find(&kopf);
  if (it == gebaut.end()) it = gebaut.emplace(&kopf, bauVorlagen()).first;
  return it->second;
}

// The states of the index space of the rule whose table row starts with kopf, in the order the
// range hands them out. The range is the row's first occurrence and needs no data of a run, so
// each thread builds the states for a depth (kopf.feldEbenen) at its first run and keeps them
// for every row of that depth, as vorlagenDerZeile keeps a row's references.
const std::vector<zelvarrules_52_0::IterationState>& zustaendeDerZeile(const RegelKopf& kopf);

// Runs one rule. bauVorlagen() builds the rule's field references from its row (see
// vorlagenDerZeile); feuert(state, vorlagen) answers whether the rule fires in that state.
template <class Controller, class BauVorlagen, class Feuert>
void regelRahmen(Controller& controller, const RegelKopf& kopf, BauVorlagen bauVorlagen,
                 Feuert feuert) {
  controller.setRule(kopf.pfad, kopf.schwere, false);
  const auto& vorlagen = vorlagenDerZeile(kopf, bauVorlagen);
  try {
    for (const zelvarrules_52_0::IterationState& zustand : zustaendeDerZeile(kopf)) {
      if (feuert(zustand, vorlagen)) {
        controller.addResult(kopf.feld, zustand, kopf.fehlerId, kopf.meldung);
      }
    }
  } catch (const std::exception& fehler) {
    const std::vector<int> indizes = ersteVorkommen(kopf.feldEbenen);
    const zelvarrules_52_0::IterationRange bereich(indizes, indizes);
    controller.addExceptionResult(kopf.feld, bereich.getStartzustand(), kopf.fehlerId, fehler);
  }
}

// A built-in result counts unless it is FALSCH.
inline bool nichtFalsch(zelvarrules_52_0::ValidType ergebnis) {
  return ergebnis != zelvarrules_52_0::FALSCH;
}

}  // namespace ivra_ustva_2018
