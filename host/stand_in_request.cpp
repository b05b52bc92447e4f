/*
 * Implements the recording side of the request objects: receiver writes update the value and
 * append to a log, documents are appended to a list, and a request takes over the block list and
 * the DatenTeil range. The range is kept as offset and length in the request's own text, not as
 * the caller's pointer. A rejected range leaves the last accepted one in place.
 */
#include "host/stand_in_request.h"

#include <functional>
#include <stdexcept>

namespace ivra::plugin2::host {

StandInTransferHeader::~StandInTransferHeader() = default;

void StandInTransferHeader::setEmpfaenger(const std::string& empfaenger) {
  werte_.empfaenger = empfaenger;
  schreibvorgaenge_.emplace_back("Empfaenger", empfaenger);
}

void StandInTransferHeader::setEmpfaengerId(const std::string& empfaengerId) {
  werte_.empfaengerId = empfaengerId;
  schreibvorgaenge_.emplace_back("EmpfaengerId", empfaengerId);
}

RecordingPdfAusgabe::~RecordingPdfAusgabe() = default;

void RecordingPdfAusgabe::addDokument(const std::string& name, const std::string& inhalt) {
  dokumente_.emplace_back(name, inhalt);
}

StandInTransferDaten::~StandInTransferDaten() = default;

StandInProcessingRequest::StandInProcessingRequest(std::string xml,
                                                   StandInTransferDaten transferDaten)
    : xml_(std::move(xml)), transferDaten_(std::move(transferDaten)) {}

StandInProcessingRequest::~StandInProcessingRequest() = default;

void StandInProcessingRequest::setNutzdaten(iface::INutzdaten* nutzdaten) {
  // Takes ownership and frees the block list held before.
  nutzdaten_.reset(nutzdaten);
}

void StandInProcessingRequest::setDatenTeil(const iface::TextBereich* bereich) {
  // Counted before the checks, so a rejected call counts too.
  ++datenTeilAufrufe_;
  if (bereich == nullptr) {
    throw std::invalid_argument("setDatenTeil: kein Bereich uebergeben");
  }
  // The range must lie inside the request's own text; compared as addresses of one array.
  const std::less_equal<const char*> le;
  const char* begin = xml_.data();
  const char* end = begin + xml_.size();
  // The length is compared with what remains after first, which avoids a sum that could overflow:
  // in a text of 10 characters, offset 4 allows at most 6.
  if (!le(begin, bereich->first) || !le(bereich->first, end) ||
      bereich->second > static_cast<std::size_t>(end - bereich->first)) {
    throw std::out_of_range("setDatenTeil: der Bereich liegt nicht im Transfertext der Anfrage");
  }
  hatDatenTeil_ = true;
  datenTeilOffset_ = static_cast<std::size_t>(bereich->first - begin);
  datenTeilLaenge_ = bereich->second;
}

}  // namespace ivra::plugin2::host
