/*
 * Supplies the processing step tests with definition data served from maps, readers for recorded
 * entries and ready-made requests. The two factory methods of TestDefdaten return a new object for
 * each known Land, counted in the shared lebendeObjekte until the caller deletes it, so a test can
 * tell whether a step released what it got. Fixture turns BlockWerte into blocks and puts them
 * into its request.
 */
#include "comp/ivratvx2/steps/steps_testutil.h"

#include <stdexcept>

namespace ivra::tvx2::test {
namespace {

class TestFormatierung : public plugin2::iface::IFormatierung {
 public:
  explicit TestFormatierung(TestDefdaten::Format f) : f_(std::move(f)) {
    ++TestDefdaten::lebendeObjekte;
  }
  ~TestFormatierung() override { --TestDefdaten::lebendeObjekte; }
  int getStellenBezirk() const override { return f_.zahlen[0]; }
  int getStellenFinanzamt() const override { return f_.zahlen[1]; }
  int getStellenWeitere() const override { return f_.zahlen[2]; }
  int getStellenUnterscheidungsnummer() const override { return f_.zahlen[3]; }
  // The texts are ordered differently from the numbers: here the separator after the Finanzamt
  // comes before the one after the Bezirk, while zahlen has the Bezirk first.
  std::string getPraefix() const override { return f_.texte[0]; }
  std::string getTrennerNachFinanzamt() const override { return f_.texte[1]; }
  std::string getTrennerNachBezirk() const override { return f_.texte[2]; }
  // A format whose last text is "wirf" fails while it is copied.
  std::string getTrennerVorPruefziffer() const override {
    if (f_.texte[3] == "wirf") throw std::runtime_error("Formatierung defekt");
    return f_.texte[3];
  }

 private:
  TestDefdaten::Format f_;
};

class TestVerfahren : public plugin2::iface::IPruefziffernverfahren {
 public:
  explicit TestVerfahren(TestDefdaten::Verfahren v) : v_(std::move(v)) {
    ++TestDefdaten::lebendeObjekte;
  }
  ~TestVerfahren() override { --TestDefdaten::lebendeObjekte; }
  std::string getName() const override { return v_.name; }
  std::vector<int> getFaktoren() const override { return v_.faktoren; }
  std::vector<int> getSummanden() const override { return v_.summanden; }

 private:
  TestDefdaten::Verfahren v_;
};

}  // namespace

int TestDefdaten::lebendeObjekte = 0;

plugin2::iface::IFormatierung* TestDefdaten::getFormatierung(int landNummer) const {
  const auto it = formate.find(landNummer);
  return it == formate.end() ? nullptr : new TestFormatierung(it->second);
}

plugin2::iface::IPruefziffernverfahren* TestDefdaten::getPruefziffernverfahren(
    int landNummer, int /*bufaNummer*/, int /*bezirksNummer*/) const {
  // Only the Land decides; the other two numbers are ignored. A Land missing from the map gives
  // null, not an exception.
  const auto it = verfahren.find(landNummer);
  return it == verfahren.end() ? nullptr : new TestVerfahren(it->second);
}

std::string wert(const plugin2::host::FehlerlistenEintrag& eintrag, const std::string& name) {
  std::string ergebnis;
  for (const auto& paar : eintrag.werte.texte) {
    if (paar.first == name) ergebnis = paar.second;
  }
  return ergebnis;
}

bool hat(const plugin2::host::FehlerlistenEintrag& eintrag, const std::string& name) {
  for (const auto& paar : eintrag.werte.texte) {
    if (paar.first == name) return true;
  }
  return false;
}

std::unique_ptr<TVXDaten> block(const BlockWerte& werte) {
  auto daten = std::make_unique<TVXDaten>("/Zelvar[1]");
  daten->setNutzdatenTicket(werte.ticket);
  daten->setEmpfaenger(werte.empfaenger);
  daten->setEmpfaengerId(werte.empfaengerId);
  daten->setNutzdatenHeaderVersion(werte.headerVersion);
  return daten;
}

Fixture::Fixture(const std::vector<BlockWerte>& bloecke) {
  auto liste = std::make_unique<TVXNutzdatenListe>();
  for (const BlockWerte& b : bloecke) liste->add(block(b));
  // release() gives up the list, so from here on the request has to own it.
  request.setNutzdaten(liste.release());
}

TVXNutzdatenListe& Fixture::liste() {
  // Throws std::bad_cast when a test has put a list of another type, such as FremdeNutzdaten, into
  // the request.
  return dynamic_cast<TVXNutzdatenListe&>(*request.getNutzdaten());
}

}  // namespace ivra::tvx2::test
