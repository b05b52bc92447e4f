// The steps that add values to a submission: AnreichernKennzahl09 takes Kennzahl 09 of a block
// apart (manufacturer id, adviser's name, designation and telephone, client's name), fills the
// adviser and client fields that are missing and checks the manufacturer id against the
// transfer header; AnreichernEmpfaenger writes the receiver of block 1 into the transfer header
// as a Land code with the receiver id "L". The steps keep only their constructor values.
#pragma once

#include <string>

#include "comp/ivratvx2/steps/processing_step.h"
#include "comp/ivratvx2/tvx_daten.h"

namespace ivra::tvx2 {

class AnreichernKennzahl09 : public Blatt<INutzdatenProcessingStep> {
 public:
  explicit AnreichernKennzahl09(TVXIdentifier feld) : feld_(std::move(feld)) {}
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  TVXIdentifier feld_;
};

class AnreichernEmpfaenger : public Blatt<IProcessingStep> {
 public:
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;
};

// Sets the receiver of the request's transfer header to the Land code of the receiver (for
// the id "F" the definition data's code of its first two digits, else the receiver itself) and
// the receiver id to "L"; 0. An empty Land code leaves the header unchanged and answers
// kUngueltigeBufaNummer with a level-4 line.
int setEmpfaengerInTransferHeader(plugin2::iface::IProcessingRequest& request,
                                  const std::string& empfaenger, const std::string& empfaengerId,
                                  const plugin2::iface::IDefdaten& defdaten);

}  // namespace ivra::tvx2
