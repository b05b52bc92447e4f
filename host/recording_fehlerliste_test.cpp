#include "host/recording_fehlerliste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/stand_in_request.h"

namespace ivra::plugin2::host {
namespace {

// Keeps order and repeats, so a test can check the sequence of setter calls and not just which
// names occur.
std::vector<std::string> namen(const EintragsWerte& w) {
  std::vector<std::string> result;
  for (const auto& paar : w.texte) result.push_back(paar.first);
  return result;
}

TEST(RecordingFehlerlisteTest, RecordsEveryCallInOrderWithItsKindAndValues) {
  RecordingFehlerliste liste;
  std::unique_ptr<iface::IFehlerEintrag> eintrag(liste.createEintrag());
  eintrag->setNutzdatenTicket("T");
  eintrag->setFeldPfad("/A[1]");
  eintrag->setFehlerId("1");
  eintrag->setFehlerId("2");
  liste.addFehler(*eintrag);
  // The same entry object goes on being used after it was added. The Hinweis must show this text
  // and the earlier Fehler must not, which holds only if adding takes a copy.
  eintrag->setText("danach");
  liste.addHinweis(*eintrag);
  liste.addRegelFehler("T", 80, "Text");
  liste.addRegelFehlerOhneText("U", 5);
  // The three empty arguments count as set, so their names are expected in the record below.
  liste.addEintrag("T", "/P", "3", "2", "", "", "", {{"Name", "x"}}, "formalePruefung",
                   "kontextLeer", "leer");

  const std::vector<FehlerlistenEintrag>& e = liste.eintraege();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].art, "Fehler");
  EXPECT_THAT(namen(e[0].werte), ::testing::ElementsAre("NutzdatenTicket", "FeldPfad",
                                                        "FehlerId", "FehlerId"));
  EXPECT_EQ(e[0].werte.wert("FehlerId"), "2") << "the last value set";
  EXPECT_FALSE(e[0].werte.hat("Text")) << "added before the text was set";
  EXPECT_FALSE(e[0].werte.containerWerteGesetzt);
  EXPECT_EQ(e[1].art, "Hinweis");
  EXPECT_EQ(e[1].werte.wert("Text"), "danach");
  EXPECT_EQ(e[2].art, "RegelFehler");
  EXPECT_EQ(e[2].regelNummer, 80);
  EXPECT_EQ(e[3].art, "RegelFehlerOhneText");
  EXPECT_FALSE(e[3].werte.hat("Text"));
  EXPECT_EQ(e[4].art, "Eintrag");
  EXPECT_THAT(namen(e[4].werte),
              ::testing::ElementsAre("NutzdatenTicket", "FeldPfad", "FeldIndex", "ErsterIndex",
                                     "DatensatzIndex", "PrivateKennnummer", "VordruckZeilennummer",
                                     "RegelName", "FehlerId", "Text"));
  EXPECT_EQ(e[4].werte.wert("FeldIndex"), "3");
  EXPECT_EQ(e[4].werte.wert("ErsterIndex"), "2");
  EXPECT_THAT(e[4].werte.containerWerte,
              ::testing::ElementsAre(std::make_pair(std::string("Name"), std::string("x"))));
  EXPECT_EQ(liste.anzahl("Fehler"), 1);
}

TEST(RecordingFehlerlisteTest, ForeignEntriesAreRefused) {
  struct Fremd : RecordingFehlerEintrag {};
  RecordingFehlerliste liste;
  Fremd eigenerArt;
  liste.addFehler(eigenerArt);
  EXPECT_EQ(liste.eintraege().size(), 1u) << "a derived entry is still a recording entry";
  // Implements the interface without deriving from RecordingFehlerEintrag, so the cast in addKopie
  // gives null and addHinweis throws.
  struct GanzFremd : iface::IFehlerEintrag {
    void setNutzdatenTicket(const std::string&) override {}
    void setFeldPfad(const std::string&) override {}
    void setFeldIndex(const std::string&) override {}
    void setErsterIndex(const std::string&) override {}
    void setDatensatzIndex(const std::string&) override {}
    void setPrivateKennnummer(const std::string&) override {}
    void setVordruckZeilennummer(const std::string&) override {}
    void setContainerWerte(const iface::ContainerWerte&) override {}
    void setRegelName(const std::string&) override {}
    void setFehlerId(const std::string&) override {}
    void setText(const std::string&) override {}
  } fremd;
  EXPECT_THROW(liste.addHinweis(fremd), std::invalid_argument);
}

// Many entries fill several packed blocks; each comes back as it was added, read in order, by
// index and after being handed over.
TEST(RecordingFehlerlisteTest, ManyEntriesComeBackAsTheyWereAdded) {
  RecordingFehlerliste liste;
  constexpr int kAnzahl = 5000;
  for (int i = 0; i < kAnzahl; ++i) {
    const std::string n = std::to_string(i);
    // The remainder picks the shape of the record: 0 is a RegelFehler, 1 a Fehler with container
    // values, 2 a Fehler without them. Neighbouring records therefore differ in layout, and a
    // reading error in one would show.
    if (i % 3 == 0) {
      liste.addRegelFehler("T" + n, i, "Regel " + n + " verletzt");
    } else {
      std::unique_ptr<iface::IFehlerEintrag> eintrag(liste.createEintrag());
      eintrag->setNutzdatenTicket("1");
      eintrag->setFeldPfad("/Anmeldungssteuern[1]/Steuerfall[1]/Kz81[" + n + "]");
      // The empty value checks that a text of length 0 inside the container does not shift what
      // follows it.
      if (i % 3 == 1) eintrag->setContainerWerte({{"Nr", n}, {"Lfd", ""}});
      // The varying length makes the length prefix take one byte or two: i = 100 gives 103
      // characters, while i = 200 gives 203, more than the 127 that one base-128 digit can hold.
      eintrag->setText(std::string(static_cast<std::size_t>(i % 300), 'a') + n);
      liste.addFehler(*eintrag);
    }
  }
  // Rounds up because 0 counts as a multiple of 3: (5000 + 2) / 3 is 1667, for 0, 3, up to 4998.
  EXPECT_EQ(liste.anzahl("RegelFehler"), (kAnzahl + 2) / 3);
  const Befundliste befunde = liste.uebernimmBefunde();
  EXPECT_TRUE(liste.eintraege().empty()) << "handed over";
  ASSERT_EQ(befunde.size(), static_cast<std::size_t>(kAnzahl));
  int i = 0;
  for (const FehlerlistenEintrag& e : befunde) {
    const std::string n = std::to_string(i);
    if (i % 3 == 0) {
      EXPECT_EQ(e.art, "RegelFehler") << i;
      EXPECT_EQ(e.regelNummer, i);
      EXPECT_THAT(namen(e.werte), ::testing::ElementsAre("NutzdatenTicket", "Text")) << i;
      EXPECT_EQ(e.werte.wert("Text"), "Regel " + n + " verletzt");
    } else {
      EXPECT_EQ(e.art, "Fehler") << i;
      EXPECT_EQ(e.werte.wert("FeldPfad"), "/Anmeldungssteuern[1]/Steuerfall[1]/Kz81[" + n + "]");
      EXPECT_EQ(e.werte.wert("Text"), std::string(static_cast<std::size_t>(i % 300), 'a') + n);
      EXPECT_EQ(e.werte.containerWerteGesetzt, i % 3 == 1) << i;
      if (i % 3 == 1) {
        EXPECT_EQ(e.werte.containerWerte, (iface::ContainerWerte{{"Nr", n}, {"Lfd", ""}}));
      }
    }
    ++i;
  }
  // The checks in the loop would also pass if it ended early; this shows that the iteration
  // reached every entry.
  EXPECT_EQ(i, kAnzahl);
  EXPECT_EQ(befunde[kAnzahl - 1].werte.wert("FeldPfad"), befunde.back().werte.wert("FeldPfad"));
  // Going from entry 4999 back to 3 checks that access by index does not depend on reading
  // forwards.
  EXPECT_EQ(befunde[3].regelNummer, 3) << "read by index after the last";
}

TEST(StandInRequestTest, DatenTeilMustLieInTheRequestsText) {
  StandInProcessingRequest request("<a>xyz</a>");
  const std::string& xml = request.getXml();
  // Offset 3 skips "<a>" and the length 3 covers "xyz". The pointer leads into the request's own
  // string, which the range check requires.
  const iface::TextBereich innen{xml.data() + 3, 3};
  request.setDatenTeil(&innen);
  EXPECT_EQ(request.datenTeil(), "xyz");
  // The same characters at another address: the range must be refused for where it lies, not for
  // what it contains.
  const std::string anderer = "<a>xyz</a>";
  const iface::TextBereich fremd{anderer.data() + 3, 3};
  // The text has 10 characters, so a range from 3 of length 8 would end at 11, one past its end.
  const iface::TextBereich zuLang{xml.data() + 3, 8};
  EXPECT_THROW(request.setDatenTeil(&fremd), std::out_of_range);
  EXPECT_THROW(request.setDatenTeil(&zuLang), std::out_of_range);
  EXPECT_THROW(request.setDatenTeil(nullptr), std::invalid_argument);
  // One accepted and three refused calls make 4, so a refused call is counted as well.
  EXPECT_EQ(request.datenTeilAufrufe(), 4);
  EXPECT_EQ(request.datenTeil(), "xyz") << "a refused range changes nothing";

  StandInTransferHeader header;
  header.setEmpfaenger("BW");
  header.setEmpfaengerId("L");
  // ElementsAre checks the order of the writes as well as their names and values.
  EXPECT_THAT(header.schreibvorgaenge(),
              ::testing::ElementsAre(std::make_pair(std::string("Empfaenger"), std::string("BW")),
                                     std::make_pair(std::string("EmpfaengerId"), std::string("L"))));
}

}  // namespace
}  // namespace ivra::plugin2::host
