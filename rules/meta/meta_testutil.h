// A small data kind written by hand for the meta-data tests: two containers below one
// top-level container and a few fields of the common formats (text, number, enumeration, yes,
// yes/no), with index fields, SbKz entries and annotations. Tests change the rows before
// building, so every fault is shown on a variant of one small table.
#pragma once

#include <boost/any.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {
namespace metatest {

// Positions of the fields in TestTabellen::felder.
enum Feld { kNummer, kBetrag, kArt, kAnteil, kHinweis, kZustimmung, kDatei, kAnzahlFelder };

// The standard rows: header "ivra"/"UStVA"/2018/"52.1.0";
// containers /Erklaerung (MaxIndex 1, MaxUSB 5, USB index field /Erklaerung/Nummer),
// /Erklaerung/Posten (MaxIndex 3, USB index names "Art,/Erklaerung/Posten/Anteil"),
// /Erklaerung/Anhang (MaxIndex 0);
// fields Nummer_0 (String 1..10, meta lengths 2..8), Betrag_1 (Zahl, SbKz "11"/"Betrag 2"
// for the second Posten), Art_1 (Enumeration "A", "BB", "CCC"; index field),
// Anteil_1 (Zahl, MaxZeile 2, SbKz selected by Art_1, repetition position 2),
// Hinweis_0 (JaNein "ja"/"nein", explicitly mandatory without text, annotated),
// Zustimmung_0 (Ja "X", explicitly mandatory with text), Datei_0 (String, MaxZeile 4).
struct TestTabellen {
  TestTabellen();
  // Builds from the rows as they are now (terminating rows are added here).
  std::unique_ptr<MetaDatenartVZApp> baue();

  MetaDatenartBeschreibung kopf;
  std::vector<MetaContainerZeile> container;
  std::vector<MetaFeldZeile> felder;

 private:
  std::vector<MetaContainerZeile> containerMitEnde_;
  std::vector<MetaFeldZeile> felderMitEnde_;
  std::vector<const MetaFeldZeile*> feldTabellen_;
};

// The data kind of the standard rows, built once for the tests that only read.
const MetaDatenartVZApp& standardDatenart();

// What the call throws, as "<kind>: <what()>" with the kinds "Schluessel" (an undeclared
// key), "runtime_error", "invalid_argument", "out_of_range" and "bad_any_cast";
// "(no failure)" when it returns.
std::string fehlerVon(const std::function<void()>& aufruf);

// The parameter list of one value.
std::vector<boost::any> param(boost::any wert);

}  // namespace metatest
}  // namespace zelvarrules_52_0
