// Reads the values of the transfer header that the stand-in host takes from the document's
// own TransferHeader element: /Zelvar/TransferHeader with the children DatenArt, HerstellerID,
// Testmerker, Vorgang, Verfahren and DatenLieferant. A document without the element, or one
// that cannot be read, leaves the values as given.
#pragma once

#include <string>

#include "host/stand_in_request.h"

namespace ivra::plugin2::host::cli {

struct GelesenerTransferHeader {
  bool gefunden = false;
  bool hatDatenart = false;
  bool hatHerstellerId = false;
  bool hatTestmerker = false;
  bool hatVorgang = false;
  std::string datenart;
  std::string herstellerId;
  std::string testmerker;
  std::string vorgang;
};

GelesenerTransferHeader leseTransferHeader(const std::string& xml);

}  // namespace ivra::plugin2::host::cli
