// RecordingFehlerliste is the stand-in host's result list: it records every call in order
// with its kind (Fehler, Hinweis, RegelFehler, RegelFehlerOhneText, Eintrag) and every value
// that was set, keyed by the setter's name without "set" ("NutzdatenTicket", "FeldPfad", ...).
// A value that was never set is absent from the record. The entries it creates record their
// setter calls the same way; adding an entry copies what it recorded.
// One list belongs to one request and is used by one thread at a time.
//
// A document can make a million findings, so they are held compactly: an entry's values in
// one text, each behind a byte naming its setter and its length, and the list's entries
// packed into compressed blocks (Befundliste).
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/gepackte_folge.h"
#include "host/processing_interfaces.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

// The setters whose values an entry records, in the order of the interface.
enum class EintragsFeld : std::uint8_t {
  kNutzdatenTicket,
  kFeldPfad,
  kFeldIndex,
  kErsterIndex,
  kDatensatzIndex,
  kPrivateKennnummer,
  kVordruckZeilennummer,
  kRegelName,
  kFehlerId,
  kText,
};

// The setter's name without "set": "NutzdatenTicket", ...
IVRA_EXPORT const std::string& eintragsFeldName(EintragsFeld feld);

// The values set on one entry, in the order they were set. A setter called twice appears
// twice; wert() answers the last value.
class IVRA_EXPORT EintragsWerte {
 public:
  // The recorded values in order, each as (setter name, value); a value lives as long as the
  // record is unchanged.
  class Texte {
   public:
    using Paar = std::pair<const std::string&, std::string_view>;

    class const_iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Paar;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = Paar;

      const_iterator(const std::string* daten, std::size_t stelle)
          : daten_(daten), stelle_(stelle) {}
      Paar operator*() const;
      const_iterator& operator++();
      bool operator==(const const_iterator& other) const { return stelle_ == other.stelle_; }
      bool operator!=(const const_iterator& other) const { return stelle_ != other.stelle_; }
      EintragsFeld feld() const;

     private:
      const std::string* daten_;
      std::size_t stelle_;
    };

    const_iterator begin() const { return {&daten_, 0}; }
    const_iterator end() const { return {&daten_, daten_.size()}; }
    bool empty() const { return daten_.empty(); }

   private:
    friend class EintragsWerte;
    friend class Befundliste;
    // Per value: the setter (one byte), the length (a base-128 number, low digits first),
    // the bytes.
    std::string daten_;
  };

  void setze(EintragsFeld feld, const std::string& wert);
  bool hat(const std::string& name) const;
  // The last value set under the name; "" when none.
  std::string wert(const std::string& name) const;
  std::string_view wertAnsicht(EintragsFeld feld) const;

  Texte texte;
  bool containerWerteGesetzt = false;
  iface::ContainerWerte containerWerte;
};

struct FehlerlistenEintrag {
  // "Fehler", "Hinweis", "RegelFehler", "RegelFehlerOhneText" or "Eintrag".
  std::string art;
  EintragsWerte werte;
  // The rule number of a RegelFehler or RegelFehlerOhneText; 0 otherwise.
  int regelNummer = 0;
};

// The entries of a result list in order, each packed into one record of a GepackteFolge and
// given back as a FehlerlistenEintrag of its own. A plain value; reading changes a cache, so
// one thread at a time.
class IVRA_EXPORT Befundliste {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FehlerlistenEintrag;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = FehlerlistenEintrag;

    const_iterator(const Befundliste* liste, std::size_t k) : liste_(liste), k_(k) {}
    FehlerlistenEintrag operator*() const { return (*liste_)[k_]; }
    const_iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return k_ == other.k_; }
    bool operator!=(const const_iterator& other) const { return k_ != other.k_; }

   private:
    const Befundliste* liste_;
    std::size_t k_;
  };

  void push_back(const FehlerlistenEintrag& eintrag);
  std::size_t size() const { return eintraege_.size(); }
  bool empty() const { return eintraege_.empty(); }
  FehlerlistenEintrag operator[](std::size_t k) const;
  FehlerlistenEintrag back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  void clear() { eintraege_.clear(); }

 private:
  GepackteFolge eintraege_;
  // The record being made, kept for its room.
  std::string puffer_;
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

  // Every entry unpacked, made when asked for (a list of a few entries, as tests read it);
  // valid until the list changes.
  const std::vector<FehlerlistenEintrag>& eintraege() const;
  // Hands the entries over packed and leaves the list empty, so that a large record is not
  // held twice.
  Befundliste uebernimmBefunde();
  // How many records are of the kind.
  int anzahl(const std::string& art) const;

 private:
  void addKopie(const char* art, const iface::IFehlerEintrag& eintrag);

  Befundliste befunde_;
  mutable std::vector<FehlerlistenEintrag> ausgepackt_;
};

}  // namespace ivra::plugin2::host
