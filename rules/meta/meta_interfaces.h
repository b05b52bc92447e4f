// The meta-data interfaces of a data kind and period, of one container (a group of fields,
// nested by "/"-path) and of one field. All are meta entities (declared keys with
// dynamically typed values) with keyed lookups through getWertParams, whose result is a copy
// the caller owns. The data kind owns its containers and fields; everything is built once
// and shared read-only across threads afterwards.
#pragma once

#include <boost/any.hpp>
#include <string>
#include <vector>

#include "rules/meta/meta_entity.h"

namespace zelvarrules_52_0 {

class DarstellungsInformation;
class IDefdatenSteuernummer;

class IMetaDatenartVZApp : public IMetaEntity {
 public:
  // Resolves "MetaFeld" (path or unique name), "MetaFeldEindeutig" (unique name),
  // "MetaContainer" (path), "Annotation" and "ALL_AnnotatedEntities"; any other key gives a
  // copy of getWert(key).
  virtual boost::any getWertParams(const std::string& key,
                                   const std::vector<boost::any>& parameters) const = 0;
};

class IMetaContainer : public IMetaEntity {
 public:
  virtual boost::any getWertParams(const std::string& key,
                                   const std::vector<boost::any>& parameters) const = 0;
};

class IMetaFeld : public IMetaEntity {
 public:
  // The SbKz description text for an index vector and index value; "" when none.
  virtual const std::string& getSbKzText(const std::vector<int>& indices,
                                         const std::string& indexWert) const = 0;
  // Resolves "Validierung", "MinLaenge"/"MaxLaenge" under a DarstellungsInformation, and
  // "Annotation"; any other key gives a copy of getWert(key).
  virtual boost::any getWertParams(const std::string& key,
                                   const std::vector<boost::any>& parameters) const = 0;
  // The SbKz text for an index vector and index value; "" when none.
  virtual const std::string& getSbKz(const std::vector<int>& indices,
                                     const std::string& indexWert) const = 0;
  // Converts a value between internal form and the given presentation (null: the default
  // presentation); zuDarstellung true converts internal to presentation form.
  virtual std::string konvertiere(const std::string& wert,
                                  const DarstellungsInformation* darstellung, bool zuDarstellung,
                                  const IDefdatenSteuernummer* defdaten) const = 0;
};

}  // namespace zelvarrules_52_0
