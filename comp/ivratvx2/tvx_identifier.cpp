#include "comp/ivratvx2/tvx_identifier.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <boost/any.hpp>

#include "util/conversion.h"

namespace ivra::tvx2 {
namespace {

using zelvarrules_52_0::IIdentifier;

const char kKeinIndex[] = "Es muss immer mindestens ein Index angegeben werden";

void pruefeIndices(const std::vector<int>& indices) {
  if (indices.empty()) throw std::invalid_argument(kKeinIndex);
}

std::vector<int> einsJeSchritt(const std::string& name) {
  return std::vector<int>(static_cast<std::size_t>(std::count(name.begin(), name.end(), '/')), 1);
}

// The shared text of a name; null for the empty name.
std::shared_ptr<const std::string> geteilt(std::string name) {
  if (name.empty()) return nullptr;
  return std::make_shared<const std::string>(std::move(name));
}

std::string indexText(int index) {
  return index == kUnaufgeloesterIndex ? std::string("0") : util::toString(index);
}

}  // namespace

TVXIdentifier::TVXIdentifier() : indices_{1, 1} {}

TVXIdentifier::TVXIdentifier(std::string name, std::vector<int> indices, int datensatzIndex)
    : name_(geteilt(std::move(name))),
      indices_(std::move(indices)),
      datensatzIndex_(datensatzIndex) {
  pruefeIndices(indices_);
}

TVXIdentifier::TVXIdentifier(std::string name, bool einIndexJeSchritt)
    : name_(geteilt(std::move(name))) {
  indices_ = einIndexJeSchritt ? einsJeSchritt(getName()) : std::vector<int>{1, 1};
  pruefeIndices(indices_);
}

TVXIdentifier::TVXIdentifier(const IIdentifier& other)
    : name_(nameVon(other)),
      indices_(other.getIndices()),
      datensatzIndex_(other.getDatensatzIndex()) {
  pruefeIndices(indices_);
}

TVXIdentifier::TVXIdentifier(const IIdentifier& other, std::shared_ptr<const std::string> name)
    : name_(std::move(name)),
      indices_(other.getIndices()),
      datensatzIndex_(other.getDatensatzIndex()) {
  pruefeIndices(indices_);
}

TVXIdentifier::TVXIdentifier(const IIdentifier* other) : indices_{1, 1} {
  if (other != nullptr) *this = *other;
}

TVXIdentifier::TVXIdentifier(const std::string& feldId,
                             const zelvarrules_52_0::IMetaDatenartVZApp& meta)
    : name_(geteilt(getPfadName(feldId, meta))) {
  indices_ = einsJeSchritt(getName());
  pruefeIndices(indices_);
}

TVXIdentifier::TVXIdentifier(TVXIdentifier&& other) noexcept
    : name_(std::move(other.name_)),
      indices_(std::move(other.indices_)),
      datensatzIndex_(other.datensatzIndex_) {
  other.resetToDefault();
}

TVXIdentifier& TVXIdentifier::operator=(TVXIdentifier&& other) noexcept {
  if (this != &other) {
    name_ = std::move(other.name_);
    indices_ = std::move(other.indices_);
    datensatzIndex_ = other.datensatzIndex_;
    other.resetToDefault();
  }
  return *this;
}

TVXIdentifier::~TVXIdentifier() = default;

std::shared_ptr<const std::string> TVXIdentifier::nameVon(const IIdentifier& other) {
  if (const auto* eigener = dynamic_cast<const TVXIdentifier*>(&other)) return eigener->name_;
  return geteilt(other.getName());
}

const std::string& TVXIdentifier::leererName() {
  static const std::string kLeer;
  return kLeer;
}

void TVXIdentifier::resetToDefault() {
  name_.reset();
  indices_.assign({1, 1});
  datensatzIndex_ = kKeinDatensatz;
}

TVXIdentifier& TVXIdentifier::operator=(const IIdentifier& other) {
  if (&other == static_cast<const IIdentifier*>(this)) return *this;
  // Checked before anything is taken over, so a refused source leaves this one intact.
  pruefeIndices(other.getIndices());
  name_ = nameVon(other);
  indices_ = other.getIndices();
  datensatzIndex_ = other.getDatensatzIndex();
  return *this;
}

IIdentifier* TVXIdentifier::clone() const { return new TVXIdentifier(*this); }

const std::string& TVXIdentifier::getIndexLieferung() const {
  static const std::string kDefault = "DEFAULT";
  return kDefault;
}

bool TVXIdentifier::operator==(const IIdentifier& other) const {
  return datensatzIndex_ == other.getDatensatzIndex() && indices_ == other.getIndices() &&
         getName() == other.getName();
}

bool TVXIdentifier::operator<(const IIdentifier& other) const {
  return identifierLess(*this, other);
}

std::shared_ptr<const std::string> NamenVorrat::name(const std::string& text) {
  if (text.empty()) return nullptr;
  const auto gefunden = namen_.find(std::string_view(text));
  if (gefunden != namen_.end()) return gefunden->second;
  auto neu = std::make_shared<const std::string>(text);
  namen_.emplace(std::string_view(*neu), neu);
  return neu;
}

void pruefeMindestensEinIndex(const IIdentifier& identifier) {
  pruefeIndices(identifier.getIndices());
}

bool identifierLess(const IIdentifier& a, const IIdentifier& b) {
  // std::string compares as unsigned bytes (char_traits<char>::compare).
  const int byName = a.getName().compare(b.getName());
  if (byName != 0) return byName < 0;
  if (a.getDatensatzIndex() != b.getDatensatzIndex()) {
    return a.getDatensatzIndex() < b.getDatensatzIndex();
  }
  return a.getIndices() < b.getIndices();
}

std::string getLetztesPfadsegment(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string getWurzelname(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  if (name.size() < 2) return std::string();
  const std::size_t slash = name.find('/', 1);
  if (slash == std::string::npos) return std::string();
  return name.substr(1, slash - 1);
}

std::string getIndiziertenPfad(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  std::string result;
  result.reserve(name.size() + 3 * indices.size());
  std::size_t start = name.find('/');
  if (start == std::string::npos || indices.empty()) return result;
  const std::size_t mittlere = indices.size() - 1;
  std::size_t benutzt = 0;
  while (start != std::string::npos) {
    const std::size_t ende = name.find('/', start + 1);
    result.append(name, start, ende == std::string::npos ? std::string::npos : ende - start);
    result += '[';
    if (ende == std::string::npos) {
      result += indexText(indices.back());
    } else if (benutzt < mittlere) {
      result += indexText(indices[benutzt++]);
    } else {
      result += '*';
    }
    result += ']';
    start = ende;
  }
  return result;
}

std::string getKurzPfad(const IIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  std::string result = getLetztesPfadsegment(identifier);
  result += '/';
  if (!indices.empty()) {
    result += util::toString(indices.front());
    result += '.';
    result += util::toString(indices.back());
  }
  const int datensatz = identifier.getDatensatzIndex();
  if (datensatz != kKeinDatensatz) {
    result += '@';
    result += util::toString(datensatz == INT_MIN ? kKeinDatensatz : datensatz);
  }
  return result;
}

std::string getPfadName(const std::string& feldId,
                        const zelvarrules_52_0::IMetaDatenartVZApp& meta) {
  const std::string quoted = "\"" + feldId + "\"";
  try {
    try {
      const boost::any antwort = meta.getWertParams("MetaFeld", {boost::any(feldId)});
      const auto* feld = boost::any_cast<const zelvarrules_52_0::IMetaFeld*>(antwort);
      if (feld == nullptr) {
        throw std::runtime_error("Meta-Informationen zum Feld " + quoted +
                                 " koennen nicht geladen werden");
      }
      return boost::any_cast<std::string>(feld->getWert("PfadName"));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("Es liegen keine entsprechenden Meta-Informationen zum Feld " +
                               quoted + " vor: " + e.what());
    }
  } catch (const boost::bad_any_cast& e) {
    throw std::runtime_error("Meta-Informationen zum Feld " + quoted +
                             " liegen nicht im richtigen Format vor: " + e.what());
  }
}

}  // namespace ivra::tvx2
