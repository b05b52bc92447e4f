// Meta-data adapters of an E-Bilanz data kind: the runtime's meta data works on internal
// names ('.' written as "__pt", ':' as "__co"), the caller sees external ones. The data-kind
// adapter translates the names of field and container lookups to the internal form and
// answers adapters in place of the wrapped fields and containers; field and container
// adapters answer "Name", "UniqueName" and "PfadName" in the external form and pass
// everything else on. The wrapped meta data is borrowed and must outlive the adapters.
// The data-kind adapter owns one adapter per wrapped field and container, made once and
// stable for its whole life, so adapters compare by identity. It may be shared across
// threads: its caches take a lock, and the names are computed once under a once-flag.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "rules/meta/meta_interfaces.h"

namespace zelvarrules_52_0 {

class EBilanzMetaDatenartVZApp;

// A text value of a wrapped entity in external form, computed on first read.
class ExternerNamenswert {
 public:
  const boost::any& lies(const IMetaEntity& quelle, const std::string& key) const;

 private:
  mutable std::once_flag einmal_;
  mutable boost::any wert_;
};

class EBilanzMetaFeld : public IMetaFeld {
 public:
  explicit EBilanzMetaFeld(const IMetaFeld& feld);
  EBilanzMetaFeld(const EBilanzMetaFeld&) = delete;
  EBilanzMetaFeld& operator=(const EBilanzMetaFeld&) = delete;
  ~EBilanzMetaFeld() override;

  const std::set<std::string>& getSchluessel() const override;
  // The text of getWert("Name").
  const std::string& getName() const override;
  // "Name", "UniqueName" and "PfadName" in external form; every other key passed on.
  const boost::any& getWert(const std::string& key) const override;
  const std::string& getSbKzText(const std::vector<int>& indices,
                                 const std::string& indexWert) const override;
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;
  const std::string& getSbKz(const std::vector<int>& indices,
                             const std::string& indexWert) const override;
  std::string konvertiere(const std::string& wert, const DarstellungsInformation* darstellung,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;

  const IMetaFeld& getGewickelt() const { return feld_; }

 private:
  const IMetaFeld& feld_;
  ExternerNamenswert name_;
  ExternerNamenswert uniqueName_;
  ExternerNamenswert pfadName_;
};

class EBilanzMetaContainer : public IMetaContainer {
 public:
  // Wraps the container's sub-containers, fields and index fields through the data kind's
  // adapter caches.
  EBilanzMetaContainer(const IMetaContainer& container, const EBilanzMetaDatenartVZApp& datenart);
  EBilanzMetaContainer(const EBilanzMetaContainer&) = delete;
  EBilanzMetaContainer& operator=(const EBilanzMetaContainer&) = delete;
  ~EBilanzMetaContainer() override;

  const std::set<std::string>& getSchluessel() const override;
  // The text of getWert("Name").
  const std::string& getName() const override;
  // "ContainerListe", "FelderListe" and "IndexFields" with adapters, "Name" and "PfadName" in
  // external form; every other key passed on.
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;

  const IMetaContainer& getGewickelt() const { return container_; }

 private:
  const IMetaContainer& container_;
  boost::any containerListe_;
  boost::any felderListe_;
  std::vector<const IMetaFeld*> indexFelder_;
  boost::any indexFields_;
  ExternerNamenswert name_;
  ExternerNamenswert pfadName_;
};

class EBilanzMetaDatenartVZApp : public IMetaDatenartVZApp {
 public:
  // Wraps the whole container tree and every field listed in it.
  explicit EBilanzMetaDatenartVZApp(const IMetaDatenartVZApp& meta);
  EBilanzMetaDatenartVZApp(const EBilanzMetaDatenartVZApp&) = delete;
  EBilanzMetaDatenartVZApp& operator=(const EBilanzMetaDatenartVZApp&) = delete;
  ~EBilanzMetaDatenartVZApp() override;

  const std::set<std::string>& getSchluessel() const override;
  const std::string& getName() const override;
  // "ContainerListe" with the adapters of the top-level containers; every other key passed on.
  const boost::any& getWert(const std::string& key) const override;
  // "MetaFeld", "MetaFeldEindeutig" and "MetaContainer": exactly one text parameter
  // (std::runtime_error "Anzahl der Parameter muss 1 sein"; boost::bad_any_cast for another
  // type), looked up in internal form; the answer is the adapter or a null pointer. Every
  // other key passed on.
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;

  // The one adapter of a wrapped field or container, made on first request; null for null.
  const IMetaFeld* getFeldAdapter(const IMetaFeld* feld) const;
  const IMetaContainer* getContainerAdapter(const IMetaContainer* container) const;

 private:
  template <class Adapter, class Gewickelt, class Baue>
  const Adapter* adapter(std::map<const Gewickelt*, std::unique_ptr<Adapter>>& cache,
                         const Gewickelt* gewickelt, Baue baue) const;

  const IMetaDatenartVZApp& meta_;
  mutable std::mutex cacheSperre_;
  mutable std::map<const IMetaContainer*, std::unique_ptr<EBilanzMetaContainer>> container_;
  mutable std::map<const IMetaFeld*, std::unique_ptr<EBilanzMetaFeld>> felder_;
  boost::any containerListe_;
};

}  // namespace zelvarrules_52_0
