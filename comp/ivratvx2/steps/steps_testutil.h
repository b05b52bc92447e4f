// Test helpers of the processing steps: definition data whose answers the test sets and whose
// calls it can count, a block list that is not the plug-in's own, and a request fixture that
// holds blocks made to measure. Not thread-safe; one per test.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comp/ivratvx2/steps/processing_step.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "host/processing_interfaces.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_request.h"

namespace ivra::tvx2::test {

class TestDefdaten : public plugin2::iface::IDefdaten {
 public:
  struct Format {
    int zahlen[4];
    std::string texte[4];
  };
  struct Verfahren {
    std::string name;
    std::vector<int> faktoren;
    std::vector<int> summanden;
  };

  int getFinanzamt(const std::string&, std::string&, std::string&, std::string&, std::string&,
                   std::string&, bool) const override {
    return 1;
  }
  int konvertiereSteuernummer(const std::string&, std::string&) const override { return 1; }
  int convertToBescheidEWAz(const std::string&, std::string&) const override { return 1; }
  plugin2::iface::IFormatierung* getFormatierung(int landNummer) const override;
  plugin2::iface::IPruefziffernverfahren* getPruefziffernverfahren(
      int landNummer, int bufaNummer, int bezirksNummer) const override;
  void getLaenderkuerzel(std::string& kuerzel, int landNummer) const override {
    gefragteLaender.push_back(landNummer);
    const auto it = laender.find(landNummer);
    kuerzel = it == laender.end() ? std::string() : it->second;
  }
  void getNegativmuster(plugin2::iface::Negativmuster& muster, int landNummer) const override {
    const auto it = negativmuster.find(landNummer);
    if (it != negativmuster.end()) muster = it->second;
  }
  bool istBufaNrBekannt(int bufaNummer) const override { return bufas.count(bufaNummer) != 0; }
  bool istLaenderkuerzelBekannt(const std::string& kuerzel) const override {
    for (const auto& land : laender) {
      if (land.second == kuerzel) return true;
    }
    return false;
  }
  bool pruefeZahlenpaar(int erste, int zweite) const override { return erste < zweite; }

  std::map<int, std::string> laender = {{9, "BY"}, {91, "BY"}, {11, "BE"}, {0, "XX"}};
  std::set<int> bufas = {9198, 1121};
  std::map<int, Format> formate;
  std::map<int, Verfahren> verfahren;
  std::map<int, plugin2::iface::Negativmuster> negativmuster;
  mutable std::vector<int> gefragteLaender;
  // How many host objects are alive; every one handed out must be destroyed by the caller.
  static int lebendeObjekte;
};

// A block list of a foreign type.
class FremdeNutzdaten : public plugin2::iface::INutzdaten {
 public:
  void dump() const override {}
  std::size_t getAnzahl() const override { return 0; }
  const plugin2::iface::INutzdatenblock& getNutzdatenblock(std::size_t) const override {
    throw std::out_of_range("FremdeNutzdaten: keine Bloecke");
  }
};

// The last value set under the name in a recorded entry; "" when none.
std::string wert(const plugin2::host::FehlerlistenEintrag& eintrag, const std::string& name);
// Whether the setter of the name was called.
bool hat(const plugin2::host::FehlerlistenEintrag& eintrag, const std::string& name);

struct BlockWerte {
  std::string ticket;
  std::string empfaenger = "9198";
  std::string empfaengerId = "F";
  std::string headerVersion = "11";
};

std::unique_ptr<TVXDaten> block(const BlockWerte& werte);

// A request holding the blocks and the parts a step needs.
struct Fixture {
  explicit Fixture(const std::vector<BlockWerte>& bloecke);
  TVXNutzdatenListe& liste();

  plugin2::host::StandInProcessingRequest request{"<Zelvar/>"};
  TestDefdaten defdaten;
  ProcessingContext context{nullptr, &defdaten};
};

}  // namespace ivra::tvx2::test
