// Meta entities: the meta data of a data kind, its containers and its fields. An entity has
// a fixed set of declared keys and holds, per key, at most one dynamically typed value.
// MetaEntity is the key store that every meta class embeds; it is filled while its owner is
// built and read-only afterwards, so it may then be shared across threads.
// References it hands out stay valid as long as the entity lives.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class MetaEntity;

class IMetaEntity {
 public:
  virtual ~IMetaEntity() = default;
  // The declared key texts, ascending byte order.
  virtual const std::set<std::string>& getSchluessel() const = 0;
  virtual const std::string& getName() const = 0;
  // The value under a declared key; an empty value when it holds nothing. An undeclared
  // key raises SchluesselNichtDefiniertException.
  virtual const boost::any& getWert(const std::string& key) const = 0;
};

// An access with a key the entity does not declare.
class SchluesselNichtDefiniertException : public std::runtime_error {
 public:
  SchluesselNichtDefiniertException(const std::string& key, const MetaEntity* entity);
  const std::string& getSchluessel() const { return key_; }
  const MetaEntity* getEntity() const { return entity_; }

 private:
  std::string key_;
  const MetaEntity* entity_;
};

class MetaEntity : public IMetaEntity {
 public:
  // Declares the keys of a null-terminated array of texts; a repeated text counts once.
  explicit MetaEntity(const char* const* keys);

  const std::set<std::string>& getSchluessel() const override { return keys_; }
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& key) const override;

  // Returns when the key is declared, else throws SchluesselNichtDefiniertException.
  void pruefeSchluessel(const std::string& key) const;
  // Stores a copy under a declared key; an empty value makes the key read as empty again.
  void setWert(const std::string& key, const boost::any& value);
  // The lookup behind getWertParams(key, parameters) for annotations: exactly one parameter
  // holding the annotation key as std::string; the result holds the annotation's text or
  // is empty.
  boost::any getAnnotation(const std::string& key, const std::vector<boost::any>& parameters) const;

 private:
  std::set<std::string> keys_;
  std::map<std::string, boost::any> values_;
};

}  // namespace zelvarrules_52_0
