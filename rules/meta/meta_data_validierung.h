// IMetaDataValidierung is the typed view of a data kind's meta data that the validation side
// of the runtime uses: questions about fields (by unique name or path) and containers (by
// path), and the two character sets of the legal-character check. The data kind owns the
// implementation; references it returns stay valid as long as the data kind lives.
// The two setters are called only while the meta data is built; everything else only reads
// and is safe for concurrent calls.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelvarrules_52_0 {

class IFormatDefinition;
class IMetaFeld;
class TrieNode;
struct NamensAuskunft;

// An inclusive range of allowed code points [first, second].
using ZeichenBereich = std::pair<int, int>;

// Orders ranges; overlapping ranges count as equal, so a set lookup of [c, c] finds a range
// that contains c.
struct ZeichenBereichVergleich {
  bool operator()(const ZeichenBereich& a, const ZeichenBereich& b) const {
    return a.second < b.first;
  }
};

using ZeichenBereiche = std::set<ZeichenBereich, ZeichenBereichVergleich>;

class IMetaDataValidierung {
 public:
  virtual ~IMetaDataValidierung() = default;
  virtual void setErlaubteZeichen(ZeichenBereiche bereiche) = 0;
  virtual void setErlaubteZeichenfolgen(const TrieNode& folgen) = 0;
  virtual const ZeichenBereiche& getErlaubteZeichen() const = 0;
  virtual const TrieNode& getErlaubteZeichenfolgen() const = 0;
  virtual const std::vector<std::string>& getUsbIndexFelder() const = 0;
  virtual const boost::posix_time::ptime& getVZBeginn() const = 0;
  virtual const std::string& getAnwendung() const = 0;
  virtual const std::string& getDatenart() const = 0;
  virtual bool isVZbasiert() const = 0;
  virtual const std::string& getVZ() const = 0;
  virtual const std::string& getAppVersion() const = 0;
  virtual const std::string& getVersion() const = 0;
  virtual char getDezimaltrenner() const = 0;
  virtual int getVZJahr() const = 0;
  virtual const std::string& getPfadName(const std::string& name) const = 0;
  virtual const std::string& getUniqueName(const std::string& name) const = 0;
  virtual bool istFeld(const std::string& name) const = 0;
  virtual bool istContainer(const std::string& pfad) const = 0;
  virtual const std::vector<long>& getMaxIndices(const IMetaFeld* feld) const = 0;
  virtual const std::vector<long>& getMaxIndices(const std::string& uniqueName) const = 0;
  virtual const std::vector<long>& getContainerMaxIndices(const std::string& pfad) const = 0;
  virtual int getInterneNr(const std::string& uniqueName) const = 0;
  virtual bool istFeldEindeutig(const std::string& uniqueName) const = 0;
  virtual bool istKeinK47DV() const = 0;
  virtual const std::vector<const IMetaFeld*>& getIndexFields(const std::string& pfad) const = 0;
  virtual bool istIndexField(const std::string& uniqueName) const = 0;
  virtual bool hatIndexFields() const = 0;
  virtual bool istExplizitPflicht(const std::string& name) const = 0;
  virtual const IMetaFeld* getMetaFeld(const std::string& name) const = 0;
  virtual std::set<std::string> getFelderUndContainer(const std::string& pfad) const = 0;
  virtual std::set<std::string> getUnterContainer(const std::string& pfad) const = 0;
  virtual std::set<std::string> getFelder(const std::string& pfad) const = 0;
  virtual int getMaxUSB(const std::string& name) const = 0;
  virtual IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const = 0;
  virtual int getFeldMaxZeile(const std::string& uniqueName) const = 0;
  virtual std::string getPflichtfeldFehlertext(const std::string& name) const = 0;
  virtual bool istZeichenpruefungAus() const = 0;
  // The answers for a name of a field or container, built once and shared; null for a name
  // the data kind does not know and for meta data that keep no such records (then each
  // question goes to the functions above).
  virtual const NamensAuskunft* getAuskunft(const std::string& /*name*/) const { return nullptr; }
};

}  // namespace zelvarrules_52_0
