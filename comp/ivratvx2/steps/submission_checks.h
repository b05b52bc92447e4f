// The checks over the whole submission that run before any block is processed: the number of
// blocks, unique NutzdatenTickets that are safe as file-name components, write access to every
// PDF target of a requested print, and the comparison of the first block with every other one
// (same Bundesland of the receiver, same NutzdatenHeader version).
// Every outcome is a log line and a code; only CheckMaxNumSammeldaten with a rule number
// writes into the result list. The steps keep only their constructor values, so they belong to
// one step tree of one process call.
#pragma once

#include <memory>
#include <string>

#include "comp/ivratvx2/data_processing_info.h"
#include "comp/ivratvx2/steps/processing_step.h"
#include "comp/ivratvx2/tvx_daten.h"

namespace ivra::tvx2 {

class CheckMaxNumSammeldaten : public Blatt<IProcessingStep> {
 public:
  // The maximum is read once from "allowMultipleData" (1 when absent).
  CheckMaxNumSammeldaten(DataProcessingInfo& info, int regelNummer);
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  unsigned int maximum_;
  int regelNummer_;
};

// Tickets must be unique; where a ticket becomes part of a file name (several blocks, or the
// print output taken by an output object) it must be one safe file-name component.
class CheckNutzdatenTickets : public Blatt<IProcessingStep> {
 public:
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;
};

// When printing to files is requested, every block's PDF target must be writable: an existing
// one is opened for writing without being changed, a missing one is created exclusively and
// removed again. An existing file is never truncated; only what the check created is removed.
class CheckPrintWriteAccess : public Blatt<IProcessingStep> {
 public:
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;
};

// Compares block 1 with each further block through the owned comparison.
class CheckSammeldaten : public Blatt<IProcessingStep> {
 public:
  // Takes ownership.
  explicit CheckSammeldaten(INutzdatenComparison* vergleich) : vergleich_(vergleich) {}
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;
  std::uint32_t countSteps(const std::string& className) const override;

 private:
  std::unique_ptr<INutzdatenComparison> vergleich_;
};

// Two blocks must give the same text through the getter.
class CompareContent : public Blatt<INutzdatenComparison> {
 public:
  CompareContent(std::string name, TVXDaten::TextGetter getter, int code)
      : name_(std::move(name)), getter_(getter), code_(code) {}
  int run(const ProcessingContext& context, TVXDaten& erste, TVXDaten& andere) override;

 private:
  std::string name_;
  TVXDaten::TextGetter getter_;
  int code_;
};

// The receivers of two blocks must belong to one Land: a tax office (id "F") by the Land code
// the definition data give for its first two digits, anything else by its own text.
class CompareBundesland : public Blatt<INutzdatenComparison> {
 public:
  explicit CompareBundesland(int code) : code_(code) {}
  int run(const ProcessingContext& context, TVXDaten& erste, TVXDaten& andere) override;

 private:
  int code_;
};

}  // namespace ivra::tvx2
