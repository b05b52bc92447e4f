// IndexFieldRegistry keeps the key values of the index fields of a run: per container path
// and index prefix, each normalised key value with the repetition index that carries it;
// and per index field the index prefixes of the repetitions seen. Numeric keys normalise so
// that "007" and "7", "0,50" and ",5", "-0" and "0" are one key.
// Owned by the identifier registry of one run; one thread.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class IMetaDataValidierung;

class IndexFieldRegistry {
 public:
  explicit IndexFieldRegistry(const IMetaDataValidierung* meta);

  // A value of an index field: under parentPath(pfadName) and the indices without the last
  // two, the normalised value gets the repetition index (the second-to-last index); the
  // repetition is recorded too. Fields that are no index fields are ignored.
  void recordValue(const std::string& uniqueName, const std::string& pfadName,
                   const std::vector<int>& indices, const std::string& wert);
  // The indices without the last two, recorded for the field.
  void recordRepetition(const std::string& uniqueName, const std::vector<int>& indices);
  bool containsRepetition(const std::string& uniqueName, const std::vector<int>& indices) const;
  // -5 when the container and prefix hold no keys or not this one.
  int resolveIndex(const std::string& containerPfad, const std::vector<int>& prefix,
                   const std::string& key) const;
  // The keys recorded under the container and prefix, in ascending order.
  std::vector<std::string> keys(const std::string& containerPfad,
                                const std::vector<int>& prefix) const;
  // The repetitions of a container: the repetition index recorded for a key under the prefix.
  bool hatSchluesselFuer(const std::string& containerPfad, const std::vector<int>& prefix,
                         int wiederholung) const;

  // The repetitions recorded per field, for the default key values; cleared afterwards.
  const std::map<std::string, std::set<std::vector<int>>>& getWiederholungen() const {
    return wiederholungen_;
  }
  void clearWiederholungen() { wiederholungen_.clear(); }
  // Repetitions of containers with index fields (indices without the last), by container.
  void recordContainerRepetition(const std::string& containerPfad,
                                 const std::vector<int>& indicesOhneLetzten);
  const std::map<std::string, std::set<std::vector<int>>>& getContainerWiederholungen() const {
    return containerWiederholungen_;
  }
  void clearContainerWiederholungen() { containerWiederholungen_.clear(); }

  // A numeric key without sign aside, leading zeros, and (when the separator occurs)
  // trailing zeros and a trailing separator; "" becomes "0", and "-0" is "0".
  static std::string normalisiereZahl(const std::string& key, char dezimaltrenner);

 private:
  // The key normalised as the values of the field are.
  std::string normalisiere(const std::string& uniqueName, const std::string& key) const;

  const IMetaDataValidierung* meta_;
  // container path -> index prefix -> key -> repetition index
  std::map<std::string, std::map<std::vector<int>, std::map<std::string, int>>> schluessel_;
  std::map<std::string, std::set<std::vector<int>>> wiederholungen_;
  std::map<std::string, std::set<std::vector<int>>> containerWiederholungen_;
};

}  // namespace zelvarrules_52_0
