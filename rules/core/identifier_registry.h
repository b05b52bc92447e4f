// IdentifierRegistry is the per-run store between the formal check and the rules: the values
// of the data set as given and converted, keyed by the internal identifier; the faulty
// instances and the container instances above them; the unknown element names; the highest
// indices per repetition level; the Datensatz table of first-level occurrences per top
// element; the Usb numbers of the Datensätze; the key values of index fields; the run's data
// and application conditions. The formal check fills it, the rules read it (and mark further
// faulty instances on behalf of a rule).
// Owned by the run's CheckCommand; meta data, mode and presentation options are borrowed and
// must outlive it. One run, one thread: nothing here is locked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/identifier_registry_abfragen.h"
#include "rules/core/index_field_registry.h"
#include "rules/core/iteration_state.h"
#include "rules/core/namens_auskunft.h"
#include "rules/core/repetition_prefix_sets.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/core/usb_mapper.h"

namespace zelvarrules_52_0 {

class DarstellungsOptionen;
class IFormatDefinition;
class IMetaDataValidierung;
class ValidierungsModus;

// What the formal check collects per instance: the value as given and converted.
using WertPaar = std::pair<std::string, std::string>;
using GesammelteWerte = std::map<RtInternalIdentifier, WertPaar>;

class IdentifierRegistry : public IIdentifierRegistryAbfragen {
 public:
  // The first indices recorded per Datensatz index of one top element.
  using ErsteIndizes = std::map<int, std::set<int>>;

  IdentifierRegistry(const IMetaDataValidierung* meta, const ValidierungsModus* modus,
                     const DarstellungsOptionen* optionen);
  ~IdentifierRegistry() override;
  IdentifierRegistry(const IdentifierRegistry&) = delete;
  IdentifierRegistry& operator=(const IdentifierRegistry&) = delete;

  // Run data and conditions.
  void setDaten(const IDaten* daten) { daten_ = daten; }
  const IDaten* getDaten() const { return daten_; }
  void setApplikationsBedingungen(const ApplikationsBedingungen& bedingungen);
  // The condition of exactly that name, or null.
  IApplikationsBed* findApplikationsBedingung(const std::string& name) const;
  // Inserts every faulty external identifier into the set (pointers into the registry).
  void collectFehlerhafte(std::set<const IIdentifier*>& ziel) const;

  // The outside form: the name's path name, the resolved indices and the Datensatz index the
  // data gave (through the Usb mapper).
  RtExternalIdentifier toExternal(const RtInternalIdentifier& identifier) const;

  // Values of the resolved instance: as given, converted (or read through the identifier's
  // attribute), and whether any is stored. "" and false when none.
  std::string getWert(const RtInternalIdentifier& identifier) const;
  std::string getAnzeigeWert(const RtInternalIdentifier& identifier) const;
  bool hatWert(const RtInternalIdentifier& identifier) const;

  // IIdentifierRegistryAbfragen.
  bool istFehlerhaft(const RtInternalIdentifier& identifier, bool withContainers) const override;
  RtInternalIdentifier getSchluesselFeldIdentifier(
      const RtInternalIdentifier& identifier) const override;
  RtInternalIdentifier resolve(const RtInternalIdentifier& identifier) const override;
  bool containsRepetition(const RtInternalIdentifier& keyFieldIdentifier) const override;
  std::vector<std::string> listeSchluesselWerte(const std::vector<std::string>& keyFieldNames,
                                                const std::vector<int>& combination) const override;

  // Faulty instances. The external form is what the formal check reports; the internal form
  // marks the instance, its container ancestors and an index field's repetition.
  void markiereFehlerhaft(const RtExternalIdentifier& identifier);
  void markiereFehlerhaftIntern(const RtInternalIdentifier& identifier);
  // After the formal check: every faulty external identifier marked internally.
  void verarbeiteFehlerhafte();

  // Unknown elements; the first entry per name is kept.
  void registerUnknown(const IIdentifier& identifier);
  const std::map<std::string, RtExternalIdentifier>& getUnbekannteElemente() const {
    return unbekannt_;
  }

  // Stores one value (Datensatz index already mapped) with the bookkeeping of indices, the
  // Datensatz table, the index fields and the prefix sets.
  void registerValue(RtInternalIdentifier identifier, std::string gegeben, std::string konvertiert);
  // The transfer from the formal check: missing container ancestors (K47DV), Datensatz
  // indices mapped, values stored, default key values of index fields.
  void uebernimmWerte(GesammelteWerte werte);
  // During the formal check, for a collected value of a field with a Usb limit.
  void registriereUsb(const RtInternalIdentifier& identifier, const std::string& wert);

  // Counters.
  int getMaxIndex(int level) const;
  int getHoechsterLetzterIndex() const { return hoechsterLetzterIndex_; }
  int anzahlDatensaetze() const;

  // Datensatz table, by top element (first segment of a path name).
  // Null when the element was never recorded.
  const ErsteIndizes* getErsteIndizes(const std::string& topElement) const;
  // The number of distinct first indices for the Datensatz index; 0 when none.
  int anzahlErsteIndizes(const std::string& topElement, int datensatzIndex) const;
  bool istElementErfasst(const std::string& topElement) const;
  // The largest Datensatz index recorded for any of the top elements; 0 when none is.
  int getMaxDatensatzIndex(const std::vector<std::string>& topElements) const;

  // Keys and Usb numbers.
  // The repetition index of the key under the container path and index prefix; -5 if none.
  int resolveIndex(const std::string& containerPfad, const std::vector<int>& prefix,
                   const std::string& key) const;
  // The state of a key value: the layers before layer n of the state, then the repetition
  // index the key has under the container path at that level (-5 when unknown), with the key
  // as the state's key. std::out_of_range when the state has fewer than n layers.
  IterationState zustandFuerSchluessel(const IterationState& state, std::size_t n,
                                       const std::string& containerPfad,
                                       const std::string& key) const;
  // The key text of a semantic index: the literal or the display value of the instance.
  std::string getSchluesselText(const SemanticIndexSpec& spec) const;
  // The given Usb number of a dense Datensatz index, "0" when unassigned.
  std::string getUsbNummerText(int datensatzIndex) const;
  const UsbMapper& getUsbMapper() const { return usb_; }
  const IndexFieldRegistry& getIndexFieldRegistry() const { return indexFelder_; }

  RepetitionPrefixSets* getPrefixSets() { return &prefixSets_; }
  const IMetaDataValidierung* getMeta() const { return meta_; }
  const ValidierungsModus* getModus() const { return modus_; }
  const DarstellungsOptionen* getOptionen() const { return optionen_; }

  // Answers of the meta data by name, from the name's shared record where the meta data keep
  // one (a single lookup, none when the identifier carries the record), else asked directly.
  const std::string& pfadName(const std::string& name) const;
  const std::string& uniqueName(const std::string& name) const;
  IFormatDefinition* formatDefinition(const std::string& uniqueName) const;
  // "MaxUSB" of the field; -2 when it has none. A path beginning with "/" is asked by its
  // unique name.
  int maxUsb(const std::string& name) const;
  bool istFeld(const std::string& name) const;
  bool istIndexFeld(const std::string& uniqueName) const;
  bool istFeldEindeutig(const std::string& uniqueName) const;
  const std::vector<long>& maxIndices(const std::string& uniqueName) const;
  bool hatIndexFelder() const;
  // The record of the name (null when the meta data keep none for it).
  const NamensAuskunft* auskunft(const std::string& name) const;

 private:
  // Ordered as the collection is, so that its nodes move over without a copy; a lookup costs
  // a few comparisons of cheap members.
  using WerteMap = GesammelteWerte;
  // The stored value of the resolved instance, or the end.
  WerteMap::const_iterator findeWert(const RtInternalIdentifier& identifier) const;
  // The record the identifier carries, else the record of its name.
  const NamensAuskunft* auskunftVon(const RtInternalIdentifier& identifier) const;
  const std::string& pfadName(const NamensAuskunft* auskunft, const std::string& name) const;
  int maxUsb(const NamensAuskunft* auskunft, const std::string& name) const;
  bool istIndexFeld(const NamensAuskunft* auskunft, const std::string& name) const;
  bool istFeldEindeutig(const NamensAuskunft* auskunft, const std::string& name) const;
  // registerValue for a collected entry, whose node is stored.
  void registerValue(GesammelteWerte::node_type eintrag);
  // The bookkeeping of a value to be stored: indices, the Datensatz table, the index fields
  // and the prefix sets.
  void erfasse(const RtInternalIdentifier& identifier, const std::string& konvertiert);
  // The dense Datensatz index of a collected or faulty identifier (see UsbMapper::dicht).
  int dichterDatensatzIndex(const RtInternalIdentifier& identifier);
  bool istVorhanden(const RtInternalIdentifier& identifier) const;
  void markiereVorfahren(const RtInternalIdentifier& identifier);
  void ergaenzeVorfahren(GesammelteWerte& werte) const;
  void setzeStandardSchluessel();

  const IMetaDataValidierung* meta_;
  const ValidierungsModus* modus_;
  const DarstellungsOptionen* optionen_;
  const IDaten* daten_ = nullptr;
  ApplikationsBedingungen bedingungen_;

  WerteMap werte_;
  std::set<RtInternalIdentifier> fehlerhaft_;
  std::set<RtExternalIdentifier> fehlerhaftExtern_;
  std::set<RtInternalIdentifier> fehlerhafteVorfahren_;
  std::map<std::string, RtExternalIdentifier> unbekannt_;
  int hoechsterLetzterIndex_ = 0;
  std::map<std::string, ErsteIndizes> datensatzTabelle_;
  int hoechsterDatensatzIndex_ = 0;
  bool usbGesetzt_ = false;
  std::vector<int> hoechsterIndexProEbene_{1};
  UsbMapper usb_;
  IndexFieldRegistry indexFelder_;
  RepetitionPrefixSets prefixSets_;

  mutable int hatIndexFelder_ = -1;
};

// Positions a up to (excluding) b of the source, padded with 0 up to length b - a; empty when
// a equals the source size or b. std::invalid_argument when a > size or b < a.
std::vector<int> teilVektor(const std::vector<int>& source, std::size_t a, std::size_t b);

}  // namespace zelvarrules_52_0
