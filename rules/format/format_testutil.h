// Test doubles for the field-format tests: a field identifier, data that names fields by a
// fixed path, a result sink that records formal findings, a meta-data view that answers only
// the decimal separator and the assessment year, and a helper that runs one check.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/core/runtime_interfaces.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_definition.h"
#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/table_cache.h"

namespace zelvarrules_52_0 {
namespace formattest {

// The data path under which every finding names the checked field.
extern const char kFeldPfad[];

class TestKennung : public IIdentifier {
 public:
  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getDatensatzIndex() const override { return -2; }
  IIdentifier* clone() const override { return new TestKennung(*this); }

 private:
  std::string name_ = "Kz81";
  std::vector<int> indices_ = {1};
};

// getPfad answers kFeldPfad for every identifier.
class TestDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier*) const override { return ""; }
  std::string getPfad(const IIdentifier* id) const override;
  IDatenIterator* createIterator() const override { return nullptr; }
};

struct Befund {
  std::string regel;
  std::string schluessel;
  std::string text;
};

class TestSammler : public IErgebnis {
 public:
  void addInfo(const std::string&, const std::string&, const IIdentifier&,
               const std::string&) override {}
  void addHinweis(const std::string&, const std::string&, const IIdentifier&,
                  const std::string&) override {}
  void addFehler(const std::string& regel, const std::string& schluessel, const IIdentifier&,
                 const std::string& text) override {
    befunde.push_back({regel, schluessel, text});
  }
  int getAnzahl() const override { return static_cast<int>(befunde.size()); }
  std::vector<Befund> befunde;
};

// Answers getDezimaltrenner and getVZJahr; every other question throws std::logic_error.
class TestMeta : public IMetaDataValidierung {
 public:
  TestMeta(char dezimaltrenner, int vzJahr) : dezimaltrenner_(dezimaltrenner), vzJahr_(vzJahr) {}
  void setErlaubteZeichen(ZeichenBereiche) override;
  void setErlaubteZeichenfolgen(const TrieNode&) override;
  const ZeichenBereiche& getErlaubteZeichen() const override;
  const TrieNode& getErlaubteZeichenfolgen() const override;
  const std::vector<std::string>& getUsbIndexFelder() const override;
  const boost::posix_time::ptime& getVZBeginn() const override;
  const std::string& getAnwendung() const override;
  const std::string& getDatenart() const override;
  bool isVZbasiert() const override;
  const std::string& getVZ() const override;
  const std::string& getAppVersion() const override;
  const std::string& getVersion() const override;
  char getDezimaltrenner() const override { return dezimaltrenner_; }
  int getVZJahr() const override { return vzJahr_; }
  const std::string& getPfadName(const std::string&) const override;
  const std::string& getUniqueName(const std::string&) const override;
  bool istFeld(const std::string&) const override;
  bool istContainer(const std::string&) const override;
  const std::vector<long>& getMaxIndices(const IMetaFeld*) const override;
  const std::vector<long>& getMaxIndices(const std::string&) const override;
  const std::vector<long>& getContainerMaxIndices(const std::string&) const override;
  int getInterneNr(const std::string&) const override;
  bool istFeldEindeutig(const std::string&) const override;
  bool istKeinK47DV() const override;
  const std::vector<const IMetaFeld*>& getIndexFields(const std::string&) const override;
  bool istIndexField(const std::string&) const override;
  bool hatIndexFields() const override;
  bool istExplizitPflicht(const std::string&) const override;
  const IMetaFeld* getMetaFeld(const std::string&) const override;
  std::set<std::string> getFelderUndContainer(const std::string&) const override;
  std::set<std::string> getUnterContainer(const std::string&) const override;
  std::set<std::string> getFelder(const std::string&) const override;
  int getMaxUSB(const std::string&) const override;
  IFormatDefinition* getFormatDefinition(const std::string&) const override;
  int getFeldMaxZeile(const std::string&) const override;
  std::string getPflichtfeldFehlertext(const std::string&) const override;
  bool istZeichenpruefungAus() const override;

 private:
  char dezimaltrenner_;
  int vzJahr_;
};

// A table cache holding the one table "Laender", built from CSV text.
class TabellenCache {
 public:
  explicit TabellenCache(const std::string& csv);
  const ITableCache& cache() const { return *cache_; }

 private:
  std::vector<unsigned char> daten_;
  std::unique_ptr<ITableCache> cache_;
};

// The answer of one check and the findings it reported.
struct Pruefung {
  int ergebnis;
  std::vector<Befund> befunde;
  // The error key of the only finding, "" when there is none, "(several)" for more.
  std::string schluessel() const;
};

// Checks the value with the given options (data kind separator '.' and year 2018 unless the
// meta data says otherwise), not suppressed.
Pruefung pruefe(const IFormatDefinition& format, const std::string& wert,
                const DarstellungsOptionen& optionen, const IMetaDataValidierung& meta);
Pruefung pruefe(const IFormatDefinition& format, const std::string& wert,
                const DarstellungsOptionen& optionen);
Pruefung pruefe(const IFormatDefinition& format, const std::string& wert);

// Presentation options from key/value pairs with the data kind separator '.' and year 2018.
DarstellungsOptionen optionen(const std::vector<std::pair<std::string, std::string>>& eintraege,
                              char standardTrenner = '.');

}  // namespace formattest
}  // namespace zelvarrules_52_0
