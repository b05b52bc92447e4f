/*
 * Pins down when the catalogue loads by giving it document sources that count their calls: not for
 * 0, once for many lookups, again after a failure, and once when several threads ask first. The
 * expected texts are those of the built-in document after translation of the placeholders, so they
 * change with that document.
 */
#include "rules/fehler/fehlertext_katalog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fehler/fehler_testutil.h"
#include "rules/fehler/fehlertext_dokument.h"

namespace zelvarrules_52_0 {
namespace {

using fehlertest::meldungVon;

// A catalogue over the built-in document that counts how often its document is fetched.
class ZaehlendeQuelle {
 public:
  // The closure keeps a pointer to this object, so the counter must outlive the catalogue. The
  // tests declare it first, which destroys it last.
  FehlertextKatalog::Quelle quelle() {
    return [this] {
      ++aufrufe_;
      return erzeugeFehlertextKatalog();
    };
  }
  int aufrufe() const { return aufrufe_; }

 private:
  // Atomic, so that the count would still be right if several threads ran the source at the same
  // time.
  std::atomic<int> aufrufe_{0};
};

TEST(FehlertextKatalogTest, NullLaedtNicht) {
  ZaehlendeQuelle zaehler;
  FehlertextKatalog katalog(zaehler.quelle());
  EXPECT_EQ("", katalog.getRuntimeFehlertext(0));
  EXPECT_EQ("", katalog.getFehlertext("ungueltigeIBAN", 0));
  // The id 0 is answered before the key is looked at, so even an unknown key gives no exception.
  EXPECT_EQ("", katalog.getFehlertext("gibtEsNicht", 0));
  EXPECT_EQ(0, zaehler.aufrufe());
}

TEST(FehlertextKatalogTest, LaedtEinmalFuerAlleAbfragen) {
  ZaehlendeQuelle zaehler;
  FehlertextKatalog katalog(zaehler.quelle());
  EXPECT_EQ("Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.",
            katalog.getRuntimeFehlertext(76));
  EXPECT_EQ("Feld '$<fieldName>$': Ungültige Identifikationsnummer.",
            katalog.getFehlertext("ungueltigeIDNummer", 701));
  // A miss after a successful load is not a failed load, so these two throwing lookups leave the
  // count at 1.
  EXPECT_EQ("Unbekannte fehlerId '89'\n", meldungVon([&] { katalog.getRuntimeFehlertext(89); }));
  EXPECT_EQ("Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId '605'\n",
            meldungVon([&] { katalog.getFehlertext("ungueltigeIBAN", 605); }));
  EXPECT_EQ(1, zaehler.aufrufe());
}

TEST(FehlertextKatalogTest, NachGescheitertemLadenWirdErneutGeladen) {
  int versuche = 0;
  FehlertextKatalog katalog([&versuche] {
    ++versuche;
    // The first document is valid JSON with an empty list, so the failure comes from the
    // completeness check and not from the reader.
    return versuche == 1 ? std::string("\n{\"formalErrors\": []}") : erzeugeFehlertextKatalog();
  });
  EXPECT_EQ(
      "Fehler beim Initialisieren der Fehlertexte: Nicht für alle RuntimeFormalErrorEnum ist ein "
      "Eintrag vorhanden.",
      meldungVon([&] { katalog.getRuntimeFehlertext(88); }));
  EXPECT_EQ("Das Feld '$Feld$' enthält einen ungültigen Wert.", katalog.getRuntimeFehlertext(88));
  EXPECT_EQ("Das Feld '$Feld$' enthält einen ungültigen Wert.", katalog.getRuntimeFehlertext(88));
  // The first lookup fails on attempt 1, the second loads on attempt 2, and the third reuses those
  // texts.
  EXPECT_EQ(2, versuche);
}

TEST(FehlertextKatalogTest, GleichzeitigeErsteAbfragenLadenEinmal) {
  constexpr int kThreads = 8;
  ZaehlendeQuelle zaehler;
  FehlertextKatalog katalog(zaehler.quelle());

  // Sized before the threads start; each index writes only its own elements, so the vectors need
  // no lock.
  std::vector<std::string> runtime(kThreads), feldtyp(kThreads);
  fehlertest::gleichzeitig(kThreads, [&](int i) {
    runtime[i] = katalog.getRuntimeFehlertext(85);
    feldtyp[i] = katalog.getFehlertext("ungueltigeIBAN", 604);
  });

  EXPECT_EQ(1, zaehler.aufrufe());
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ("'$<fieldName>$': Das Feld muss angegeben werden.", runtime[i]) << "thread " << i;
    EXPECT_EQ(
        "Feld '$<fieldName>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN "
        "führt zu einer abweichenden Prüfziffer.",
        feldtyp[i])
        << "thread " << i;
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
