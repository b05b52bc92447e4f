// Meta entities: the meta data of a data kind, its containers and its fields. An entity has
// a fixed set of declared keys and holds, per key, at most one dynamically typed value.
// MetaEntity is the key store that every meta class embeds; it is filled while its owner is
// built and read-only afterwards, so it may then be shared across threads.
// References it hands out stay valid as long as the entity lives. MetaSchluesselMenge is the
// set of declared keys of one kind of entity: built once, immutable, shared by every entity
// of that kind (the many fields of a data kind then do not each build the same set).
#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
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

class MetaSchluesselMenge {
 public:
  // The keys of a null-terminated array of texts; a repeated text counts once.
  explicit MetaSchluesselMenge(const char* const* keys);
  MetaSchluesselMenge(const MetaSchluesselMenge&) = delete;
  MetaSchluesselMenge& operator=(const MetaSchluesselMenge&) = delete;

  const std::set<std::string>& menge() const { return menge_; }
  std::size_t anzahl() const { return texte_.size(); }
  // The key's place among the keys (0 to anzahl() - 1), or -1 for a key not declared.
  int stelle(std::string_view key) const;

 private:
  std::set<std::string> menge_;
  // The texts of menge_ by their place.
  std::vector<const std::string*> texte_;
  // An open-addressed table of the places, hashed over a key's length and three of its
  // bytes (cheaper than comparing texts along a search); a slot holds a place or -1. At
  // least three quarters of the slots stay free, so every probe sequence ends.
  std::vector<std::int16_t> plaetze_;
  std::size_t maske_ = 0;
};

class MetaEntity : public IMetaEntity {
 public:
  // Declares the keys of a null-terminated array of texts; a repeated text counts once.
  explicit MetaEntity(const char* const* keys);
  // Declares the shared keys, which must outlive the entity.
  explicit MetaEntity(const MetaSchluesselMenge& keys);

  const std::set<std::string>& getSchluessel() const override { return keys_->menge(); }
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& key) const override;

  // Returns when the key is declared, else throws SchluesselNichtDefiniertException.
  void pruefeSchluessel(std::string_view key) const { stelle(key); }
  // Stores a copy under a declared key; an empty value makes the key read as empty again.
  // The key is a view, so the key constants make no text.
  void setWert(std::string_view key, const boost::any& value);
  void setWert(std::string_view key, boost::any&& value);
  // The same under the key at a place of its key set (MetaSchluesselMenge::stelle), for
  // owners that look their keys' places up once.
  void setWertAn(std::size_t stelle, boost::any&& value) { values_.at(stelle) = std::move(value); }
  const boost::any& getWertAn(std::size_t stelle) const { return values_.at(stelle); }
  // The lookup behind getWertParams(key, parameters) for annotations: exactly one parameter
  // holding the annotation key as std::string; the result holds the annotation's text or
  // is empty.
  boost::any getAnnotation(const std::string& key, const std::vector<boost::any>& parameters) const;

 private:
  // The key's place; throws SchluesselNichtDefiniertException for a key not declared.
  std::size_t stelle(std::string_view key) const;

  std::unique_ptr<const MetaSchluesselMenge> eigeneKeys_;  // null when the keys are shared
  const MetaSchluesselMenge* keys_;
  // By the key's place; an empty value for a key that holds none.
  std::vector<boost::any> values_;
};

}  // namespace zelvarrules_52_0
