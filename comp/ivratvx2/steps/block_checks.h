// The checks of one data block outside the generated plausibility rules: reserved Zusatz/Info
// texts of the NutzdatenHeader, one header or payload attribute against its allowed values,
// the tax number of a case kind against the receiving tax office, fields the form marks as
// inserted, and the receiver against the processing property "validReceiver".
// CheckContent (with its default code) and CheckStNr write rule errors into the result list;
// every other outcome is a log line and a code. The steps keep only their constructor values;
// the meta data are borrowed from the form validator, which outlives them.
#pragma once

#include <string>
#include <vector>

#include "comp/ivratvx2/data_processing_info.h"
#include "comp/ivratvx2/steps/processing_step.h"
#include "comp/ivratvx2/tvx_daten.h"
#include "rules/meta/meta_interfaces.h"

namespace ivra::tvx2 {

class CheckNdhZusatzInfo : public Blatt<INutzdatenProcessingStep> {
 public:
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;
};

class CheckContent : public Blatt<INutzdatenProcessingStep> {
 public:
  // The allowed values are the pieces of the text split at ",", ":" and ";" (empty pieces
  // kept); a failure writes the rule error and answers kPlausibilitaetsfehler.
  CheckContent(std::string name, TVXDaten::TextGetter getter, const std::string& erlaubt,
               int regelNummer, std::string meldung);
  // A failure is only logged and answers the code.
  CheckContent(std::string name, TVXDaten::TextGetter getter, const std::string& erlaubt, int code);
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  std::string name_;
  TVXDaten::TextGetter getter_;
  std::vector<std::string> erlaubt_;
  int regelNummer_;
  std::string meldung_;
  int code_;
};

// A tax number of a block sent to a tax office (receiver id "F") must start with the office.
class CheckStNr : public Blatt<INutzdatenProcessingStep> {
 public:
  explicit CheckStNr(TVXIdentifier feld) : feld_(std::move(feld)) {}
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  TVXIdentifier feld_;
};

class CheckEingefuegtKennzeichen : public Blatt<INutzdatenProcessingStep> {
 public:
  explicit CheckEingefuegtKennzeichen(const zelvarrules_52_0::IMetaDatenartVZApp& meta)
      : meta_(meta) {}
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp& meta_;
};

class CheckEmpfaenger : public Blatt<INutzdatenProcessingStep> {
 public:
  // The receiver type is the first character of "validReceiver" ("F" without one).
  explicit CheckEmpfaenger(DataProcessingInfo& info);
  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;
  // The check of a trimmed receiver and receiver id against the receiver type.
  virtual int pruefeEmpfaenger(const std::string& empfaenger, const std::string& empfaengerId,
                               const plugin2::iface::IDefdaten& defdaten);

 private:
  std::string typ_;
};

// The field meta data the form knows under the name; null when it knows none. An answer that
// holds no field pointer raises boost::bad_any_cast.
const zelvarrules_52_0::IMetaFeld* metaFeld(const zelvarrules_52_0::IMetaDatenartVZApp& meta,
                                            const std::string& name);
// The container meta data the form knows under the path; null when it knows none or the
// answer holds no container.
const zelvarrules_52_0::IMetaContainer* metaContainer(
    const zelvarrules_52_0::IMetaDatenartVZApp& meta, const std::string& pfad);

}  // namespace ivra::tvx2
