/*
 * Checks, converts and compares the values of number and money fields and builds their error
 * texts. The constructor turns a descriptor once into digit shapes, limits and the decimals of
 * zero. pruefe then runs a value through a fixed chain of steps and stops at the first that fails,
 * so later steps may rely on what earlier ones established. A failing step hands its check number
 * to fehlertext, where katalogNummer picks the catalogue text for the kind of number and
 * fuelleText fills the placeholders.
 */
#include "rules/format/format_definition_zahl.h"

#include <stdexcept>

#include "rules/core/string_utils.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_katalog.h"
#include "rules/format/zahl_aufbau.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

namespace {

namespace key = fehlerschluessel;

constexpr std::size_t kMaxStellen = 15;

// Check numbers that select the catalogue text of a finding.
enum Pruefung {
  // The values are the keys of the tables below and the argument of the public fehlertext. They do
  // not give the order of the checks: pruefe tests 4 before 1 and 10 before 9.
  kPlus = 4,
  kUngueltigeZeichen = 1,
  kMitVorzeichen = 3,
  kNullMitVorzeichen = 11,
  kIstNull = 5,
  kHatDezimalTrenner = 7,
  kOhneDezimalTrenner = 8,
  kNachkommastellen = 10,
  kVorkommastellen = 9,
  kFuehrendeNullen = 6,
  kZuKurz = 12,
  kZuLang = 2,
  kZuKlein = 13,
  kZuGross = 14,
};

// Catalogue numbers of one kind of number by check number; the second column applies when
// only a minus sign is allowed. 0 marks a number that depends on the decimals and is
// computed.
struct KatalogZeile {
  int pruefNummer;
  int nummer;
  int nummerNurMinus;
};

// Checks 1, 8, 9 and 10 have 0 here because their wording depends on n_ and m_, so katalogNummer
// works it out. Check 4 shows the two columns: 7 where no sign is allowed, 8 where a minus is.
constexpr KatalogZeile kZahl[] = {
    {1, 0, 0},   {8, 0, 0}, {10, 0, 0}, {2, 19, 19},  {3, 7, 7},    {4, 7, 8},    {5, 15, 16},
    {6, 17, 17}, {7, 9, 9}, {9, 0, 0},  {11, 10, 10}, {12, 18, 18}, {13, 20, 20}, {14, 21, 21},
};
constexpr KatalogZeile kZahlSonst = {0, 5, 5};

constexpr KatalogZeile kGeldMitCent[] = {
    {1, 34, 35}, {8, 34, 35}, {10, 34, 35}, {2, 43, 43},  {3, 36, 36},  {4, 36, 37},  {5, 15, 16},
    {6, 41, 41}, {9, 39, 40}, {11, 38, 38}, {12, 42, 42}, {13, 44, 44}, {14, 45, 45},
};
constexpr KatalogZeile kGeldMitCentSonst = {0, 34, 34};

constexpr KatalogZeile kGeldOhneCent[] = {
    {1, 22, 23}, {7, 22, 23}, {2, 31, 31},  {3, 24, 24},  {4, 24, 25},  {5, 15, 16},
    {6, 29, 29}, {9, 27, 28}, {11, 26, 26}, {12, 30, 30}, {13, 32, 32}, {14, 33, 33},
};
constexpr KatalogZeile kGeldOhneCentSonst = {0, 22, 23};

template <std::size_t N>
const KatalogZeile& zeile(const KatalogZeile (&tabelle)[N], const KatalogZeile& sonst,
                          int pruefNummer) {
  for (const KatalogZeile& z : tabelle) {
    if (z.pruefNummer == pruefNummer) return z;
  }
  return sonst;
}

// A null limit becomes an empty text, which pruefe treats as no limit.
std::string text(const char* t) { return t == nullptr ? std::string() : std::string(t); }

constexpr std::size_t kOhneGrenze = ZahlAufbau::kOhneGrenze;
// A number with a plus sign, and a number at all.
constexpr ZahlAufbau kMitPlus{'+', kOhneGrenze, true, false, 1, kOhneGrenze};
// Leaves the digits on both sides unlimited, since it only decides whether the text is a number at
// all; the counts are checked later against nachkomma_ and vorkomma_.
constexpr ZahlAufbau kZahlOhnePlus{'-', kOhneGrenze, true, false, 1, kOhneGrenze};

std::string ohneZeichen(const std::string& wert, char a, char b) {
  std::string ergebnis;
  for (char c : wert) {
    if (c != a && c != b) ergebnis += c;
  }
  return ergebnis;
}

}  // namespace

// The limits are parsed from the members minWertText_ and maxWertText_, not from the descriptor,
// so those texts must stay declared before minWert_ and maxWert_ in the class.
FormatDefinitionZahl::FormatDefinitionZahl(const FormatBeschreibungZahl& b)
    : nurMinusVorzeichen_(b.nurMinusVorzeichen),
      nullErlaubt_(b.nullErlaubt),
      fuehrendeNullenErlaubt_(b.fuehrendeNullenErlaubt),
      anzahlVorkommastellen_(b.anzahlVorkommastellen),
      n_(b.nachkommastellen),
      m_(b.nachkommastellenBis),
      minLaenge_(b.minLaenge),
      maxLaenge_(b.maxLaenge),
      istGeldbetrag_(b.istGeldbetrag),
      minWertText_(text(b.minWert)),
      maxWertText_(text(b.maxWert)),
      minWert_(minWertText_),
      maxWert_(maxWertText_) {
  // Name and decimals property use n_ as the descriptor gives it, so they are set before n_ is
  // adjusted below. Money with n_ == -1 is named GeldBetragMitCent while its decimals property is
  // 0.
  const char* name = "Zahl";
  if (istGeldbetrag_) name = n_ != 0 ? "GeldBetragMitCent" : "GeldBetragOhneCent";
  setzeEigenschaft(kEigenschaftFeldtyp, std::string(name));
  setzeEigenschaft(kEigenschaftMinLaenge, static_cast<int>(b.minLaengeEigenschaft));
  setzeEigenschaft(kEigenschaftMaxLaenge, static_cast<int>(b.maxLaengeEigenschaft));
  setzeEigenschaft(kEigenschaftNachkommastellen, n_ == -1 ? 0 : n_);

  // With only an upper bound given, -1 becomes 0, so n_ == -1 and m_ == 3 is handled as zero to
  // three decimals.
  if (m_ > 0 && (n_ == -1 || n_ == 0)) n_ = 0;
  const auto stellen = [](int anzahl) { return static_cast<std::size_t>(anzahl); };
  if (n_ >= 1 && m_ == -1) {
    // Exactly n decimals.
    nachkomma_ = ZahlAufbau{'-', kOhneGrenze, true, true, stellen(n_), stellen(n_)};
  } else if (m_ > 0 && n_ == 0) {
    // Up to m decimals, the separator optional (and allowed without decimals).
    nachkomma_ = ZahlAufbau{'-', kOhneGrenze, true, false, 0, stellen(m_)};
  } else if (m_ > 0 && n_ > 0) {
    nachkomma_ = ZahlAufbau{'-', kOhneGrenze, true, true, stellen(n_), stellen(m_)};
  }
  if (anzahlVorkommastellen_ > 0) {
    vorkomma_ = ZahlAufbau{'-', stellen(anzahlVorkommastellen_), false, false, 0, 0};
  }
  // Only a fixed number of decimals has a zero text: n_ == 2 gives "00", while a range such as
  // zero to three leaves it empty and zero is written as 0.
  if (n_ > 0 && (m_ == n_ || m_ == -1)) nullText_ = std::string(static_cast<std::size_t>(n_), '0');
}

int FormatDefinitionZahl::katalogNummer(int pruefNummer) const {
  if (istGeldbetrag_) {
    const KatalogZeile& z = n_ == 2 ? zeile(kGeldMitCent, kGeldMitCentSonst, pruefNummer)
                                    : zeile(kGeldOhneCent, kGeldOhneCentSonst, pruefNummer);
    return nurMinusVorzeichen_ ? z.nummerNurMinus : z.nummer;
  }
  const KatalogZeile& z = zeile(kZahl, kZahlSonst, pruefNummer);
  if (z.nummer != 0) return nurMinusVorzeichen_ ? z.nummerNurMinus : z.nummer;
  if (pruefNummer == kVorkommastellen) {
    // Limits on integer digits use 13 or 14 for numbers without decimals and 11 or 12 otherwise.
    // Three integer digits, no decimals and a permitted minus give 14.
    if (n_ == 0 && m_ < 1) return nurMinusVorzeichen_ ? 14 : 13;
    return nurMinusVorzeichen_ ? 12 : 11;
  }
  // Wrong number form: the text describes the decimals the format expects.
  if (n_ == 0 && (m_ == 0 || m_ == -1)) return 1;
  if (m_ > 0 && m_ != n_) return 4;
  if (n_ > 0 && (m_ == n_ || m_ == -1)) return nurMinusVorzeichen_ ? 3 : 2;
  return 5;
}

std::string FormatDefinitionZahl::fuelleText(const std::string& roh, char trenner) const {
  const std::string s(1, trenner);
  std::string t = replaceAll(roh, "<decimalSeparator>", s);
  std::string minWert = minWertText_;
  std::string maxWert = maxWertText_;
  // The descriptor writes its limits with a point, so 99.99 is shown as 99,99 under a comma.
  if (trenner != '.') {
    minWert = replaceChar(minWert, '.', trenner);
    maxWert = replaceChar(maxWert, '.', trenner);
  }
  t = replaceAll(t, "<decimalSeparatorInvalid>", trenner == '.' ? "Kommata" : "Punkte");
  t = replaceAll(t, "<zeros>", nullText_);
  t = replaceAll(t, "<numberOfDecimalPlaces>", intToString(n_));
  t = replaceAll(t, "<maxNumberOfDecimalPlaces>", intToString(m_));
  t = replaceAll(t, "<numberOfDigitsBeforeDecimalPoint>", intToString(anzahlVorkommastellen_));
  t = replaceAll(t, "<minLength>", intToString(minLaenge_));
  t = replaceAll(t, "<maxLength>", intToString(maxLaenge_));
  t = replaceAll(t, "<minValue>", minWert);
  return replaceAll(t, "<maxValue>", maxWert);
}

std::string FormatDefinitionZahl::fehlertext(int pruefNummer,
                                             const FormatPruefKontext& kontext) const {
  const DarstellungsOptionen* optionen = kontext.getDarstellung();
  return fehlertext(pruefNummer, kontext, optionen == nullptr ? '.' : optionen->dezimalTrenner());
}

// pruefe passes its separator in, because without presentation options it takes the one from the
// metadata, where the public overload uses a point.
std::string FormatDefinitionZahl::fehlertext(int pruefNummer, const FormatPruefKontext& kontext,
                                             char trenner) const {
  return fillFieldName(fuelleText(katalogText(katalogNummer(pruefNummer)), trenner),
                       kontext.getDaten(), kontext.getIdentifier());
}

int FormatDefinitionZahl::pruefe(const FormatPruefKontext& kontext,
                                 const IMetaDataValidierung& meta) const {
  const DarstellungsOptionen* optionen = kontext.getDarstellung();
  const char s = optionen == nullptr ? meta.getDezimaltrenner() : optionen->dezimalTrenner();
  // The shapes know "." and ","; any other separator is checked as ",".
  const char musterTrenner = s == '.' ? '.' : ',';
  const std::string& wert = kontext.getWert();
  const auto melde = [&](const char* schluessel, int pruefNummer) {
    return reportFormatFehler(schluessel, fehlertext(pruefNummer, kontext, s), kontext);
  };
  // Built before the form is checked, so it also receives texts such as 1a; the result is used
  // only after the shape tests below have passed.
  const RationalNumber x(wert);
  const bool mitMinus = wert.find('-') != std::string::npos;
  const bool mitTrenner = wert.find(s) != std::string::npos;
  const bool istNull = x == 0;

  // Comes before the general form test, whose shape knows no plus and would report +5 as invalid
  // characters.
  if (hatAufbau(wert, musterTrenner, kMitPlus)) {
    return addFormatFehler(kontext.getErgebnis(), key::kZahlMitPlus, kontext.getIdentifier(),
                           fehlertext(kPlus, kontext, s), kontext.isMeldungUnterdrueckt());
  }
  if (!hatAufbau(wert, musterTrenner, kZahlOhnePlus)) {
    return melde(key::kZahlHatUngueltigeZeichen, kUngueltigeZeichen);
  }
  // With the minus and the separator removed, the size is the digit count: -12345678901234.56 has
  // 16 digits and is rejected, whatever maxLaenge_ says.
  if (ohneZeichen(wert, '-', s).size() > kMaxStellen) {
    const std::string roh = replaceAll(katalogText(IFormaleFehlerConstants::kZahlStelligkeitZuLang),
                                       "<maxLength>", intToString(static_cast<int>(kMaxStellen)));
    return reportFormatFehler(key::kStelligkeitZuLang, roh, kontext);
  }
  // Minus zero has its own key only where both zero and a minus are allowed. If a minus is allowed
  // but zero is not, the zero check further down answers.
  if (nullErlaubt_ && nurMinusVorzeichen_ && istNull && mitMinus) {
    return melde(key::kZahlNullEnthaeltVorzeichen, kNullMitVorzeichen);
  }
  if (!nurMinusVorzeichen_ && mitMinus) {
    if (istNull && !nullErlaubt_ && istGeldbetrag_) return melde(key::kZahlIstNull, kIstNull);
    return melde(key::kZahlMitVorzeichen, kMitVorzeichen);
  }
  // Rejects the separator itself, so 7.0 fails although its value is whole.
  if (n_ == 0 && m_ < 1 && mitTrenner) {
    return melde(key::kZahlHatDezimalTrenner, kHatDezimalTrenner);
  }
  // Must precede the shape test, which would report 15 as a wrong count of decimals instead of a
  // missing separator.
  if (n_ > 0 && !mitTrenner) return melde(key::kZahlOhneDezimalTrenner, kOhneDezimalTrenner);
  if (nachkomma_) {
    if (m_ > 0 && n_ > m_) {
      // No pattern can say fewer decimals at most than at least.
      throw std::runtime_error(
          "Pattern [-]?[0-9]+" +
          DarstellungsOptionen::dezimalTrennerMuster(musterTrenner == '.' ? 0 : 1) + "[0-9]{" +
          intToString(n_) + "," + intToString(m_) + "} nicht valide");
    }
    if (!hatAufbau(wert, musterTrenner, *nachkomma_)) {
      return melde(key::kZahlFalscheAnzahlNachkommastellen, kNachkommastellen);
    }
  }
  if (anzahlVorkommastellen_ >= 0) {
    // Without a separator, find gives npos and substr returns the whole value. A minus stays in
    // this part but does not count as a digit, so -123 fits three digits.
    const std::string vorne = wert.substr(0, wert.find(s));
    // Without integer digits allowed only an empty integer part would do.
    const bool passend = vorkomma_ ? hatAufbau(vorne, musterTrenner, *vorkomma_) : vorne.empty();
    if (!passend) return melde(key::kZahlZuvieleVorkommastellen, kVorkommastellen);
  }
  if (istNull && !nullErlaubt_) return melde(key::kZahlIstNull, kIstNull);
  if (!fuehrendeNullenErlaubt_) {
    // A zero is leading only if another digit follows: 007 and -07 fail, while 0 and 0.5 pass.
    const std::size_t k = (!wert.empty() && (wert[0] == '+' || wert[0] == '-')) ? 1 : 0;
    if (wert.size() > k + 1 && wert[k] == '0' && wert[k + 1] != s) {
      return melde(key::kZahlHatFuehrendeNullen, kFuehrendeNullen);
    }
  }
  // Unlike the limit of 15 digits, this length includes the minus and the separator: -1.5 has
  // length 4.
  const int laenge = static_cast<int>(wert.size());
  if (minLaenge_ != -1 && laenge < minLaenge_) return melde(key::kZahlZuKurz, kZuKurz);
  if (maxLaenge_ != -1 && laenge > maxLaenge_) return melde(key::kZahlZuLang, kZuLang);
  // Both limits are inclusive. The text test is needed because an empty limit still leaves a
  // RationalNumber behind, which must not be compared.
  if (!minWertText_.empty() && minWert_ > x) return melde(key::kZahlZuKlein, kZuKlein);
  if (!maxWertText_.empty() && maxWert_ < x) return melde(key::kZahlZuGross, kZuGross);
  return 0;
}

std::string FormatDefinitionZahl::konvertiere(const std::string& wert,
                                              const DarstellungsOptionen& optionen,
                                              bool zuDarstellung,
                                              const IDefdatenSteuernummer*) const {
  if (wert.empty() || !optionen.dezimalTrennerGesetzt()) return wert;
  return zuDarstellung
             ? replaceChar(wert, optionen.standardDezimalTrenner(), optionen.dezimalTrenner())
             : replaceChar(wert, optionen.dezimalTrenner(), optionen.standardDezimalTrenner());
}

int FormatDefinitionZahl::vergleiche(const std::string& a, const std::string& b) const {
  // Neither side being less counts as equal, so 1.5 and 1.50 give 0.
  const RationalNumber x(a);
  const RationalNumber y(b);
  if (x < y) return -1;
  if (y < x) return 1;
  return 0;
}

std::string FormatDefinitionZahl::getNullDarstellung(
    const IMetaDataValidierung& meta, const DarstellungsInformation& darstellung) const {
  const DarstellungsOptionen optionen(meta.getDezimaltrenner(), darstellung, meta.getVZJahr());
  if (nullText_.empty()) return "0";
  return "0" + std::string(1, optionen.dezimalTrenner()) + nullText_;
}

}  // namespace zelvarrules_52_0
