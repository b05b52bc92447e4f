/*
 * Checks the logger wrapper against a recording logger whose level switches the tests set by hand.
 * The rule-level lines and the timings are run with tracing off and on, and the plain levels and
 * level queries are checked for one-to-one forwarding. Two small stubs supply the identifier and
 * the data that the "feuert" line needs for its path.
 */
#include "rules/core/validation_logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "rules/core/aufzeichnender_logger_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using Zeile = AufzeichnenderLogger::Zeile;

// Fixed identifier; its name is what turns up in the path that PfadDaten builds.
class EinFeld : public IIdentifier {
 public:
  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getDatensatzIndex() const override { return -2; }
  IIdentifier* clone() const override { return new EinFeld(*this); }

 private:
  std::string name_ = "Kz81";
  std::vector<int> indices_{1, 1};
};

// Data stub in which only getPfad matters, since logRegelFeuert calls nothing else on it.
class PfadDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier*) const override { return ""; }
  std::string getPfad(const IIdentifier* id) const override {
    // For EinFeld this gives "/[]/Kz81[1]". The "[1]" is fixed text and is not taken from
    // getIndices.
    return id == nullptr ? "" : "/[]/" + id->getName() + "[1]";
  }
  IDatenIterator* createIterator() const override { return nullptr; }
};

TEST(ValidationLogger, RuleLevelLinesOnlyWhenTracing) {
  const EinFeld feld;
  const PfadDaten daten;
  struct Fall {
    const char* name;
    std::function<void(ValidationLogger&)> aufruf;
    Zeile erwartet;
  };
  // The "feuert" entry captures feld and daten by reference, so both have to be declared before
  // this table.
  const Fall faelle[] = {
      {"nicht ausgewertet",
       [](ValidationLogger& l) { l.logRegelNichtAusgewertet("R1", "Grund"); },
       {"info", "Regel <R1> wird nicht ausgewertet. Grund"}},
      {"feuert",
       [&](ValidationLogger& l) { l.logRegelFeuert("R2", feld, daten); },
       {"info", "Regel 'R2' feuert fuer '/[]/Kz81[1]'"}},
      {"geprueft",
       [](ValidationLogger& l) { l.logRegelGeprueft("R3"); },
       {"trace", "Regel 'R3' wird geprueft."}},
  };
  for (const Fall& fall : faelle) {
    for (bool trace : {false, true}) {
      // A fresh recorder for each pass keeps lines of an earlier case out of the ElementsAre
      // check, which demands exactly one line.
      AufzeichnenderLogger ziel;
      ziel.traceAn = trace;
      // Info stays on in both passes, so an empty record with tracing off can only come from the
      // trace gate.
      ziel.infoAn = true;
      ValidationLogger logger(&ziel);
      fall.aufruf(logger);
      if (trace) {
        EXPECT_THAT(ziel.zeilen, ::testing::ElementsAre(fall.erwartet)) << fall.name;
      } else {
        EXPECT_TRUE(ziel.zeilen.empty()) << fall.name;
      }
    }
  }
}

TEST(ValidationLogger, TimingsOnlyWhenTracing) {
  AufzeichnenderLogger ziel;
  ValidationLogger logger(&ziel);
  // The recorder starts with tracing off, so no clock value is handed out.
  EXPECT_EQ(logger.startZeitmessung(), 0);
  logger.logLaufzeit("Pruefung", 0);
  logger.logRegelLaufzeit("R", 1, 0);
  EXPECT_TRUE(ziel.zeilen.empty());

  // Switching the recorder after the wrapper was built shows that the level is queried at each
  // call and not remembered from construction.
  ziel.traceAn = true;
  const std::int64_t start = logger.startZeitmessung();
  EXPECT_NE(start, 0);
  logger.logLaufzeit("Pruefung", start);
  logger.logRegelLaufzeit("mvk_R", 1, start);
  logger.logRegelLaufzeit("mvk_R", 2, start);
  logger.logRegelLaufzeit("mvk_R", -2, start);
  using ::testing::MatchesRegex;
  // The durations vary from run to run, so the patterns fix only the label, the unit and that the
  // number has no minus sign.
  EXPECT_THAT(ziel.texte("trace"),
              ::testing::ElementsAre(MatchesRegex("Pruefung: [0-9]+ microsec"),
                                     MatchesRegex("mvk_R: [0-9]+ microsec"),
                                     MatchesRegex("mvk_R\\(2\\): [0-9]+ microsec"),
                                     MatchesRegex("mvk_R\\(-2\\): [0-9]+ microsec")));
}

TEST(ValidationLogger, ForwardsLevelsAndQueries) {
  AufzeichnenderLogger ziel;
  ValidationLogger logger(&ziel);
  logger.debug("d");
  logger.info("i");
  logger.trace("t");
  logger.warn("w");
  logger.error("e");
  logger.fatal("f");
  EXPECT_THAT(ziel.zeilen,
              ::testing::ElementsAre(Zeile{"debug", "d"}, Zeile{"info", "i"}, Zeile{"trace", "t"},
                                     Zeile{"warn", "w"}, Zeile{"error", "e"}, Zeile{"fatal", "f"}));
  // Entry i here and entry i of abfragen must belong to the same level, as the loop below pairs
  // them by index.
  bool* schalter[] = {&ziel.debugAn, &ziel.traceAn, &ziel.infoAn,
                      &ziel.warnAn,  &ziel.errorAn, &ziel.fatalAn};
  std::function<bool()> abfragen[] = {
      [&] { return logger.isDebugEnabled(); }, [&] { return logger.isTraceEnabled(); },
      [&] { return logger.isInfoEnabled(); },  [&] { return logger.isWarnEnabled(); },
      [&] { return logger.isErrorEnabled(); }, [&] { return logger.isFatalEnabled(); }};
  for (int i = 0; i < 6; ++i) {
    // With exactly one switch on, a query wired to the wrong level fails twice: its own switch
    // goes unnoticed and a foreign one is reported.
    for (bool* s : schalter) *s = false;
    *schalter[i] = true;
    for (int j = 0; j < 6; ++j) EXPECT_EQ(abfragen[j](), i == j) << "query " << j;
  }
  EXPECT_EQ(logger.getLogger(), &ziel);
}

}  // namespace
}  // namespace zelvarrules_52_0
