// CheckRabeDaten decides whether a data block may carry reference (RABE) data at all and
// checks their form: the RabeId's structure and check character, the VerifikationsId's length
// and characters, and every ReferenzId as a version-4 UUID on a field with a value that may
// carry one, unique within the block. The first finding ends the step with its code and one
// log line; nothing is written into the result list. Keeps only its constructor values; the
// meta data are borrowed from the form validator.
#pragma once

#include <string>

#include "comp/ivratvx2/steps/processing_step.h"
#include "comp/ivratvx2/tvx_daten.h"
#include "rules/meta/meta_interfaces.h"

namespace ivra::tvx2 {

class CheckRabeDaten : public Blatt<INutzdatenProcessingStep> {
 public:
  // testmerkerListe: the allowed Testmerker values separated by "|", read when the test is on.
  CheckRabeDaten(const zelvarrules_52_0::IMetaDatenartVZApp& meta, bool rabeErlaubt,
                 bool testmerkerPruefen, std::string testmerkerListe);
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp& meta_;
  bool rabeErlaubt_;
  bool testmerkerPruefen_;
  std::string testmerkerListe_;
};

// False for an empty value; true for an empty list; else whether the value is one of the
// list's "|"-separated pieces.
bool istInListe(const std::string& wert, const std::string& liste);
// 32 characters "rc", a day number 001 to 366, and a check character over the first 31.
bool istGueltigeRabeId(const std::string& rabeId);
// A version-4 UUID in text form; on false the reason is set.
bool istUuidV4(const std::string& text, std::string& grund);

}  // namespace ivra::tvx2
