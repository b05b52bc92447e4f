/*
 * Covers the translation of placeholders, the loading of the built-in document and the loader's
 * reaction to small hand-made documents. The helpers laufzeit, feldtyp, laufzeitEins and dokument
 * assemble those documents as JSON text. Most of them start from 88 good runtime entries and add
 * one peculiarity, so that the completeness check does not fail first or hide the result under
 * test.
 */
#include "rules/fehler/fehlertexte.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fehler/fehlertext_dokument.h"

namespace zelvarrules_52_0 {
namespace {

// Spelled out again instead of shared with the loader, so a changed prefix there fails these
// tests.
const std::string kPrefix = "Fehler beim Initialisieren der Fehlertexte: ";

TEST(FehlertexteTest, PlatzhalterWerdenUebersetzt) {
  struct Fall {
    const char* name;
    const char* katalog;
    const char* laufzeit;
  };
  // Two kinds of case show what must stay untouched. "<DezimalTrenner> <Nullen>" survives because
  // the table knows the separator only inside "0<DezimalTrenner>00" and
  // "0<DezimalTrenner><Nullen>". The enumeration text without its full stop is no longer the whole
  // sentence, so it gets the ordinary "$<fieldName>$".
  const Fall faelle[] = {
      {"field key", "Feld '$<FeldSchluessel>$': x", "Feld '$<fieldName>$': x"},
      {"field name", "'$<FeldName>$': x", "'$<fieldName>$': x"},
      {"value before name", "'$<FeldName>.Wert$' und '$<FeldName>$'",
       "'$<fieldName>.Value$' und '$<fieldName>$'"},
      {"path and group lose their dollars", "$<FeldPfadname>$ $<KontextName>$",
       "<fieldPathName> <groupName>"},
      {"indices", "<AnzahlIndicesAngegeben>/<AnzahlIndicesErwartet>",
       "<numberOfIndicesSpecified>/<numberOfIndicesExpected>"},
      {"group index", "<KontextIndexAngegeben> <MaxKontextIndex>",
       "<groupIndexSpecified> <maxGroupIndex>"},
      {"limits", "<MinLaenge><MaxLaenge><MinWert><MaxWert>",
       "<minLength><maxLength><minValue><maxValue>"},
      {"decimals", "<AnzahlVorkommastellen> <AnzahlNachkommastellen> <AnzahlNachkommastellenBis>",
       "<numberOfDigitsBeforeDecimalPoint> <numberOfDecimalPlaces> <maxNumberOfDecimalPlaces>"},
      {"yes and no", "'<WahrWert>' '<FalschWert>'", "'<trueValue>' '<falseValue>'"},
      {"date formats", "<Datumformat> <Datumsbereichsformat>", "<dateFormat> <timeIntervalFormat>"},
      {"amount zero", "'0<DezimalTrenner>00'", "'0<decimalSeparator>00'"},
      {"zeros", "'0<DezimalTrenner><Nullen>'", "'0<decimalSeparator><zeros>'"},
      {"separator only as a whole", "<DezimalTrenner> <Nullen>", "<DezimalTrenner> <Nullen>"},
      {"wrong separator", "oder <DezimalTrennerFalsch>", "oder <decimalSeparatorInvalid>"},
      {"null value is the digit", "Der Wert <NullWert> sowie", "Der Wert 0 sowie"},
      {"every occurrence", "<MaxLaenge>, <MaxLaenge>", "<maxLength>, <maxLength>"},
      {"no placeholder", "Kein Platzhalter.", "Kein Platzhalter."},
      {"empty", "", ""},
      {"enumeration text", "Das Feld '$<FeldName>$' enthält einen ungültigen Wert.",
       "Das Feld '$Feld$' enthält einen ungültigen Wert."},
      {"enumeration text only when whole", "Das Feld '$<FeldName>$' enthält einen ungültigen Wert",
       "Das Feld '$<fieldName>$' enthält einen ungültigen Wert"},
  };
  // The case name is streamed into the message, as all cases share this one assertion.
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.laufzeit, uebersetzePlatzhalter(fall.katalog)) << fall.name;
  }
}

TEST(FehlertexteTest, EingebauterKatalogFuelltBeideTabellen) {
  const Fehlertexte texte = ladeFehlertexte(erzeugeFehlertextKatalog());
  ASSERT_EQ(88u, texte.runtimeTexte.size());
  // With 88 distinct whole numbers, a smallest of 1 and a largest of 88 leave no room for a gap.
  EXPECT_EQ(1, texte.runtimeTexte.begin()->first);
  EXPECT_EQ(88, texte.runtimeTexte.rbegin()->first);
  EXPECT_EQ(18u, texte.schluesselTexte.size());
  size_t feldtypTexte = 0;
  // Sums the texts over all keys: 34 texts under 18 keys means that some keys hold several ids.
  for (const auto& schluessel : texte.schluesselTexte) feldtypTexte += schluessel.second.size();
  EXPECT_EQ(34u, feldtypTexte);
  EXPECT_EQ(0u, texte.schluesselTexte.count(""));
  // A key appears in the table only through an entry with a field-type id, so a count of 0 shows
  // that no such entry was filed under it.
  EXPECT_EQ(0u, texte.schluesselTexte.count("feldLeer"));
}

// After loading, a stored text may only hold the placeholders that the runtime fills in.
TEST(FehlertexteTest, GespeicherteTexteHabenNurLaufzeitPlatzhalter) {
  // The field placeholders are not listed because they are cut out before the comparison. A German
  // name left over, say "<MaxLaenge>", would be found by the pattern and be absent here.
  const std::set<std::string> erlaubt = {"<fieldPathName>",
                                         "<groupName>",
                                         "<numberOfIndicesSpecified>",
                                         "<numberOfIndicesExpected>",
                                         "<groupIndexSpecified>",
                                         "<maxGroupIndex>",
                                         "<minLength>",
                                         "<maxLength>",
                                         "<minValue>",
                                         "<maxValue>",
                                         "<numberOfDigitsBeforeDecimalPoint>",
                                         "<numberOfDecimalPlaces>",
                                         "<maxNumberOfDecimalPlaces>",
                                         "<trueValue>",
                                         "<falseValue>",
                                         "<dateFormat>",
                                         "<timeIntervalFormat>",
                                         "<decimalSeparator>",
                                         "<zeros>",
                                         "<decimalSeparatorInvalid>"};
  // Matches the three forms that keep their dollar signs: "$<fieldName>$", "$<fieldName>.Value$"
  // and "$Feld$".
  const std::regex feldPlatzhalter(R"(\$<fieldName>(\.Value)?\$|\$Feld\$)");
  // No bracket may occur inside a match, so neighbours such as "<minLength><maxLength>" are found
  // as two placeholders and not as one.
  const std::regex platzhalter("<[^<>]*>");
  const Fehlertexte texte = ladeFehlertexte(erzeugeFehlertextKatalog());
  // Texts of both tables are gathered with a label, so one loop checks them and a failure names
  // its entry.
  std::vector<std::pair<std::string, std::string>> alle;
  for (const auto& [nummer, text] : texte.runtimeTexte) {
    alle.emplace_back("runtime " + std::to_string(nummer), text);
  }
  for (const auto& [schluessel, ids] : texte.schluesselTexte) {
    for (const auto& [id, text] : ids)
      alle.emplace_back(schluessel + " " + std::to_string(id), text);
  }
  for (const auto& [wo, text] : alle) {
    const std::string rest = std::regex_replace(text, feldPlatzhalter, "");
    // Once the field forms are gone, a remaining dollar sign points to a placeholder translated
    // only in part, for example "$<groupName>$".
    EXPECT_EQ(std::string::npos, rest.find('$')) << wo << ": " << text;
    // The default-constructed iterator marks the end. The iterators refer into rest, which
    // therefore has to be a named string that outlives the loop.
    for (std::sregex_iterator it(rest.begin(), rest.end(), platzhalter), ende; it != ende; ++it) {
      EXPECT_EQ(1u, erlaubt.count(it->str())) << wo << ": " << it->str();
    }
  }
}

// Minimal catalogue documents, to show how the loader treats broken ones.
std::string laufzeit(int nummer) {
  // The number is repeated in the text, so laufzeit(5) stores "Text 5" and a test can tell which
  // entry was kept.
  return R"({"runtimeFormalError": )" + std::to_string(nummer) +
         R"(, "errorKey": "", "errorText": "Text )" + std::to_string(nummer) + R"("})";
}

std::string feldtyp(const std::string& schluessel, const std::string& id) {
  // The id comes in as text and is inserted without quotes. The German placeholder in the error
  // text lets a test see that the stored text was translated.
  return R"({"feldTypVordefiniertFehlerId": )" + id + R"(, "errorKey": ")" + schluessel +
         R"(", "errorText": "Feld '$<FeldSchluessel>$': )" + schluessel + " " + id + R"("})";
}

std::vector<std::string> laufzeitEins(int bis) {
  std::vector<std::string> eintraege;
  // The upper bound is included: 88 gives a complete set, 87 and 89 miss it by one on either side.
  for (int n = 1; n <= bis; ++n) eintraege.push_back(laufzeit(n));
  return eintraege;
}

std::string dokument(std::vector<std::string> eintraege,
                     const std::vector<std::string>& zusaetzlich = {}) {
  // Extra entries go behind the given ones. The loader files in document order, so this decides
  // which of two conflicting entries is the one rejected.
  eintraege.insert(eintraege.end(), zusaetzlich.begin(), zusaetzlich.end());
  std::string text = "\n{\"formalErrors\": [";
  // The comma goes before each entry but the first, since JSON allows none after the last.
  for (size_t i = 0; i < eintraege.size(); ++i) text += (i == 0 ? "" : ",\n") + eintraege[i];
  // The loader reads only "formalErrors"; the second member shows that others are ignored.
  return text + "], \"parameters\": []}";
}

TEST(FehlertexteTest, FehlerhafteDokumenteScheitern) {
  struct Fall {
    const char* name;
    std::string dokument;
    std::string meldung;
  };
  // Shared by two cases, because the rule gives the same message whichever of -1 and the other id
  // comes first.
  const std::string nurEinziger =
      "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS muß einziger Eintrag in der "
      "FehlerIdZuFehlertextMap sein";
  // Conflicts are thrown while filing, before the count is checked: with a second 5 behind 88 good
  // entries, the message names the number 5. The entries lacking "errorKey" or "errorText" carry
  // no id either, and still fail, since the strings are read first. In the case of -1 given twice,
  // the duplicate message wins over the sole-entry one.
  const Fall faelle[] = {
      {"runtime number twice", dokument(laufzeitEins(88), {laufzeit(5)}),
       "Mehrmals verwendeter runtimeFormalError 5"},
      {"87 runtime entries", dokument(laufzeitEins(87)),
       "Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden."},
      {"89 runtime entries", dokument(laufzeitEins(89)),
       "Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden."},
      {"every id, then one id", dokument(laufzeitEins(88), {feldtyp("k", "-1"), feldtyp("k", "7")}),
       nurEinziger},
      {"one id, then every id", dokument(laufzeitEins(88), {feldtyp("k", "7"), feldtyp("k", "-1")}),
       nurEinziger},
      {"field-type id twice",
       dokument(laufzeitEins(88), {feldtyp("k", "601"), feldtyp("k", "601")}),
       "Mehrmals verwendete feldTypVordefiniertFehlerId 601"},
      {"every id twice", dokument(laufzeitEins(88), {feldtyp("k", "-1"), feldtyp("k", "-1")}),
       "Mehrmals verwendete feldTypVordefiniertFehlerId -1"},
      {"missing errorKey", dokument(laufzeitEins(88), {R"({"errorText": "x"})"}),
       "No such node (errorKey)"},
      {"missing errorText", dokument(laufzeitEins(88), {R"({"errorKey": "x"})"}),
       "No such node (errorText)"},
      {"missing formalErrors", R"({"parameters": []})", "No such node (formalErrors)"},
  };
  for (const Fall& fall : faelle) {
    try {
      ladeFehlertexte(fall.dokument);
      // ADD_FAILURE records the failure and carries on, so the remaining cases still run.
      ADD_FAILURE() << fall.name << ": no failure";
    } catch (const std::runtime_error& fehler) {
      EXPECT_EQ(kPrefix + fall.meldung, fehler.what()) << fall.name;
    }
  }
}

TEST(FehlertexteTest, KeinJsonScheitertMitDerMeldungDesLesers) {
  try {
    // The document breaks off inside the array, so the reader itself fails before any entry is
    // filed.
    ladeFehlertexte("\n{\"formalErrors\": [");
    FAIL() << "no failure";
  } catch (const std::runtime_error& fehler) {
    const std::string meldung = fehler.what();
    // The wording after the prefix belongs to Boost and is not pinned down. Position 0 shows that
    // the message starts with the prefix, the length check below that something follows it.
    EXPECT_EQ(0u, meldung.find(kPrefix)) << meldung;
    EXPECT_GT(meldung.size(), kPrefix.size()) << meldung;
  }
}

TEST(FehlertexteTest, EintraegeOhneGanzzahligeIdWerdenUebergangen) {
  // Behind 88 good entries come four without a usable id: none at all, a word, a fraction and
  // null. If one of the unusable runtime numbers were filed after all, the completeness check
  // would find 89 texts and the load would throw.
  const Fehlertexte texte = ladeFehlertexte(
      dokument(laufzeitEins(88),
               {R"({"fieldtype": null, "errorKey": "ohneId", "description": "", "errorText": "x"})",
                R"({"runtimeFormalError": "zwei", "errorKey": "", "errorText": "y"})",
                R"({"runtimeFormalError": 4.5, "errorKey": "", "errorText": "y"})",
                R"({"feldTypVordefiniertFehlerId": null, "errorKey": "nullId", "errorText": "z"})",
                // A field-type id wins over a runtime number in the same entry.
                R"({"feldTypVordefiniertFehlerId": 9, "runtimeFormalError": 5, "errorKey": "beide",
           "errorText": "<MaxLaenge>"})",
                feldtyp("zweiterSchluessel", "601")}));
  EXPECT_EQ(88u, texte.runtimeTexte.size());
  // The entry under "beide" also names number 5. Had it been filed there too, loading would have
  // failed on a duplicate, so the original text proves that only the field-type id was used.
  EXPECT_EQ("Text 5", texte.runtimeTexte.at(5));
  EXPECT_EQ(0u, texte.schluesselTexte.count("ohneId"));
  EXPECT_EQ(0u, texte.schluesselTexte.count("nullId"));
  ASSERT_EQ(1u, texte.schluesselTexte.count("beide"));
  // Comparing the whole map also rules out further ids under the key. The extra parentheses keep
  // the macro from splitting its argument at the comma inside the braces.
  EXPECT_EQ((FehlerIdZuFehlertextMap{{9, "<maxLength>"}}), texte.schluesselTexte.at("beide"));
  EXPECT_EQ((FehlerIdZuFehlertextMap{{601, "Feld '$<fieldName>$': zweiterSchluessel 601"}}),
            texte.schluesselTexte.at("zweiterSchluessel"));
}

}  // namespace
}  // namespace zelvarrules_52_0
