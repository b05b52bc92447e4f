// One evaluator per shape of rule: each runs a row of its table (regel_tabellen.h) in the
// rule frame. The conditions call the controller's built-ins in the form's fixed order and
// stop at the first FALSCH; values a comparison needs are taken just before it.
// Stateless; safe on any number of threads, each with its own controller.
#pragma once

#include <string>
#include <utility>

#include "forms/ustva_2018/regel_rahmen.h"
#include "forms/ustva_2018/regel_tabellen.h"
#include "rules/core/iteration_state.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/tvx_rational_number.h"

namespace ivra_ustva_2018 {

// Reference levels of a field of a case kind (Steuerfall, case kind, field).
constexpr int kFallartFeldEbenen = 4;

// Fires when the reported field is not known to be filled and its container is not known to be
// missing. A null container marks a row whose field is required unconditionally.
template <class Controller>
void pruefeRegel(Controller& c, const PflichtfeldRegel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  // vorlagenDerZeile keeps this struct per thread and table row, so it must own its lists and hold
  // nothing taken from a particular run.
  struct Vorlagen {
    RtIdentifierTemplateList feld;
    RtIdentifierTemplateList container;
  };
  // The address of regel.kopf is the key under which the references are kept. The rule must
  // therefore be a row of a static table: a temporary could share its address with an earlier row
  // and be given that row's references.
  regelRahmen(
      c, regel.kopf,
      [&] {
        Vorlagen v{vorlagenListe(feldVorlage(regel.kopf.feld, regel.kopf.feldEbenen)), {}};
        // The path may be null, and a std::string must not be built from a null pointer, so the
        // list stays empty for such a row.
        if (regel.container != nullptr) {
          v.container = vorlagenListe(containerVorlage(regel.container));
        }
        return v;
      },
      [&](const IterationState& z, const Vorlagen& v) {
        if (!nichtFalsch(c.isLeer(z, v.feld))) return false;
        // The null test is repeated so that isVorhanden is not asked about an empty list; without
        // a container the isLeer answer alone decides.
        return regel.container == nullptr || nichtFalsch(c.isVorhanden(z, v.container));
      });
}

// Fires when a year is given, differs from the assessment period and the container is present.
// UNBEKANNT passes each of the three steps, so only a definite FALSCH holds the finding back.
template <class Controller>
void pruefeRegel(Controller& c, const JahrRegel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplate;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  // The year is held twice because isAngegeben takes a list and getWertAlsDatum a single
  // reference.
  struct Vorlagen {
    RtIdentifierTemplate jahr;
    RtIdentifierTemplateList jahrListe;
    RtIdentifierTemplateList container;
  };
  regelRahmen(
      c, regel.kopf,
      [&] {
        RtIdentifierTemplate jahr = feldVorlage(regel.kopf.feld, regel.kopf.feldEbenen);
        // Passing jahr as an lvalue copies it into the list. Moving it here would leave nothing
        // usable for the single reference, which is moved out in the next statement.
        RtIdentifierTemplateList jahrListe = vorlagenListe(jahr);
        return Vorlagen{std::move(jahr), std::move(jahrListe),
                        vorlagenListe(containerVorlage(regel.container))};
      },
      [&](const IterationState& z, const Vorlagen& v) {
        if (!nichtFalsch(c.isAngegeben(z, v.jahrListe))) return false;
        const auto veranlagungszeitraum = c.getVeranlagungszeitraum();
        const auto jahr = c.getWertAlsDatum(z, v.jahr);
        if (!nichtFalsch(c.vergleicheDaten(kUngleich, jahr, veranlagungszeitraum))) return false;
        return nichtFalsch(c.isVorhanden(z, v.container));
      });
}

// Fires when one of the three areas occurs, the length comparison does not answer FALSCH and the
// container is present. A length of exactly 5 ends the check.
template <class Controller>
void pruefeRegel(Controller& c, const Kz09Regel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplate;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  using zelvarrules_52_0::TVXRationalNumber;
  struct Vorlagen {
    RtIdentifierTemplateList bereiche;
    RtIdentifierTemplate kz09;
    RtIdentifierTemplateList container;
  };
  regelRahmen(
      c, regel.kopf,
      [&] {
        // The initialisation is positional, and bereiche and container have the same type:
        // exchanging them would still compile but test the wrong paths.
        return Vorlagen{
            vorlagenListe(containerVorlage(kPfadBerater), containerVorlage(kPfadMandant),
                          containerVorlage(kPfadUnternehmer)),
            feldVorlage(regel.kopf.feld, regel.kopf.feldEbenen),
            vorlagenListe(containerVorlage(regel.container))};
      },
      [&](const IterationState& z, const Vorlagen& v) {
        // One call covers all three areas, so a single one of them is enough to go on.
        if (!nichtFalsch(c.isEinerVorhanden(z, v.bereiche))) return false;
        // The manufacturer id alone has five characters; an absent value has length 0.
        const TVXRationalNumber fuenf(std::string("5"));
        const auto laenge = c.getLaenge(z, v.kz09);
        if (!nichtFalsch(c.vergleicheZahlen(kUngleich, laenge, fuenf))) return false;
        return nichtFalsch(c.isVorhanden(z, v.container));
      });
}

template <class Controller>
void pruefeRegel(Controller& c, const Kz23Regel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  regelRahmen(
      c, regel.kopf,
      [&] {
        // The reported field takes its depth from the row, while its counterpart is fixed at the
        // four levels of a case kind field. Both go into one list because the built-in judges them
        // together.
        return vorlagenListe(feldVorlage(regel.kopf.feld, regel.kopf.feldEbenen),
                             feldVorlage(regel.begruendung, kFallartFeldEbenen));
      },
      [&](const IterationState& z, const RtIdentifierTemplateList& felder) {
        return nichtFalsch(c.isTeilweiseGefuellt(z, felder));
      });
}

// Works like the Kz23Regel check on two fields, but a partly filled pair is reported only if the
// section at kPfadUStVA is not FALSCH as well.
template <class Controller>
void pruefeRegel(Controller& c, const PaarRegel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  struct Vorlagen {
    RtIdentifierTemplateList paar;
    RtIdentifierTemplateList abschnitt;
  };
  regelRahmen(
      c, regel.kopf,
      [&] {
        // Both members are lists, so their order must follow the struct; the compiler would not
        // notice an exchange.
        return Vorlagen{vorlagenListe(feldVorlage(regel.kopf.feld, regel.kopf.feldEbenen),
                                      feldVorlage(regel.feldB, kFallartFeldEbenen)),
                        vorlagenListe(containerVorlage(kPfadUStVA))};
      },
      [&](const IterationState& z, const Vorlagen& v) {
        if (!nichtFalsch(c.isTeilweiseGefuellt(z, v.paar))) return false;
        return nichtFalsch(c.isVorhanden(z, v.abschnitt));
      });
}

// Fires unless exactly one of the three case kinds occurs.
template <class Controller>
void pruefeRegel(Controller& c, const FallartRegel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  using zelvarrules_52_0::TVXRationalNumber;
  regelRahmen(
      c, regel.kopf,
      [&] {
        return vorlagenListe(containerVorlage(kPfadUStVA), containerVorlage(kPfadDf),
                             containerVorlage(kPfadSvz));
      },
      [&](const IterationState& z, const RtIdentifierTemplateList& fallarten) {
        const TVXRationalNumber eins(std::string("1"));
        const auto anzahl = c.anzahl(z, fallarten);
        // A count of 0 or 2 differs from 1 and fires; a count of 1 gives FALSCH and does not.
        return nichtFalsch(c.vergleicheZahlen(kUngleich, anzahl, eins));
      });
}

// The year and period code of the advance return against the reference date of the run
// (the controller's today): "liegt in der Zukunft" reports a period that has not begun,
// "nicht beendet" the period that holds the reference date.
template <class Controller>
void pruefeRegel(Controller& c, const ZeitraumRegel& regel) {
  using zelvarrules_52_0::IterationState;
  using zelvarrules_52_0::RtIdentifierTemplate;
  using zelvarrules_52_0::RtIdentifierTemplateList;
  using zelvarrules_52_0::TVXRationalNumber;
  struct Vorlagen {
    RtIdentifierTemplateList abschnitt;
    RtIdentifierTemplate jahr;
    RtIdentifierTemplateList jahrListe;
    RtIdentifierTemplate zeitraum;
    RtIdentifierTemplateList zeitraumListe;
  };
  regelRahmen(
      c, regel.kopf,
      [&] {
        // The values come from these two fixed fields, whatever field the row names; kopf.feld
        // only decides where the finding is reported.
        RtIdentifierTemplate jahr = feldVorlage("Jahr_2", kFallartFeldEbenen);
        RtIdentifierTemplateList jahrListe = vorlagenListe(jahr);
        RtIdentifierTemplate zeitraum = feldVorlage("Zeitraum", kFallartFeldEbenen);
        RtIdentifierTemplateList zeitraumListe = vorlagenListe(zeitraum);
        return Vorlagen{vorlagenListe(containerVorlage(kPfadUStVA)), std::move(jahr),
                        std::move(jahrListe), std::move(zeitraum), std::move(zeitraumListe)};
      },
      [&](const IterationState& z, const Vorlagen& v) {
        // Section, year and period are tested before any value is read, so a FALSCH here spares
        // the conversions below, which may throw on odd data.
        if (!nichtFalsch(c.isVorhanden(z, v.abschnitt))) return false;
        if (!nichtFalsch(c.isAngegeben(z, v.jahrListe))) return false;
        if (!nichtFalsch(c.isAngegeben(z, v.zeitraumListe))) return false;
        // Each call reads the year and the reference date again, so a rule that compares twice
        // also calls the getters twice.
        const auto vergleicheJahr = [&](int op) {
          const auto jahr = c.getJahr(c.getWertAlsDatum(z, v.jahr));
          const auto referenzjahr = c.getJahr(c.getHeute());
          return c.vergleicheZahlen(op, jahr, referenzjahr);
        };
        const bool zukunft = regel.pruefung == Zeitraumpruefung::kZukunft;
        // A later year settles the future check without looking at the period: 2019 against a
        // reference year of 2018 fires here. For the other check the same input ends at the next
        // test, since the years are not equal.
        if (zukunft && nichtFalsch(vergleicheJahr(kGroesser))) return true;
        // From here on the years count as equal, so comparing quarter or month numbers is enough.
        if (!nichtFalsch(vergleicheJahr(kGleich))) return false;
        for (const Zeitraumcode& code : kZeitraumcodes) {
          const std::string nummer = code.nummer;
          // The first quarter and January of the reference year have always begun.
          if (zukunft && nummer == "1") continue;
          // Finds the table row for the given code. A code that matches no row falls through to
          // the end and does not fire.
          if (!nichtFalsch(
                  c.vergleicheString(kGleich, c.getWertAlsString(z, v.zeitraum), code.code))) {
            continue;
          }
          const auto heute = c.getHeute();
          const auto teil =
              code.teil == Datumsteil::kQuartal ? c.getQuartal(heute) : c.getMonat(heute);
          // The reference date's part is the left operand. With a reference date in May, month 8
          // is in the future because 5 < 8, and month 5 is not ended because 5 == 5. For quarters,
          // May gives 2, so quarter 3 is in the future.
          if (nichtFalsch(c.vergleicheZahlen(zukunft ? kKleiner : kGleich, teil,
                                             TVXRationalNumber(nummer)))) {
            return true;
          }
        }
        return false;
      });
}

}  // namespace ivra_ustva_2018
