/*
 * Answers typed questions about one data kind by looking up its entities and tables and casting
 * the values they hold. The lookups come in two strengths: one returns null, false, a default or
 * an empty set for an unknown name, the other raises std::invalid_argument with the name in the
 * text. Both rest on three finders: a field by name, a field by unique name, and a container by
 * path. getAuskunft bundles the answers for one name into a record that is filled on first request
 * and kept with the field or container. Three flags of the data kind are likewise looked up once
 * and stored in mutable members.
 */
#include "rules/meta/meta_data_validierung_intern.h"

#include <stdexcept>
#include <utility>

#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_katalog.h"
#include "rules/meta/meta_container.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

namespace {

// Returned by getMaxUSB for a name that has no entry in the table, so callers can tell it from a
// stored value.
constexpr int kKeinMaxUsb = -2;
// The year getVZJahr reports for a data kind that is not period-based; vz_ is not used then.
constexpr int kVZJahrOhnePeriode = 2000;
// Only the presence of this annotation counts; istZeichenpruefungAus does not look at its value.
constexpr const char* kAnnotationZeichenpruefungAus = "_dwynt.k47.kernel.deactivateLegalCharCheck";

// T must be exactly the type stored under the key: any_cast converts nothing, so an int read as
// long, or a key without a value, ends in boost::bad_any_cast. The result refers to the stored
// value and is no copy, which is what lets the getters hand out references.
template <typename T>
const T& wertAls(const IMetaEntity& entity, const char* key) {
  return boost::any_cast<const T&>(entity.getWert(key));
}

// getWertParams takes its arguments as boost::any. The text is wrapped as std::string and not as
// const char*, because the type inside the any must match on reading.
std::vector<boost::any> einParameter(const std::string& text) {
  return std::vector<boost::any>{boost::any(text)};
}

}  // namespace

// Stores the pointers without copying what they point to, so the tables must outlive this object.
// The getters dereference them unchecked; none may be null.
MetaDataValidierungIntern::MetaDataValidierungIntern(
    const MetaDatenartVZApp* datenart, char dezimaltrenner,
    const std::vector<std::string>* usbIndexFelder, int vz,
    const boost::posix_time::ptime* vzBeginn, const std::unordered_map<std::string, int>* maxUsb,
    const std::unordered_map<std::string, int>* maxZeile)
    : datenart_(datenart),
      dezimaltrenner_(dezimaltrenner),
      usbIndexFelder_(usbIndexFelder),
      vz_(vz),
      vzBeginn_(vzBeginn),
      maxUsb_(maxUsb),
      maxZeile_(maxZeile) {}

MetaDataValidierungIntern::~MetaDataValidierungIntern() = default;

// Replaces the earlier set as a whole; ranges from two calls are not merged.
void MetaDataValidierungIntern::setErlaubteZeichen(ZeichenBereiche bereiche) {
  erlaubteZeichen_ = std::move(bereiche);
}

// Copies the trie, so sequences the caller adds to its own one later do not show up here.
void MetaDataValidierungIntern::setErlaubteZeichenfolgen(const TrieNode& folgen) {
  erlaubteFolgen_ = folgen;
}

// Raises boost::bad_any_cast when the data kind holds no string under the key, which is how getVZ
// and getAppVersion report a missing value.
const std::string& MetaDataValidierungIntern::datenartText(const char* key) const {
  return wertAls<std::string>(*datenart_, key);
}

const std::string& MetaDataValidierungIntern::getAnwendung() const {
  return datenartText(MetaDatenartSchluessel::KEY_Anwendung);
}

const std::string& MetaDataValidierungIntern::getDatenart() const {
  return datenartText(MetaDatenartSchluessel::KEY_Datenart);
}

bool MetaDataValidierungIntern::isVZbasiert() const {
  // Asked for the year of every date a run reads; the entity lookup runs once.
  vzBasiertFlag_.einmal(
      [this] { vzBasiert_ = wertAls<bool>(*datenart_, MetaDatenartSchluessel::KEY_VZbasiert); });
  // Read after the flag has been passed, so the member already holds the looked-up value and not
  // its initial false.
  return vzBasiert_;
}

const std::string& MetaDataValidierungIntern::getVZ() const {
  return datenartText(MetaDatenartSchluessel::KEY_VZ);
}

const std::string& MetaDataValidierungIntern::getAppVersion() const {
  return datenartText(MetaDatenartSchluessel::KEY_AppVersion);
}

const std::string& MetaDataValidierungIntern::getVersion() const {
  return datenartText(MetaDatenartSchluessel::KEY_Version);
}

// A period-based kind with vz 2021 gives 2021; one that is not period-based gives 2000 whatever
// vz_ holds.
int MetaDataValidierungIntern::getVZJahr() const {
  return isVZbasiert() ? vz_ : kVZJahrOhnePeriode;
}

// Accepts a unique name as well as a field path: Betrag_1 and /Erklaerung/Posten/Betrag both find
// a field.
const MetaFeld* MetaDataValidierungIntern::feldNachName(const std::string& name) const {
  return datenart_->getMetaFeldByName(name);
}

// Accepts unique names only; a field path gives null here although feldNachName finds it.
const MetaFeld* MetaDataValidierungIntern::feldNachUniqueName(const std::string& uniqueName) const {
  return datenart_->getMetaFeldEindeutig(uniqueName);
}

// Never returns null, so callers dereference the result directly. A field path raises the error as
// well, since the search goes by unique name.
const IMetaFeld* MetaDataValidierungIntern::benoetigtesFeld(const std::string& uniqueName) const {
  const IMetaFeld* feld = feldNachUniqueName(uniqueName);
  if (feld == nullptr) {
    throw std::invalid_argument("Feld <" + uniqueName + "> in Regelmenge nicht definiert");
  }
  return feld;
}

// The counterpart of benoetigtesFeld that also takes field paths; the error text is the same.
const IMetaFeld* MetaDataValidierungIntern::benoetigtesFeldNachName(const std::string& name) const {
  const IMetaFeld* feld = feldNachName(name);
  if (feld == nullptr) {
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
  }
  return feld;
}

const IMetaContainer* MetaDataValidierungIntern::containerNachPfad(const std::string& pfad) const {
  return datenart_->getMetaContainerByPfad(pfad);
}

const IMetaContainer* MetaDataValidierungIntern::benoetigterContainer(
    const std::string& pfad) const {
  const IMetaContainer* container = containerNachPfad(pfad);
  if (container == nullptr) {
    throw std::invalid_argument("Container <" + pfad + "> in Regelmenge nicht definiert");
  }
  return container;
}

const std::string* MetaDataValidierungIntern::pfadNameOderNull(const std::string& name) const {
  return pfadNameOderNull(name, feldNachUniqueName(name));
}

// Null for a field path: it is neither a unique name nor a container path. The field comes first,
// so a container is searched only when there is no field of that unique name.
const std::string* MetaDataValidierungIntern::pfadNameOderNull(const std::string& name,
                                                               const MetaFeld* feld) const {
  if (feld != nullptr) return &feld->getPfadName();
  const IMetaContainer* container = containerNachPfad(name);
  if (container == nullptr) return nullptr;
  return &wertAls<std::string>(*container, MetaContainerSchluessel::KEY_PfadName);
}

// A container path is its own unique name. The result then points at the argument itself and is
// valid only as long as the caller's string.
const std::string* MetaDataValidierungIntern::uniqueNameOderNull(const std::string& name) const {
  const MetaFeld* feld = feldNachName(name);
  if (feld != nullptr) return &feld->getUniqueName();
  return istContainer(name) ? &name : nullptr;
}

// The text speaks of a container whatever kind of name was given; a field path ends here too.
const std::string& MetaDataValidierungIntern::getPfadName(const std::string& name) const {
  const std::string* pfad = pfadNameOderNull(name);
  if (pfad == nullptr) {
    throw std::invalid_argument("Container <" + name + "> in Regelmenge nicht definiert");
  }
  return *pfad;
}

const std::string& MetaDataValidierungIntern::getUniqueName(const std::string& name) const {
  const std::string* uniqueName = uniqueNameOderNull(name);
  if (uniqueName == nullptr) {
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
  }
  return *uniqueName;
}

bool MetaDataValidierungIntern::istFeld(const std::string& name) const {
  return feldNachName(name) != nullptr;
}

bool MetaDataValidierungIntern::istContainer(const std::string& pfad) const {
  return containerNachPfad(pfad) != nullptr;
}

// The field must not be null; it is dereferenced unchecked. The overload for a unique name goes
// through benoetigtesFeld and raises instead.
const std::vector<long>& MetaDataValidierungIntern::getMaxIndices(const IMetaFeld* feld) const {
  return wertAls<std::vector<long>>(*feld, MetaFeldSchluessel::KEY_MaxIndices);
}

const std::vector<long>& MetaDataValidierungIntern::getMaxIndices(
    const std::string& uniqueName) const {
  return getMaxIndices(benoetigtesFeld(uniqueName));
}

const std::vector<long>& MetaDataValidierungIntern::getContainerMaxIndices(
    const std::string& pfad) const {
  return wertAls<std::vector<long>>(*benoetigterContainer(pfad),
                                    MetaContainerSchluessel::KEY_MaxIndices);
}

int MetaDataValidierungIntern::getInterneNr(const std::string& uniqueName) const {
  return wertAls<int>(*benoetigtesFeld(uniqueName), MetaFeldSchluessel::KEY_InterneNr);
}

bool MetaDataValidierungIntern::istFeldEindeutig(const std::string& uniqueName) const {
  return feldNachUniqueName(uniqueName) != nullptr;
}

bool MetaDataValidierungIntern::istKeinK47DV() const {
  // Asked for every field status a rule reads; the entity lookup runs once.
  k47dvFlag_.einmal(
      [this] { keinK47DV_ = !wertAls<bool>(*datenart_, MetaDatenartSchluessel::KEY_K47DV); });
  // Holds the negated value of the entity: a data kind with K47DV set answers false.
  return keinK47DV_;
}

const std::vector<const IMetaFeld*>& MetaDataValidierungIntern::getIndexFields(
    const std::string& pfad) const {
  // The entity stores a pointer to the list here, not the list, so the cast names the pointer type
  // and the result is dereferenced. The lists read in getFelder and getUnterContainer are stored
  // as vectors.
  return *wertAls<const std::vector<const IMetaFeld*>*>(*benoetigterContainer(pfad),
                                                        MetaContainerSchluessel::KEY_IndexFields);
}

// An unknown name is simply no index field; unlike istExplizitPflicht this raises nothing.
bool MetaDataValidierungIntern::istIndexField(const std::string& uniqueName) const {
  const IMetaFeld* feld = feldNachUniqueName(uniqueName);
  return feld != nullptr && wertAls<bool>(*feld, MetaFeldSchluessel::KEY_IndexField);
}

bool MetaDataValidierungIntern::hatIndexFields() const {
  return wertAls<bool>(*datenart_, MetaDatenartSchluessel::KEY_IndexFields);
}

bool MetaDataValidierungIntern::istExplizitPflicht(const std::string& name) const {
  return wertAls<bool>(*benoetigtesFeldNachName(name), MetaFeldSchluessel::KEY_ExplicitlyMandatory);
}

// Same search as benoetigtesFeldNachName but with an error text of its own, so the two cannot be
// merged without changing what callers see.
const IMetaFeld* MetaDataValidierungIntern::getMetaFeld(const std::string& name) const {
  const IMetaFeld* feld = feldNachName(name);
  if (feld == nullptr) {
    throw std::invalid_argument("The set of fields does not contain <" + name + ">.");
  }
  return feld;
}

// Container paths and unique names share one set. It sorts by bytes, so paths, which start with a
// slash, come before names that start with a letter.
std::set<std::string> MetaDataValidierungIntern::getFelderUndContainer(
    const std::string& pfad) const {
  std::set<std::string> namen = getFelder(pfad);
  const std::set<std::string> unter = getUnterContainer(pfad);
  namen.insert(unter.begin(), unter.end());
  return namen;
}

// Direct children only, with no descent into them. An unknown path gives an empty set, not an
// error.
std::set<std::string> MetaDataValidierungIntern::getUnterContainer(const std::string& pfad) const {
  std::set<std::string> pfade;
  const IMetaContainer* container = containerNachPfad(pfad);
  if (container == nullptr) return pfade;
  for (const IMetaContainer* unter : wertAls<std::vector<const IMetaContainer*>>(
           *container, MetaContainerSchluessel::KEY_ContainerListe)) {
    pfade.insert(wertAls<std::string>(*unter, MetaContainerSchluessel::KEY_PfadName));
  }
  return pfade;
}

std::set<std::string> MetaDataValidierungIntern::getFelder(const std::string& pfad) const {
  std::set<std::string> namen;
  const IMetaContainer* container = containerNachPfad(pfad);
  if (container == nullptr) return namen;
  for (const IMetaFeld* feld : wertAls<std::vector<const IMetaFeld*>>(
           *container, MetaContainerSchluessel::KEY_FelderListe)) {
    // Collects unique names, not paths, so the results can be passed to the lookups that search by
    // unique name.
    namen.insert(wertAls<std::string>(*feld, MetaFeldSchluessel::KEY_UniqueName));
  }
  return namen;
}

// The table is keyed by unique names and container paths. A field path finds no entry and gives
// -2; fuelleAuskunft translates it first.
int MetaDataValidierungIntern::getMaxUSB(const std::string& name) const {
  const auto it = maxUsb_->find(name);
  return it == maxUsb_->end() ? kKeinMaxUsb : it->second;
}

IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(
    const std::string& uniqueName) const {
  return datenart_->getFormatDefinition(uniqueName);
}

int MetaDataValidierungIntern::getFeldMaxZeile(const std::string& uniqueName) const {
  const auto it = maxZeile_->find(uniqueName);
  // A field without an entry gives 0.
  return it == maxZeile_->end() ? 0 : it->second;
}

std::string MetaDataValidierungIntern::getPflichtfeldFehlertext(const std::string& name) const {
  const IMetaFeld* feld = benoetigtesFeldNachName(name);
  // Only explicitly mandatory fields carry a text of their own; every other field gets the
  // catalogue text, also one that is no index field.
  if (wertAls<bool>(*feld, MetaFeldSchluessel::KEY_ExplicitlyMandatory)) {
    return wertAls<std::string>(*feld, MetaFeldSchluessel::KEY_CustomErrorMessageForRequired);
  }
  return katalogText(IFormaleFehlerConstants::kPflichtfeldFehlt);
}

const NamensAuskunft* MetaDataValidierungIntern::getAuskunft(const std::string& name) const {
  // The record is filled with the entity's own copy of the name, which lives as long as it.
  if (name.compare(0, 1, "/") == 0) {
    // A field path is tried before a container path. The field keeps two records, one for its path
    // and one for its unique name, because the answers differ: the path has no pfadName and no
    // maxIndices.
    if (const MetaFeld* feld = datenart_->getMetaFeldByPfad(name)) {
      return &feld->getPfadAuskunft().get(
          [this, feld](NamensAuskunft& a) { fuelleAuskunft(a, feld->getPfadName()); });
    }
    if (const MetaContainer* container = datenart_->getMetaContainerByPfad(name)) {
      return &container->getAuskunft().get([this, container](NamensAuskunft& a) {
        fuelleAuskunft(a, wertAls<std::string>(*container, MetaContainerSchluessel::KEY_PfadName));
      });
    }
    // A name with a leading slash is not tried as a unique name afterwards.
    return nullptr;
  }
  const MetaFeld* feld = datenart_->getMetaFeldEindeutig(name);
  if (feld == nullptr) return nullptr;
  return &feld->getUniqueNameAuskunft().get(
      [this, feld](NamensAuskunft& a) { fuelleAuskunft(a, feld->getUniqueName()); });
}

void MetaDataValidierungIntern::fuelleAuskunft(NamensAuskunft& auskunft,
                                               const std::string& name) const {
  auskunft.name = &name;
  // The field of that unique name answers several of the questions; it is looked up once.
  const MetaFeld* eindeutig = feldNachUniqueName(name);
  // Passes the field found above, even when it is null, so that it is not searched again.
  auskunft.pfadName = pfadNameOderNull(name, eindeutig);
  if (auskunft.pfadName != nullptr) {
    auskunft.erstesPfadsegment = getErstesPfadsegment(*auskunft.pfadName);
    auskunft.elternPfad = parentPath(*auskunft.pfadName);
    // getIndexFields raises for an unknown container, so the parent is checked first. Without a
    // parent container elternIndexFelder keeps its initial value.
    if (!auskunft.elternPfad.empty() && istContainer(auskunft.elternPfad)) {
      auskunft.elternIndexFelder = &getIndexFields(auskunft.elternPfad);
    }
  }
  auskunft.uniqueName = uniqueNameOderNull(name);
  if (auskunft.uniqueName != nullptr) {
    // A path's unique name is no path, so the other record never asks back for this one.
    auskunft.uniqueNameAuskunft =
        *auskunft.uniqueName == name ? &auskunft : getAuskunft(*auskunft.uniqueName);
  }
  if (eindeutig != nullptr) auskunft.maxIndices = &eindeutig->getMaxIndices();
  auskunft.format = getFormatDefinition(name);
  const auto* text = dynamic_cast<const FormatDefinitionString*>(auskunft.format);
  // The cast gives null both for a missing format and for one that is no string format; either way
  // the value counts as not ignored.
  auskunft.wertIgnoriert = text != nullptr && text->isWertIgnoriert();
  auskunft.istFeld = istFeld(name);
  auskunft.istIndexFeld = eindeutig != nullptr && eindeutig->istIndexFeld();
  auskunft.istFeldEindeutig = eindeutig != nullptr;
  const bool feldPfad = name.compare(0, 1, "/") == 0 && auskunft.istFeld;
  // A field path is asked by its unique name, since the table has no field paths:
  // /Erklaerung/Posten/Anteil becomes Anteil_1 and gives 5, not -2. The dereference holds because
  // istFeld and uniqueNameOderNull use the same search, so a field found there has a unique name
  // here.
  auskunft.maxUsb = getMaxUSB(feldPfad ? *auskunft.uniqueName : name);
}

bool MetaDataValidierungIntern::istZeichenpruefungAus() const {
  // Asked by every run; the annotation lookup runs once.
  zeichenpruefungFlag_.einmal([this] {
    // The annotation exists when the lookup returns a non-empty list. An annotation with an empty
    // or null value still switches the check off.
    zeichenpruefungAus_ = !datenart_
                               ->getWertParams(MetaDatenartSchluessel::KEY_Annotation,
                                               einParameter(kAnnotationZeichenpruefungAus))
                               .empty();
  });
  return zeichenpruefungAus_;
}

}  // namespace zelvarrules_52_0
