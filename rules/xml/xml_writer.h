// The interface of the payload writers and their options. Writers keep no state between
// calls, so one writer object may serve several threads at once.
#pragma once

#include <map>
#include <string>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

struct XMLWriterModus {
  // Text written before the XML.
  std::string Vorsatz;
  // Replace XML special characters by character references.
  bool ErsetzeXMLSonderzeichen = true;
};

class IXMLWriter {
 public:
  virtual ~IXMLWriter() = default;
  // The XML fragment (no declaration) of the data. The control information and the logger
  // are for writers that need them; either may be null.
  virtual std::string write(const IDaten& daten,
                            const std::map<std::string, std::string>& zusatzdaten,
                            const ISteuerungsInformation* steuerungsInformation,
                            const XMLWriterModus& modus, ILogger* logger) const = 0;
};

}  // namespace zelvarrules_52_0
