// TVXIdentifier names one instance of one field of a data block: the field's XPath inside the
// payload (never normalised), the occurrence index of each repeated level (1-based, -5 for an
// index the rules runtime did not resolve) and the Datensatz index (-2: none). It is the key of
// every field map of the plug-in; the rules runtime sees it as an IIdentifier, the print engine
// as an IPrintIdentifier.
//
// Invariant: the index list holds at least one entry; every constructor and assignment from an
// outside identifier raises std::invalid_argument otherwise. A moved-from identifier is left
// like a default one (empty name, indices {1, 1}), so every operation stays valid on it.
// A plain value: copy freely; share read-only across threads. The name text is immutable and
// shared by copies (and by the identifiers a NamenVorrat names), so that the many instances of
// one field keep their path once.
//
// The free functions turn any IIdentifier into the path texts of messages, result entries and
// logs; getPfadName looks a field's XPath up in the form meta data.
#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/processing_interfaces.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/meta/meta_interfaces.h"

namespace ivra::tvx2 {

class FeldWerte;

// The Datensatz index of an instance outside every data set.
constexpr int kKeinDatensatz = -2;
// The index the rules runtime writes for an occurrence it did not resolve.
constexpr int kUnaufgeloesterIndex = -5;

// An immutable name text shared by its holders and counted by them; one pointer wide, so that
// the key of a field map stays small. Holders on several threads may copy and drop it at once.
class GeteilterName {
 public:
  GeteilterName() = default;
  // The empty text gives the empty name, which holds nothing.
  explicit GeteilterName(std::string text);
  GeteilterName(const GeteilterName& other) noexcept;
  GeteilterName(GeteilterName&& other) noexcept;
  GeteilterName& operator=(const GeteilterName& other) noexcept;
  GeteilterName& operator=(GeteilterName&& other) noexcept;
  ~GeteilterName();

  // Null for the empty name.
  const std::string* get() const { return block_ == nullptr ? nullptr : &block_->text; }

 private:
  struct Block {
    explicit Block(std::string t) : text(std::move(t)) {}
    std::atomic<std::size_t> halter{1};
    const std::string text;
  };
  void freigeben() noexcept;

  Block* block_ = nullptr;
};

class TVXIdentifier : public zelvarrules_52_0::IIdentifier,
                      public plugin2::iface::IPrintIdentifier {
 public:
  TVXIdentifier();
  TVXIdentifier(std::string name, std::vector<int> indices, int datensatzIndex = kKeinDatensatz);
  // So that a braced index list such as {1} never picks the flag constructor below.
  TVXIdentifier(std::string name, std::initializer_list<int> indices,
                int datensatzIndex = kKeinDatensatz)
      : TVXIdentifier(std::move(name), std::vector<int>(indices), datensatzIndex) {}
  // einIndexJeSchritt: one index of 1 per "/" of the name; otherwise the two indices {1, 1}.
  TVXIdentifier(std::string name, bool einIndexJeSchritt);
  explicit TVXIdentifier(const zelvarrules_52_0::IIdentifier& other);
  // A null pointer gives a default identifier.
  explicit TVXIdentifier(const zelvarrules_52_0::IIdentifier* other);
  // The field's XPath from the meta data, one index of 1 per "/"; see getPfadName.
  TVXIdentifier(const std::string& feldId, const zelvarrules_52_0::IMetaDatenartVZApp& meta);
  // The instance of other under the given name text, which must equal other's name.
  TVXIdentifier(const zelvarrules_52_0::IIdentifier& other, GeteilterName name);

  TVXIdentifier(const TVXIdentifier& other) = default;
  TVXIdentifier(TVXIdentifier&& other) noexcept;
  TVXIdentifier& operator=(const TVXIdentifier& other) = default;
  TVXIdentifier& operator=(TVXIdentifier&& other) noexcept;
  ~TVXIdentifier() override;

  TVXIdentifier& operator=(const zelvarrules_52_0::IIdentifier& other);

  const std::string& getName() const override {
    const std::string* name = name_.get();
    return name == nullptr ? leererName() : *name;
  }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getDatensatzIndex() const override { return datensatzIndex_; }
  zelvarrules_52_0::IIdentifier* clone() const override;
  const std::string& getIndexLieferung() const override;

  bool operator==(const zelvarrules_52_0::IIdentifier& other) const;
  bool operator!=(const zelvarrules_52_0::IIdentifier& other) const { return !(*this == other); }
  // By name (unsigned bytes), then Datensatz index, then index list.
  bool operator<(const zelvarrules_52_0::IIdentifier& other) const;

 private:
  friend class FeldWerte;
  // The field store's cursors keep one identifier each and fill it before they show it.
  struct Unbesetzt {};
  explicit TVXIdentifier(Unbesetzt) {}
  void besetze(const GeteilterName& name, const int* indices, std::size_t anzahl,
               int datensatzIndex) {
    // Neighbours in a store mostly share their name, and the shared count stays untouched then.
    if (name_.get() != name.get()) name_ = name;
    if (indices_.size() != anzahl) indices_.resize(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) indices_[i] = indices[i];
    datensatzIndex_ = datensatzIndex;
  }

  void resetToDefault();
  static const std::string& leererName();
  // Another identifier's name text: shared when it is a TVXIdentifier, else a new text.
  static GeteilterName nameVon(const zelvarrules_52_0::IIdentifier& other);

  GeteilterName name_;
  std::vector<int> indices_;
  int datensatzIndex_ = kKeinDatensatz;
};

// The name texts of one read: equal names asked for give the same shared text. Belongs to the
// read; the identifiers keep their texts after it ends.
class NamenVorrat {
 public:
  GeteilterName name(const std::string& text);

 private:
  // The keys view the texts the values hold.
  std::unordered_map<std::string_view, GeteilterName> namen_;
};

// The order of TVXIdentifier::operator< on any two identifiers.
bool identifierLess(const zelvarrules_52_0::IIdentifier& a, const zelvarrules_52_0::IIdentifier& b);

// That order as the comparator of the plug-in's maps; transparent, so that a lookup by any
// IIdentifier needs no copy.
struct IdentifierLess {
  using is_transparent = void;
  bool operator()(const zelvarrules_52_0::IIdentifier& a,
                  const zelvarrules_52_0::IIdentifier& b) const {
    return identifierLess(a, b);
  }
};

// Raises the std::invalid_argument of an identifier without index.
void pruefeMindestensEinIndex(const zelvarrules_52_0::IIdentifier& identifier);

// Text after the last "/" (the whole name without any "/").
std::string getLetztesPfadsegment(const zelvarrules_52_0::IIdentifier& identifier);
// The first step of an absolute path ("" for a single step).
std::string getWurzelname(const zelvarrules_52_0::IIdentifier& identifier);
// Every step with its index in brackets: /A[1]/B[*]/C[2]; -5 written as 0.
std::string getIndiziertenPfad(const zelvarrules_52_0::IIdentifier& identifier);
// Last step, "/", first index, ".", last index, and "@" + Datensatz index when there is one.
std::string getKurzPfad(const zelvarrules_52_0::IIdentifier& identifier);
// The XPath ("PfadName") of a field id in the form meta data; std::runtime_error when the
// meta data do not know the field or answer in the wrong form.
std::string getPfadName(const std::string& feldId, const zelvarrules_52_0::IMetaDatenartVZApp& meta);

}  // namespace ivra::tvx2
