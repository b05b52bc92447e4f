// TVXRabeDaten holds the reference data of a payload: its RabeId, its VerifikationsId and the
// ReferenzId of each field instance that carries one, ordered by TVXIdentifier. Every block
// holds one by value; TVXRabeDatenIterator walks the ReferenzIds and must not outlive the
// object it walks. Plain values belonging to one read or processing call.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "comp/ivratvx2/tvx_identifier.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

class TVXRabeDaten : public zelvarrules_52_0::IRabeDaten {
 public:
  using ReferenzIds = std::map<TVXIdentifier, std::string, IdentifierLess>;

  TVXRabeDaten() = default;
  TVXRabeDaten(const TVXRabeDaten& other) = default;
  TVXRabeDaten& operator=(const TVXRabeDaten& other);
  TVXRabeDaten(TVXRabeDaten&& other) noexcept = default;
  TVXRabeDaten& operator=(TVXRabeDaten&& other) noexcept = default;

  // "" for null or when nothing is stored; an identifier without index raises
  // std::invalid_argument.
  std::string getReferenzId(const zelvarrules_52_0::IIdentifier* identifier) const override;
  void setReferenzId(const zelvarrules_52_0::IIdentifier& identifier,
                     std::string referenzId) override;
  std::string getRabeId() const override { return rabeId_; }
  void setRabeId(std::string rabeId) override { rabeId_ = std::move(rabeId); }
  std::string getVerifikationsId() const override { return verifikationsId_; }
  void setVerifikationsId(std::string id) override { verifikationsId_ = std::move(id); }
  zelvarrules_52_0::IRabeDatenIterator* createIterator() const override;

  bool isLeer() const { return rabeId_.empty() && verifikationsId_.empty() && referenzIds_.empty(); }
  std::size_t getAnzahlReferenzIds() const { return referenzIds_.size(); }
  void clearReferenzIds() { referenzIds_.clear(); }

 private:
  std::string rabeId_;
  std::string verifikationsId_;
  ReferenzIds referenzIds_;
};

class TVXRabeDatenIterator : public zelvarrules_52_0::IRabeDatenIterator {
 public:
  explicit TVXRabeDatenIterator(const TVXRabeDaten::ReferenzIds& referenzIds)
      : current_(referenzIds.begin()), end_(referenzIds.end()) {}

  bool hasNext() override { return current_ != end_; }
  void next() override { ++current_; }
  const zelvarrules_52_0::IIdentifier* getIdentifier() override { return &current_->first; }
  std::string getReferenzId() override { return current_->second; }

 private:
  TVXRabeDaten::ReferenzIds::const_iterator current_;
  TVXRabeDaten::ReferenzIds::const_iterator end_;
};

}  // namespace ivra::tvx2
