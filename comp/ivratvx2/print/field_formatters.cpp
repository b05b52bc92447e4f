/*
 * Turns the raw value of a data field into the text to print and, if the caller passes a pointer,
 * into a separate Kennzahl text. The field must be set in the context, since the formatters
 * dereference it directly; the format state, the print data and the Kennzahl pointer may be null.
 * Small helpers read the scoped variables, fill templates and cut fixed positions. Where a
 * conversion does not succeed, the formatters fall back on the raw value and most of these cases
 * are logged.
 */
#include "comp/ivratvx2/print/field_formatters.h"

#include <stdexcept>

#include "comp/ivratvx2/host_logging.h"
#include "util/idn_email_address.h"
#include "util/number_text.h"
#include "util/permitted_text.h"
#include "util/string_utils.h"
#include "util/utf8_string.h"

namespace ivra::print2::businesslogic::formatter {
namespace {

const char kPlatzhalter[] = "${wert}";

// The ASCII digits of a text.
std::string ziffern(const std::string& text) {
  std::string ergebnis;
  for (const char c : text) {
    // A plain range test is independent of the locale and also holds for the bytes of UTF-8
    // characters, which may be negative as char.
    if (c >= '0' && c <= '9') ergebnis.push_back(c);
  }
  return ergebnis;
}

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped,
// so a two-byte umlaut counts once.
std::size_t zeichenAnzahl(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// A null pointer means that the caller does not want the Kennzahl text.
void setzeKennzahl(std::string* kennzahl, const std::string& text) {
  if (kennzahl != nullptr) *kennzahl = text;
}

// The text variable of a scope; "" when the store or the variable is missing.
std::string variable(const FieldContext& context, int scope, const std::string& name) {
  std::string wert;
  BaseIntrusivePtr<FormatStateVariables> store;
  if (context.formatState != nullptr && context.formatState->getScopedVariables(scope, store) &&
      store) {
    store->getStringVariable(name, wert);
  }
  return wert;
}

// Only the presence of the variable is asked for; its value plays no part.
bool hatLokaleVariable(const FieldContext& context, const std::string& name) {
  BaseIntrusivePtr<FormatStateVariables> store;
  return context.formatState != nullptr &&
         context.formatState->getScopedVariables(kScopeLocal, store) && store &&
         store->hasVariable(name);
}

// An empty template, which is also what a missing variable yields, gives the value itself. A
// template without the placeholder is printed unchanged.
std::string mitVorlage(const std::string& vorlage, const std::string& wert) {
  return vorlage.empty() ? wert : util::replaceAll(vorlage, kPlatzhalter, wert);
}

// Cuts a fixed position as std::string::substr does: cut short at the end, std::out_of_range
// when it starts beyond the end.
std::string stueck(const std::string& text, std::size_t start, std::size_t laenge) {
  return text.substr(start, laenge);
}

void meldeUnformatiert(const FieldContext& context, const std::string& muster) {
  tvx2::getLogger().log(3, "Der Wert '" + context.dataField->getWert() + "' des Feldes " +
                               context.dataField->getKennung() + " passt nicht zum Format '" +
                               muster + "' und wird unformatiert gedruckt");
}

// Compares the last eight characters, a slash and seven digits, so only a whole last path segment
// matches: "/A/0500703" does, "/A/10500703" does not. The size test keeps the subtraction from
// wrapping around on short ids.
bool istGeklippterBereich(const std::string& feldId) {
  const std::string ende = feldId.size() < 8 ? feldId : feldId.substr(feldId.size() - 8);
  return ende == "/0500703" || ende == "/0501903" || ende == "/0503903";
}

}  // namespace

DefaultFormatter::~DefaultFormatter() = default;
StringFormatter::~StringFormatter() = default;
ZahlFormatter::~ZahlFormatter() = default;
GeldMitCentFormatter::~GeldMitCentFormatter() = default;
GeldOhneCentFormatter::~GeldOhneCentFormatter() = default;
JaFormatter::~JaFormatter() = default;
JaNeinFormatter::~JaNeinFormatter() = default;
DatumFormatter::~DatumFormatter() = default;
DatumBereichFormatter::~DatumBereichFormatter() = default;
VordefiniertFormatter::~VordefiniertFormatter() = default;
EnumerationFormatter::~EnumerationFormatter() = default;

std::string DefaultFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  const std::string gedruckt = context.dataField->getWert();
  setzeKennzahl(kennzahl, gedruckt);
  return gedruckt;
}

std::string StringFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  return DefaultFormatter::format(context, kennzahl);
}

std::string ZahlFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  const std::string& wert = context.dataField->getWert();
  const std::string& muster = context.dataField->getFormat();
  if (muster == "ha/a/m") {
    // Padding to five digits ensures that the first part has at least one: "12345" becomes
    // "1/23/45" and "7" becomes "0/00/07".
    const std::string p = util::utf8str::padLeft(wert, 5, '0');
    const std::string gedruckt = util::utf8str::dropRight(p, 4) + "/" +
                                 util::utf8str::left(util::utf8str::right(p, 4), 2) + "/" +
                                 util::utf8str::right(p, 2);
    setzeKennzahl(kennzahl, gedruckt);
    return gedruckt;
  }
  if (muster == "JJJJ") return wert;
  // The point becomes a comma first, so that the search for a separator below needs to look for
  // one character only.
  std::string text = util::replaceAll(wert, ".", ",");
  // Short values are filled up as cents: "" gives "0,00", "5" gives "0,05" and "50" gives "0,50".
  // From three characters on, "12345" becomes "123,45", while a text that already has a comma is
  // left alone.
  if (context.dataField->getNachkommastellen() == 2) {
    const std::size_t n = zeichenAnzahl(text);
    if (n == 0) {
      text = "0,00";
    } else if (n == 1) {
      text = "0,0" + text;
    } else if (n == 2) {
      text = "0," + text;
    } else if (text.find(',') == std::string::npos) {
      // Without a decimal separator the value is an amount in cents.
      text = util::utf8str::left(text, n - 2) + "," + util::utf8str::right(text, 2);
    }
  }
  // Grouping has to come last, because the points it inserts would be turned into commas by the
  // replacement above: "123456" becomes "1234,56" and then "1.234,56".
  const std::string gedruckt = util::groupThousands(text);
  setzeKennzahl(kennzahl, gedruckt);
  return gedruckt;
}

// Whether cents appear depends on the field's number of decimals, not on which of the money
// formatters is used.
std::string GeldMitCentFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  return ZahlFormatter::format(context, kennzahl);
}

std::string GeldOhneCentFormatter::format(const FieldContext& context,
                                          std::string* kennzahl) const {
  return ZahlFormatter::format(context, kennzahl);
}

std::string JaFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  const std::string& wert = context.dataField->getWert();
  // The value is not tested here: whatever it is, it gets the yes texts, or is printed itself when
  // those variables are missing.
  setzeKennzahl(kennzahl, mitVorlage(variable(context, kScopeGlobal, "k_true_kennzahltext"), wert));
  return mitVorlage(variable(context, kScopeGlobal, "k_true_drucktext"), wert);
}

std::string JaNeinFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  const std::string& wert = context.dataField->getWert();
  std::string jaDruck = variable(context, kScopeGlobal, "k_true_drucktext");
  std::string neinDruck = variable(context, kScopeGlobal, "k_false_drucktext");
  const std::string jaKz = variable(context, kScopeGlobal, "k_true_kennzahltext");
  const std::string neinKz = variable(context, kScopeGlobal, "k_false_kennzahltext");
  // Without the local variable the yes value is "", which only an empty field value equals.
  const std::string jaWert =
      hatLokaleVariable(context, "jaWert") ? variable(context, kScopeLocal, "jaWert") : "";
  // Replaces the printed texts only; the Kennzahl texts still come from the variables. Which of
  // the two applies is still decided by jaWert, so "true" prints "Ja" when jaWert is "true".
  if (wert == "true" || wert == "false") {
    jaDruck = "Ja";
    neinDruck = "Nein";
  }
  const bool ja = wert == jaWert;
  setzeKennzahl(kennzahl, mitVorlage(ja ? jaKz : neinKz, wert));
  return mitVorlage(ja ? jaDruck : neinDruck, wert);
}

std::string DatumFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  const std::string& v = context.dataField->getWert();
  const std::string& muster = context.dataField->getDatumsformat();
  const std::string& p = context.veranlagungszeitraum;
  std::string gedruckt;
  std::string kz;
  try {
    if (muster == "MM") {
      // With the period "2023" the value "03" becomes "03.2023" in both texts.
      gedruckt = v + "." + p;
      kz = gedruckt;
    } else if (muster == "TTMM") {
      // "3112" becomes "31.12."; kz is not set here, so the Kennzahl text is empty.
      gedruckt = stueck(v, 0, 2) + "." + stueck(v, 2, 2) + ".";
    } else if (muster == "TT.MM.") {
      // The value brings its own points: "31.12." and the period "2023" give "31.12.2023", with
      // "3112" as Kennzahl text.
      gedruckt = v + p;
      kz = ziffern(v);
    } else if (muster == "JJJJMMTT") {
      // "20231231" becomes "31.12.2023". A value of fewer than six characters makes the cut at
      // position 6 throw, which leads to the raw value below.
      gedruckt = stueck(v, 6, 2) + "." + stueck(v, 4, 2) + "." + stueck(v, 0, 4);
    } else {
      gedruckt = v;
      kz = ziffern(v);
    }
  } catch (const std::out_of_range&) {
    meldeUnformatiert(context, muster);
    gedruckt = v;
    kz = v;
  }
  setzeKennzahl(kennzahl, kz);
  return gedruckt;
}

std::string DatumBereichFormatter::format(const FieldContext& context,
                                          std::string* kennzahl) const {
  const std::string& v = context.dataField->getWert();
  // The printed text is the raw range in every case, so without a Kennzahl pointer there is
  // nothing to work out, and the code below may write through it freely.
  if (kennzahl == nullptr) return v;
  // 21 is the length of "TT.MM.JJJJ-TT.MM.JJJJ". Other lengths and other fields get all digits of
  // the value, unclipped.
  if (v.size() != 21 || !istGeklippterBereich(context.dataField->getKennung())) {
    *kennzahl = ziffern(v);
    return v;
  }
  const std::string d = ziffern(v);
  const std::string& p = context.veranlagungszeitraum;
  try {
    const std::string vonTagMonat = stueck(d, 0, 4);
    const std::string vonJahr = stueck(d, 4, 4);
    const std::string bisTagMonat = stueck(d, 8, 4);
    const std::string bisJahr = stueck(d, 12, 4);
    // Four-digit years compare correctly as text. For the period "2023", "01.07.2022-31.03.2023"
    // gives "01013103" and a range from 2022 to 2024 gives "01013112"; one lying wholly before or
    // after the period gives "keinWert".
    if ((vonJahr < p && bisJahr < p) || (vonJahr > p && bisJahr > p)) {
      *kennzahl = "keinWert";
    } else {
      *kennzahl = (vonJahr < p ? std::string("0101") : vonTagMonat) +
                  (bisJahr > p ? std::string("3112") : bisTagMonat);
    }
  } catch (const std::out_of_range&) {
    meldeUnformatiert(context, "TT.MM.JJJJ-TT.MM.JJJJ");
    *kennzahl = v;
  }
  return v;
}

std::string VordefiniertFormatter::format(const FieldContext& context,
                                          std::string* kennzahl) const {
  const DataField& feld = *context.dataField;
  const std::string& typ = feld.getVordefiniertesFormat();
  std::string gedruckt = feld.getWert();
  std::string kz;
  // Stays null without print data; the branches that use it then keep the raw value.
  plugin2::iface::IDefdaten* defdaten =
      context.printDaten == nullptr ? nullptr : context.printDaten->getDefdaten();
  if (typ.empty()) {
    tvx2::getLogger().log(
        4, "Illegales Feldformat f\xC3\xBCr VordefiniertFormatter: " + feld.getKennung());
  } else if (typ == "DATUM_MMJJ" || typ == "DATUM_TTMMJJ") {
    kz = ziffern(gedruckt);
  } else if (typ == "Steuernummer") {
    gedruckt = DefaultFormatter::format(context, &kz);
    std::string anzeige;
    // The result goes into a separate string and is taken over only on return code 0, so a failed
    // conversion leaves the raw number in place. The Kennzahl text was set before and stays raw
    // either way.
    if (defdaten != nullptr && defdaten->konvertiereSteuernummer(gedruckt, anzeige) == 0) {
      gedruckt = anzeige;
    }
  } else if (typ == "EinheitswertAktenzeichen") {
    gedruckt = DefaultFormatter::format(context, &kz);
    std::string bescheid;
    // Unlike the tax number, a failure is logged here, and missing definition data counts as one.
    if (defdaten != nullptr && defdaten->convertToBescheidEWAz(gedruckt, bescheid) == 0) {
      gedruckt = bescheid;
    } else {
      tvx2::getLogger().log(4,
                            "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei "
                            "Feld " +
                                feld.getKennung());
    }
  } else if (typ == "EMail") {
    const std::string kodiert = DefaultFormatter::format(context, &kz);
    if (util::utf8str::decodeEmailAddress(kodiert, gedruckt)) {
      // Checked after decoding, since only the decoded form shows the characters that would be
      // printed. If one is not permitted, the encoded address is printed; the Kennzahl text is the
      // encoded form in both cases.
      if (!util::utf8str::isPermittedText(gedruckt, true)) {
        gedruckt = kodiert;
        tvx2::getLogger().log(
            3, "VordefiniertFormatter: Die E-Mail-Addresse \"" + kodiert + "\" in Feld " +
                   feld.getKennung() +
                   " wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge Zeichen "
                   "ausserhalb von VDM-ZulZeich beinhaltet.");
      }
    } else {
      tvx2::getLogger().log(4, "VordefiniertFormatter: Dekodierung von E-Mail-Addresse \"" +
                                   kodiert + "\" in Feld " + feld.getKennung() +
                                   " fehlgeschlagen.");
    }
  } else {
    gedruckt = DefaultFormatter::format(context, &kz);
  }
  setzeKennzahl(kennzahl, kz);
  return gedruckt;
}

std::string EnumerationFormatter::format(const FieldContext& context, std::string* kennzahl) const {
  const std::string& wert = context.dataField->getWert();
  // Set before the display text is looked up, so the Kennzahl text is the raw value even when
  // another text is printed.
  setzeKennzahl(kennzahl, wert);
  if (context.printDaten != nullptr && hatLokaleVariable(context, "oberflaechenwertDrucken")) {
    return context.printDaten->getOberflaechenwert(context.dataField->getKennung(), wert);
  }
  return wert;
}

}  // namespace ivra::print2::businesslogic::formatter
