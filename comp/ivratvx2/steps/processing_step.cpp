/*
 * Carries a result code through a tree of steps: a composite hands its arguments to its children
 * through runKinder, merges their answers with mergeResult and stops once canContinue refuses the
 * merged code. LoopNutzdaten does the same over the blocks of a submission, so a hard code from
 * one block travels up through loop and composites unchanged. Log lines mark the begin and end of
 * a composite's run, except for a per-block composite without a name.
 */
#include "comp/ivratvx2/steps/processing_step.h"

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "util/conversion.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelDetail = 1;
constexpr int kLevelFehler = 4;

}  // namespace

int mergeResult(int bisher, int neu) {
  switch (bisher) {
    case kErfolg:
      return neu;
    case kNurHinweise:
      return neu == kErfolg ? kNurHinweise : neu;
    case kPlausibilitaetsfehler:
      return (neu == kErfolg || neu == kNurHinweise) ? kPlausibilitaetsfehler : neu;
    // A hard code already reached stays, so a later 610501004 cannot hide an earlier 610301006.
    default:
      return bisher;
  }
}

bool canContinue(int code) {
  return code == kErfolg || code == kPlausibilitaetsfehler || code == kNurHinweise;
}

bool alsGanzzahl(const std::string& text, int* zahl) {
  // Two different defaults agree only when the text is a number.
  const int a = util::toIntOrDefault(text, 0);
  // For "abc" the two calls give 0 and 1 and the text is refused; "0" gives 0 both times and
  // passes. The result is written only after this test.
  if (a != util::toIntOrDefault(text, 1)) return false;
  *zahl = a;
  return true;
}

// The text compared is that of type_info::name(), which differs between compilers, so callers pass
// typeid(X).name() and not a spelled-out class name.
std::uint32_t countLeaf(const std::type_info& type, const std::string& className) {
  return className == type.name() ? 1 : 0;
}

int ProcessingSteps::run(plugin2::iface::IProcessingRequest& request,
                         const ProcessingContext& context,
                         plugin2::iface::IFehlerliste& fehlerliste) {
  getLogger().log(kLevelDetail, "Beginne Verarbeitung von " + name_);
  const int ergebnis = runKinder(request, context, fehlerliste);
  getLogger().log(kLevelDetail, "Beende Verarbeitung von " + name_);
  return ergebnis;
}

int NutzdatenProcessingSteps::run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
                                  const ProcessingContext& context,
                                  plugin2::iface::IFehlerliste& fehlerliste) {
  if (!name_.empty()) getLogger().log(kLevelDetail, "Beginne Verarbeitung von " + name_);
  const int ergebnis = runKinder(transferDaten, daten, context, fehlerliste);
  if (!name_.empty()) getLogger().log(kLevelDetail, "Beende Verarbeitung von " + name_);
  return ergebnis;
}

int NutzdatenComparisons::run(const ProcessingContext& context, TVXDaten& erste, TVXDaten& andere) {
  getLogger().log(kLevelDetail, "Beginne " + name_);
  const int ergebnis = runKinder(context, erste, andere);
  getLogger().log(kLevelDetail, "Beende " + name_ + ", Ergebnis: " + std::to_string(ergebnis));
  return ergebnis;
}

std::unique_ptr<plugin2::iface::IProgressReporter> createProgressReporter(
    plugin2::iface::IPluginContext* hostContext) {
  const auto factory = reinterpret_cast<plugin2::iface::ProgressReporterFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryProgressReporter));
  if (factory == nullptr) return nullptr;
  // A null from the factory becomes an empty pointer, which the loop tests before it reports.
  return std::unique_ptr<plugin2::iface::IProgressReporter>(factory(hostContext));
}

TVXNutzdatenListe* eigeneNutzdatenliste(plugin2::iface::IProcessingRequest& request) {
  // dynamic_cast also gives null for a null pointer, so a request without a list takes the same
  // path as one with a foreign list.
  auto* liste = dynamic_cast<TVXNutzdatenListe*>(request.getNutzdaten());
  if (liste == nullptr) {
    getLogger().log(kLevelFehler,
                    "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
  }
  return liste;
}

int LoopNutzdaten::run(plugin2::iface::IProcessingRequest& request,
                       const ProcessingContext& context,
                       plugin2::iface::IFehlerliste& fehlerliste) {
  TVXNutzdatenListe* liste = eigeneNutzdatenliste(request);
  if (liste == nullptr) return kFremdeNutzdatenliste;
  plugin2::iface::ITransferDaten& transferDaten = request.getTransferDaten();
  const std::size_t n = liste->size();
  const int gesamt = static_cast<int>(n);
  const std::unique_ptr<plugin2::iface::IProgressReporter> fortschritt =
      createProgressReporter(context.getHostContext());
  int ergebnis = kErfolg;
  for (std::size_t i = 0; i < n; ++i) {
    // Sent before the block runs, so i is the number of finished blocks: the first of three
    // reports 0 of 3.
    if (fortschritt) fortschritt->report(kFortschrittVerarbeitung, static_cast<int>(i), gesamt);
    ergebnis =
        mergeResult(ergebnis, schritt_->run(transferDaten, liste->at(i), context, fehlerliste));
    if (!canContinue(ergebnis)) break;
  }
  // Also reached after the break: a hard code in the second of three blocks gives the reports 0, 1
  // and 3 of 3. An empty list gives 0 of 0.
  if (fortschritt) fortschritt->report(kFortschrittVerarbeitung, gesamt, gesamt);
  return ergebnis;
}

// Counts the loop itself as well as its child, unlike Composite, which only sums its children.
std::uint32_t LoopNutzdaten::countSteps(const std::string& className) const {
  return schritt_->countSteps(className) + countLeaf(typeid(*this), className);
}

}  // namespace ivra::tvx2
