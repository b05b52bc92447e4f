// Test helpers: map-backed stand-ins for the meta-data interfaces of a data kind, a container
// and a field. Values are set directly by the test; an undeclared key raises
// std::out_of_range so a test notices a read it did not expect. Keyed lookups of the data kind
// ("MetaFeld", "MetaFeldEindeutig", "MetaContainer") answer from name maps and remember the
// last parameter; every other getWertParams answers a copy of the value. Not thread-safe.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/meta/meta_interfaces.h"

namespace zelvarrules_52_0 {

class AttrappeWerte {
 public:
  const std::set<std::string>& schluessel() const {
    schluessel_.clear();
    for (const auto& eintrag : werte) schluessel_.insert(eintrag.first);
    return schluessel_;
  }
  const boost::any& wert(const std::string& key) const {
    const auto gefunden = werte.find(key);
    if (gefunden == werte.end()) throw std::out_of_range("Attrappe ohne Schluessel " + key);
    return gefunden->second;
  }

  std::map<std::string, boost::any> werte;

 private:
  mutable std::set<std::string> schluessel_;
};

class AttrappeMetaFeld : public IMetaFeld {
 public:
  const std::set<std::string>& getSchluessel() const override { return daten.schluessel(); }
  const std::string& getName() const override { return name; }
  const boost::any& getWert(const std::string& key) const override { return daten.wert(key); }
  const std::string& getSbKzText(const std::vector<int>&, const std::string&) const override {
    return sbKzText;
  }
  boost::any getWertParams(const std::string& key, const std::vector<boost::any>&) const override {
    return daten.wert(key);
  }
  const std::string& getSbKz(const std::vector<int>&, const std::string&) const override {
    return sbKz;
  }
  std::string konvertiere(const std::string& wert, const DarstellungsInformation*, bool zu,
                          const IDefdatenSteuernummer*) const override {
    return (zu ? "zu:" : "von:") + wert;
  }

  std::string name;
  std::string sbKzText;
  std::string sbKz;
  AttrappeWerte daten;
};

class AttrappeMetaContainer : public IMetaContainer {
 public:
  const std::set<std::string>& getSchluessel() const override { return daten.schluessel(); }
  const std::string& getName() const override { return name; }
  const boost::any& getWert(const std::string& key) const override { return daten.wert(key); }
  boost::any getWertParams(const std::string& key, const std::vector<boost::any>&) const override {
    return daten.wert(key);
  }

  std::string name;
  AttrappeWerte daten;
};

class AttrappeMetaDatenart : public IMetaDatenartVZApp {
 public:
  const std::set<std::string>& getSchluessel() const override { return daten.schluessel(); }
  const std::string& getName() const override { return name; }
  const boost::any& getWert(const std::string& key) const override { return daten.wert(key); }
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override {
    if (key == "MetaFeld" || key == "MetaFeldEindeutig" || key == "MetaContainer") {
      if (parameters.size() != 1) throw std::runtime_error("Anzahl der Parameter muss 1 sein");
      letzterParameter = boost::any_cast<std::string>(parameters[0]);
      if (key == "MetaContainer") {
        const auto gefunden = container.find(letzterParameter);
        return gefunden == container.end() ? nullptr : gefunden->second;
      }
      const auto gefunden = felder.find(letzterParameter);
      return gefunden == felder.end() ? nullptr : gefunden->second;
    }
    return daten.wert(key);
  }

  std::string name;
  AttrappeWerte daten;
  std::map<std::string, const IMetaFeld*> felder;
  std::map<std::string, const IMetaContainer*> container;
  mutable std::string letzterParameter;
};

}  // namespace zelvarrules_52_0
