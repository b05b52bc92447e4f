// DatenImpl is the runtime's own in-memory data set, for checks that run without a caller's
// data behind them (the single-value check of a field). Values are kept in identifier order;
// the first value stored for an instance wins. DatenIteratorImpl walks it in that order and
// borrows it: the data set must outlive the iterator. Not shared: one call, one thread.
#pragma once

#include <map>
#include <string>

#include "rules/core/rt_external_identifier.h"
#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class DatenImpl : public IDaten {
 public:
  DatenImpl();
  ~DatenImpl() override;

  // The value stored under an equal identifier; "" when none or null.
  std::string getWert(const IIdentifier* identifier) const override;
  // "/[" + Datensatz index (none for -2) + "]/" + the name's parts with their indices, e.g.
  // "/[]/A[1]/B[2]/C[3]"; "" for null. The identifier must have an index
  // (std::invalid_argument otherwise).
  std::string getPfad(const IIdentifier* identifier) const override;
  // New iterator at the first entry; the caller owns it.
  IDatenIterator* createIterator() const override;
  // Keeps an already stored value; std::invalid_argument for null.
  void addWert(const IIdentifier* identifier, std::string wert) override;

  using Werte = std::map<RtExternalIdentifier, std::string>;
  const Werte& getWerte() const { return werte_; }

 private:
  Werte werte_;
};

class DatenIteratorImpl : public IDatenIterator {
 public:
  explicit DatenIteratorImpl(const DatenImpl& daten);
  ~DatenIteratorImpl() override;

  bool hasNext() override;
  void next() override;
  const IIdentifier* getIdentifier() override;
  std::string getWert() override;

 private:
  DatenImpl::Werte::const_iterator aktuell_;
  DatenImpl::Werte::const_iterator ende_;
  const DatenImpl& daten_;
};

}  // namespace zelvarrules_52_0
