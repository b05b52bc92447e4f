// TvxSteuerungsInformation holds the control information the payload reader reports for one
// payload: its kind ("art"), its version and the version of its attachments. A plain value
// belonging to the reading of one block.
#pragma once

#include <string>

#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

class TvxSteuerungsInformation : public zelvarrules_52_0::ISteuerungsInformation {
 public:
  std::string getDatenart() const override { return datenart_; }
  std::string getVersion() const override { return version_; }
  void setDatenart(std::string datenart) override { datenart_ = std::move(datenart); }
  void setVersion(std::string version) override { version_ = std::move(version); }
  const std::string& getAnhaengeVersion() const override { return anhaengeVersion_; }
  void setAnhaengeVersion(std::string version) override { anhaengeVersion_ = std::move(version); }

 private:
  std::string datenart_;
  std::string version_;
  std::string anhaengeVersion_;
};

}  // namespace ivra::tvx2
