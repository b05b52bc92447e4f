// Checks of whole payloads through the form's validator: the sample submissions read as the
// plug-in reads them, the form's own S-XML reader and writer, several threads at once, and the
// handling of failures inside a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/any.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"
#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "forms/ustva_2018/ustva_testdaten_testutil.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/core/validierungs_modus.h"
#include "rules/xml/xml_reader.h"
#include "rules/xml/xml_writer.h"

namespace ivra_ustva_2018 {
namespace {

using testdaten::Befund;
using zelvarrules_52_0::AufzeichnenderLogger;
using zelvarrules_52_0::DatenImpl;
using zelvarrules_52_0::ValidierungsModus;

// The static is built once, on the first call, and C++ guarantees that for concurrent callers too.
// The tests therefore share one const validator, which is what the thread test below puts under
// load.
const ERValidator_ivra_ustva_2018& validator() {
  static const ERValidator_ivra_ustva_2018 kValidator;
  return kValidator;
}

// The mode keeps the bare pointer, so the definition data must outlive every run that uses the
// mode. The reference time stays at its default.
ValidierungsModus modus(const zelvarrules_52_0::IDefdatenSteuernummer* defdaten, int regelart = 3) {
  ValidierungsModus m;
  m.regelart = regelart;
  m.defdatenSteuernummer = defdaten;
  return m;
}

// Result sink and logger are local to the call, so concurrent calls share only the validator and
// whatever data and mode the caller passes in. Log lines are dropped here; tests that need them
// call checkAll themselves.
std::vector<Befund> pruefe(const zelvarrules_52_0::IDaten& daten, const ValidierungsModus& m) {
  testdaten::SammelErgebnis ergebnis;
  AufzeichnenderLogger logger;
  validator().checkAll(daten, {}, ergebnis, m, logger);
  return ergebnis.befunde;
}

// Takes a sample the whole way: load the file, cut out its payload, read that as E-XML, then check
// it with rule kind 3. The other tests use its findings as the reference result.
std::vector<Befund> pruefeBeispiel(const std::string& datei) {
  DatenImpl daten;
  testdaten::leseEXML(testdaten::nutzdatenVon(testdaten::leseBeispiel(datei)), daten);
  return pruefe(daten, modus(&testdaten::musterDefdaten()));
}

// A char array, so the tests copy it into a std::string before they append a field name with +.
const char kUVA[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";

// A field placeholder of a message resolves to the path the data set gives the instance;
// DatenImpl writes the Datensatz part, then every part of the name with its index.
std::string feldImText(const std::string& pfad) {
  // "/Anmeldungssteuern/DatenLieferant/Strasse" becomes
  // "$/[]/[1]/Anmeldungssteuern[]/DatenLieferant[]/Strasse[1]$": the inner parts get empty
  // brackets and only the last one an index. The search starts at 1 to step over the leading
  // slash, which the path must have.
  std::string text = "$/[]/[1]";
  std::string::size_type anfang = 1;
  for (std::string::size_type ende; (ende = pfad.find('/', anfang)) != std::string::npos;
       anfang = ende + 1) {
    text += "/" + pfad.substr(anfang, ende - anfang) + "[]";
  }
  return text + "/" + pfad.substr(anfang) + "[1]$";
}

// The list is in the order in which the run reports, since it is compared element by element. A
// field is written as its path, one index per path level and the Datensatz index, so Strasse with
// three levels has [1,1,1] and Kz09 with four has [1,1,1,1], both followed by @-2.
std::vector<Befund> fehlerDesFehlerhaftenBeispiels() {
  const std::string uva = kUVA;
  const std::string strasse = "/Anmeldungssteuern/DatenLieferant/Strasse";
  return {
      {"Fehler", "/Anmeldungssteuern/DatenLieferant/Strasse_Pflichtfeld", "110085076",
       strasse + "[1,1,1]@-2", "Bitte machen Sie Angaben im Feld '" + feldImText(strasse) + "'."},
      {"Fehler", "/Anmeldungssteuern/Steuerfall/UStVA_Laenge_Kz09", "110085046",
       uva + "/Kz09[1,1,1,1]@-2",
       "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das "
       "Feld '" +
           feldImText(uva + "/Kz09") + "' ausschließlich die 5-stellige HerstellerID beinhalten."},
      {"Fehler", uva + "/UStVA_Jahr_gleich_VZ", "110085047", uva + "/Jahr[1,1,1,1]@-2",
       "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
      {"Fehler", uva + "/UStVA_Kz23_Begr_Gemeinsam", "11085137", uva + "/Kz23[1,1,1,1]@-2",
       "Es wurde im Feld " + feldImText(uva + "/Kz23") +
           " angegeben, dass noch weitere oder abweichende Angaben oder Sachverhalte zu "
           "berücksichtigen sind. Im Feld " +
           feldImText(uva + "/Kz23_Begruendung") +
           " wurden jedoch keine Angaben gemacht oder umgekehrt."},
      {"Fehler", uva + "/UStVA_Kz35_36_Gemeinsam", "110085065", uva + "/Kz35[1,1,1,1]@-2",
       "Die Felder '" + feldImText(uva + "/Kz35") + "' und '" + feldImText(uva + "/Kz36") +
           "' sind gemeinsam einzugeben."},
      {"Fehler", uva + "/UStVA_Kz83_Gesamtsaldo_Pflichtfeld", "110085064",
       uva + "/Kz83[1,1,1,1]@-2",
       "Bitte machen Sie Angaben im Feld '" + feldImText(uva + "/Kz83") + "'."},
  };
}

// Only the faulty sample may have findings. A sample added to beispielDateien must check without
// any, or it needs a branch of its own here.
TEST(PruefungIvraUstva2018, SamplesGiveTheirFindingsAndNothingElse) {
  for (const std::string& datei : testdaten::beispielDateien()) {
    const std::vector<Befund> befunde = pruefeBeispiel(datei);
    if (datei == "ustva_fehlerhaft.xml") {
      EXPECT_THAT(befunde, ::testing::ElementsAreArray(fehlerDesFehlerhaftenBeispiels()));
    } else {
      EXPECT_THAT(befunde, ::testing::IsEmpty()) << datei;
    }
  }
}

TEST(PruefungIvraUstva2018, TracingGivesOneTimingLinePerRule) {
  DatenImpl daten;
  testdaten::leseEXML(testdaten::nutzdatenVon(testdaten::leseBeispiel("ustva_monat.xml")), daten);
  testdaten::SammelErgebnis ergebnis;
  AufzeichnenderLogger logger;
  logger.traceAn = true;
  validator().checkAll(daten, {}, ergebnis, modus(&testdaten::musterDefdaten()), logger);
  EXPECT_THAT(ergebnis.befunde, ::testing::IsEmpty());
  std::vector<std::string> regeln;
  for (const std::string& zeile : logger.texte("trace")) {
    // rfind with start 0 is a plain prefix test. Trace lines that do not come from a rule are
    // passed over and do not count towards the 38.
    if (zeile.rfind("mvk_", 0) != 0) continue;
    EXPECT_THAT(zeile, ::testing::MatchesRegex("mvk_[A-Za-z0-9_]+(\\(0\\))?: [0-9]+ microsec"));
    regeln.push_back(zeile.substr(0, zeile.find(':')));
  }
  // ASSERT rather than EXPECT, because the fixed positions read below exist only when the count is
  // right.
  ASSERT_EQ(regeln.size(), 38u);
  // The document group runs first with Datensatz index 0, then the rules of the occurrence.
  EXPECT_EQ(regeln.front(), "mvk_Erstellungsdatum_Pflichtfeld(0)");
  // Positions 5 and 6 mark the seam between the groups: the sixth line still carries the (0), the
  // seventh no longer does.
  EXPECT_EQ(regeln[5], "mvk_UStVA_Df_oder_Svz(0)");
  EXPECT_EQ(regeln[6], "mvk_UStVA_Laenge_Kz09");
  EXPECT_EQ(regeln.back(), "mvk_UStVA_Zeitraum_nicht_beendet");
}

TEST(PruefungIvraUstva2018, FormalFindingsOfASampleVariant) {
  DatenImpl daten;
  std::string nutzdaten = testdaten::nutzdatenVon(testdaten::leseBeispiel("ustva_monat.xml"));
  // Replaces the first occurrence only. A failing ASSERT inside the lambda leaves just the lambda,
  // so the test would run on with the unchanged payload but is already marked as failed.
  const auto ersetze = [&](const std::string& alt, const std::string& neu) {
    const auto pos = nutzdaten.find(alt);
    ASSERT_NE(pos, std::string::npos) << alt;
    nutzdaten.replace(pos, alt.size(), neu);
  };
  ersetze("<Zeitraum>05</Zeitraum>", "<Zeitraum>13</Zeitraum>");
  // Only the last digit changes, from 2 to 3. The number keeps its 13 digits, so the finding
  // cannot come from its length.
  ersetze("2893081508152", "2893081508153");
  testdaten::leseEXML(nutzdaten, daten);
  const std::vector<Befund> befunde = pruefe(daten, modus(&testdaten::musterDefdaten()));
  std::vector<std::string> felder;
  for (const Befund& b : befunde) felder.push_back(b.regel + " " + b.feld);
  const std::string uva = kUVA;
  // Exactly these two findings in either order: the plausibility rules must add nothing of their
  // own about fields that the formal check has already rejected.
  EXPECT_THAT(felder, ::testing::UnorderedElementsAre(
                          "formalePruefung " + uva + "/Zeitraum[1,1,1,1]@-2",
                          "formalePruefung " + uva + "/Steuernummer[1,1,1,1]@-2"));
}

// The payload through the meta data's own S-XML reader, checked, and written back through its
// writer: the written document reads back to the same values and checks the same.
TEST(PruefungIvraUstva2018, SXMLPayloadIsReadCheckedAndWrittenBack) {
  const auto& meta = *validator().getMeta();
  const auto* reader =
      boost::any_cast<const zelvarrules_52_0::IXMLReader*>(meta.getWert("XMLReader"));
  const auto* writer =
      boost::any_cast<const zelvarrules_52_0::IXMLWriter*>(meta.getWert("XMLWriter"));
  for (const std::string& datei :
       {std::string("ustva_monat.xml"), std::string("ustva_fehlerhaft.xml")}) {
    // Reads into objects of the caller: the result structure holds only pointers to them, so both
    // must live until read returns. A reading error fails the test, but the run goes on with what
    // was read.
    const auto lies = [&](const std::string& xml, DatenImpl& daten,
                          std::map<std::string, std::string>& zusatz) {
      zelvarrules_52_0::XMLReaderErgebnis ziel;
      ziel.Daten = &daten;
      ziel.Zusatzdaten = &zusatz;
      std::vector<zelvarrules_52_0::Einlesefehler> fehler;
      AufzeichnenderLogger logger;
      reader->read(xml, ziel, &logger, fehler);
      EXPECT_THAT(fehler, ::testing::IsEmpty()) << datei;
    };
    DatenImpl daten;
    std::map<std::string, std::string> zusatz;
    lies(testdaten::nutzdatenVon(testdaten::leseBeispiel(datei)), daten, zusatz);
    DatenImpl exml;
    testdaten::leseEXML(testdaten::nutzdatenVon(testdaten::leseBeispiel(datei)), exml);
    // The same payload read in two ways must give equal values. Otherwise the comparison of
    // findings below would not tell a reader's fault from a rule's.
    EXPECT_EQ(daten.getWerte(), exml.getWerte()) << datei;

    const std::vector<Befund> befunde = pruefe(daten, modus(&testdaten::musterDefdaten()));
    EXPECT_EQ(befunde, pruefeBeispiel(datei)) << datei;

    // The additional data go into the writer beside the values, because the second reading must
    // bring back both maps unchanged.
    const std::string geschrieben =
        writer->write(daten, zusatz, nullptr, zelvarrules_52_0::XMLWriterModus(), nullptr);
    DatenImpl wieder;
    std::map<std::string, std::string> zusatzWieder;
    lies(geschrieben, wieder, zusatzWieder);
    EXPECT_EQ(wieder.getWerte(), daten.getWerte()) << datei;
    EXPECT_EQ(zusatzWieder, zusatz) << datei;
    EXPECT_EQ(pruefe(wieder, modus(&testdaten::musterDefdaten())), befunde) << datei;
  }
}

TEST(PruefungIvraUstva2018, ThreadsCheckingAtOnceGetTheFindingsOfOneThread) {
  const std::vector<std::string> dateien = testdaten::beispielDateien();
  std::vector<DatenImpl> daten(dateien.size());
  std::vector<std::vector<Befund>> erwartet;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    testdaten::leseEXML(testdaten::nutzdatenVon(testdaten::leseBeispiel(dateien[i])), daten[i]);
    erwartet.push_back(pruefeBeispiel(dateien[i]));
  }
  // The last sample must be one with findings. If every expected list were empty, the threads
  // could agree without showing that findings stay apart between runs.
  ASSERT_FALSE(erwartet.back().empty());
  constexpr int kThreads = 8;
  constexpr int kRunden = 20;
  // Has its final size before the first thread starts, and each thread appends only to its own
  // element, so no lock is needed. The data sets are shared but only read.
  std::vector<std::vector<std::vector<Befund>>> gesehen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // The stand-in definition data are not thread-safe: one object per thread.
      const zelvarrules_52_0::FakeDefdaten defdaten = testdaten::erzeugeMusterDefdaten();
      const ValidierungsModus m = modus(&defdaten);
      for (int r = 0; r < kRunden; ++r) {
        // The offset lets the threads work on different samples at the same moment: thread 2 in
        // round 3 takes data set 5 modulo the number of samples. The comparison after the joins
        // uses the same formula.
        gesehen[t].push_back(pruefe(daten[(t + r) % daten.size()], m));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int r = 0; r < kRunden; ++r) {
      EXPECT_EQ(gesehen[t][r], erwartet[(t + r) % daten.size()]) << "thread " << t << " run " << r;
    }
  }
}

// A data set whose iteration fails the way the test asks.
class KaputteDaten : public zelvarrules_52_0::IDaten {
 public:
  // 0 selects the standard exception and any other value the int. The test also builds one with -1
  // but then hands the real data to the run.
  explicit KaputteDaten(int art) : art_(art) {}
  std::string getWert(const zelvarrules_52_0::IIdentifier*) const override { return ""; }
  std::string getPfad(const zelvarrules_52_0::IIdentifier*) const override { return ""; }
  // The failure starts when the run asks for an iterator. Both branches throw, so no return is
  // needed.
  zelvarrules_52_0::IDatenIterator* createIterator() const override {
    if (art_ == 0) throw std::logic_error("Daten kaputt");
    throw 42;
  }

 private:
  int art_;
};

TEST(PruefungIvraUstva2018, FailuresOfARunAreLoggedWhenWantedAndPassedOn) {
  struct Fall {
    const char* was;
    int regelart;
    int datenArt;  // -1 real data, 0 std::logic_error, 1 an int
    bool errorAn;
    std::vector<std::string> zeilen;
    const char* meldung;  // "" for the non-standard exception
  };
  const Fall faelle[] = {
      {"unsupported rule kind, error log on",
       7,
       -1,
       true,
       {"Unerwarteter Fehler in Validator_ivra_ustva_2018::checkAll(): Regelart 7 wird nicht "
        "unterstuetzt."},
       "Regelart 7 wird nicht unterstuetzt."},
      {"unsupported rule kind, error log off",
       -1,
       -1,
       false,
       {},
       "Regelart -1 wird nicht unterstuetzt."},
      {"standard exception of the data",
       3,
       0,
       true,
       {"Unerwarteter Fehler in Validator_ivra_ustva_2018::checkAll(): Daten kaputt"},
       "Daten kaputt"},
      {"other exception of the data",
       3,
       1,
       true,
       {"Unbekannte exception in Validator_ivra_ustva_2018::checkAll()."},
       ""},
      {"other exception, error log off", 3, 1, false, {}, ""},
  };
  for (const Fall& f : faelle) {
    DatenImpl echt;
    testdaten::leseEXML(testdaten::nutzdatenVon(testdaten::leseBeispiel("ustva_monat.xml")), echt);
    const KaputteDaten kaputt(f.datenArt);
    // The cast gives both branches the type const IDaten&. The two sibling classes have no common
    // type by themselves, and as references neither object is copied.
    const zelvarrules_52_0::IDaten& daten =
        f.datenArt < 0 ? static_cast<const zelvarrules_52_0::IDaten&>(echt) : kaputt;
    testdaten::SammelErgebnis ergebnis;
    AufzeichnenderLogger logger;
    logger.errorAn = f.errorAn;
    const ValidierungsModus m = modus(&testdaten::musterDefdaten(), f.regelart);
    // Differs from every expected message, so a run that throws nothing fails the comparison
    // below. An empty string would be mistaken for the caught int.
    std::string gefangen = "(nothing)";
    try {
      validator().checkAll(daten, {}, ergebnis, m, logger);
    } catch (const std::exception& e) {
      gefangen = e.what();
    } catch (int) {
      gefangen = "";
    }
    EXPECT_EQ(gefangen, f.meldung) << f.was;
    // With the error log off the expected list is empty, yet the exception must still have arrived
    // above: logging and passing on are independent.
    EXPECT_EQ(logger.texte("error"), f.zeilen) << f.was;
  }
}

}  // namespace
}  // namespace ivra_ustva_2018
