// StandInDefdaten is the stand-in host's definition data, read from a JSON file (format in the
// README): known tax offices, the Land code of each Land number, per Land the surface format
// of tax numbers, its negative patterns and check-digit procedures, further known codes and
// number pairs.
//
// A Land the data do not know is a std::runtime_error naming the Land and the file for the
// operations that hand out an object (format, procedure), never a null object; the lookups
// answer "not known" (false, an empty code or a non-zero result). The objects handed out
// belong to the caller. Read-only after loading: may be used from several threads at once.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/processing_interfaces.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

// A file that cannot be read or does not have the documented form.
class IVRA_EXPORT DefdatenFehler : public std::runtime_error {
 public:
  explicit DefdatenFehler(const std::string& message) : std::runtime_error(message) {}
  ~DefdatenFehler() override;
};

struct FormatierungWerte {
  int stellenBezirk = 0;
  int stellenFinanzamt = 0;
  int stellenWeitere = 0;
  int stellenUnterscheidungsnummer = 0;
  std::string praefix;
  std::string trennerNachFinanzamt;
  std::string trennerNachBezirk;
  std::string trennerVorPruefziffer;
};

struct PruefziffernverfahrenWerte {
  // The offices it applies to; empty: every office of the Land.
  std::set<int> finanzaemter;
  std::string name;
  std::vector<int> faktoren;
  std::vector<int> summanden;
};

struct LandWerte {
  std::string kuerzel;
  FormatierungWerte formatierung;
  iface::Negativmuster negativmuster;
  std::vector<PruefziffernverfahrenWerte> verfahren;
};

struct FinanzamtWerte {
  std::string name;
  std::string name2;
  std::string strasse;
  std::string plz;
  std::string ort;
};

class IVRA_EXPORT StandInDefdaten : public iface::IDefdaten {
 public:
  // Reads the file; DefdatenFehler when it cannot be read (with the system's reason; a directory
  // says so) or has not the documented form (also for text nested deeper than 16 levels, a top
  // value that is not an object, and, naming the Land, an empty "kuerzel", a district and
  // distinguishing number that do not split seven digits, a check-digit procedure whose name is
  // none of the four the tax-number check knows or whose factors are not twelve).
  static StandInDefdaten ausDatei(const std::string& pfad);
  // Reads JSON text; the name stands for the source in messages.
  static StandInDefdaten ausText(const std::string& json, const std::string& quelle);

  ~StandInDefdaten() override;
  StandInDefdaten(const StandInDefdaten&) = default;
  StandInDefdaten(StandInDefdaten&&) = default;

  const std::string& hinweis() const { return hinweis_; }
  const std::string& quelle() const { return quelle_; }

  int getFinanzamt(const std::string& bufaNummer, std::string& name1, std::string& name2,
                   std::string& strasse, std::string& plz, std::string& ort,
                   bool mitAdresse) const override;
  int konvertiereSteuernummer(const std::string& steuernummer,
                              std::string& anzeige) const override;
  int convertToBescheidEWAz(const std::string& aktenzeichen,
                            std::string& bescheidForm) const override;
  iface::IFormatierung* getFormatierung(int landNummer) const override;
  iface::IPruefziffernverfahren* getPruefziffernverfahren(int landNummer, int bufaNummer,
                                                          int bezirksNummer) const override;
  void getLaenderkuerzel(std::string& kuerzel, int landNummer) const override;
  void getNegativmuster(iface::Negativmuster& muster, int landNummer) const override;
  bool istBufaNrBekannt(int bufaNummer) const override;
  bool istLaenderkuerzelBekannt(const std::string& kuerzel) const override;
  bool pruefeZahlenpaar(int erste, int zweite) const override;

 private:
  StandInDefdaten() = default;
  const LandWerte& land(int landNummer) const;

  std::string quelle_;
  std::string hinweis_;
  std::map<int, FinanzamtWerte> finanzaemter_;
  std::map<int, LandWerte> laender_;
  std::set<std::string> kennzeichen_;
  std::set<std::pair<int, int>> zahlenpaare_;
};

}  // namespace ivra::plugin2::host
