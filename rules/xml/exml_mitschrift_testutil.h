// A record of everything one E-XML read hands over, for tests that compare two ways of
// reading: every call on the targets (values with their identifiers, alias values, control
// information, reference data), the data problems, every logged line (all levels on) and how
// the read ended, one line each in the order they happened. Header only; one record per read.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/runtime_interfaces.h"
#include "rules/xml/exml_reader.h"
#include "rules/xml/xml_reader.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace exmltest {

using Mitschrift = std::vector<std::string>;

// The identifier part of a record line: path "/R/L" with indices 1 and 2 and Datensatz index -2
// gives "/R/L [1,2,] -2". The trailing comma can stay, as records are compared with records of the
// same form.
inline std::string identifierZeile(const IIdentifier& id) {
  std::string text = id.getName() + " [";
  for (int i : id.getIndices()) text += std::to_string(i) + ",";
  return text + "] " + std::to_string(id.getDatensatzIndex());
}

// A data target that writes a line for every stored value and also keeps the value, so that the
// reader's closing debug output can iterate over it. Two instances can share one record; art tells
// their lines apart. The record is borrowed and must outlive the object.
class MitschreibendeDaten : public IDaten {
 public:
  MitschreibendeDaten(std::string art, Mitschrift& m) : art_(std::move(art)), m_(m) {}
  std::string getWert(const IIdentifier*) const override { return ""; }
  std::string getPfad(const IIdentifier*) const override { return ""; }
  // The caller owns the iterator, which refers back to this object and must not outlive it.
  IDatenIterator* createIterator() const override { return new Iterator(*this); }
  void addWert(const IIdentifier* id, std::string wert) override {
    m_.push_back(art_ + " " + identifierZeile(*id) + " = '" + wert + "'");
    // The handler passes the same identifier object for every leaf and overwrites it, so a kept
    // pointer would show the last leaf's path; the clone preserves this one's.
    ids_.emplace_back(id->clone());
    werte_.push_back(std::move(wert));
  }

 private:
  class Iterator : public IDatenIterator {
   public:
    explicit Iterator(const MitschreibendeDaten& d) : d_(d) {}
    bool hasNext() override { return pos_ < d_.ids_.size(); }
    void next() override { ++pos_; }
    // Reads at pos_ without a range check, so hasNext must have returned true for this position.
    const IIdentifier* getIdentifier() override { return d_.ids_[pos_].get(); }
    std::string getWert() override { return d_.werte_[pos_]; }

   private:
    const MitschreibendeDaten& d_;
    std::size_t pos_ = 0;
  };

  std::string art_;
  Mitschrift& m_;
  // Entry i of ids_ belongs to entry i of werte_; addWert appends to both.
  std::vector<std::unique_ptr<IIdentifier>> ids_;
  std::vector<std::string> werte_;
};

// Records each setter call and keeps the value as well: the handler reads the attachment version
// back to choose a leaf's path, and the reader puts kind and version into its debug output.
class MitschreibendeSteuerung : public ISteuerungsInformation {
 public:
  explicit MitschreibendeSteuerung(Mitschrift& m) : m_(m) {}
  std::string getDatenart() const override { return datenart_; }
  std::string getVersion() const override { return version_; }
  void setDatenart(std::string d) override {
    m_.push_back("datenart '" + d + "'");
    datenart_ = std::move(d);
  }
  void setVersion(std::string v) override {
    m_.push_back("version '" + v + "'");
    version_ = std::move(v);
  }
  const std::string& getAnhaengeVersion() const override { return anhaenge_; }
  void setAnhaengeVersion(std::string v) override {
    m_.push_back("anhaengeVersion '" + v + "'");
    anhaenge_ = std::move(v);
  }

 private:
  Mitschrift& m_;
  std::string datenart_;
  std::string version_;
  std::string anhaenge_;
};

// Records the setter calls and keeps nothing: the getters answer "" and there is no iterator to
// walk.
class MitschreibendeRabeDaten : public IRabeDaten {
 public:
  explicit MitschreibendeRabeDaten(Mitschrift& m) : m_(m) {}
  std::string getReferenzId(const IIdentifier*) const override { return ""; }
  void setReferenzId(const IIdentifier& id, std::string r) override {
    m_.push_back("referenzId " + identifierZeile(id) + " = '" + r + "'");
  }
  std::string getRabeId() const override { return ""; }
  void setRabeId(std::string r) override { m_.push_back("rabeId '" + r + "'"); }
  std::string getVerifikationsId() const override { return ""; }
  void setVerifikationsId(std::string v) override { m_.push_back("verifikationsId '" + v + "'"); }
  IRabeDatenIterator* createIterator() const override { return nullptr; }

 private:
  Mitschrift& m_;
};

class MitschreibenderLogger : public ILogger {
 public:
  explicit MitschreibenderLogger(Mitschrift& m) : m_(m) {}
  void debug(const std::string& text) override { m_.push_back("debug: " + text); }
  void info(const std::string& text) override { m_.push_back("info: " + text); }
  void trace(const std::string& text) override { m_.push_back("trace: " + text); }
  void warn(const std::string& text) override { m_.push_back("warn: " + text); }
  void error(const std::string& text) override { m_.push_back("error: " + text); }
  void fatal(const std::string& text) override { m_.push_back("fatal: " + text); }
  // With debug reported as on, the handler logs every stored leaf and the reader logs its result,
  // so both texts become part of the record.
  bool isDebugEnabled() override { return true; }
  bool isInfoEnabled() override { return true; }
  bool isTraceEnabled() override { return true; }
  bool isWarnEnabled() override { return true; }
  bool isErrorEnabled() override { return true; }
  bool isFatalEnabled() override { return true; }

 private:
  Mitschrift& m_;
};

// Reads xml the given way into recording targets and returns the record.
inline Mitschrift mitschrift(const EXMLReader& reader, const std::string& xml, EXMLLesart lesart) {
  Mitschrift m;
  MitschreibendeDaten daten("wert", m);
  MitschreibendeDaten alias("alias", m);
  MitschreibendeSteuerung steuerung(m);
  MitschreibendeRabeDaten rabe(m);
  MitschreibenderLogger logger(m);
  std::map<std::string, std::string> zusatzdaten;
  std::vector<Einlesefehler> fehler;
  XMLReaderErgebnis ziele;
  ziele.Daten = &daten;
  ziele.SteuerungsInformation = &steuerung;
  ziele.Aliasdaten = &alias;
  ziele.RabeDaten = &rabe;
  ziele.Zusatzdaten = &zusatzdaten;
  try {
    reader.read(xml, ziele, &logger, fehler, lesart);
    m.push_back("ende ohne Ausnahme");
  } catch (const XMLException& e) {
    m.push_back("XMLException: " + e.getMessage());
  } catch (const std::runtime_error& e) {
    // An empty payload ends here, as read raises std::runtime_error for it. Exceptions of other
    // kinds, such as std::bad_alloc, leave the function without a record.
    m.push_back(std::string("runtime_error: ") + e.what());
  }
  // Problems are gathered in a list during the read, so their lines follow the end line, in
  // reported order and also after an exception caught above; the map gives its entries sorted by
  // name.
  for (const Einlesefehler& f : fehler) m.push_back("fehler " + f.code + ": " + f.text);
  for (const auto& [name, wert] : zusatzdaten) m.push_back("zusatz " + name + " = " + wert);
  return m;
}

}  // namespace exmltest
}  // namespace zelvarrules_52_0
