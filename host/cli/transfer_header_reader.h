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

// Reads the head directly where its form is plain enough to be sure of what the XML parser
// would read, else with the parser (leseTransferHeaderMitParser); both give the same values.
GelesenerTransferHeader leseTransferHeader(const std::string& xml);

// The direct read alone: false, with gelesen untouched, where the document's head is not
// plain enough and leseTransferHeader reads it with the parser.
bool leseTransferHeaderDirekt(const std::string& xml, GelesenerTransferHeader& gelesen);

// The same values, always read with the XML parser.
GelesenerTransferHeader leseTransferHeaderMitParser(const std::string& xml);

// The values the document's TransferHeader gives, written over those in header: DatenArt,
// HerstellerID and Testmerker as they are, Vorgang as the kind of sending; the return then
// counts as signed unless the Vorgang is empty or names "NoSig".
void uebernimmTransferHeader(const std::string& xml, TransferHeaderWerte& header);

}  // namespace ivra::plugin2::host::cli
