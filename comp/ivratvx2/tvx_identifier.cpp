/*
 * Builds, copies, compares and orders field identifiers and renders them as path texts.
 * Constructors and assignments from outside data pass their index list through one check, so later
 * code can read the first and last index without testing. The name sits in a reference-counted
 * block, so a copied identifier takes one more count on the text and copies only its index list.
 * Equality, operator< and the map comparator agree on the same three parts: name, Datensatz index
 * and index list. getPfadName supplies the path when an identifier is built from a field id.
 */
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

// Counts slashes, not names: "/A/B/C" gives {1, 1, 1}. A name without "/" gives an empty list,
// which the calling constructors then refuse through pruefeIndices.
std::vector<int> einsJeSchritt(const std::string& name) {
  return std::vector<int>(static_cast<std::size_t>(std::count(name.begin(), name.end(), '/')), 1);
}

GeteilterName geteilt(std::string name) { return GeteilterName(std::move(name)); }

// Replaces only -5; other numbers are written as they are. getKurzPfad does not go through here,
// so an unresolved index stays "-5" in the short path.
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
  // Counts in getName() rather than in the parameter, because name has already been moved into
  // name_ and its content can no longer be relied on.
  indices_ = einIndexJeSchritt ? einsJeSchritt(getName()) : std::vector<int>{1, 1};
  pruefeIndices(indices_);
}

TVXIdentifier::TVXIdentifier(const IIdentifier& other)
    : name_(nameVon(other)),
      indices_(other.getIndices()),
      datensatzIndex_(other.getDatensatzIndex()) {
  pruefeIndices(indices_);
}

// The caller answers for the name matching that of other; it is not compared here. Only the index
// list is checked.
TVXIdentifier::TVXIdentifier(const IIdentifier& other, GeteilterName name)
    : name_(std::move(name)),
      indices_(other.getIndices()),
      datensatzIndex_(other.getDatensatzIndex()) {
  pruefeIndices(indices_);
}

// Starts from the valid default {1, 1} and leaves the rest to the assignment from an IIdentifier,
// which also refuses a source without index.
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
  // The move has taken the source's index list; without the reset, getKurzPfad and other readers
  // of the last index would break the at-least-one rule on it.
  other.resetToDefault();
}

TVXIdentifier& TVXIdentifier::operator=(TVXIdentifier&& other) noexcept {
  // Moving an identifier onto itself must stop here, otherwise the reset below would wipe its own
  // value.
  if (this != &other) {
    name_ = std::move(other.name_);
    indices_ = std::move(other.indices_);
    datensatzIndex_ = other.datensatzIndex_;
    other.resetToDefault();
  }
  return *this;
}

TVXIdentifier::~TVXIdentifier() = default;

// The cast tells the two kinds of source apart: a TVXIdentifier passes on its text block with one
// more count, while another implementation has its name copied into a new block.
GeteilterName TVXIdentifier::nameVon(const IIdentifier& other) {
  if (const auto* eigener = dynamic_cast<const TVXIdentifier*>(&other)) return eigener->name_;
  return geteilt(other.getName());
}

// getName returns a reference, so the text for the empty name must outlive the call; one static
// string serves every identifier without a block.
const std::string& TVXIdentifier::leererName() {
  static const std::string kLeer;
  return kLeer;
}

void TVXIdentifier::resetToDefault() {
  name_ = GeteilterName();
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

// Returns a new heap object that the caller has to delete.
IIdentifier* TVXIdentifier::clone() const { return new TVXIdentifier(*this); }

const std::string& TVXIdentifier::getIndexLieferung() const {
  static const std::string kDefault = "DEFAULT";
  return kDefault;
}

// Compares the integer parts first, so the name texts are read only when both agree.
bool TVXIdentifier::operator==(const IIdentifier& other) const {
  return datensatzIndex_ == other.getDatensatzIndex() && indices_ == other.getIndices() &&
         getName() == other.getName();
}

bool TVXIdentifier::operator<(const IIdentifier& other) const {
  return identifierLess(*this, other);
}

GeteilterName::GeteilterName(std::string text)
    : block_(text.empty() ? nullptr : new Block(std::move(text))) {}

GeteilterName::GeteilterName(const GeteilterName& other) noexcept : block_(other.block_) {
  // Relaxed order is enough for taking a count: other holds one itself during the call, so the
  // block cannot disappear meanwhile.
  if (block_ != nullptr) block_->halter.fetch_add(1, std::memory_order_relaxed);
}

GeteilterName::GeteilterName(GeteilterName&& other) noexcept : block_(other.block_) {
  other.block_ = nullptr;
}

GeteilterName& GeteilterName::operator=(const GeteilterName& other) noexcept {
  // Taken first, so that assigning a name to itself keeps it.
  Block* neu = other.block_;
  if (neu != nullptr) neu->halter.fetch_add(1, std::memory_order_relaxed);
  freigeben();
  block_ = neu;
  return *this;
}

GeteilterName& GeteilterName::operator=(GeteilterName&& other) noexcept {
  // Without this test a self-move would release the block first and then leave the name empty.
  if (this != &other) {
    freigeben();
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

GeteilterName::~GeteilterName() { freigeben(); }

// fetch_sub returns the count before the decrement, so 1 means that no other holder is left.
void GeteilterName::freigeben() noexcept {
  // The last holder deletes the text; acquire-release orders every holder's reads before it.
  if (block_ != nullptr && block_->halter.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete block_;
  }
  block_ = nullptr;
}

GeteilterName NamenVorrat::name(const std::string& text) {
  // The empty name has no block, so get() would be null below and there would be no text for the
  // key to view.
  if (text.empty()) return GeteilterName();
  const auto gefunden = namen_.find(std::string_view(text));
  if (gefunden != namen_.end()) return gefunden->second;
  GeteilterName neu(text);
  // The key must view the text inside the block, not the argument, which may end with the caller.
  // The map value holds a count on that block, so the view stays valid as long as the entry does.
  const std::string_view schluessel(*neu.get());
  namen_.emplace(schluessel, neu);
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
  // Index lists compare element by element, a prefix coming first: {1, 2} < {1, 2, 1} < {1, 3}.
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
  // The search starts behind the leading "/", whose presence is not tested. For "/A/B" it finds
  // position 2 and the result is "A".
  const std::size_t slash = name.find('/', 1);
  if (slash == std::string::npos) return std::string();
  return name.substr(1, slash - 1);
}

// The last step always takes the last index; the steps before it use up the leading indices in
// order and show "*" once these run out. "/A/B/C" with {4, 7} gives /A[4]/B[*]/C[7], and surplus
// middle indices are dropped: "/A/B" with {1, 2, 3} gives /A[1]/B[3].
std::string getIndiziertenPfad(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  std::string result;
  result.reserve(name.size() + 3 * indices.size());
  // Text before the first "/" is left out, and a name without "/" gives an empty result.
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
  // A list with one entry shows it twice, as first and as last index: "/A/B" with {7} gives
  // "B/7.7".
  if (!indices.empty()) {
    result += util::toString(indices.front());
    result += '.';
    result += util::toString(indices.back());
  }
  const int datensatz = identifier.getDatensatzIndex();
  if (datensatz != kKeinDatensatz) {
    result += '@';
    // INT_MIN is written as "@-2", whereas a plain -2 has no "@" part at all.
    result += util::toString(datensatz == INT_MIN ? kKeinDatensatz : datensatz);
  }
  return result;
}

std::string getPfadName(const std::string& feldId,
                        const zelvarrules_52_0::IMetaDatenartVZApp& meta) {
  const std::string quoted = "\"" + feldId + "\"";
  try {
    // Two levels are needed because bad_any_cast is not a runtime_error: it passes the inner
    // handler and gets the format message outside. The error thrown for a null field is caught by
    // the inner handler and ends up inside its longer text.
    try {
      const boost::any antwort = meta.getWertParams("MetaFeld", {boost::any(feldId)});
      // any_cast wants the exact stored type; even a pointer to a non-const IMetaFeld would count
      // as a wrong format.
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
