// DatumMitMuster is a date text paired with its pattern (see datum_muster.h for the letters);
// the operations here read and replace single components of it, complete missing components,
// align a closing separator, order partially known dates and check the rules for them.
// Partially known dates give an unknown day or month as "00" and an unknown year as "0000".
// Plain values and functions; the component constants are immutable; any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

struct DatumMitMuster {
  std::string wert;
  std::string muster;
};

// A date component: its pattern letter and the text of an unknown part.
class DatumsBestandteil {
 public:
  DatumsBestandteil(char buchstabe, std::string platzhalter);

  char getBuchstabe() const { return buchstabe_; }
  std::string getPlatzhalter() const { return platzhalter_; }
  // The letter occurs anywhere in the pattern.
  bool istEnthaltenIn(const std::string& muster) const;
  // The presentation letters J, M and T; any other letter raises std::runtime_error
  // "Unerlaubte Eingabe " followed by the letter.
  static const DatumsBestandteil& ausBuchstabe(char buchstabe);

 private:
  char buchstabe_;
  std::string platzhalter_;
};

// Equal by letter.
bool operator==(const DatumsBestandteil& a, const DatumsBestandteil& b);

extern const DatumsBestandteil BESTANDTEIL_JAHR;    // y, "0000"
extern const DatumsBestandteil BESTANDTEIL_MONAT;   // M, "00"
extern const DatumsBestandteil BESTANDTEIL_TAG;     // d, "00"
extern const DatumsBestandteil BESTANDTEIL_STUNDE;  // H, "00"

// How unknown parts of a date are filled in: with their earliest or their latest value.
enum class TeilbekanntModus : int { FRUEHESTENS = 0, SPAETESTENS = 1 };

TeilbekanntModus getTeilbekanntModus(bool fruehestens);
int modusWert(TeilbekanntModus modus);
// "01" for the earliest, "12" for the latest month.
std::string monatsText(TeilbekanntModus modus);

// The component's text in the value: by separator-delimited piece when the pattern has a
// separator, else by the letter's positions. "" when the pattern lacks the component or the
// value lacks the piece. Raises std::runtime_error "Illegales TeilbekanntesDatum ..." when no
// piece of the pattern holds the letter.
std::string bestandteilText(const DatumMitMuster& p, const DatumsBestandteil& k);
bool istUnbekannt(const DatumMitMuster& p, const DatumsBestandteil& k);
bool istJahrUnbekannt(const DatumMitMuster& p);

// The component's text becomes text; true when the value changed.
bool ersetzeBestandteil(DatumMitMuster& p, const DatumsBestandteil& k, const std::string& text);
// ersetzeBestandteil when the pattern has the component and it is unknown.
bool ersetzeWennUnbekannt(DatumMitMuster& p, const DatumsBestandteil& k, const std::string& text);
// An unknown day becomes "01", then an unknown month "01", then an unknown year "2000"; the
// replaced components in that order.
std::vector<DatumsBestandteil> ersetzeUnbekannteDurchStandard(DatumMitMuster& p);
// Each listed component back to its placeholder.
void stelleUnbekannteWiederHer(DatumMitMuster& p, const std::vector<DatumsBestandteil>& liste);
// An unknown month becomes monatsText(modus); an unknown day "01", and for the latest mode
// then the last day of that month. The year is left alone.
void ersetzeUnbekannteTeile(DatumMitMuster& p, TeilbekanntModus modus);
// The last day of the month of the leniently read value, "28" to "31".
std::string letzterTagText(const DatumMitMuster& p);

// A pattern without year (and without hour) gets the separator if needed and "yyyy", the
// value the year: ("24.12", "dd.MM") with 2018 gives ("24.12.2018", "dd.MM.yyyy").
void ergaenzeJahr(DatumMitMuster& p, int jahr);
// A pattern without month or day (and without hour) gets them in front, filled by the mode:
// ("2018", "yyyy") for the latest gives ("31122018", "ddMMyyyy").
void ergaenzeMonatUndTag(DatumMitMuster& p, TeilbekanntModus modus);
// A closing separator on only one side is added to the other.
void gleicheSchlusstrennerAn(DatumMitMuster& p);
// gleicheSchlusstrennerAn when schlusspunktErlaubt; then the year when the pattern q has day
// and month without year.
void vervollstaendige(DatumMitMuster& p, const std::string& q, bool schlusspunktErlaubt, int jahr);

// A time point that orders partially known dates after every known date of the same period,
// the fewer parts known, the later. The calendar's range errors propagate.
boost::posix_time::ptime sortierZeitpunkt(const DatumMitMuster& p);

// 0, or the formal error number (54 to 63) of a partially known date that breaks the rules of
// its kind of partial knowledge (0 "Bekannt", 1 "TagOptional", 2 "MonatOptional",
// 3 "JahrOptional"); an unknown kind raises std::runtime_error.
int pruefeTeilbekanntheit(const DatumMitMuster& p, int art);

}  // namespace zelvarrules_52_0
