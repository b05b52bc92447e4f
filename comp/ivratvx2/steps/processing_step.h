// The processing-step framework of the process operation: the three step interfaces (over the
// whole submission, over one data block, comparing two blocks), the owning composites that run
// their children in order, the loop that runs a per-block step over every block with progress
// reports, the result codes the steps answer with, and the two functions that merge codes and
// decide whether processing goes on.
//
// Codes 0, kPlausibilitaetsfehler and kNurHinweise are soft: processing goes on after them.
// Every other code is hard: the composite that receives it stops and hands it up unchanged.
// A step tree is built for one process call and destroyed at its end; it belongs to the host
// thread of that call. Composites own their children, LoopNutzdaten its per-block step; the
// arguments of run are borrowed for the call. mergeResult and canContinue are pure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/host_services.h"
#include "host/processing_interfaces.h"

namespace ivra::tvx2 {

class TVXDaten;
class TVXNutzdatenListe;

// Result codes of the processing steps.
constexpr int kErfolg = 0;
constexpr int kPlausibilitaetsfehler = 610001002;
constexpr int kNurHinweise = 610001003;
constexpr int kFremdeNutzdatenliste = 610001017;
constexpr int kTestdatumImEchtfall = 610001019;
constexpr int kInternerFehler = 610001032;
constexpr int kUngueltigeBufaNummer = 610001038;
constexpr int kUngueltigesLandeskuerzel = 610001528;
constexpr int kTestdatumUnlesbar = 610001861;
constexpr int kDoppeltesTicket = 610001865;
constexpr int kAbweichendeHeaderVersion = 610001866;
constexpr int kAbweichendesBundesland = 610001867;
constexpr int kFalscherEmpfaenger = 610001869;
constexpr int kReservierteZusatzInfo = 610301006;
constexpr int kEingefuegtKennzeichen = 610301106;
constexpr int kUnzulaessigesTicket = 610301107;
constexpr int kNurEinNutzdatenblock = 610301110;
constexpr int kZuVieleNutzdatenbloecke = 610301115;
constexpr int kRabeNichtErlaubt = 610301170;
constexpr int kRabeIdFehlt = 610301171;
constexpr int kRabeIdUngueltig = 610301172;
constexpr int kVerifikationsIdUngueltig = 610301173;
constexpr int kReferenzIdUngueltig = 610301174;
constexpr int kReferenzIdNichtErlaubt = 610301175;
constexpr int kReferenzIdDoppelt = 610301176;
constexpr int kPdfNichtBeschreibbar = 610501004;

// Progress phase of the per-block loop.
constexpr int kFortschrittVerarbeitung = 30;

// The combined code: 0 below kNurHinweise below kPlausibilitaetsfehler below every hard code;
// among hard codes the first one stays.
int mergeResult(int bisher, int neu);
// True exactly for the soft codes.
bool canContinue(int code);

// What every step is handed besides its data: the host context (to create host objects) and
// the host's definition data. Both are borrowed; lives on the stack of one process call.
class ProcessingContext {
 public:
  ProcessingContext(plugin2::iface::IPluginContext* hostContext,
                    const plugin2::iface::IDefdaten* defdaten)
      : hostContext_(hostContext), defdaten_(defdaten) {}
  plugin2::iface::IPluginContext* getHostContext() const { return hostContext_; }
  // Not null inside a step tree: the process operation refuses to run without them.
  const plugin2::iface::IDefdaten* getDefdaten() const { return defdaten_; }

 private:
  plugin2::iface::IPluginContext* hostContext_;
  const plugin2::iface::IDefdaten* defdaten_;
};

// A step over the whole submission.
class IProcessingStep {
 public:
  virtual ~IProcessingStep() = default;
  virtual int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
                  plugin2::iface::IFehlerliste& fehlerliste) = 0;
  // How many steps of the tree have the given run-time class name.
  virtual std::uint32_t countSteps(const std::string& className) const = 0;
};

// A step over one data block.
class INutzdatenProcessingStep {
 public:
  virtual ~INutzdatenProcessingStep() = default;
  virtual int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
                  const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) = 0;
  virtual std::uint32_t countSteps(const std::string& className) const = 0;
};

// A comparison of the first block of a submission with another one.
class INutzdatenComparison {
 public:
  virtual ~INutzdatenComparison() = default;
  virtual int run(const ProcessingContext& context, TVXDaten& erste, TVXDaten& andere) = 0;
  virtual std::uint32_t countSteps(const std::string& className) const = 0;
};

// The leaf answer of countSteps: 1 when the name is the run-time class name of the object.
std::uint32_t countLeaf(const std::type_info& type, const std::string& className);

// Base of the leaf steps: countSteps gives the leaf answer for the object's run-time class.
template <typename Schnittstelle>
class Blatt : public Schnittstelle {
 public:
  std::uint32_t countSteps(const std::string& className) const override {
    return countLeaf(typeid(*this), className);
  }
};

// The decimal number a whole text holds (optional leading sign, digits only, within int);
// false and *zahl untouched for any other text.
bool alsGanzzahl(const std::string& text, int* zahl);

// Owning list of children of one interface, run in the order they were added.
template <typename Schnittstelle>
class Composite : public Schnittstelle {
 public:
  // Takes ownership.
  void add(Schnittstelle* kind) { kinder_.emplace_back(kind); }
  void add(std::unique_ptr<Schnittstelle> kind) { kinder_.push_back(std::move(kind)); }
  std::uint32_t countSteps(const std::string& className) const override {
    std::uint32_t anzahl = 0;
    for (const auto& kind : kinder_) anzahl += kind->countSteps(className);
    return anzahl;
  }

 protected:
  // Runs the children with the same arguments, merging codes, until a hard code.
  template <typename... Argumente>
  int runKinder(Argumente&... argumente) {
    int ergebnis = kErfolg;
    for (const auto& kind : kinder_) {
      ergebnis = mergeResult(ergebnis, kind->run(argumente...));
      if (!canContinue(ergebnis)) break;
    }
    return ergebnis;
  }

 private:
  std::vector<std::unique_ptr<Schnittstelle>> kinder_;
};

class ProcessingSteps : public Composite<IProcessingStep> {
 public:
  explicit ProcessingSteps(std::string name) : name_(std::move(name)) {}
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  std::string name_;
};

// With an empty name it writes no log line of its own.
class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
 public:
  explicit NutzdatenProcessingSteps(std::string name) : name_(std::move(name)) {}
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  std::string name_;
};

class NutzdatenComparisons : public Composite<INutzdatenComparison> {
 public:
  explicit NutzdatenComparisons(std::string name) : name_(std::move(name)) {}
  int run(const ProcessingContext& context, TVXDaten& erste, TVXDaten& andere) override;

 private:
  std::string name_;
};

// Runs its per-block step over every block in document order, reporting progress.
class LoopNutzdaten : public IProcessingStep {
 public:
  // Takes ownership.
  explicit LoopNutzdaten(INutzdatenProcessingStep* schritt) : schritt_(schritt) {}
  int run(plugin2::iface::IProcessingRequest& request, const ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;
  std::uint32_t countSteps(const std::string& className) const override;

 private:
  std::unique_ptr<INutzdatenProcessingStep> schritt_;
};

// The host's progress reporter (factory 4) for the host context, owned by the caller; null
// when the host has none or hands out none.
std::unique_ptr<plugin2::iface::IProgressReporter> createProgressReporter(
    plugin2::iface::IPluginContext* hostContext);

// The request's block list when it is the plug-in's own list; otherwise null after the level-4
// line "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor".
TVXNutzdatenListe* eigeneNutzdatenliste(plugin2::iface::IProcessingRequest& request);

}  // namespace ivra::tvx2
