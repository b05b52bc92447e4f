// The plausibility rules of the UStVA 2018 form as constant tables: one row per rule, one table
// per shape of rule, each walked by one evaluator (regel_auswertung.h). Every text of a row
// (rule name, rule path, error id, field names, message) is the form's own text, compiled in.
// The rows have static storage and never change: share them across threads freely.
#pragma once

#include <cstddef>

namespace ivra_ustva_2018 {

// What every rule of the form carries.
struct RegelKopf {
  // "mvk_" + the rule's id; serves timing and tracing only.
  const char* name;
  // The rule path every finding of the rule carries as its rule name.
  const char* pfad;
  // 0 error, 1 hint.
  int schwere;
  const char* fehlerId;
  // Unique name of the field the finding is recorded on.
  const char* feld;
  // Path levels of that field below the root; they fix the rule's iteration depth.
  int feldEbenen;
  // Message template, placeholders resolved by the controller.
  const char* meldung;
};

// The field must be filled: isLeer of the field, then (when a container is given) isVorhanden
// of its case-kind container.
struct PflichtfeldRegel {
  RegelKopf kopf;
  // Case-kind container, or null for the fields outside the case kinds.
  const char* container;
};

// A given year of a case kind must be the assessment year; kopf.feld is the year field.
struct JahrRegel {
  RegelKopf kopf;
  const char* container;
};

// With Berater, Mandant or Unternehmer data Kennzahl 09 holds the five-digit manufacturer id
// alone; kopf.feld is the Kennzahl 09 field of the case kind.
struct Kz09Regel {
  RegelKopf kopf;
  const char* container;
};

// Kennzahl 23 (kopf.feld) and its Begründung are given together or not at all.
struct Kz23Regel {
  RegelKopf kopf;
  const char* begruendung;
};

// Two Kennzahlen of the advance return are given together; kopf.feld is the first of the pair.
struct PaarRegel {
  RegelKopf kopf;
  const char* feldB;
};

// Exactly one of the three case kinds occurs.
struct FallartRegel {
  RegelKopf kopf;
};

// The period of the advance return against the reference date of the run.
enum class Zeitraumpruefung { kZukunft, kNichtBeendet };

struct ZeitraumRegel {
  RegelKopf kopf;
  Zeitraumpruefung pruefung;
};

// A month or quarter code of the field Zeitraum and the component of the reference date it is
// compared with.
enum class Datumsteil { kMonat, kQuartal };

struct Zeitraumcode {
  const char* code;
  Datumsteil teil;
  // The month (1 to 12) or the quarter (1 to 4) the code stands for, as a number literal.
  const char* nummer;
};

constexpr std::size_t kAnzahlPflichtfeldRegeln = 17;
constexpr std::size_t kAnzahlJahrRegeln = 3;
constexpr std::size_t kAnzahlKz09Regeln = 3;
constexpr std::size_t kAnzahlKz23Regeln = 3;
constexpr std::size_t kAnzahlPaarRegeln = 9;
constexpr std::size_t kAnzahlZeitraumcodes = 16;

extern const PflichtfeldRegel kPflichtfeldRegeln[kAnzahlPflichtfeldRegeln];
extern const JahrRegel kJahrRegeln[kAnzahlJahrRegeln];
extern const Kz09Regel kKz09Regeln[kAnzahlKz09Regeln];
extern const Kz23Regel kKz23Regeln[kAnzahlKz23Regeln];
extern const PaarRegel kPaarRegeln[kAnzahlPaarRegeln];
extern const FallartRegel kFallartRegel;
extern const ZeitraumRegel kZeitraumZukunft;
extern const ZeitraumRegel kZeitraumNichtBeendet;
// Quarters "41" to "44", then months "01" to "12": the order the period rules test them in.
extern const Zeitraumcode kZeitraumcodes[kAnzahlZeitraumcodes];

// Paths of the containers the rules read.
extern const char kPfadUStVA[];
extern const char kPfadDf[];
extern const char kPfadSvz[];
extern const char kPfadBerater[];
extern const char kPfadMandant[];
extern const char kPfadUnternehmer[];
// Payload element of the per-occurrence rules.
extern const char kElementAnmeldungssteuern[];

}  // namespace ivra_ustva_2018
