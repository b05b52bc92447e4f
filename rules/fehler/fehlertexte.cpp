/*
 * Turns catalogue entries into the two lookup tables. ladeFehlertexte parses the JSON and passes
 * each entry to legeFehlertextAb, which picks the table; the filing helpers reject conflicts and
 * only then store the translated text. The number of runtime texts can only be judged after the
 * last entry, so that check comes at the end. Reader errors and broken catalogue rules both leave
 * as std::runtime_error with one common prefix.
 */
#include "rules/fehler/fehlertexte.h"

// The JSON reader pulls in Boost.Bind; keep its placeholders where they were without the
// deprecation note.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/optional.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <sstream>
#include <stdexcept>

#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/fehler/formale_fehler_constants.h"

namespace zelvarrules_52_0 {
namespace {

constexpr char kMeldungPrefix[] = "Fehler beim Initialisieren der Fehlertexte: ";

// Matched against the whole text, byte for byte. If the catalogue's wording differs in a single
// character, the text goes through the placeholder table instead and ends up with "$<fieldName>$"
// rather than "$Feld$".
constexpr char kEnumerationKatalogtext[] = "Das Feld '$<FeldName>$' enthält einen ungültigen Wert.";
constexpr char kEnumerationLaufzeittext[] = "Das Feld '$Feld$' enthält einen ungültigen Wert.";

struct Platzhalter {
  const char* katalog;
  const char* laufzeit;
};

// Applied strictly in this order: "$<FeldName>.Wert$" must go before "$<FeldName>$", and the
// decimal-separator forms are replaced only as wholes.
constexpr Platzhalter kPlatzhalter[] = {
    {"$<FeldName>.Wert$", "$<fieldName>.Value$"},
    {"$<FeldName>$", "$<fieldName>$"},
    {"$<FeldSchluessel>$", "$<fieldName>$"},
    {"$<FeldPfadname>$", "<fieldPathName>"},
    {"$<KontextName>$", "<groupName>"},
    {"<AnzahlIndicesAngegeben>", "<numberOfIndicesSpecified>"},
    {"<AnzahlIndicesErwartet>", "<numberOfIndicesExpected>"},
    {"<KontextIndexAngegeben>", "<groupIndexSpecified>"},
    {"<MaxKontextIndex>", "<maxGroupIndex>"},
    {"<MinLaenge>", "<minLength>"},
    {"<MaxLaenge>", "<maxLength>"},
    {"<MinWert>", "<minValue>"},
    {"<MaxWert>", "<maxValue>"},
    {"<AnzahlVorkommastellen>", "<numberOfDigitsBeforeDecimalPoint>"},
    {"<AnzahlNachkommastellen>", "<numberOfDecimalPlaces>"},
    {"<AnzahlNachkommastellenBis>", "<maxNumberOfDecimalPlaces>"},
    {"<WahrWert>", "<trueValue>"},
    {"<FalschWert>", "<falseValue>"},
    {"<Datumformat>", "<dateFormat>"},
    {"<Datumsbereichsformat>", "<timeIntervalFormat>"},
    {"0<DezimalTrenner>00", "0<decimalSeparator>00"},
    {"0<DezimalTrenner><Nullen>", "0<decimalSeparator><zeros>"},
    {"<DezimalTrennerFalsch>", "<decimalSeparatorInvalid>"},
    {"<NullWert>", "0"},
};

[[noreturn]] void scheitere(const std::string& grund) {
  throw std::runtime_error(kMeldungPrefix + grund);
}

// Keeps the rule that -1 stands alone in its map. The duplicate check comes first, so -1 given
// twice is reported as a repeated id and not as a broken sole-entry rule.
void legeFeldtypTextAb(FehlerIdZuFehlertextMap& texte, int32_t fehlerId, const std::string& text) {
  constexpr int32_t kAlleIds = IFeldtypVordefiniertFehlerIds::ERRORKEY_VERWENDET_KEINE_FEHLERIDS;
  if (texte.count(fehlerId) != 0) {
    scheitere("Mehrmals verwendete feldTypVordefiniertFehlerId " + std::to_string(fehlerId));
  }
  const bool alleIdsSchonDa = texte.count(kAlleIds) != 0;
  // Covers both orders: 7 after -1 meets the first half, -1 after 7 the second. A -1 into an empty
  // map passes.
  if ((fehlerId != kAlleIds && alleIdsSchonDa) || (fehlerId == kAlleIds && !texte.empty())) {
    scheitere(
        "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS muß einziger Eintrag in "
        "der FehlerIdZuFehlertextMap sein");
  }
  texte.emplace(fehlerId, uebersetzePlatzhalter(text));
}

void legeRuntimeTextAb(std::map<int32_t, std::string>& texte, int32_t nummer,
                       const std::string& text) {
  if (texte.count(nummer) != 0) {
    scheitere("Mehrmals verwendeter runtimeFormalError " + std::to_string(nummer));
  }
  texte.emplace(nummer, uebersetzePlatzhalter(text));
}

}  // namespace

void legeFehlertextAb(Fehlertexte& texte, const std::string& errorKey,
                      std::optional<int32_t> fehlerId, std::optional<int32_t> nummer,
                      const std::string& errorText) {
  if (fehlerId) {
    // operator[] creates the key's map on first use. It is reached only with an error id, so an
    // entry without one leaves no empty key behind.
    legeFeldtypTextAb(texte.schluesselTexte[errorKey], *fehlerId, errorText);
  } else if (nummer) {
    legeRuntimeTextAb(texte.runtimeTexte, *nummer, errorText);
  }
}

void pruefeVollstaendigkeit(const Fehlertexte& texte) {
  // Numbers are unique in the map, so its size counts distinct errors; both 87 and 89 fail.
  if (texte.runtimeTexte.size() != IFormaleFehlerConstants::kAnzahlRuntimeFormalErrors) {
    scheitere("Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden.");
  }
}

std::string uebersetzePlatzhalter(const std::string& text) {
  // Must be tested before the table runs, since the table would rewrite "$<FeldName>$" and the
  // comparison could no longer match.
  if (text == kEnumerationKatalogtext) {
    return kEnumerationLaufzeittext;
  }
  std::string ergebnis = text;
  for (const Platzhalter& platzhalter : kPlatzhalter) {
    // Every occurrence, left to right; the search goes on after the inserted text.
    const std::size_t laenge = std::char_traits<char>::length(platzhalter.katalog);
    const std::size_t ersatzLaenge = std::char_traits<char>::length(platzhalter.laufzeit);
    // Resuming behind the replacement keeps positions right when lengths differ. In
    // "<NullWert><NullWert>" the first match at 0 shrinks from 10 characters to 1, the search goes
    // on at 1 and finds the second match right there.
    for (std::size_t stelle = ergebnis.find(platzhalter.katalog); stelle != std::string::npos;
         stelle = ergebnis.find(platzhalter.katalog, stelle + ersatzLaenge)) {
      ergebnis.replace(stelle, laenge, platzhalter.laufzeit);
    }
  }
  return ergebnis;
}

Fehlertexte ladeFehlertexte(const std::string& dokument) {
  namespace pt = boost::property_tree;
  Fehlertexte ergebnis;
  try {
    pt::ptree baum;
    std::istringstream eingabe(dokument);
    pt::read_json(eingabe, baum);
    // A property tree stores array elements as children with empty names, so only the second half
    // of each pair matters.
    for (const pt::ptree::value_type& element : baum.get_child("formalErrors")) {
      const pt::ptree& eintrag = element.second;
      // Both strings are read before the ids, so an entry without any id still fails when one of
      // them is missing.
      const std::string errorKey = eintrag.get<std::string>("errorKey");
      const std::string errorText = eintrag.get<std::string>("errorText");
      // get_optional answers none for a missing value and also for one that does not convert, such
      // as null or 4.5; such an entry is passed over, not reported.
      const boost::optional<int32_t> fehlerId =
          eintrag.get_optional<int32_t>("feldTypVordefiniertFehlerId");
      const boost::optional<int32_t> nummer = eintrag.get_optional<int32_t>("runtimeFormalError");
      legeFehlertextAb(ergebnis, errorKey,
                       fehlerId ? std::optional<int32_t>(*fehlerId) : std::nullopt,
                       nummer ? std::optional<int32_t>(*nummer) : std::nullopt, errorText);
    }
  } catch (const pt::ptree_error& fehler) {
    // Syntax errors and missing nodes both derive from ptree_error. The errors thrown while filing
    // do not, so they pass this handler and keep a single prefix.
    scheitere(fehler.what());
  }
  pruefeVollstaendigkeit(ergebnis);
  return ergebnis;
}

}  // namespace zelvarrules_52_0
