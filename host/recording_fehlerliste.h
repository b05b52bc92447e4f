// RecordingFehlerliste is the stand-in host's result list: it records every call in order
// with its kind (Fehler, Hinweis, RegelFehler, RegelFehlerOhneText, Eintrag) and every value
// that was set, keyed by the setter's name without "set" ("NutzdatenTicket", "FeldPfad", ...).
// A value that was never set is absent from the record. The entries it creates record their
// setter calls the same way; adding an entry copies what it recorded.
// One list belongs to one request and is used by one thread at a time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/processing_interfaces.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

// The values set on one entry, in the order they were set. A setter called twice appears
// twice; wert() answers the last value.
struct IVRA_EXPORT EintragsWerte {
  std::vector<std::pair<std::string, std::string>> texte;
  bool containerWerteGesetzt = false;
  iface::ContainerWerte containerWerte;

  void setze(const std::string& name, const std::string& wert) { texte.emplace_back(name, wert); }
  bool hat(const std::string& name) const;
  // The last value set under the name; "" when none.
  std::string wert(const std::string& name) const;
};

struct FehlerlistenEintrag {
  // "Fehler", "Hinweis", "RegelFehler", "RegelFehlerOhneText" or "Eintrag".
  std::string art;
  EintragsWerte werte;
  // The rule number of a RegelFehler or RegelFehlerOhneText; 0 otherwise.
  int regelNummer = 0;
};

class IVRA_EXPORT RecordingFehlerEintrag : public iface::IFehlerEintrag {
 public:
  ~RecordingFehlerEintrag() override;
  void setNutzdatenTicket(const std::string& wert) override;
  void setFeldPfad(const std::string& wert) override;
  void setFeldIndex(const std::string& wert) override;
  void setErsterIndex(const std::string& wert) override;
  void setDatensatzIndex(const std::string& wert) override;
  void setPrivateKennnummer(const std::string& wert) override;
  void setVordruckZeilennummer(const std::string& wert) override;
  void setContainerWerte(const iface::ContainerWerte& werte) override;
  void setRegelName(const std::string& wert) override;
  void setFehlerId(const std::string& wert) override;
  void setText(const std::string& wert) override;

  const EintragsWerte& werte() const { return werte_; }

 private:
  EintragsWerte werte_;
};

class IVRA_EXPORT RecordingFehlerliste : public iface::IFehlerliste {
 public:
  ~RecordingFehlerliste() override;

  iface::IFehlerEintrag* createEintrag() override;
  // An entry not made by createEintrag raises std::invalid_argument.
  void addFehler(const iface::IFehlerEintrag& eintrag) override;
  void addHinweis(const iface::IFehlerEintrag& eintrag) override;
  void addRegelFehler(const std::string& nutzdatenTicket, int regelNummer,
                      const std::string& text) override;
  void addRegelFehlerOhneText(const std::string& nutzdatenTicket, int regelNummer) override;
  void addEintrag(const std::string& nutzdatenTicket, const std::string& feldPfad,
                  const std::string& feldIndex, const std::string& ersterIndex,
                  const std::string& datensatzIndex, const std::string& privateKennnummer,
                  const std::string& vordruckZeilennummer,
                  const iface::ContainerWerte& containerWerte, const std::string& regelName,
                  const std::string& fehlerId, const std::string& text) override;

  const std::vector<FehlerlistenEintrag>& eintraege() const { return eintraege_; }
  // How many records are of the kind.
  int anzahl(const std::string& art) const;

 private:
  void addKopie(const char* art, const iface::IFehlerEintrag& eintrag);

  std::vector<FehlerlistenEintrag> eintraege_;
};

}  // namespace ivra::plugin2::host
