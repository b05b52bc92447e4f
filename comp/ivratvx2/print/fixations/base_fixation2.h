// BaseFixation2 is the plug-in's general fixation class: the print variables every printout
// needs, whatever the form. execute exports the run and header variables (signed and test
// flags, operating mode, print version and footer, hash code, transmission date and time,
// the field variables the template lists, in print mode DEBUG the debug variables, the print
// mode and its hint); the further operations export what depends on the submission's content
// (sender blocks, taxpayer names, tax office, period, tax number, output file name).
//
// The engine never creates it: a form's fixation class makes one as a local object for one
// call and calls its operations. It keeps no state between calls; every operation reads its
// arguments, the engine's stores and the print data, and writes print variables: two into the
// global store ("export.steuerfall.istSigniert", "export.ivraprint.betriebsmodus"), all others
// into the export map. The configuration map is only read.
// Calls between the operations go through the virtual functions, so a derived class that
// overrides one changes what execute runs. A failed precondition is a PrintException thrown
// by value; everything else is a log line. One object is used by one thread.
#pragma once

#include <string>
#include <vector>

#include "host/print2/base_object.h"
#include "host/print2/components.h"
#include "host/print2/data_set_service.h"
#include "host/print2/print_daten.h"
#include "host/print2/variables.h"
#include "host/processing_interfaces.h"

namespace ivra::print2::businesslogic {

// The source name the exceptions of the class carry.
extern const char kBaseFixation2Quelle[];

// Relative paths of a sender's name parts (appended to a base path): entries 1 to 5 are name
// parts, 8 the telephone field, 9 the e-mail field; 6 and 7 are not used.
struct SenderNamePaths {
  std::string eintrag[9];
  const std::string& operator[](int nummer) const { return eintrag[nummer - 1]; }
};

// Relative paths of one kind of address: 1 to 3 the parts of the street line, 5 the postcode,
// 6 the town, 7 the leading part of a foreign postcode line, 8 the PO box number; 4 unused.
struct SenderAddressPaths {
  std::string eintrag[8];
  const std::string& operator[](int nummer) const { return eintrag[nummer - 1]; }
};

// The sixteen field paths of an entrepreneur or adviser sender block.
struct SenderFeldPfade {
  std::string bezeichnung;
  std::string vorname;
  std::string name;
  std::string strasse;
  std::string hausnummer;
  std::string hausnummerZusatz;
  std::string plz;
  std::string ort;
  std::string land;
  std::string auslandsPlz;
  std::string postfach;
  std::string postfachPlz;
  std::string postfachOrt;
  std::string grosskundenPlz;
  std::string telefon;
  std::string email;
};

class BaseFixation2 : public FormatFixationExternalClass {
 public:
  BaseFixation2();
  ~BaseFixation2() override;

  void execute(FormatState* state, std::vector<std::string> argumente,
               SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap) override;
  void afterExecute(FormatState* state) override;

  // The tax number in the Land's display form, with the configuration's "prefix.steuernummer"
  // before it, into the variable; false (and a level-4 line) when the host cannot convert it.
  virtual bool convertSteuernummer(plugin2::iface::IDefdaten* defdaten,
                                   const std::string& steuernummer, SimplyTypedMap* konfiguration,
                                   SimplyTypedMap* exportMap, const std::string& variablenName);
  // A sender block from a base path and path records; false when no name line results.
  virtual bool exportSenderBlock(FormatState* state, SimplyTypedMap* konfiguration,
                                 SimplyTypedMap* exportMap, int nummer, std::string ueberschrift,
                                 int namensLayout, std::string basisPfad,
                                 SenderNamePaths namensPfade, SenderAddressPaths inland,
                                 SenderAddressPaths ausland, SenderAddressPaths postfach);
  // An entrepreneur or adviser block; false (nothing set) without a designation or name field.
  virtual bool exportSender(FormatState* state, SimplyTypedMap* konfiguration,
                            SimplyTypedMap* exportMap, int nummer, const std::string& ueberschrift,
                            const SenderFeldPfade& pfade);
  // Period word + " " + year into the variable. Always true.
  virtual bool exportPeriod(SimplyTypedMap* exportMap, const std::string& variablenName,
                            const std::string& jahr, const std::string& zeitraum);
  // Whether the case counts as signed; PrintException without print data.
  virtual bool checkSteuerfall(plugin2::iface::IPrintDaten* printDaten);
  virtual void exportBlockDescription(bool teilen, bool ersteVariante, const std::string& nameA,
                                      const std::string& nameB, const std::string& nameC,
                                      const std::string& nameD, const std::string& nameE,
                                      SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap);
  virtual void exportTaxpayerNames(BaseIntrusivePtr<DataSetServiceIVrADataImpl> service,
                                   SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap);
  virtual void exportOperatingMode(FormatState* state,
                                   BaseIntrusivePtr<FormatStateVariables>& global);
  virtual void exportPrintVersion(plugin2::iface::IPrintDaten* printDaten,
                                  BaseIntrusivePtr<FormatStateVariables>& global,
                                  SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap);
  // Hooks run after the operating mode is set; they do nothing here.
  virtual void onClientMode(BaseIntrusivePtr<FormatStateVariables>& global);
  virtual void onServerMode(BaseIntrusivePtr<FormatStateVariables>& global);
  // "42, 3, 2, 0" -> "42.3.2": the part before the last comma, commas as dots, no blanks.
  virtual std::string convertText(const std::string& text);
  // The text without a leading "check".
  virtual std::string stripCheckPrefix(const std::string& text);
  virtual void exportHashcode(const std::string& hashcode, SimplyTypedMap* exportMap);
  virtual void exportTransmissionTime(plugin2::iface::IPrintDaten* printDaten,
                                      SimplyTypedMap* exportMap);
  // In print mode DEBUG: the variables the debug fields base name ".1", ".2", ... name.
  virtual void exportFieldValues(FormatState* state, SimplyTypedMap* exportMap,
                                 const std::string& basisName);
  virtual void exportSignedFlag(BaseIntrusivePtr<FormatStateVariables>& global,
                                plugin2::iface::IPrintDaten* printDaten);
  virtual void exportTestFlag(BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service,
                              SimplyTypedMap* exportMap);
  virtual void exportPrintMode(int druckmodus, SimplyTypedMap* exportMap);
  // One exportDataField per path of the configuration variable's comma-separated list.
  virtual void exportFieldVariables(FormatState* state, SimplyTypedMap* konfiguration,
                                    SimplyTypedMap* exportMap, const std::string& listenName,
                                    bool optional);

  // The data supplier's block from six field paths.
  void exportSenderFromPaths(FormatState* state, SimplyTypedMap* konfiguration,
                             SimplyTypedMap* exportMap, int nummer, const std::string& ueberschrift,
                             const std::string& namePfad, const std::string& strassePfad,
                             const std::string& plzPfad, const std::string& ortPfad,
                             const std::string& telefonPfad, const std::string& emailPfad);
  // The receiving tax office's name, or its number when the host does not know it.
  void exportFinanzamtName(plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* exportMap);
  // Year + Datenart + tax number [+ "_Preview"] + ".pdf" into "ivraprint.output.filename".
  void exportOutputFileName(plugin2::iface::ITransferDaten* transferDaten, const std::string& jahr,
                            const std::string& steuernummer, SimplyTypedMap* exportMap);
  void exportUnterfallart(const std::string& unterfallart, SimplyTypedMap* exportMap);
};

// The print mode of the global store (0 when it holds none).
int leseDruckmodus(const FormatStateVariables& global);

}  // namespace ivra::print2::businesslogic
