/*
 * Answers meta-data queries in external names by wrapping objects that store internal ones.
 * Constructing the data-kind adapter walks the container tree: a container's constructor requests
 * adapters for its sub-containers, fields and index fields, and these requests come back to the
 * data kind's two caches. Later lookups translate the parameter, ask the wrapped data kind and
 * swap the answer for the cached adapter. Name values are converted on first read and then kept,
 * while other keys go straight to the wrapped object.
 */
#include "rules/meta/ebilanz_meta.h"

#include <stdexcept>

#include "rules/meta/ebilanz_identifier.h"

namespace zelvarrules_52_0 {

namespace {

using ContainerListe = std::vector<const IMetaContainer*>;
using FelderListe = std::vector<const IMetaFeld*>;

// The list held by the value with every element replaced by its adapter; an empty list when
// the value holds another type.
template <class Liste, class Adapter>
Liste adapterListe(const boost::any& wert, Adapter adapter) {
  Liste ergebnis;
  // The pointer form of any_cast yields null on a type mismatch instead of throwing. The type must
  // match exactly, so the list has to be stored as a vector of const interface pointers. Order and
  // length are kept, and a null element stays null.
  if (const Liste* liste = boost::any_cast<Liste>(&wert)) {
    for (const auto* element : *liste) ergebnis.push_back(adapter(element));
  }
  return ergebnis;
}

// The one text parameter of a field or container lookup, in internal form.
std::vector<boost::any> internerParameter(const std::vector<boost::any>& parameters) {
  // The count is checked before parameters[0] is read, so an empty list ends in the exception.
  // With one text such as "a.b" the result is a list holding "a__ptb".
  if (parameters.size() != 1) throw std::runtime_error("Anzahl der Parameter muss 1 sein");
  return {boost::any(internerName(boost::any_cast<std::string>(parameters[0])))};
}

}  // namespace

const boost::any& ExternerNamenswert::lies(const IMetaEntity& quelle,
                                           const std::string& key) const {
  // If the value is missing or not a string, the exception leaves call_once with the flag still
  // unset, so the next read tries again. After a success the key is no longer looked at, which is
  // why each translated key needs its own ExternerNamenswert.
  std::call_once(einmal_, [&] {
    wert_ = externerName(boost::any_cast<const std::string&>(quelle.getWert(key)));
  });
  return wert_;
}

EBilanzMetaFeld::EBilanzMetaFeld(const IMetaFeld& feld) : feld_(feld) {}
EBilanzMetaFeld::~EBilanzMetaFeld() = default;

const std::set<std::string>& EBilanzMetaFeld::getSchluessel() const {
  return feld_.getSchluessel();
}

const std::string& EBilanzMetaFeld::getName() const {
  // The reference points into the value kept in name_, so it stays valid as long as this adapter.
  return boost::any_cast<const std::string&>(getWert("Name"));
}

const boost::any& EBilanzMetaFeld::getWert(const std::string& key) const {
  if (key == "Name") return name_.lies(feld_, key);
  if (key == "UniqueName") return uniqueName_.lies(feld_, key);
  if (key == "PfadName") return pfadName_.lies(feld_, key);
  return feld_.getWert(key);
}

const std::string& EBilanzMetaFeld::getSbKzText(const std::vector<int>& indices,
                                                const std::string& indexWert) const {
  return feld_.getSbKzText(indices, indexWert);
}

boost::any EBilanzMetaFeld::getWertParams(const std::string& key,
                                          const std::vector<boost::any>& parameters) const {
  return feld_.getWertParams(key, parameters);
}

const std::string& EBilanzMetaFeld::getSbKz(const std::vector<int>& indices,
                                            const std::string& indexWert) const {
  return feld_.getSbKz(indices, indexWert);
}

std::string EBilanzMetaFeld::konvertiere(const std::string& wert,
                                         const DarstellungsInformation* darstellung,
                                         bool zuDarstellung,
                                         const IDefdatenSteuernummer* defdaten) const {
  return feld_.konvertiere(wert, darstellung, zuDarstellung, defdaten);
}

EBilanzMetaContainer::EBilanzMetaContainer(const IMetaContainer& container,
                                           const EBilanzMetaDatenartVZApp& datenart)
    : container_(container) {
  const auto containerAdapter = [&](const IMetaContainer* c) {
    return datenart.getContainerAdapter(c);
  };
  const auto feldAdapter = [&](const IMetaFeld* f) { return datenart.getFeldAdapter(f); };
  containerListe_ =
      adapterListe<ContainerListe>(container.getWert("ContainerListe"), containerAdapter);
  felderListe_ = adapterListe<FelderListe>(container.getWert("FelderListe"), feldAdapter);
  const boost::any& indexFields = container.getWert("IndexFields");
  // Unlike the other two lists, this value holds a pointer to a list. With a null pointer or
  // another type, indexFields_ stays an empty any rather than an any holding a null pointer.
  if (const FelderListe* const* liste = boost::any_cast<const FelderListe*>(&indexFields)) {
    if (*liste != nullptr) {
      for (const IMetaFeld* feld : **liste) indexFelder_.push_back(feldAdapter(feld));
      // The cast adds the const that readers name in their any_cast; without it the stored type
      // would be a pointer to a non-const list and their cast would fail. The pointer refers to a
      // member of this object, which fits with copying being deleted.
      indexFields_ = static_cast<const FelderListe*>(&indexFelder_);
    }
  }
}

EBilanzMetaContainer::~EBilanzMetaContainer() = default;

const std::set<std::string>& EBilanzMetaContainer::getSchluessel() const {
  return container_.getSchluessel();
}

const std::string& EBilanzMetaContainer::getName() const {
  return boost::any_cast<const std::string&>(getWert("Name"));
}

const boost::any& EBilanzMetaContainer::getWert(const std::string& key) const {
  if (key == "ContainerListe") return containerListe_;
  if (key == "FelderListe") return felderListe_;
  if (key == "IndexFields") return indexFields_;
  if (key == "Name") return name_.lies(container_, key);
  if (key == "PfadName") return pfadName_.lies(container_, key);
  return container_.getWert(key);
}

boost::any EBilanzMetaContainer::getWertParams(const std::string& key,
                                               const std::vector<boost::any>& parameters) const {
  return container_.getWertParams(key, parameters);
}

EBilanzMetaDatenartVZApp::EBilanzMetaDatenartVZApp(const IMetaDatenartVZApp& meta) : meta_(meta) {
  // Runs in the body because the callbacks use the mutex and both caches, which must be
  // constructed by then. The container tree must have no cycles: an adapter enters the cache only
  // after its children are built, so a cycle would recurse without end.
  containerListe_ = adapterListe<ContainerListe>(
      meta.getWert("ContainerListe"),
      [this](const IMetaContainer* c) { return getContainerAdapter(c); });
}

EBilanzMetaDatenartVZApp::~EBilanzMetaDatenartVZApp() = default;

const std::set<std::string>& EBilanzMetaDatenartVZApp::getSchluessel() const {
  return meta_.getSchluessel();
}

const std::string& EBilanzMetaDatenartVZApp::getName() const { return meta_.getName(); }

const boost::any& EBilanzMetaDatenartVZApp::getWert(const std::string& key) const {
  if (key == "ContainerListe") return containerListe_;
  return meta_.getWert(key);
}

boost::any EBilanzMetaDatenartVZApp::getWertParams(
    const std::string& key, const std::vector<boost::any>& parameters) const {
  if (key == "MetaFeld" || key == "MetaFeldEindeutig") {
    const boost::any antwort = meta_.getWertParams(key, internerParameter(parameters));
    // A null answer for an unknown name passes through as a null pointer. The returned any holds a
    // const IMetaFeld*, not the adapter's own type, and callers must cast to exactly that.
    return getFeldAdapter(boost::any_cast<const IMetaFeld*>(antwort));
  }
  if (key == "MetaContainer") {
    const boost::any antwort = meta_.getWertParams(key, internerParameter(parameters));
    return getContainerAdapter(boost::any_cast<const IMetaContainer*>(antwort));
  }
  return meta_.getWertParams(key, parameters);
}

template <class Adapter, class Gewickelt, class Baue>
const Adapter* EBilanzMetaDatenartVZApp::adapter(
    std::map<const Gewickelt*, std::unique_ptr<Adapter>>& cache, const Gewickelt* gewickelt,
    Baue baue) const {
  if (gewickelt == nullptr) return nullptr;
  {
    std::lock_guard<std::mutex> sperre(cacheSperre_);
    const auto gefunden = cache.find(gewickelt);
    if (gefunden != cache.end()) return gefunden->second.get();
  }
  // Built without the lock: a container adapter asks for the adapters of its children.
  // When two threads build the same adapter, the first one stored stays.
  std::unique_ptr<Adapter> neu = baue(*gewickelt);
  std::lock_guard<std::mutex> sperre(cacheSperre_);
  // If another thread was first, emplace keeps its entry and the adapter built here is destroyed.
  // The returned pointer belongs to the cache and is not moved by later insertions, since the map
  // entry owns the adapter through a unique_ptr.
  return cache.emplace(gewickelt, std::move(neu)).first->second.get();
}

const IMetaFeld* EBilanzMetaDatenartVZApp::getFeldAdapter(const IMetaFeld* feld) const {
  return adapter(felder_, feld,
                 [](const IMetaFeld& f) { return std::make_unique<EBilanzMetaFeld>(f); });
}

const IMetaContainer* EBilanzMetaDatenartVZApp::getContainerAdapter(
    const IMetaContainer* container) const {
  return adapter(container_, container, [this](const IMetaContainer& c) {
    return std::make_unique<EBilanzMetaContainer>(c, *this);
  });
}

}  // namespace zelvarrules_52_0
