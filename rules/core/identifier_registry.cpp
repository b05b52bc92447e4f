/*
 * Keeps field values under internal identifiers, together with index-field keys, Datensatz
 * numbers, errors and maxima. uebernimmWerte adds containers, renumbers Datensatz indices and
 * feeds each entry through registerValue, where erfasse updates the tables behind the counters and
 * key lookups; default keys follow last because they need the repetitions gathered there. The
 * value getters turn a semantic key into a numeric index through resolve before they search
 * werte_. Errors marked in external form reach istFehlerhaft only after verarbeiteFehlerhafte.
 * Questions about names are answered from a prepared record where there is one, otherwise from the
 * meta data.
 */
#include "rules/core/identifier_registry.h"

#include <algorithm>
#include <boost/any.hpp>
#include <stdexcept>

#include "rules/core/identifier_helpers.h"
#include "rules/core/index_konstanten.h"
#include "rules/core/string_utils.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_definition.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/pfad_text.h"
#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

namespace {

// The maxUsb of a name without a Usb limit. For such names toExternal and dichterDatensatzIndex
// leave the Datensatz index as it is and do not ask usb_.
constexpr int kKeinMaxUsb = -2;

// Position of the first INDEX_BY_KEY, or the size when there is none.
std::size_t erstePositionNachSchluessel(const std::vector<int>& indices) {
  return static_cast<std::size_t>(std::find(indices.begin(), indices.end(), INDEX_BY_KEY) -
                                  indices.begin());
}

// Returns a reference, not a copy. boost::any_cast throws bad_any_cast if the property holds
// anything but a std::string.
const std::string& uniqueNameVon(const IMetaFeld& feld) {
  return boost::any_cast<const std::string&>(feld.getWert(MetaFeldSchluessel::KEY_UniqueName));
}

}  // namespace

// meta must not be null, since the methods use it without a test. optionen may be null; default
// keys are then stored without conversion.
IdentifierRegistry::IdentifierRegistry(const IMetaDataValidierung* meta,
                                       const ValidierungsModus* modus,
                                       const DarstellungsOptionen* optionen)
    : meta_(meta), modus_(modus), optionen_(optionen), usb_(meta), indexFelder_(meta) {}

IdentifierRegistry::~IdentifierRegistry() = default;

void IdentifierRegistry::setApplikationsBedingungen(const ApplikationsBedingungen& bedingungen) {
  bedingungen_ = bedingungen;
}

// Null for a name that is not in the set last given to setApplikationsBedingungen, which replaces
// the earlier set as a whole.
IApplikationsBed* IdentifierRegistry::findApplikationsBedingung(const std::string& name) const {
  const auto gefunden = bedingungen_.find(name);
  return gefunden == bedingungen_.end() ? nullptr : gefunden->second;
}

// Adds to ziel without clearing it. The pointers lead to elements of the registry's own std::set,
// so they survive further insertions but not the registry.
void IdentifierRegistry::collectFehlerhafte(std::set<const IIdentifier*>& ziel) const {
  for (const RtExternalIdentifier& identifier : fehlerhaftExtern_) ziel.insert(&identifier);
}

// --- meta data by name ------------------------------------------------------------------------

const NamensAuskunft* IdentifierRegistry::auskunft(const std::string& name) const {
  return meta_->getAuskunft(name);
}

// An identifier can carry its record with it, as verarbeiteFehlerhafte arranges with setAuskunft;
// that spares the lookup by name.
const NamensAuskunft* IdentifierRegistry::auskunftVon(
    const RtInternalIdentifier& identifier) const {
  const NamensAuskunft* getragen = identifier.getAuskunft();
  return getragen != nullptr ? getragen : meta_->getAuskunft(identifier.getName());
}

// The lookups here follow one pattern: use the prepared record, and ask the meta data by name when
// there is none. The overloads with an auskunft parameter serve callers that already hold the
// record. For the path a record may exist and still lack the entry, so both pointers are tested.
const std::string& IdentifierRegistry::pfadName(const NamensAuskunft* auskunft,
                                                const std::string& name) const {
  if (auskunft != nullptr && auskunft->pfadName != nullptr) return *auskunft->pfadName;
  return meta_->getPfadName(name);
}

const std::string& IdentifierRegistry::pfadName(const std::string& name) const {
  return pfadName(meta_->getAuskunft(name), name);
}

const std::string& IdentifierRegistry::uniqueName(const std::string& name) const {
  const NamensAuskunft* auskunft = meta_->getAuskunft(name);
  if (auskunft != nullptr && auskunft->uniqueName != nullptr) return *auskunft->uniqueName;
  return meta_->getUniqueName(name);
}

// Unlike the path lookup, a record is final here: if its format is null, the result is null and
// the meta data is not asked. Callers have to test for that.
IFormatDefinition* IdentifierRegistry::formatDefinition(const std::string& name) const {
  const NamensAuskunft* auskunft = meta_->getAuskunft(name);
  return auskunft != nullptr ? auskunft->format : meta_->getFormatDefinition(name);
}

int IdentifierRegistry::maxUsb(const NamensAuskunft* auskunft, const std::string& name) const {
  if (auskunft != nullptr) return auskunft->maxUsb;
  // Without a record, a path that names a field is translated to its unique name before getMaxUSB
  // is asked; a container path is passed on unchanged.
  const bool feldPfad = startsWith(name, "/") && istFeld(name);
  return meta_->getMaxUSB(feldPfad ? uniqueName(name) : name);
}

int IdentifierRegistry::maxUsb(const std::string& name) const {
  return maxUsb(meta_->getAuskunft(name), name);
}

bool IdentifierRegistry::istFeld(const std::string& name) const {
  const NamensAuskunft* auskunft = meta_->getAuskunft(name);
  return auskunft != nullptr ? auskunft->istFeld : meta_->istFeld(name);
}

bool IdentifierRegistry::istIndexFeld(const NamensAuskunft* auskunft,
                                      const std::string& name) const {
  return auskunft != nullptr ? auskunft->istIndexFeld : meta_->istIndexField(name);
}

bool IdentifierRegistry::istIndexFeld(const std::string& name) const {
  return istIndexFeld(meta_->getAuskunft(name), name);
}

bool IdentifierRegistry::istFeldEindeutig(const NamensAuskunft* auskunft,
                                          const std::string& name) const {
  return auskunft != nullptr ? auskunft->istFeldEindeutig : meta_->istFeldEindeutig(name);
}

bool IdentifierRegistry::istFeldEindeutig(const std::string& name) const {
  return istFeldEindeutig(meta_->getAuskunft(name), name);
}

const std::vector<long>& IdentifierRegistry::maxIndices(const std::string& name) const {
  const NamensAuskunft* auskunft = meta_->getAuskunft(name);
  if (auskunft != nullptr && auskunft->maxIndices != nullptr) return *auskunft->maxIndices;
  return meta_->getMaxIndices(name);
}

bool IdentifierRegistry::hatIndexFelder() const {
  // Three states: below 0 not asked yet, 0 no, 1 yes. The first call writes this member even
  // though the method is const.
  if (hatIndexFelder_ < 0) hatIndexFelder_ = meta_->hatIndexFields() ? 1 : 0;
  return hatIndexFelder_ == 1;
}

// --- values ----------------------------------------------------------------------------------

RtExternalIdentifier IdentifierRegistry::toExternal(const RtInternalIdentifier& identifier) const {
  // The external form has no place for a semantic key, so the key is resolved to a number first.
  // The container key for the Datensatz mapping is then built from the resolved indices, and
  // extern_ leads back from the index that dichterDatensatzIndex assigned.
  const RtInternalIdentifier aufgeloest = resolve(identifier);
  const NamensAuskunft* auskunft = auskunftVon(identifier);
  const std::string& pfad = pfadName(auskunft, identifier.getName());
  int datensatz = aufgeloest.getDatensatzIndex();
  if (maxUsb(auskunft, identifier.getName()) != kKeinMaxUsb) {
    datensatz = usb_.extern_(usb_.containerKey(pfad, aufgeloest.getIndices()), datensatz);
  }
  return RtExternalIdentifier(pfad, aufgeloest.getIndices(), datensatz);
}

IdentifierRegistry::WerteMap::const_iterator IdentifierRegistry::findeWert(
    const RtInternalIdentifier& identifier) const {
  // Without a semantic index the identifier is its own resolution; no copy is made for it.
  if (identifier.getSemanticIndex().isEmpty()) return werte_.find(identifier);
  // A keyed identifier is searched under its numeric position, because that is how instances are
  // stored.
  return werte_.find(resolve(identifier));
}

// Gives the first text of the pair, the one as given; getAnzeigeWert works with the second,
// converted one. An absent instance and a stored empty text look alike here, and hatWert tells
// them apart.
std::string IdentifierRegistry::getWert(const RtInternalIdentifier& identifier) const {
  const auto gefunden = findeWert(identifier);
  return gefunden == werte_.end() ? std::string() : gefunden->second.first;
}

std::string IdentifierRegistry::getAnzeigeWert(const RtInternalIdentifier& identifier) const {
  const auto gefunden = findeWert(identifier);
  if (gefunden == werte_.end()) return std::string();
  // With an attribute, the converted text is only the input for a further lookup in the field's
  // format.
  if (identifier.getAttribute().empty()) return gefunden->second.second;
  // Only an enumeration format knows attributes; any other format answers "".
  const auto* format =
      dynamic_cast<const FormatDefinitionString*>(formatDefinition(identifier.getName()));
  if (format == nullptr) return std::string();
  return format->getOberflaechenwert(gefunden->second.second, identifier.getAttribute());
}

bool IdentifierRegistry::hatWert(const RtInternalIdentifier& identifier) const {
  return findeWert(identifier) != werte_.end();
}

// Searches for the identifier exactly as passed. Unlike hatWert, it does not resolve a semantic
// key.
bool IdentifierRegistry::istVorhanden(const RtInternalIdentifier& identifier) const {
  return werte_.count(identifier) > 0;
}

// --- errors ----------------------------------------------------------------------------------

bool IdentifierRegistry::istFehlerhaft(const RtInternalIdentifier& identifier,
                                       bool withContainers) const {
  // No key is resolved here, so a keyed identifier has to be resolved beforehand, as
  // isFreeOfErrors does. Ancestors of faulty instances sit in a set of their own, which lets a
  // caller ask about the instance alone.
  if (fehlerhaft_.count(identifier) > 0) return true;
  return withContainers && fehlerhafteVorfahren_.count(identifier) > 0;
}

// Fills the external set only. istFehlerhaft does not see this error until verarbeiteFehlerhafte
// has translated it.
void IdentifierRegistry::markiereFehlerhaft(const RtExternalIdentifier& identifier) {
  fehlerhaftExtern_.insert(identifier);
}

// Marks the containers above a faulty instance. A field at /A/B/C with [1, 2, 3] marks /A/B with
// [1, 2] and then /A with [1]; the parent of /A is empty, which ends the loop. The first step
// needs the path from the meta data because a field's name need not be one, while an ancestor's
// name already is its path.
void IdentifierRegistry::markiereVorfahren(const RtInternalIdentifier& identifier) {
  if (identifier.getIndices().empty()) return;
  OptionalIdentifier vorfahr =
      enclosingContainer(identifier, pfadName(auskunftVon(identifier), identifier.getName()));
  while (vorfahr) {
    fehlerhafteVorfahren_.insert(*vorfahr);
    if (vorfahr->getIndices().empty()) break;
    vorfahr = enclosingContainer(*vorfahr, vorfahr->getName());
  }
}

// Takes an internal identifier and records the error in internal and external form at once, so no
// later translation is needed. A faulty index field also reports its repetition, because the
// repetition exists even if no value is stored for it.
void IdentifierRegistry::markiereFehlerhaftIntern(const RtInternalIdentifier& identifier) {
  fehlerhaft_.insert(identifier);
  markiereVorfahren(identifier);
  fehlerhaftExtern_.insert(toExternal(identifier));
  if (istIndexFeld(auskunftVon(identifier), identifier.getName())) {
    indexFelder_.recordRepetition(identifier.getName(), identifier.getIndices());
  }
}

void IdentifierRegistry::verarbeiteFehlerhafte() {
  const std::set<RtExternalIdentifier> extern_ = fehlerhaftExtern_;
  for (const RtExternalIdentifier& e : extern_) {
    RtInternalIdentifier intern = toInternalIdentifier(e, *meta_);
    const NamensAuskunft* auskunft = meta_->getAuskunft(intern.getName());
    // Attached before the following calls, which then find the record through auskunftVon.
    intern.setAuskunft(auskunft);
    // The external Datensatz index must be replaced before the insertion: elements of a std::set
    // cannot be changed afterwards, and uebernimmWerte stores values under the renumbered index as
    // well.
    intern.setDatensatzIndex(dichterDatensatzIndex(intern));
    fehlerhaft_.insert(intern);
    markiereVorfahren(intern);
    if (istIndexFeld(auskunft, intern.getName())) {
      indexFelder_.recordRepetition(intern.getName(), intern.getIndices());
    }
  }
}

void IdentifierRegistry::registerUnknown(const IIdentifier& identifier) {
  unbekannt_.emplace(identifier.getName(), RtExternalIdentifier(identifier));
}

// --- storing ---------------------------------------------------------------------------------

void IdentifierRegistry::registerValue(RtInternalIdentifier identifier, std::string gegeben,
                                       std::string konvertiert) {
  // Has to come before the moves below, which leave identifier and konvertiert without their
  // contents.
  erfasse(identifier, konvertiert);
  // An instance stored twice keeps its first key and takes the new values.
  werte_.insert_or_assign(std::move(identifier),
                          WertPaar(std::move(gegeben), std::move(konvertiert)));
}

void IdentifierRegistry::registerValue(GesammelteWerte::node_type eintrag) {
  erfasse(eintrag.key(), eintrag.mapped().second);
  // The collection's node is taken over as it is. An instance stored twice keeps its first
  // key and takes the new values.
  auto eingefuegt = werte_.insert(std::move(eintrag));
  if (!eingefuegt.inserted) eingefuegt.position->second = std::move(eingefuegt.node.mapped());
}

// Bookkeeping for one stored instance: key values and container repetitions for indexFelder_, the
// maxima for the counters, and the first indices per top element. The maxima only grow, so storing
// an instance again never lowers them.
void IdentifierRegistry::erfasse(const RtInternalIdentifier& identifier,
                                 const std::string& konvertiert) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  const NamensAuskunft* auskunft = auskunftVon(identifier);
  const std::string& pfad = pfadName(auskunft, name);
  const bool istContainer = !name.empty() && name[0] == '/';
  if (!istContainer) {
    // The converted text becomes the key. getSchluesselText obtains keys from other fields through
    // getAnzeigeWert, so both sides compare the same form.
    if (istIndexFeld(auskunft, name)) indexFelder_.recordValue(name, pfad, indices, konvertiert);
    // A field proves that its container repetition exists, even when the key field itself is
    // absent: [2, 3, 1] reports the repetition [2, 3]. setzeStandardSchluessel later goes through
    // these repetitions to supply missing keys.
    if (hatIndexFelder() && !indices.empty()) {
      if (auskunft != nullptr && auskunft->elternIndexFelder != nullptr) {
        if (!auskunft->elternIndexFelder->empty()) {
          indexFelder_.recordContainerRepetition(
              auskunft->elternPfad, std::vector<int>(indices.begin(), indices.end() - 1));
        }
      } else {
        // Without prepared parent data, the parent path and its index fields are worked out here;
        // the recorded repetition is the same.
        const std::string container = parentPath(pfad);
        if (!container.empty() && !meta_->getIndexFields(container).empty()) {
          indexFelder_.recordContainerRepetition(
              container, std::vector<int>(indices.begin(), indices.end() - 1));
        }
      }
    }
  }
  // For a name with istFeldEindeutig the last index has a maximum of its own and does not count as
  // a level. Indices [2, 5, 3] then raise the first two levels to at least 2 and 5, and
  // hoechsterLetzterIndex_ to at least 3.
  std::size_t ebenen = indices.size();
  if (!istContainer && !indices.empty() && istFeldEindeutig(auskunft, name)) {
    hoechsterLetzterIndex_ = std::max(hoechsterLetzterIndex_, indices.back());
    ebenen = indices.size() - 1;
  }
  // New levels start at 1, the same answer getMaxIndex gives for a level not seen so far.
  if (hoechsterIndexProEbene_.size() < ebenen) hoechsterIndexProEbene_.resize(ebenen, 1);
  for (std::size_t k = 0; k < ebenen; ++k) {
    hoechsterIndexProEbene_[k] = std::max(hoechsterIndexProEbene_[k], indices[k]);
  }
  hoechsterDatensatzIndex_ = std::max(hoechsterDatensatzIndex_, identifier.getDatensatzIndex());
  // One stored name with a Usb limit is enough to make anzahlDatensaetze report more than its
  // fixed 0.
  if (maxUsb(auskunft, name) != kKeinMaxUsb) usbGesetzt_ = true;
  if (!indices.empty()) {
    // The table leads from the first path segment over the Datensatz index to the first indices
    // seen there. The segment is computed only when the record does not supply it.
    std::string berechnet;
    const bool mitSegment = auskunft != nullptr && auskunft->pfadName != nullptr;
    if (!mitSegment) berechnet = getErstesPfadsegment(pfad);
    datensatzTabelle_[mitSegment ? auskunft->erstesPfadsegment : berechnet]
                     [identifier.getDatensatzIndex()]
                         .insert(indices[0]);
  }
  prefixSets_.add(identifier);
}

namespace {

// The container instance enclosingContainer(identifier, containerPath) gives is the one held.
bool istVorfahrVon(const RtInternalIdentifier& identifier, const std::string& containerPath,
                   const RtInternalIdentifier& vorfahr) {
  // Compares against what enclosingContainer would produce without building it. The rules for path
  // length and for the number of kept indices must stay the same in both places. The identifier
  // needs at least one index, which the caller checks.
  const std::vector<int>& indices = identifier.getIndices();
  const std::vector<int>& vorne = vorfahr.getIndices();
  const std::size_t strich = containerPath.rfind('/');
  const std::size_t laenge = strich == std::string::npos ? containerPath.size() : strich;
  const std::size_t behalten = std::max<std::size_t>(indices.size() - 1, 1);
  return vorfahr.getDatensatzIndex() == identifier.getDatensatzIndex() &&
         vorne.size() == behalten && std::equal(vorne.begin(), vorne.end(), indices.begin()) &&
         vorfahr.getName().compare(0, std::string::npos, containerPath, 0, laenge) == 0;
}

}  // namespace

// Adds the containers above the collected instances that are not collected themselves. A walk may
// stop at the first known ancestor: a collected one gets its own turn in the loop, and for a newly
// added one the walk upwards has already been made.
void IdentifierRegistry::ergaenzeVorfahren(GesammelteWerte& werte) const {
  std::set<RtInternalIdentifier> neu;
  // Every ancestor is made in these identifiers: most are known already and are only looked
  // up, a new one is copied into the set. The first ancestor of the instance walked last is
  // kept: neighbouring instances of the collection share it, and its walk is done.
  RtInternalIdentifier erster("", {}, 0);
  bool mitErstem = false;
  RtInternalIdentifier vorfahr("", {}, 0);
  for (const auto& eintrag : werte) {
    const RtInternalIdentifier& identifier = eintrag.first;
    if (identifier.getIndices().empty()) continue;
    const std::string& pfad = pfadName(auskunftVon(identifier), identifier.getName());
    if (mitErstem && istVorfahrVon(identifier, pfad, erster)) continue;
    // If there is no parent, erster keeps its old content; mitErstem is then false, so that
    // content is not compared with the next instance.
    mitErstem = enclosingContainer(identifier, pfad, erster);
    bool hatVorfahr = mitErstem;
    const RtInternalIdentifier* naechster = &erster;
    // An ancestor added by an earlier instance ends the walk as a collected one does.
    while (hatVorfahr && werte.count(*naechster) == 0) {
      const auto eingefuegt = neu.insert(*naechster);
      if (!eingefuegt.second) break;
      // The walk continues from the set's element, not from vorfahr, because vorfahr is
      // overwritten next and enclosingContainer needs source and target to be different objects.
      const RtInternalIdentifier& aktuell = *eingefuegt.first;
      if (aktuell.getIndices().empty()) break;
      hatVorfahr = enclosingContainer(aktuell, aktuell.getName(), vorfahr);
      naechster = &vorfahr;
    }
  }
  // Merged only after the loop, so the loop meets collected instances alone. extract gives access
  // to the otherwise constant element, so it can be moved. An added container gets "X" as both its
  // given and its converted text.
  while (!neu.empty()) {
    werte.emplace(std::move(neu.extract(neu.begin()).value()), WertPaar("X", "X"));
  }
}

void IdentifierRegistry::uebernimmWerte(GesammelteWerte werte) {
  // Runs while the Datensatz indices are still external, so added containers go through the same
  // renumbering as the collected instances.
  if (!meta_->istKeinK47DV()) ergaenzeVorfahren(werte);
  // In the collection's order; each entry's node is taken out of it and stored as it is, so
  // nothing is copied or allocated.
  while (!werte.empty()) {
    auto eintrag = werte.extract(werte.begin());
    // The key of an extracted node may be changed, which is not possible while it sits in the map.
    RtInternalIdentifier& identifier = eintrag.key();
    identifier.setDatensatzIndex(dichterDatensatzIndex(identifier));
    registerValue(std::move(eintrag));
  }
  // Comes last because only now are the container repetitions and the keys present in the data
  // complete.
  setzeStandardSchluessel();
}

int IdentifierRegistry::dichterDatensatzIndex(const RtInternalIdentifier& identifier) {
  const int index = identifier.getDatensatzIndex();
  // The mapper keeps these as they are; the container key need not be built for them.
  if (index == 0 || index == INDEX_NONE) return index;
  const NamensAuskunft* auskunft = auskunftVon(identifier);
  const std::string& name = identifier.getName();
  const bool hatUsbLimit = maxUsb(auskunft, name) != kKeinMaxUsb;
  if (!hatUsbLimit) return index;
  // The number is assigned per container key, formed from path and indices, so both must be final
  // when this is called.
  return usb_.dicht(usb_.containerKey(pfadName(auskunft, name), identifier.getIndices()), index,
                    true);
}

// Gives container repetitions without a key the default value of their index fields. For the
// repetition [2, 3] the prefix is [2] and the position 3; if no key is known there, the key field
// is stored at [2, 3, 1].
void IdentifierRegistry::setzeStandardSchluessel() {
  for (const auto& container : indexFelder_.getContainerWiederholungen()) {
    const std::vector<const IMetaFeld*>& felder = meta_->getIndexFields(container.first);
    for (const std::vector<int>& wiederholung : container.second) {
      if (wiederholung.empty()) continue;
      const std::vector<int> prefix(wiederholung.begin(), wiederholung.end() - 1);
      // One existing key is enough to skip the whole repetition, even if it has further index
      // fields.
      if (indexFelder_.hatSchluesselFuer(container.first, prefix, wiederholung.back())) continue;
      for (const IMetaFeld* feld : felder) {
        const std::string& name = uniqueNameVon(*feld);
        const IFormatDefinition* format = formatDefinition(name);
        // An explicitly mandatory index field gets no default and stays absent, as does a field
        // without a format.
        if (format == nullptr || meta_->istExplizitPflicht(pfadName(name))) continue;
        const boost::any& sValue = format->getEigenschaft(kEigenschaftSValue);
        // The pointer form of any_cast yields null instead of throwing when the property is unset
        // or not a string.
        const std::string* wert = boost::any_cast<std::string>(&sValue);
        if (wert == nullptr || wert->empty()) continue;
        std::vector<int> indices = wiederholung;
        indices.push_back(1);
        // The default is already in converted form, so konvertiere runs the other way here to
        // obtain the given text. Without options both texts are the same.
        const std::string gegeben =
            optionen_ == nullptr ? *wert : format->konvertiere(*wert, *optionen_, true, nullptr);
        registerValue(RtInternalIdentifier(name, indices, INDEX_NONE), gegeben, *wert);
      }
    }
  }
  // Emptied so that a further call handles only repetitions recorded after this one.
  indexFelder_.clearContainerWiederholungen();
}

void IdentifierRegistry::registriereUsb(const RtInternalIdentifier& identifier,
                                        const std::string& wert) {
  const std::string& pfad = pfadName(auskunftVon(identifier), identifier.getName());
  const std::vector<std::string>& usbFelder = meta_->getUsbIndexFelder();
  // The data kind names its Usb index fields by their last path segment; a path names one too.
  const auto genannt = [&usbFelder](const std::string& name) {
    return std::find(usbFelder.begin(), usbFelder.end(), name) != usbFelder.end();
  };
  const bool istUsbIndexFeld = genannt(letztesPfadsegment(pfad)) || genannt(pfad);
  // Called for every value, not just for Usb index fields; the flag tells usb_ which kind it
  // receives.
  usb_.zuweisen(usb_.containerKey(pfad, identifier.getIndices()), identifier.getDatensatzIndex(),
                istUsbIndexFeld, wert);
}

// --- keys ------------------------------------------------------------------------------------

std::string IdentifierRegistry::getSchluesselText(const SemanticIndexSpec& spec) const {
  if (spec.isLiteral()) return spec.getLiteral();
  if (spec.isIdentifier() && spec.getIdentifier() != nullptr) {
    // The field that supplies the key may itself be keyed: getAnzeigeWert resolves it and can come
    // back here for the next key.
    return getAnzeigeWert(*spec.getIdentifier());
  }
  return std::string();
}

// Replaces the first INDEX_BY_KEY by the number found for the key. With [2, INDEX_BY_KEY, 1] the
// position is 1 and the prefix [2], so the key is searched only within repetition 2 of the outer
// level; the final 1 is kept. Without a semantic index or a keyed position the identifier comes
// back unchanged.
RtInternalIdentifier IdentifierRegistry::resolve(const RtInternalIdentifier& identifier) const {
  const SemanticIndexSpec& spec = identifier.getSemanticIndex();
  if (spec.isEmpty()) return identifier;
  const std::vector<int>& indices = identifier.getIndices();
  const std::size_t position = erstePositionNachSchluessel(indices);
  if (position >= indices.size()) return identifier;
  const std::string gruppe = pathPrefix(pfadName(identifier.getName()), position);
  const std::vector<int> prefix(indices.begin(),
                                indices.begin() + static_cast<std::ptrdiff_t>(position));
  return identifier.withIndex(position,
                              indexFelder_.resolveIndex(gruppe, prefix, getSchluesselText(spec)));
}

int IdentifierRegistry::resolveIndex(const std::string& containerPfad,
                                     const std::vector<int>& prefix, const std::string& key) const {
  return indexFelder_.resolveIndex(containerPfad, prefix, key);
}

IterationState IdentifierRegistry::zustandFuerSchluessel(const IterationState& state, std::size_t n,
                                                         const std::string& containerPfad,
                                                         const std::string& key) const {
  const std::vector<int>& layers = state.getIndices();
  // Layers are counted from 1, and layer 1 is the Datensatz layer, so 0 is as invalid as a number
  // beyond the last layer.
  if (n == 0 || n > layers.size()) {
    throw std::out_of_range("Zustand ohne Ebene " + std::to_string(n));
  }
  // Keeps the layers before n and drops n and what lies deeper. State [5, 2, 7] with n = 3 keeps
  // [5, 2], searches with prefix [2], and ends as [5, 2, k] for the index k found.
  std::vector<int> indices(layers.begin(), layers.begin() + static_cast<std::ptrdiff_t>(n) - 1);
  // The key's prefix holds the positional layers between the Datensatz layer and layer n.
  const std::vector<int> prefix(indices.size() > 1 ? indices.begin() + 1 : indices.end(),
                                indices.end());
  indices.push_back(indexFelder_.resolveIndex(containerPfad, prefix, key));
  return IterationState(std::move(indices), key);
}

RtInternalIdentifier IdentifierRegistry::getSchluesselFeldIdentifier(
    const RtInternalIdentifier& identifier) const {
  const std::vector<int>& indices = identifier.getIndices();
  const std::size_t position = erstePositionNachSchluessel(indices);
  // Without a keyed position there is no key field: an identifier that names nothing.
  if (position >= indices.size()) return RtInternalIdentifier("", {}, INDEX_NONE);
  const std::string gruppe = pathPrefix(pfadName(identifier.getName()), position);
  const std::vector<const IMetaFeld*>& felder = meta_->getIndexFields(gruppe);
  // The first index field stands for the whole group; a container without index fields gives an
  // empty name.
  const std::string name = felder.empty() ? std::string() : uniqueNameVon(*felder.front());
  // The key field lies one level below the keyed position, with index 1. [2, INDEX_BY_KEY, 4, 1]
  // is cut to three entries and becomes [2, INDEX_BY_KEY, 1]; the shorter [2, INDEX_BY_KEY] is
  // extended to the same list.
  std::vector<int> schluesselIndices(
      indices.begin(),
      indices.begin() + static_cast<std::ptrdiff_t>(std::min(position + 2, indices.size())));
  if (schluesselIndices.size() == position + 1) schluesselIndices.push_back(1);
  schluesselIndices.back() = 1;
  // The semantic index is passed on because INDEX_BY_KEY is still among the indices; the caller
  // has to resolve the result before looking anything up.
  return RtInternalIdentifier(name, std::move(schluesselIndices), INDEX_NONE, "",
                              identifier.getSemanticIndex());
}

bool IdentifierRegistry::containsRepetition(const RtInternalIdentifier& keyFieldIdentifier) const {
  return indexFelder_.containsRepetition(keyFieldIdentifier.getName(),
                                         keyFieldIdentifier.getIndices());
}

std::vector<std::string> IdentifierRegistry::listeSchluesselWerte(
    const std::vector<std::string>& keyFieldNames, const std::vector<int>& combination) const {
  // The set merges keys that occur under several field names and returns them sorted.
  std::set<std::string> schluessel;
  for (const std::string& name : keyFieldNames) {
    const std::vector<long>& maxIndices = meta_->getContainerMaxIndices(name);
    std::vector<int> prefix;
    // The prefix leaves out the last level. A level with maximum 1, or one the combination does
    // not reach, is fixed at 1. Maxima [1, 9, 9] with the combination [0, 4, 6] give the prefix
    // [1, 6].
    for (std::size_t k = 0; k + 1 < maxIndices.size(); ++k) {
      // Position 0 of the combination is the Datensatz layer.
      const bool feste = maxIndices[k] == 1 || k + 1 >= combination.size();
      prefix.push_back(feste ? 1 : combination[k + 1]);
    }
    for (std::string& key : indexFelder_.keys(name, prefix)) schluessel.insert(std::move(key));
  }
  return std::vector<std::string>(schluessel.begin(), schluessel.end());
}

std::string IdentifierRegistry::getUsbNummerText(int datensatzIndex) const {
  const std::optional<int> nummer = usb_.usbNummer(datensatzIndex);
  return nummer ? intToString(*nummer) : "0";
}

// --- counters --------------------------------------------------------------------------------

int IdentifierRegistry::getMaxIndex(int level) const {
  // Level 0 and below mean the Datensatz index; index levels count from 1, hence the shift by one.
  if (level <= 0) return hoechsterDatensatzIndex_;
  const std::size_t position = static_cast<std::size_t>(level) - 1;
  return position < hoechsterIndexProEbene_.size() ? hoechsterIndexProEbene_[position] : 1;
}

int IdentifierRegistry::anzahlDatensaetze() const {
  if (!usbGesetzt_) return 0;
  // With Usb index fields the assigned numbers are counted; otherwise the highest stored Datensatz
  // index serves as the count.
  return usb_.hatUsbIndexFelder() ? usb_.anzahlZugewiesen() : hoechsterDatensatzIndex_;
}

// Null for an element without stored indices. The pointer leads into the registry's own table, so
// later stores show through it.
const IdentifierRegistry::ErsteIndizes* IdentifierRegistry::getErsteIndizes(
    const std::string& topElement) const {
  const auto gefunden = datensatzTabelle_.find(topElement);
  return gefunden == datensatzTabelle_.end() ? nullptr : &gefunden->second;
}

int IdentifierRegistry::anzahlErsteIndizes(const std::string& topElement,
                                           int datensatzIndex) const {
  const ErsteIndizes* tabelle = getErsteIndizes(topElement);
  if (tabelle == nullptr) return 0;
  const auto gefunden = tabelle->find(datensatzIndex);
  return gefunden == tabelle->end() ? 0 : static_cast<int>(gefunden->second.size());
}

bool IdentifierRegistry::istElementErfasst(const std::string& topElement) const {
  const ErsteIndizes* tabelle = getErsteIndizes(topElement);
  return tabelle != nullptr && !tabelle->empty();
}

int IdentifierRegistry::getMaxDatensatzIndex(const std::vector<std::string>& topElements) const {
  bool gefunden = false;
  int groesster = 0;
  for (const std::string& top : topElements) {
    const ErsteIndizes* tabelle = getErsteIndizes(top);
    if (tabelle == nullptr || tabelle->empty()) continue;
    // The table is ordered, so its last entry has the largest index. The flag lets a negative
    // maximum of the first table count instead of losing to the initial 0; that 0 is returned when
    // none of the elements is recorded.
    groesster = gefunden ? std::max(groesster, tabelle->rbegin()->first) : tabelle->rbegin()->first;
    gefunden = true;
  }
  return groesster;
}

// Copies the half-open range from a to b. The result has b - a entries even if b lies beyond the
// end, with zeros filling the rest: [4, 5, 6] from 1 to 5 gives [5, 6, 0, 0].
std::vector<int> teilVektor(const std::vector<int>& source, std::size_t a, std::size_t b) {
  if (a > source.size() || b < a) {
    throw std::invalid_argument("Value for params i_from (" + std::to_string(a) + "), i_to (" +
                                std::to_string(b) + ") and the size of input vector i_source (" +
                                std::to_string(source.size()) + ") are incompatible.");
  }
  // A start exactly at the end is allowed and gives an empty list without zeros, however large b
  // is.
  if (a == source.size() || a == b) return {};
  std::vector<int> ergebnis(b - a, 0);
  for (std::size_t k = a; k < b && k < source.size(); ++k) ergebnis[k - a] = source[k];
  return ergebnis;
}

}  // namespace zelvarrules_52_0
