// MetaDataValidierungIntern is the validation view over one MetaDatenartVZApp: typed
// questions about its fields and containers for the formal check, the validation run and the
// built-ins, and the two character sets of the legal-character check. The data kind creates
// and owns it; every lookup goes through the data kind, and the tables it points to are the
// data kind's. References it returns live as long as the data kind.
// The two setters are called only while the form module builds its meta data; everything
// else only reads and is safe for concurrent calls, without locks.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/core/einmal_flag.h"
#include "rules/core/namens_auskunft.h"
#include "rules/core/trie_node.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

class IMetaContainer;
class MetaDatenartVZApp;
class MetaFeld;

class MetaDataValidierungIntern : public IMetaDataValidierung {
 public:
  MetaDataValidierungIntern(const MetaDatenartVZApp* datenart, char dezimaltrenner,
                            const std::vector<std::string>* usbIndexFelder, int vz,
                            const boost::posix_time::ptime* vzBeginn,
                            const std::unordered_map<std::string, int>* maxUsb,
                            const std::unordered_map<std::string, int>* maxZeile);
  ~MetaDataValidierungIntern() override;

  void setErlaubteZeichen(ZeichenBereiche bereiche) override;
  void setErlaubteZeichenfolgen(const TrieNode& folgen) override;
  const ZeichenBereiche& getErlaubteZeichen() const override { return erlaubteZeichen_; }
  const TrieNode& getErlaubteZeichenfolgen() const override { return erlaubteFolgen_; }
  const std::vector<std::string>& getUsbIndexFelder() const override { return *usbIndexFelder_; }
  const boost::posix_time::ptime& getVZBeginn() const override { return *vzBeginn_; }
  const std::string& getAnwendung() const override;
  const std::string& getDatenart() const override;
  bool isVZbasiert() const override;
  // boost::bad_any_cast when the data kind has no period.
  const std::string& getVZ() const override;
  // boost::bad_any_cast when the data kind has no AppVersion.
  const std::string& getAppVersion() const override;
  const std::string& getVersion() const override;
  char getDezimaltrenner() const override { return dezimaltrenner_; }
  int getVZJahr() const override;
  const std::string& getPfadName(const std::string& name) const override;
  const std::string& getUniqueName(const std::string& name) const override;
  bool istFeld(const std::string& name) const override;
  bool istContainer(const std::string& pfad) const override;
  const std::vector<long>& getMaxIndices(const IMetaFeld* feld) const override;
  const std::vector<long>& getMaxIndices(const std::string& uniqueName) const override;
  const std::vector<long>& getContainerMaxIndices(const std::string& pfad) const override;
  int getInterneNr(const std::string& uniqueName) const override;
  bool istFeldEindeutig(const std::string& uniqueName) const override;
  bool istKeinK47DV() const override;
  const std::vector<const IMetaFeld*>& getIndexFields(const std::string& pfad) const override;
  bool istIndexField(const std::string& uniqueName) const override;
  bool hatIndexFields() const override;
  // The "Feld <" error for a name that names no field.
  bool istExplizitPflicht(const std::string& name) const override;
  const IMetaFeld* getMetaFeld(const std::string& name) const override;
  std::set<std::string> getFelderUndContainer(const std::string& pfad) const override;
  std::set<std::string> getUnterContainer(const std::string& pfad) const override;
  std::set<std::string> getFelder(const std::string& pfad) const override;
  int getMaxUSB(const std::string& name) const override;
  IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
  int getFeldMaxZeile(const std::string& uniqueName) const override;
  // The field's own text when it is explicitly mandatory, otherwise the catalogue text of a
  // missing mandatory value; the "Feld <" error for a name that names no field.
  std::string getPflichtfeldFehlertext(const std::string& name) const override;
  bool istZeichenpruefungAus() const override;
  // The record of a unique name, field path or container path, built on its first request and
  // kept beside the field or container.
  const NamensAuskunft* getAuskunft(const std::string& name) const override;

 private:
  // The answers of getPfadName and getUniqueName, null where they raise.
  const std::string* pfadNameOderNull(const std::string& name) const;
  // The same with the field of that unique name (null when there is none) looked up already.
  const std::string* pfadNameOderNull(const std::string& name, const MetaFeld* feld) const;
  const std::string* uniqueNameOderNull(const std::string& name) const;
  // Fills the record of the name; name must live as long as the meta data.
  void fuelleAuskunft(NamensAuskunft& auskunft, const std::string& name) const;
  const MetaFeld* feldNachName(const std::string& name) const;
  const MetaFeld* feldNachUniqueName(const std::string& uniqueName) const;
  const IMetaFeld* benoetigtesFeld(const std::string& uniqueName) const;
  const IMetaFeld* benoetigtesFeldNachName(const std::string& name) const;
  const IMetaContainer* containerNachPfad(const std::string& pfad) const;
  const IMetaContainer* benoetigterContainer(const std::string& pfad) const;
  const std::string& datenartText(const char* key) const;

  const MetaDatenartVZApp* datenart_;
  char dezimaltrenner_;
  ZeichenBereiche erlaubteZeichen_;
  TrieNode erlaubteFolgen_;
  const std::vector<std::string>* usbIndexFelder_;
  int vz_;
  const boost::posix_time::ptime* vzBeginn_;
  const std::unordered_map<std::string, int>* maxUsb_;
  const std::unordered_map<std::string, int>* maxZeile_;
  EinmalFlag k47dvFlag_;
  mutable bool keinK47DV_ = false;
  EinmalFlag zeichenpruefungFlag_;
  mutable bool zeichenpruefungAus_ = false;
  EinmalFlag vzBasiertFlag_;
  mutable bool vzBasiert_ = false;
};

}  // namespace zelvarrules_52_0
