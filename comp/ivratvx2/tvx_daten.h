// TVXDaten holds one data block of a submission after reading: the texts of its
// NutzdatenHeader, kind and version of its payload, and every field value of the payload in a
// FeldWerte store ordered by TVXIdentifier. The rules runtime reads it as IDaten, the host sees
// it as INutzdatenblock. TVXDatenIterator walks the field values for the runtime and for the
// print engine; it must not outlive the block or a change of its values. The identifier it
// shows is the block's kept identifier of the entry (FeldWerte::gehaltenerIdentifier): the same
// object for every iterator, valid as long as the block holds the entry: across later steps,
// the end of the iterator, other walks, addWert and insertWert (a replaced value too); setWerte
// and the end of the block end them. The plug-in's own walks, which copy what they keep, use
// cursors that show an identifier of their own instead (createLaufIterator,
// FluechtigeIdentifier), so that a block only the plug-in walks keeps none.
//
// A block owns everything it holds; the copy constructor copies deeply and starts without kept
// identifiers. A block and its iterators belong to one processing call, and walking it makes
// kept identifiers, so one block is never walked on two threads at once; nothing here is
// locked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "comp/ivratvx2/feld_werte.h"
#include "comp/ivratvx2/tvx_identifier.h"
#include "comp/ivratvx2/tvx_rabe_daten.h"
#include "host/processing_interfaces.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

class TVXDaten : public zelvarrules_52_0::IDaten, public plugin2::iface::INutzdatenblock {
 public:
  using Werte = FeldWerte;
  // The shape of the header getters that the checks receive as member pointers.
  using TextGetter = const std::string& (TVXDaten::*)() const;

  explicit TVXDaten(std::string basisPfad);
  TVXDaten(const TVXDaten& other);
  TVXDaten& operator=(const TVXDaten&) = delete;
  ~TVXDaten() override;

  // "" for null or a missing instance; an identifier without index raises
  // std::invalid_argument.
  std::string getWert(const zelvarrules_52_0::IIdentifier* identifier) const override;
  // The base path followed by the indexed path of the identifier; "" for null.
  std::string getPfad(const zelvarrules_52_0::IIdentifier* identifier) const override;
  zelvarrules_52_0::IDatenIterator* createIterator() const override;
  // Stores or replaces the value. A null identifier is ignored.
  void addWert(const zelvarrules_52_0::IIdentifier* identifier, std::string wert) override;
  plugin2::iface::IPrintDatenIterator* createPrintIterator() const override;
  // A cursor like createIterator's whose identifier is its own, valid until it moves: for the
  // plug-in's own walks, which copy what they keep, so that they leave no kept identifiers in
  // the block (a kept identifier costs about 90 bytes a field of a few indices).
  zelvarrules_52_0::IDatenIterator* createLaufIterator() const;
  // While one lives, the cursors of createIterator are like those of createLaufIterator: for
  // the rules runtime's checks of the block, which copy every identifier they keep. The print
  // cursors keep handing out kept identifiers. Scopes nest.
  class FluechtigeIdentifier {
   public:
    explicit FluechtigeIdentifier(const TVXDaten& daten)
        : daten_(daten), vorher_(daten.fluechtig_.an) {
      daten_.fluechtig_.an = true;
    }
    FluechtigeIdentifier(const FluechtigeIdentifier&) = delete;
    FluechtigeIdentifier& operator=(const FluechtigeIdentifier&) = delete;
    ~FluechtigeIdentifier() { daten_.fluechtig_.an = vorher_; }

   private:
    const TVXDaten& daten_;
    bool vorher_;
  };
  // Writes the block to the host logger at level 1.
  virtual void dump() const;
  virtual const std::vector<std::string>& getZusatzInfos() const;
  virtual void addZusatzInfo(const std::string& info);

  void addWert(const zelvarrules_52_0::IIdentifier& identifier, std::string wert);
  // Stores only when no value is stored under an equal identifier; true when it stored.
  bool insertWert(const zelvarrules_52_0::IIdentifier& identifier, std::string wert);
  bool hasWert(const zelvarrules_52_0::IIdentifier& identifier) const;
  bool hatWurzelelement(const std::string& wurzel) const;
  // Field map, base path and the nine header texts; Zusatz/Info, attachments version and
  // reference data are not compared.
  bool operator==(const TVXDaten& other) const;

  // While set, the names of new entries come from the pool, so that equal names share one
  // text; the pool must outlive the setting. A copy of the block has none.
  void setNamenVorrat(NamenVorrat* vorrat) { namenVorrat_.vorrat = vorrat; }

  const Werte& getWerte() const { return werte_; }
  // Replaces every field value at once (the print data re-index repeated groups so).
  void setWerte(Werte werte) { werte_ = std::move(werte); }
  std::size_t getAnzahlWerte() const { return werte_.size(); }

  const std::string& getNutzdatenTicket() const override { return nutzdatenTicket_; }
  void setNutzdatenTicket(const std::string& v) { nutzdatenTicket_ = v; }
  const std::string& getNutzdatenHeaderVersion() const { return nutzdatenHeaderVersion_; }
  void setNutzdatenHeaderVersion(const std::string& v) { nutzdatenHeaderVersion_ = v; }
  const std::string& getNutzdatenVersion() const { return nutzdatenVersion_; }
  void setNutzdatenVersion(const std::string& v) { nutzdatenVersion_ = v; }
  const std::string& getNutzdatenArt() const { return nutzdatenArt_; }
  void setNutzdatenArt(const std::string& v) { nutzdatenArt_ = v; }
  const std::string& getEmpfaengerId() const { return empfaengerId_; }
  void setEmpfaengerId(const std::string& v) { empfaengerId_ = v; }
  const std::string& getEmpfaenger() const { return empfaenger_; }
  void setEmpfaenger(const std::string& v) { empfaenger_ = v; }
  const std::string& getHerstellerProduktName() const { return herstellerProduktName_; }
  void setHerstellerProduktName(const std::string& v) { herstellerProduktName_ = v; }
  const std::string& getHerstellerProduktVersion() const { return herstellerProduktVersion_; }
  void setHerstellerProduktVersion(const std::string& v) { herstellerProduktVersion_ = v; }
  const std::string& getDatenLieferant() const { return datenLieferant_; }
  void setDatenLieferant(const std::string& v) { datenLieferant_ = v; }
  const std::string& getAnhaengeVersion() const { return anhaengeVersion_; }
  void setAnhaengeVersion(const std::string& v) { anhaengeVersion_ = v; }
  const TVXRabeDaten& getRabeDaten() const { return rabeDaten_; }
  TVXRabeDaten& getRabeDaten() { return rabeDaten_; }
  void setRabeDaten(const TVXRabeDaten& rabeDaten) { rabeDaten_ = rabeDaten; }
  void setRabeDaten(TVXRabeDaten&& rabeDaten) { rabeDaten_ = std::move(rabeDaten); }

 protected:
  // The dump's lines without any heading; the overrides of declaration blocks call it.
  void dumpWerte() const;

 private:
  // A pool reference that copies of the block do not take over.
  struct VorratVerweis {
    VorratVerweis() = default;
    VorratVerweis(const VorratVerweis&) {}
    VorratVerweis& operator=(const VorratVerweis&) {
      vorrat = nullptr;
      return *this;
    }
    NamenVorrat* vorrat = nullptr;
  };

  // The switch of FluechtigeIdentifier, which a copy of the block does not take over.
  struct Schalter {
    Schalter() = default;
    Schalter(const Schalter&) {}
    Schalter& operator=(const Schalter&) { return *this; }
    bool an = false;
  };

  std::string basisPfad_;
  std::string nutzdatenTicket_;
  std::string nutzdatenHeaderVersion_;
  std::string nutzdatenVersion_;
  std::string nutzdatenArt_;
  std::string empfaengerId_;
  std::string empfaenger_;
  std::string herstellerProduktName_;
  std::string herstellerProduktVersion_;
  std::string datenLieferant_;
  std::vector<std::string> zusatzInfos_;
  std::string anhaengeVersion_;
  Werte werte_;
  TVXRabeDaten rabeDaten_;
  VorratVerweis namenVorrat_;
  mutable Schalter fluechtig_;
};

class TVXDatenIterator : public zelvarrules_52_0::IDatenIterator,
                         public plugin2::iface::IPrintDatenIterator {
 public:
  // What the cursor hands out: the block's kept identifier of the entry, or its own, valid
  // until it moves.
  enum class Identifier { gehalten, eigen };

  explicit TVXDatenIterator(const TVXDaten::Werte& werte,
                            Identifier identifier = Identifier::gehalten)
      : werte_(&werte),
        current_(werte.begin()),
        end_(werte.end()),
        gehalten_(identifier == Identifier::gehalten) {}
  // From the entry at start (of werte) to the end, handing out kept identifiers.
  TVXDatenIterator(const TVXDaten::Werte& werte, TVXDaten::Werte::const_iterator start)
      : werte_(&werte), current_(start), end_(werte.end()), gehalten_(true) {}

  bool hasNext() override { return current_ != end_; }
  void next() override { ++current_; }
  const zelvarrules_52_0::IIdentifier* getIdentifier() override { return &identifier(); }
  const plugin2::iface::IPrintIdentifier* getPrintIdentifier() override { return &identifier(); }
  std::string getWert() override { return std::string(current_->wert); }

 private:
  const TVXIdentifier& identifier() const {
    return gehalten_ ? werte_->gehaltenerIdentifier(current_) : current_->identifier;
  }

  const TVXDaten::Werte* werte_;
  TVXDaten::Werte::const_iterator current_;
  TVXDaten::Werte::const_iterator end_;
  bool gehalten_;
};

}  // namespace ivra::tvx2
