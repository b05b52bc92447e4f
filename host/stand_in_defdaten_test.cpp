/*
 * Feeds StandInDefdaten with JSON literals, files in a temporary folder and two sample files of
 * the source tree, and checks its answers and its refusals. Refusals run as tables of cases
 * through one loop: the ADD_FAILURE after the call is reached only when nothing was thrown, and
 * the catch block compares the message. Small helpers assemble the JSON text around the member
 * under test, so that a case fails for that member and not for another one. The message texts are
 * part of what is checked, so a change of wording in the reader has to be made here too.
 */
#include "host/stand_in_defdaten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/temp_folder_testutil.h"

namespace ivra::plugin2::host {
namespace {

// The order of the two procedures matters. The first is bound to office 2899, the second names no
// office and so fits every office of the Land. Only one of the three separators is given, and the
// office has neither "strasse" nor "plz", so that absent members are covered as well.
const char kDaten[] = R"({
  "hinweis": "Testdaten",
  "finanzaemter": [{"nummer": 2893, "name": "FA Nord", "name2": "Stelle", "ort": "Ort"}],
  "laender": [{
    "nummer": 28, "kuerzel": "BW",
    "formatierung": {"stellenFinanzamt": 2, "stellenBezirk": 3, "stellenUnterscheidungsnummer": 4,
                     "trennerNachBezirk": "/"},
    "negativmuster": [{"muster": "28.*0000.", "beschreibung": "Nullen"}],
    "pruefziffernverfahren": [
      {"finanzaemter": [2899], "name": "2er-Verfahren", "faktoren": [1,2,3,4,5,6,7,8,9,1,2,3],
       "summanden": [9]},
      {"name": "11er-Verfahren-NRW", "faktoren": [0,0,0,0,0,2,3,4,5,6,7,8]}]
  }],
  "laenderkennzeichen": ["DE"],
  "zahlenpaare": [[1234, 0]]
})";

TEST(StandInDefdatenTest, AnswersFromTheFile) {
  const StandInDefdaten d = StandInDefdaten::ausText(kDaten, "test.json");
  EXPECT_EQ(d.hinweis(), "Testdaten");
  EXPECT_TRUE(d.istBufaNrBekannt(2893));
  EXPECT_FALSE(d.istBufaNrBekannt(2894));
  std::string kuerzel = "alt";
  d.getLaenderkuerzel(kuerzel, 28);
  EXPECT_EQ(kuerzel, "BW");
  // The variable still holds "BW" from the call before, so the empty result shows that an unknown
  // Land clears it instead of leaving it alone.
  d.getLaenderkuerzel(kuerzel, 99);
  EXPECT_EQ(kuerzel, "") << "an unknown Land has no code";
  // Two sources count as known codes: "BW" is the "kuerzel" of a Land, "DE" stands only in
  // "laenderkennzeichen".
  EXPECT_TRUE(d.istLaenderkuerzelBekannt("BW"));
  EXPECT_TRUE(d.istLaenderkuerzelBekannt("DE"));
  EXPECT_FALSE(d.istLaenderkuerzelBekannt("BY"));
  EXPECT_TRUE(d.pruefeZahlenpaar(1234, 0));
  // A pair is ordered: 1234 with 0 is listed, the reverse is not.
  EXPECT_FALSE(d.pruefeZahlenpaar(0, 1234));

  // The caller owns what the get functions for format and procedure return, hence the unique_ptr
  // here and below.
  const std::unique_ptr<iface::IFormatierung> f(d.getFormatierung(28));
  EXPECT_EQ(f->getStellenFinanzamt(), 2);
  EXPECT_EQ(f->getStellenBezirk(), 3);
  EXPECT_EQ(f->getStellenWeitere(), 0) << "absent numbers are 0";
  EXPECT_EQ(f->getTrennerNachBezirk(), "/");
  // Both procedures would fit office 2899, and the one that lists it is chosen. The office is not
  // among the "finanzaemter" of the data, so the choice of a procedure does not depend on its
  // being known.
  const std::unique_ptr<iface::IPruefziffernverfahren> fuerListe(d.getPruefziffernverfahren(28, 2899, 1));
  EXPECT_EQ(fuerListe->getName(), "2er-Verfahren") << "the office is listed";
  // Office 2893 is not in the first procedure's list, so the choice falls to the one without a
  // list.
  const std::unique_ptr<iface::IPruefziffernverfahren> sonst(d.getPruefziffernverfahren(28, 2893, 1));
  EXPECT_EQ(sonst->getName(), "11er-Verfahren-NRW");
  EXPECT_THAT(sonst->getFaktoren(), ::testing::SizeIs(12));
  EXPECT_TRUE(sonst->getSummanden().empty());
  // The entry put in beforehand must be gone after the call: the patterns replace the content of
  // the container and are not appended to it.
  iface::Negativmuster muster{{"alt", ""}};
  d.getNegativmuster(muster, 28);
  EXPECT_THAT(muster, ::testing::ElementsAre(std::make_pair(std::string("28.*0000."),
                                                            std::string("Nullen"))));
  d.getNegativmuster(muster, 99);
  EXPECT_TRUE(muster.empty());

  // The "x" is a marker. It must survive the call without address, which fills the two names only.
  std::string n1, n2, strasse = "x", plz, ort;
  EXPECT_EQ(d.getFinanzamt("2893", n1, n2, strasse, plz, ort, false), 0);
  EXPECT_EQ(n1 + "|" + n2 + "|" + strasse, "FA Nord|Stelle|x") << "no address asked";
  EXPECT_EQ(d.getFinanzamt("2893", n1, n2, strasse, plz, ort, true), 0);
  EXPECT_EQ(ort, "Ort");
  EXPECT_NE(d.getFinanzamt("28a3", n1, n2, strasse, plz, ort, true), 0);
  std::string anzeige;
  // The thirteen digits split into office 2893, a 0, district 815, distinguishing number 0815 and
  // check digit 2. The display keeps the last two office digits (93), drops the 0 and puts "/"
  // after the district. The other separators are empty, so 0815 and 2 run together as 08152.
  EXPECT_EQ(d.konvertiereSteuernummer("2893081508152", anzeige), 0);
  EXPECT_EQ(anzeige, "93815/08152") << "office part 2, district 3, \"/\", distinguishing number 4";
  EXPECT_NE(d.konvertiereSteuernummer("9993081508152", anzeige), 0) << "unknown Land";
  EXPECT_NE(d.konvertiereSteuernummer("28930815", anzeige), 0);
}

TEST(StandInDefdatenTest, UnknownLandIsAClearErrorNeverANullObject) {
  const StandInDefdaten d = StandInDefdaten::ausText(kDaten, "test.json");
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one initializer list. The delete frees the object should a
  // call return one instead of throwing.
  for (const auto& call : {+[](const StandInDefdaten& x) { delete x.getFormatierung(91); },
                           +[](const StandInDefdaten& x) {
                             delete x.getPruefziffernverfahren(91, 9198, 1);
                           }}) {
    try {
      call(d);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // The whole text is compared, so both operations must give the same message with the file
      // and the Land.
      EXPECT_STREQ(e.what(), "Die Definitionsdaten test.json kennen das Land 91 nicht");
    }
  }
}

TEST(StandInDefdatenTest, FilesNotOfTheDocumentedFormAreRefused) {
  // Only a part of each message is compared here. A "nummer" of the wrong type is reported like a
  // missing one. Leading white space or a byte order mark must not hide that the top value is no
  // object. The unknown procedures also lack factors, yet the name is what is reported, so it is
  // checked before the factor count. "11er-verfahren" shows that upper and lower case count.
  const struct {
    const char* json;
    const char* meldung;
  } faelle[] = {
      {"{", "kein gueltiges JSON"},
      {R"({"finanzaemter": [{"nummer": 1}]})", "\"name\" fehlt"},
      {R"({"finanzaemter": [{"nummer": "eins", "name": "x"}]})", "\"nummer\" fehlt"},
      {R"({"laender": [{"nummer": 28}]})", "\"kuerzel\" fehlt"},
      {R"({"zahlenpaare": [[1]]})", "nicht genau zwei Zahlen"},
      {"[1, 2, 3]", "der oberste Wert ist kein JSON-Objekt"},
      {" \r\n\t\"Text\"", "der oberste Wert ist kein JSON-Objekt"},
      {"\xEF\xBB\xBF[]", "der oberste Wert ist kein JSON-Objekt"},
      {R"({"laender": [{"nummer": 28, "kuerzel": "BW", "formatierung": {"stellenBezirk": 3,
                       "stellenUnterscheidungsnummer": 4},
                       "pruefziffernverfahren": [{"name": "kein-Verfahren"}]}]})",
       "das Land 28 nennt das unbekannte Pruefziffernverfahren \"kein-Verfahren\""},
      {R"({"laender": [{"nummer": 28, "kuerzel": "BW", "formatierung": {"stellenBezirk": 3,
                       "stellenUnterscheidungsnummer": 4},
                       "pruefziffernverfahren": [{"name": "11er-verfahren"}]}]})",
       "unbekannte Pruefziffernverfahren \"11er-verfahren\""},
  };
  for (const auto& f : faelle) {
    try {
      StandInDefdaten::ausText(f.json, "x.json");
      ADD_FAILURE() << f.json;
    } catch (const DefdatenFehler& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(f.meldung)) << f.json;
      EXPECT_THAT(e.what(), ::testing::HasSubstr("x.json")) << f.json;
    }
  }
}

TEST(StandInDefdatenTest, AnUnknownProcedureNameNamesTheLandTheNameAndTheFile) {
  try {
    // The first procedure is valid, so the reader has to reach the second. Its name differs from a
    // known one only by the leading space, which must neither be trimmed nor get lost in the
    // message. The Land number follows the code here, and the message names it all the same.
    StandInDefdaten::ausText(R"({"laender": [{"kuerzel": "BY", "nummer": 91,
        "formatierung": {"stellenBezirk": 3, "stellenUnterscheidungsnummer": 4},
        "pruefziffernverfahren": [{"name": "11er-Verfahren", "faktoren": [0,0,0,0,0,0,0,0,0,0,0,0]},
                                  {"name": " 2er-Verfahren"}]}]})",
                             "laender.json");
    ADD_FAILURE() << "no error";
  } catch (const DefdatenFehler& e) {
    EXPECT_STREQ(e.what(),
                 "Definitionsdaten laender.json: das Land 91 nennt das unbekannte "
                 "Pruefziffernverfahren \" 2er-Verfahren\" (bekannt sind \"11er-Verfahren\", "
                 "\"11er-Verfahren-NRW\", \"modifiziertes 11er-Verfahren\", \"2er-Verfahren\")");
  }
}

// A file of one Land 91 with the given members beside its number.
std::string einLand(const std::string& glieder) {
  // The fixed part ends in a comma, so glieder must hold at least one member and no trailing
  // comma. Lists and objects opened in it must be closed in it too.
  return R"({"finanzaemter": [{"nummer": 9181, "name": "FA"}], "laender": [{"nummer": 91, )" +
         glieder + "}]}";
}

// Members for einLand, not a complete object. The lengths 3 and 4 add up to the required 7, so
// cases built on this get past the length check and fail, or pass, on their procedures.
constexpr char kFormat[] =
    R"("kuerzel": "BY", "formatierung": {"stellenBezirk": 3, "stellenUnterscheidungsnummer": 4})";
// What counts here is the number of entries, exactly twelve.
constexpr char kFaktoren12[] = "[0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2]";

TEST(StandInDefdatenTest, LaenderTheTaxNumberCheckCannotServeAreRefusedNamingFileAndLand) {
  // Opens the list of procedures, and each case closes it with its own "]". It is a std::string so
  // that the + with the character arrays beside it concatenates.
  const std::string verfahren = R"(, "pruefziffernverfahren": [)";
  // The lengths are tested on both sides of 7 and where the sum alone would mislead: -1 and 8 add
  // up to 7, yet the negative length is refused. Twice 2147483647 is 4294967294, more than a
  // 32-bit int holds, so the check must not rely on a plain int sum. The last two cases show that
  // a fault is also found in the second procedure and in the second Land.
  const struct {
    const char* name;
    std::string json;
    const char* meldung;  // after "Definitionsdaten x.json: das Land 91 "
  } faelle[] = {
      {"an empty Land code",
       einLand(R"("kuerzel": "", "formatierung": {"stellenBezirk": 3,
                  "stellenUnterscheidungsnummer": 4})"),
       "hat ein leeres \"kuerzel\""},
      {"district and distinguishing number of eight digits",
       einLand(R"("kuerzel": "BY", "formatierung": {"stellenBezirk": 3,
                  "stellenUnterscheidungsnummer": 5})"),
       "hat \"stellenBezirk\" 3 und \"stellenUnterscheidungsnummer\" 5 (erwartet sind zwei "
       "nicht negative Zahlen mit der Summe 7)"},
      {"district and distinguishing number of six digits",
       einLand(R"("kuerzel": "BY", "formatierung": {"stellenBezirk": 2,
                  "stellenUnterscheidungsnummer": 4})"),
       "hat \"stellenBezirk\" 2 und \"stellenUnterscheidungsnummer\" 4 (erwartet sind zwei "
       "nicht negative Zahlen mit der Summe 7)"},
      {"no format at all",
       einLand(R"("kuerzel": "BY")"),
       "hat \"stellenBezirk\" 0 und \"stellenUnterscheidungsnummer\" 0 (erwartet sind zwei "
       "nicht negative Zahlen mit der Summe 7)"},
      {"a negative length that still sums to seven",
       einLand(R"("kuerzel": "BY", "formatierung": {"stellenBezirk": -1,
                  "stellenUnterscheidungsnummer": 8})"),
       "hat \"stellenBezirk\" -1 und \"stellenUnterscheidungsnummer\" 8 (erwartet sind zwei "
       "nicht negative Zahlen mit der Summe 7)"},
      {"lengths whose sum leaves the range of an int",
       einLand(R"("kuerzel": "BY", "formatierung": {"stellenBezirk": 2147483647,
                  "stellenUnterscheidungsnummer": 2147483647})"),
       "hat \"stellenBezirk\" 2147483647 und \"stellenUnterscheidungsnummer\" 2147483647 "
       "(erwartet sind zwei nicht negative Zahlen mit der Summe 7)"},
      {"eleven factors",
       einLand(kFormat + verfahren +
               R"({"name": "11er-Verfahren", "faktoren": [5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2]}])"),
       "nennt fuer das Pruefziffernverfahren \"11er-Verfahren\" 11 statt 12 Faktoren"},
      {"thirteen factors of the 2er-Verfahren",
       einLand(kFormat + verfahren +
               R"({"name": "2er-Verfahren", "faktoren": [1,2,3,4,5,6,7,8,9,1,2,3,4],
                   "summanden": [9]}])"),
       "nennt fuer das Pruefziffernverfahren \"2er-Verfahren\" 13 statt 12 Faktoren"},
      {"no factors, in the second procedure of the list",
       einLand(kFormat + verfahren + R"({"finanzaemter": [9181], "name": "11er-Verfahren",
               "faktoren": )" + kFaktoren12 + R"(}, {"name": "modifiziertes 11er-Verfahren"}])"),
       "nennt fuer das Pruefziffernverfahren \"modifiziertes 11er-Verfahren\" 0 statt 12 "
       "Faktoren"},
      {"a sound Land 28 before the faulty one",
       R"({"laender": [{"nummer": 28, "kuerzel": "BW", "formatierung": {"stellenBezirk": 3,
           "stellenUnterscheidungsnummer": 4}}, {"nummer": 91, "kuerzel": "",
           "formatierung": {"stellenBezirk": 3, "stellenUnterscheidungsnummer": 4}}]})",
       "hat ein leeres \"kuerzel\""},
  };
  for (const auto& f : faelle) {
    try {
      StandInDefdaten::ausText(f.json, "x.json");
      ADD_FAILURE() << f.name << ": not refused";
    } catch (const DefdatenFehler& e) {
      // Full equality, so the message must name Land 91 even where a valid Land 28 comes first.
      EXPECT_EQ(e.what(), std::string("Definitionsdaten x.json: das Land 91 ") + f.meldung)
          << f.name;
    }
  }
}

TEST(StandInDefdatenTest, SummandsOfAnyNumberAndAllSplitsOfSevenDigitsAreAccepted) {
  const std::string verfahren = R"(, "pruefziffernverfahren": [)";
  // The counterpart to the refusals above: the number of summands is free (none, or fourteen),
  // unlike that of the factors, and a split of 7 and 0 still adds up to seven.
  const struct {
    const char* name;
    std::string json;
  } faelle[] = {
      {"no summands", einLand(kFormat + verfahren + R"({"name": "2er-Verfahren", "faktoren": )" +
                              kFaktoren12 + "}]")},
      {"fourteen summands",
       einLand(kFormat + verfahren + R"({"name": "2er-Verfahren", "faktoren": )" + kFaktoren12 +
               R"(, "summanden": [1,2,3,4,5,6,7,8,9,1,2,3,4,5]}])")},
      {"a district of seven digits",
       einLand(R"("kuerzel": "BY", "formatierung": {"stellenBezirk": 7,
                  "stellenUnterscheidungsnummer": 0})")},
  };
  for (const auto& f : faelle) {
    try {
      const StandInDefdaten d = StandInDefdaten::ausText(f.json, "x.json");
      std::string kuerzel;
      // Looking up the code shows that the Land was really taken over, not merely that nothing was
      // thrown.
      d.getLaenderkuerzel(kuerzel, 91);
      EXPECT_EQ(kuerzel, "BY") << f.name;
    } catch (const DefdatenFehler& e) {
      ADD_FAILURE() << f.name << ": " << e.what();
    }
  }
}

TEST(StandInDefdatenTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
  const testutil::TempFolder ordner("ivra_defdaten");
  // A directory with the name of a JSON file. Opening it for reading can succeed on Linux and only
  // the read then fail, so this case covers an error that the missing files do not.
  std::filesystem::create_directory(ordner.file("ordner.json"));
  const struct {
    std::string pfad;
    const char* grund;
  } faelle[] = {
      {ordner.file("fehlt.json"), "No such file or directory"},
      {ordner.file("fehlt/d.json"), "No such file or directory"},
      {ordner.file("ordner.json"), "Is a directory"},
  };
  for (const auto& f : faelle) {
    try {
      StandInDefdaten::ausDatei(f.pfad);
      ADD_FAILURE() << f.pfad << ": not refused";
    } catch (const DefdatenFehler& e) {
      EXPECT_EQ(e.what(), "Definitionsdaten " + f.pfad + " koennen nicht gelesen werden: " +
                              f.grund);
    }
  }
}

// {"a":{"a":...{}...}}, nested so many levels deep.
std::string verschachtelt(int tiefe) {
  // The innermost "{}" is a level itself, so tiefe - 1 objects are wrapped around it: 3 gives
  // {"a":{"a":{}}}. tiefe must be at least 1.
  std::string text;
  for (int i = 1; i < tiefe; ++i) text += "{\"a\":";
  return text + "{}" + std::string(static_cast<std::size_t>(tiefe - 1), '}');
}

// One negative pattern of Land 28 with the value beside "muster" (five levels above it).
std::string imNegativmuster(const std::string& wert) {
  return R"({"laender": [{"nummer": 28, "kuerzel": "BW",
      "formatierung": {"stellenBezirk": 3, "stellenUnterscheidungsnummer": 4},
      "negativmuster": [{"muster": "x", "a": )" +
         wert + "}]}]}";
}

TEST(StandInDefdatenTest, NestingBeyondSixteenLevelsIsRefusedBeforeItIsRead) {
  // These lists are never closed, so a text containing them is invalid JSON as well. That the
  // depth is reported shows that it is judged first.
  const std::string tief(100000, '[');
  // The limit is tested from both sides: inside a negative pattern five levels are already open,
  // so 11 more make 16 and pass, while 12 make 17 and are refused. Brackets inside a string must
  // not count, nor may an escaped quote end the string. A quote after an escaped backslash does
  // end it, so the brackets after "x\\" count again.
  const struct {
    const char* name;
    std::string json;
    bool abgelehnt;
  } faelle[] = {
      {"sixteen levels", verschachtelt(16), false},
      {"sixteen levels down to a negative pattern's value", imNegativmuster(verschachtelt(11)),
       false},
      {"brackets and an escaped quote inside a string", R"({"hinweis": "[{\"[{)" + tief + R"(\\"})",
       false},
      {"seventeen levels", verschachtelt(17), true},
      {"seventeen levels down to a negative pattern's value", imNegativmuster(verschachtelt(12)),
       true},
      {"objects 100,000 deep", verschachtelt(100000), true},
      {"objects 100,000 deep in a negative pattern", imNegativmuster(verschachtelt(100000)), true},
      {"lists 100,000 deep", "{\"a\": " + tief, true},
      {"lists after a string that ends in an escaped backslash",
       R"({"hinweis": "x\\", "a": )" + tief, true},
  };
  for (const auto& f : faelle) {
    try {
      StandInDefdaten::ausText(f.json, "x.json");
      EXPECT_FALSE(f.abgelehnt) << f.name << ": not refused";
    } catch (const DefdatenFehler& e) {
      EXPECT_TRUE(f.abgelehnt) << f.name << ": " << e.what();
      // Only the beginning is compared, because the line number follows in the message.
      EXPECT_THAT(e.what(), ::testing::StartsWith(
                                "Definitionsdaten x.json: tiefer als 16 Ebenen verschachtelt"))
          << f.name;
    }
  }
  // The JSON string holds an escaped quote, an escaped backslash and another escaped quote, so the
  // depth check and the reader must agree on where it ends.
  const StandInDefdaten text = StandInDefdaten::ausText(R"({"hinweis": "[{\"\\\"]"})", "x.json");
  EXPECT_EQ(text.hinweis(), "[{\"\\\"]") << "escapes read as the reader reads them";
  try {
    StandInDefdaten::ausText("{\n\"hinweis\": \"\\\n\",\n\"a\":" + tief, "x.json");
    ADD_FAILURE() << "not refused";
  } catch (const DefdatenFehler& e) {
    EXPECT_STREQ(e.what(), "Definitionsdaten x.json: tiefer als 16 Ebenen verschachtelt (Zeile 4)")
        << "the line of the seventeenth level, counting a line break inside a string";
  }
}

TEST(StandInDefdatenTest, TheShippedSampleSaysItIsSampleData) {
  // Reads through ausDatei, so the source tree must exist under IVRA_SOURCE_DIR when the test
  // runs.
  const StandInDefdaten d = StandInDefdaten::ausDatei(std::string(IVRA_SOURCE_DIR) +
                                                      "/host/data/beispiel-definitionsdaten.json");
  EXPECT_THAT(d.hinweis(), ::testing::HasSubstr("Beispieldaten"));
  EXPECT_TRUE(d.istBufaNrBekannt(2893));
}

TEST(StandInDefdatenTest, TheExampleOfTwoLaenderWritesOneLandUnderTwoNumbers) {
  const StandInDefdaten d = StandInDefdaten::ausDatei(
      std::string(IVRA_SOURCE_DIR) + "/examples/definitionsdaten-zwei-laender.json");
  for (const int amt : {2893, 9181, 9241}) EXPECT_TRUE(d.istBufaNrBekannt(amt)) << amt;
  // Numbers 91 and 92 share the code "BY", so a code does not identify a Land, whereas the number
  // does. With three office digits, 9181 0 815 0815 5 becomes 181/815/08155; the Land 28 format
  // shows two and no separator after them.
  const struct {
    int land;
    const char* kuerzel;
    const char* steuernummer;
    const char* anzeige;
  } faelle[] = {
      {28, "BW", "2893081508152", "93815/08152"},
      {91, "BY", "9181081508155", "181/815/08155"},
      {92, "BY", "9241012345678", "241/123/45678"},
  };
  for (const auto& f : faelle) {
    std::string kuerzel;
    d.getLaenderkuerzel(kuerzel, f.land);
    EXPECT_EQ(kuerzel, f.kuerzel) << f.land;
    std::string anzeige;
    EXPECT_EQ(d.konvertiereSteuernummer(f.steuernummer, anzeige), 0) << f.steuernummer;
    EXPECT_EQ(anzeige, f.anzeige) << "the surface form the README shows";
  }
}

}  // namespace
}  // namespace ivra::plugin2::host
