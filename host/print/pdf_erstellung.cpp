/*
 * Turns a print template and the print data into a PDF document and hands it to the caller's
 * output or writes it to a file. createPdf parses the template, picks the configuration for the
 * print mode and lets one Druckauftrag do the run, whose finished layout is then rendered. The run
 * sets up variables, fields and components first and then walks the template's document, telling
 * the components when each part starts and ends while the text goes into a PageLayout. Components,
 * conditions and placeholders meet in one FormatState, so what a component sets at a start event
 * can show up in the line that follows. Failures inside the run travel as exceptions and become
 * return codes in createPdf.
 */
#include "host/print/pdf_erstellung.h"

#include <locale>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "host/print/document_output.h"
#include "host/print/engine_conditions.h"
#include "host/print/page_layout.h"
#include "host/print/template_document.h"
#include "host/print2/components.h"
#include "host/print2/data_set_service.h"

namespace ivra::print2::host {

namespace {

using plugin2::iface::IHostLogger;
using plugin2::iface::IPrintDaten;

// A constant with static lifetime because formZeile returns a reference to it and many callers
// keep a reference to what attribute gives back. A temporary as the fallback could leave them
// dangling.
const std::string kLeer;
const std::string kJa = "ja";

// A fault of the template or of the engine's own part, as opposed to an exception that a print
// class throws; deliberately no std::exception.
struct VorlagenFehler {
  // Becomes the return value of createPdf, while the text goes to the log.
  int code;
  std::string text;
};

// A mode without a name gives an empty text, which waehleKonfiguration takes as matching no list.
std::string modusName(int modus) {
  switch (modus) {
    case kPrintModeUnknown:
      return "UNKNOWN";
    case kPrintModePreview:
      return "PREVIEW";
    case kPrintModeLive:
      return "LIVE";
    case kPrintModeDebug:
      return "DEBUG";
    default:
      return "";
  }
}

// The number has to use up the whole text, otherwise the fallback is taken: "12.5" gives 12.5, but
// "12,5" stops at the comma and "10mm" at the "m". The classic locale keeps the decimal point
// independent of the process locale. Negative numbers pass.
double zahl(const std::string& text, double fallback) {
  if (text.empty()) return fallback;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double wert = 0;
  in >> wert;
  if (in.fail() || !in.eof()) return fallback;
  return wert;
}

// Reads into a wider type so that a number outside the int range is refused rather than cut:
// "2147483648" gives false. On failure wert stays as it was, which leseDatenfelder uses to keep a
// default.
bool ganzzahl(const std::string& text, int& wert) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  long long gelesen = 0;
  in >> gelesen;
  if (in.fail() || !in.eof() || gelesen < INT32_MIN || gelesen > INT32_MAX) return false;
  wert = static_cast<int>(gelesen);
  return true;
}

// Splits at whitespace; several blanks in a row give no empty words.
std::vector<std::string> woerter(const std::string& text) {
  std::vector<std::string> ergebnis;
  std::istringstream in(text);
  for (std::string wort; in >> wort;) ergebnis.push_back(wort);
  return ergebnis;
}

// The template instance handed to the components with the start and end events. A run has one,
// named after the root element's name attribute.
class VorlagenInstanz : public FormatTemplateInstanceAbstract {
 public:
  explicit VorlagenInstanz(std::string name) : template_(std::move(name)) {}
  const FormatTemplate& getTemplate() const override { return template_; }

 private:
  FormatTemplate template_;
};

// The variable children (varname, varstringwert or varintwert) of an element into a map.
void leseVariablen(const TemplateElement& element, SimplyTypedMap& ziel, IHostLogger& logger) {
  // Other child elements are passed over, so variables may stand beside them. A variable without a
  // name stops the print, while a bad number only costs that variable.
  for (const TemplateElement& kind : element.children) {
    if (kind.name != "variable") continue;
    const std::string& name = kind.attribute("varname", kLeer);
    if (name.empty()) {
      throw VorlagenFehler{kPdfVorlageUnbrauchbar,
                           "Eine Variable in <" + element.name + "> hat keinen varname"};
    }
    // varintwert wins when both attributes are there. If it is no whole number the variable stays
    // unset; varstringwert is not tried in its place.
    if (kind.hasAttribute("varintwert")) {
      int wert = 0;
      if (!ganzzahl(kind.attribute("varintwert", kLeer), wert)) {
        logger.log(3, "Variable " + name + ": varintwert ist keine Ganzzahl - wird ignoriert");
        continue;
      }
      ziel.setIntVariable(name, wert);
    } else {
      ziel.setStringVariable(name, kind.attribute("varstringwert", kLeer));
    }
  }
}

// One print run: call run once, then read layout, or call abbrechen if run threw. The context
// stack, the field maps and the pages grow during the run and are not reset, so a second document
// needs a new object.
class Druckauftrag {
 public:
  // The template elements, the options, the logger and the factory are kept by reference and have
  // to outlive the object. The layout's callback captures this, so the object must stay at its
  // address.
  Druckauftrag(IHostLogger& logger, const EngineOptionen& optionen, ObjectFactory& factory,
               IPrintDaten* printDaten, const TemplateElement& wurzel,
               const TemplateElement& konfiguration, const TemplateElement& dokument)
      : logger_(logger),
        optionen_(optionen),
        factory_(factory),
        printDaten_(printDaten),
        wurzel_(wurzel),
        konfiguration_(konfiguration),
        dokument_(dokument),
        instanz_(wurzel.attribute("name", kLeer)),
        layout_([this](int endet, int beginnt) { seitenwechsel(endet, beginnt); }) {}

  void run() {
    // The order of these steps matters. leseDatenfelder adds to service_, sammleFelder leaves out
    // the paths that leseDatenfelder has found, and the fixation notifies the components, so they
    // have to exist by then.
    setzeGlobale();
    service_ = BaseIntrusivePtr<DataSetServiceIVrADataImpl>(
        new DataSetServiceIVrADataImpl(printDaten_));
    leseDatenfelder();
    state_.registerService(DataSetServiceIVrADataImpl::getDataSetServiceName(), service_);
    sammleFelder();
    erzeugeKomponenten();
    fuehreFixierungAus();

    // Outermost context of the walk; the contexts of field blocks and lines are opened inside it
    // and closed again before it.
    state_.openContext(false);
    jeder([&](IteratorAttendant& k) { k.startIteration(&state_); });
    jeder([&](IteratorAttendant& k) { k.startVordruck(&state_, &instanz_, 1); });
    // The layout reports changes from one page to the next, so the start of the first page and the
    // end of the last one are announced here by hand.
    jeder([&](IteratorAttendant& k) { k.startSeite(&state_, 1); });
    gehe(dokument_);
    // Read after the walk, when no further page can be added.
    const int letzte = layout_.currentPage();
    jeder([&](IteratorAttendant& k) { k.endSeite(&state_, letzte); });
    // The ends run through the components backwards, so the component that started first ends
    // last. endSeite is the exception and runs forwards, here as in seitenwechsel.
    jederRueckwaerts([&](IteratorAttendant& k) { k.endVordruck(&state_, &instanz_, 1); });
    jederRueckwaerts([&](IteratorAttendant& k) { k.endIteration(&state_); });
    state_.closeContext();
  }

  // Tells every component that the run is abandoned; what they throw now is only logged.
  void abbrechen() {
    // Each call has its own try, so a component that throws does not keep the others from hearing
    // of the abort. When the set-up fails, this reaches components that have not seen
    // startIteration; a component must cope with that.
    for (const auto& komponente : komponenten_) {
      try {
        komponente->abortIteration(&state_);
      } catch (...) {
        logger_.log(3, "Komponente " + komponente->getName() +
                           ": Fehler beim Abbruch des Drucks - wird ignoriert");
      }
    }
  }

  // The reference is good for as long as the run object lives, so rendering has to happen before
  // it goes out of scope.
  const PageLayout& layout() const { return layout_; }

 private:
  // Calls f for the components in the order in which the renderer lists them. An exception from
  // one ends the loop and the run.
  template <typename F>
  void jeder(F f) {
    for (const auto& komponente : komponenten_) f(*komponente);
  }
  // The same in reverse order, used for most end events so that starts and ends nest like
  // brackets.
  template <typename F>
  void jederRueckwaerts(F f) {
    for (auto it = komponenten_.rbegin(); it != komponenten_.rend(); ++it) f(**it);
  }

  // Called by the layout in the middle of placing a paragraph or a field line. Components may
  // therefore get endSeite and startSeite between startDataField and endDataField.
  void seitenwechsel(int endet, int beginnt) {
    jeder([&](IteratorAttendant& k) { k.endSeite(&state_, endet); });
    jeder([&](IteratorAttendant& k) { k.startSeite(&state_, beginnt); });
  }

  // The template's variables are set first, so that the engine's own values below replace a
  // template variable of the same name.
  void setzeGlobale() {
    SimplyTypedMap& global = state_.globalVariables()->getOwnVariables();
    for (const TemplateElement& kind : wurzel_.children) {
      if (kind.name == "globalevariablen") leseVariablen(kind, global, logger_);
    }
    global.setIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), optionen_.druckmodus);
    // Without a configured value a variable of this name from the template stays in force.
    if (!optionen_.betriebsmodus.empty()) {
      global.setStringVariable("ivra.betriebsmodus", optionen_.betriebsmodus);
    }
    global.setStringVariable("ivra.print.ivraPrintVersion", kEngineVersion);
  }

  // Makes data fields from the template itself, with no entry in the print data behind them. They
  // go to the service and, under their kennung, into extraFelder_, where felder looks first.
  void leseDatenfelder() {
    for (const TemplateElement& kind : wurzel_.children) {
      if (kind.name != "datenfeld") continue;
      DataFieldInfo info;
      info.kennung = kind.attribute("kennung", kLeer);
      if (info.kennung.empty()) {
        throw VorlagenFehler{kPdfVorlageUnbrauchbar, "Ein <datenfeld> hat keine kennung"};
      }
      info.wert = kind.attribute("wert", kLeer);
      info.feldformat = kind.attribute("feldformat", kLeer);
      info.format = kind.attribute("format", kLeer);
      // Falls back to the general format, which therefore has to be read on the line before.
      info.datumsformat = kind.attribute("datumsformat", info.format);
      info.vordefiniertesFormat = kind.attribute("vordefiniert", kLeer);
      info.kennzahl = kind.attribute("kennzahl", kLeer);
      info.sachbereich = kind.attribute("sachbereich", kLeer);
      info.referenzId = kind.attribute("referenzid", kLeer);
      info.sonderdruck = kind.attribute("sonderdruck", kLeer);
      // A missing attribute gives -1. The result is ignored on purpose of the default: text that
      // is no whole number leaves the value DataFieldInfo starts with.
      ganzzahl(kind.attribute("nachkommastellen", "-1"), info.nachkommastellen);
      BaseIntrusivePtr<DataItemDataField> feld = makeDataItemDataField(info);
      BaseIntrusivePtr<DataItemSetIVrAData2> item =
          dynamicPointerCast<DataItemSetIVrAData2>(feld->getDataItem());
      for (const TemplateElement& eigenschaft : kind.children) {
        if (eigenschaft.name != "eigenschaft") continue;
        const std::string& name = eigenschaft.attribute("name", kLeer);
        const std::string& wert = eigenschaft.attribute("wert", kLeer);
        const std::string& typ = eigenschaft.attribute("typ", kLeer);
        int zahlWert = 0;
        // A value that does not fit its declared type is kept as text instead of being dropped:
        // typ "unsigned" with "-5" ends up as the string property "-5".
        if (typ == "int" && ganzzahl(wert, zahlWert)) {
          item->addIntProperty(name, zahlWert);
        } else if (typ == "unsigned" && ganzzahl(wert, zahlWert) && zahlWert >= 0) {
          item->addUnsignedProperty(name, static_cast<std::uint32_t>(zahlWert));
        } else {
          item->addStringProperty(name, wert);
        }
      }
      // A later datenfeld with the same kennung takes the place of the earlier one in this map.
      extraFelder_[info.kennung] = feld;
      service_->addDataField(feld);
    }
  }

  // The instances of the paths the template's field lines name, in the order of the print
  // data. Only these are made into data fields: a block may hold millions of entries the
  // template never prints. The list of every field is made while it is laid out (alleZeilen).
  void sammleFelder() {
    if (printDaten_ == nullptr) return;
    std::set<std::string> gesucht;
    sammlePfade(dokument_, gesucht);
    // felder prints a path from extraFelder_ when it is there and does not look at the print data
    // then, so making instances for it would be wasted work.
    for (const auto& extra : extraFelder_) gesucht.erase(extra.first);
    // Returns before the cursor is made, which saves the whole pass over the print data.
    if (gesucht.empty()) return;
    std::unique_ptr<plugin2::iface::IPrintDatenIterator> cursor(printDaten_->createIterator());
    if (!cursor) return;
    // Neighbours mostly share their path, so the lookup is made once for each run of a path.
    std::string letzterPfad;
    bool letzterGesucht = false;
    // Forces a lookup for the first entry, even if its path happens to equal the initial
    // letzterPfad.
    bool erster = true;
    for (; cursor->hasNext(); cursor->next()) {
      const plugin2::iface::IPrintIdentifier* identifier = cursor->getPrintIdentifier();
      if (identifier == nullptr) continue;
      const std::string& pfad = identifier->getName();
      if (erster || pfad != letzterPfad) {
        letzterPfad = pfad;
        letzterGesucht = gesucht.count(pfad) != 0;
        erster = false;
      }
      if (!letzterGesucht) continue;
      BaseIntrusivePtr<DataField> feld(makeDataFieldFromPrintDaten(*printDaten_, *cursor));
      // Stored under the kennung of the field but looked up in felder by the template's pfad, so
      // the two have to be the same text for a line to appear. Fields with the same kennung keep
      // the order of the print data.
      instanzen_[feld->getKennung()].push_back(feld);
    }
  }
  static void sammlePfade(const TemplateElement& element, std::set<std::string>& pfade) {
    // Goes through blocks and alternatives without looking at their conditions, which are
    // evaluated during the walk. Paths that end up unprinted can therefore be among those
    // collected.
    for (const TemplateElement& kind : element.children) {
      if (kind.name == "feld") pfade.insert(kind.attribute("pfad", kLeer));
      sammlePfade(kind, pfade);
    }
  }

  // Does not return null: an unregistered class ends the print. wofuer appears in messages only.
  // Whether the object has the type that is needed is checked by the caller with a cast.
  BaseIntrusivePtr<BaseObject> erzeuge(const std::string& klasse, const std::string& wofuer) {
    BaseIntrusivePtr<BaseObject> objekt = factory_.createObject(klasse);
    if (!objekt) {
      throw VorlagenFehler{kPdfKlasseUnbekannt, "Die Klasse \"" + klasse + "\" (" + wofuer +
                                                    ") ist in der Objektfabrik nicht registriert"};
    }
    logger_.log(1, "Druckklasse " + klasse + " erzeugt (" + wofuer + ")");
    return objekt;
  }

  // Works in two passes, so a verwende may name a komponente wherever it stands in the
  // configuration. The order of the verwende elements becomes the order of the events. A component
  // named twice is created twice, one that is not named is not created, and of two definitions
  // with one name the later counts.
  void erzeugeKomponenten() {
    std::map<std::string, const TemplateElement*> komponenten;
    for (const TemplateElement& kind : konfiguration_.children) {
      if (kind.name == "komponente") komponenten[kind.attribute("name", kLeer)] = &kind;
    }
    const TemplateElement* renderer = konfiguration_.child("renderer");
    // A configuration without a renderer is allowed; the document is then printed without
    // components.
    if (renderer == nullptr) return;
    int index = 0;
    for (const TemplateElement& verwende : renderer->children) {
      if (verwende.name != "verwende") continue;
      const std::string& name = verwende.attribute("komponente", kLeer);
      auto it = komponenten.find(name);
      if (it == komponenten.end()) {
        throw VorlagenFehler{kPdfVorlageUnbrauchbar,
                             "Der Renderer verwendet die unbekannte Komponente \"" + name + "\""};
      }
      const std::string& klasse = it->second->attribute("klassenname", kLeer);
      BaseIntrusivePtr<IteratorAttendant> komponente =
          dynamicPointerCast<IteratorAttendant>(erzeuge(klasse, "Komponente " + name));
      if (!komponente) {
        throw VorlagenFehler{kPdfKlasseUnbekannt,
                             "Die Klasse \"" + klasse + "\" ist kein IteratorAttendant"};
      }
      // A fresh map for each component, so parameters do not carry over from one to the next.
      SimplyTypedMap parameter;
      leseVariablen(*it->second, parameter, logger_);
      komponente->setName(name);
      // Counts the components actually used, from 0, not the definitions in the configuration.
      komponente->setIndex(index++);
      komponente->setParameters(parameter);
      komponenten_.push_back(komponente);
    }
  }

  // Runs the optional fixation class once, before the first context is opened and before anything
  // is laid out. The components are told before and after it.
  void fuehreFixierungAus() {
    const TemplateElement* element = wurzel_.child("fixierungsklasse");
    if (element == nullptr) return;
    const std::string& klasse = element->attribute("klassenname", kLeer);
    BaseIntrusivePtr<FormatFixationExternalClass> fixierung =
        dynamicPointerCast<FormatFixationExternalClass>(erzeuge(klasse, "Fixierung"));
    if (!fixierung) {
      throw VorlagenFehler{kPdfKlasseUnbekannt,
                           "Die Klasse \"" + klasse + "\" ist keine Fixierungsklasse"};
    }
    SimplyTypedMap konfiguration;
    leseVariablen(*element, konfiguration, logger_);
    std::vector<std::string> argumente;
    PrintUtil_splitStringX(element->attribute("argumente", kLeer), ",", argumente);
    SimplyTypedMap exportMap;
    jeder([&](IteratorAttendant& k) { k.startFixierung(&state_); });
    fixierung->execute(&state_, argumente, &konfiguration, &exportMap);
    // Copies the results into the global variables before afterExecute and before the walk of the
    // document, so both come after the values are in place.
    state_.globalVariables()->getOwnVariables().setAll(exportMap);
    // Only a check of what the template announces: a missing export variable is logged and the
    // print goes on.
    std::vector<std::string> erwartet;
    PrintUtil_splitStringX(element->attribute("exportvariablen", kLeer), ",", erwartet);
    for (const std::string& name : erwartet) {
      if (!exportMap.hasVariable(name)) {
        logger_.log(2, "Die Fixierungsklasse " + klasse + " hat die Exportvariable " + name +
                           " nicht gesetzt");
      }
    }
    fixierung->afterExecute(&state_);
    jederRueckwaerts([&](IteratorAttendant& k) { k.endFixierung(&state_); });
  }

  // Replaces each ${name} by the variable's value. In "Summe ${x} EUR" start is 6 and ende is 9,
  // so one character from position 8 is the name and reading goes on at 10. A name that cannot be
  // read leaves nothing in its place. Inserted values are not searched for further placeholders.
  std::string ersetze(const std::string& text) const {
    std::string ergebnis;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t start = text.find("${", pos);
      // The second search must not run when the first found nothing, because npos + 2 wraps round
      // to 1. An opening "${" without its brace is copied unchanged with the rest of the text.
      const std::size_t ende = start == std::string::npos ? start : text.find('}', start + 2);
      if (start == std::string::npos || ende == std::string::npos) {
        ergebnis.append(text, pos, std::string::npos);
        break;
      }
      ergebnis.append(text, pos, start - pos);
      std::string wert;
      if (readVariable(state_, text.substr(start + 2, ende - start - 2), wert)) ergebnis += wert;
      pos = ende + 1;
    }
    return ergebnis;
  }

  // True when all conditions directly under the element hold, and also when it has none. The first
  // one that fails ends the check, so those after it are neither created nor evaluated. An unknown
  // condition ends the print instead of counting as false.
  bool bedingungenErfuellt(const TemplateElement& element) {
    for (const TemplateElement& kind : element.children) {
      if (kind.name != "bedingung") continue;
      const std::string& klasse = kind.attribute("auswerten", kLeer);
      // A class registered in the factory takes precedence over an engine condition of the same
      // name.
      BaseIntrusivePtr<FormatConditionalAssignmentPredicate> bedingung =
          factory_.isRegistered(klasse)
              ? dynamicPointerCast<FormatConditionalAssignmentPredicate>(
                    erzeuge(klasse, "Bedingung"))
              : createEngineCondition(klasse);
      if (!bedingung) {
        throw VorlagenFehler{kPdfKlasseUnbekannt,
                             "Die Bedingung \"" + klasse + "\" ist unbekannt oder keine Bedingung"};
      }
      EntryMap parameter;
      // The remaining attributes of the element become the parameters of the condition; the two
      // left out here are read by this method itself.
      for (const auto& attribut : kind.attributes) {
        if (attribut.first != "auswerten" && attribut.first != "nicht") {
          parameter.setEntry(attribut.first, attribut.second);
        }
      }
      bedingung->setParameters(parameter);
      bool wahr = bedingung->evaluate(&state_);
      // The negation comes before the log entry, so the log shows the result that decides about
      // the element.
      if (kind.attribute("nicht", kLeer) == kJa) wahr = !wahr;
      logger_.log(1, "Bedingung " + klasse + " in <" + element.name + " " +
                         element.attribute("name", kLeer) + ">: " + (wahr ? "wahr" : "falsch"));
      if (!wahr) return false;
    }
    return true;
  }

  // Walks the children in document order and calls itself for blocks and the chosen alternative.
  // Text is expanded when its turn comes, so it sees the variables as the components have left
  // them up to that point.
  void gehe(const TemplateElement& behaelter) {
    for (const TemplateElement& element : behaelter.children) {
      const std::string& name = element.name;
      // Conditions have been evaluated by the branch that descended into this container, so there
      // is nothing left to do with them here.
      if (name == "bedingung") continue;
      if (name == "text") {
        jeder([&](IteratorAttendant& k) { k.startText(&state_); });
        const std::string& ausrichtung = element.attribute("ausrichtung", kLeer);
        // Whitespace is collapsed before the variables are filled in, so this step does not touch
        // blanks inside their values. A size that is missing or unreadable becomes 10 points, an
        // unreadable space or indent 0.
        layout_.paragraph(ersetze(collapseWhitespace(element.text)),
                          zahl(element.attribute("groesse", kLeer), 10),
                          element.attribute("fett", kLeer) == kJa,
                          ausrichtung == "mitte"    ? Ausrichtung::Mitte
                          : ausrichtung == "rechts" ? Ausrichtung::Rechts
                                                    : Ausrichtung::Links,
                          zahl(element.attribute("abstand", kLeer), 0),
                          zahl(element.attribute("einzug", kLeer), 0));
        jederRueckwaerts([&](IteratorAttendant& k) { k.endText(&state_); });
      } else if (name == "abstand") {
        layout_.space(zahl(element.attribute("hoehe", kLeer), 0));
      } else if (name == "seitenkopf") {
        layout_.pageHeader(ersetze(collapseWhitespace(element.text)));
      } else if (name == "seitenumbruch") {
        layout_.pageBreak();
      } else if (name == "wasserzeichen") {
        jeder([&](IteratorAttendant& k) { k.startWasserzeichen(&state_); });
        layout_.watermark(ersetze(collapseWhitespace(element.text)),
                          zahl(element.attribute("groesse", kLeer), 40));
        jederRueckwaerts([&](IteratorAttendant& k) { k.endWasserzeichen(&state_); });
      } else if (name == "block") {
        // The conditions are evaluated once, before the block; variables that change inside it do
        // not stop it halfway.
        if (bedingungenErfuellt(element)) gehe(element);
      } else if (name == "auswahl") {
        // Prints the first alternative whose conditions hold, or nothing if none does. The number
        // counts skipped alternatives too: if the second is the first to hold, the components get
        // 2.
        int nummer = 0;
        for (const TemplateElement& alternative : element.children) {
          if (alternative.name != "alternative") continue;
          ++nummer;
          if (!bedingungenErfuellt(alternative)) continue;
          jeder([&](IteratorAttendant& k) { k.startAlternative(&state_, nummer); });
          gehe(alternative);
          jederRueckwaerts([&](IteratorAttendant& k) { k.endAlternative(&state_, nummer); });
          break;
        }
      } else if (name == "felder") {
        felder(element);
      } else {
        // An unknown element stops the print, so a misspelt one cannot silently leave a piece out
        // of the document.
        throw VorlagenFehler{kPdfVorlageUnbrauchbar,
                             "Unbekanntes Element <" + name + "> in <" + behaelter.name + ">"};
      }
    }
  }

  // The texts shared by the lines of one felder element, still with their placeholders; feldZeile
  // expands them anew for each line.
  struct Zeilenvorgaben {
    std::string kennzahl;
    std::string wert;
    std::string ueberschrift;
    // Passed on by reference and cleared by the first line, whether that comes from alleZeilen or
    // from a feld, so the section is begun once.
    bool erste = true;
  };

  // Prints one section of field lines. The lines are gathered first, in the template's order and
  // within one feld in the order of the print data: two instances of a first path and one of a
  // second give 1a, 1b, 2a. The block events then enclose the printing.
  void felder(const TemplateElement& element) {
    struct Zeile {
      const TemplateElement* feld;
      BaseIntrusivePtr<DataField> daten;
    };
    std::vector<Zeile> zeilen;
    for (const TemplateElement& feld : element.children) {
      if (feld.name != "feld") {
        throw VorlagenFehler{kPdfVorlageUnbrauchbar,
                             "Unbekanntes Element <" + feld.name + "> in <felder>"};
      }
      const std::string& pfad = feld.attribute("pfad", kLeer);
      auto extra = extraFelder_.find(pfad);
      // A field declared in the template hides print data of the same path and gives exactly one
      // line for this feld.
      if (extra != extraFelder_.end()) {
        zeilen.push_back(Zeile{&feld, extra->second});
        continue;
      }
      auto gefunden = instanzen_.find(pfad);
      // A path without an instance gives no line, not an empty one.
      if (gefunden == instanzen_.end()) continue;
      for (const auto& daten : gefunden->second) zeilen.push_back(Zeile{&feld, daten});
    }

    int usb = 0;
    int mzi = 0;
    // Without the attribute, or with text that is no whole number, the start event and its
    // matching end event are both left out.
    const bool mitUsb = ganzzahl(element.attribute("untersachbereich", kLeer), usb);
    const bool mitMzi = ganzzahl(element.attribute("mzibereich", kLeer), mzi);
    state_.openContext(true);
    jeder([&](IteratorAttendant& k) { k.startBlock(&state_); });
    if (mitUsb) jeder([&](IteratorAttendant& k) { k.startUntersachbereich(&state_, &instanz_, usb); });
    if (mitMzi) jeder([&](IteratorAttendant& k) { k.startMziBereich(&state_, &instanz_, mzi); });

    Zeilenvorgaben vorgaben;
    vorgaben.ueberschrift = element.attribute("ueberschrift", kLeer);
    // The defaults are placeholders built from variable names, so a component can decide what is
    // shown by setting these variables at startDataField. An attribute here replaces the default
    // for the section, and one at the feld replaces it for its line.
    vorgaben.kennzahl =
        element.attribute("kennzahlspalte", "${" + getPrintOutput_VAR_FIELD_KZ() + "}");
    vorgaben.wert = element.attribute("wertspalte", "${" + getPrintOutput_VAR_FIELD_VALUE() + "}");
    // The list of all fields comes before the lines named by feld elements, and both can appear in
    // the same section.
    if (element.attribute("alle", kLeer) == kJa) alleZeilen(vorgaben);
    for (const Zeile& zeile : zeilen) feldZeile(zeile.feld, zeile.daten, vorgaben);

    // Also called when no line was printed and the section was therefore not begun.
    layout_.endSection();
    // The areas close in the opposite order of their opening, inside the block and before its
    // context goes.
    if (mitMzi) jederRueckwaerts([&](IteratorAttendant& k) { k.endMziBereich(&state_, &instanz_, mzi); });
    if (mitUsb) {
      jederRueckwaerts([&](IteratorAttendant& k) { k.endUntersachbereich(&state_, &instanz_, usb); });
    }
    jederRueckwaerts([&](IteratorAttendant& k) { k.endBlock(&state_); });
    state_.closeContext();
  }

  // A line for every field instance of the print data, in their order: each data field is made
  // for its line and let go after it, so the list holds no more than one at a time.
  void alleZeilen(Zeilenvorgaben& vorgaben) {
    if (printDaten_ == nullptr) return;
    std::unique_ptr<plugin2::iface::IPrintDatenIterator> cursor(printDaten_->createIterator());
    if (!cursor) return;
    for (; cursor->hasNext(); cursor->next()) {
      // Skips entries without an identifier, as sammleFelder does.
      if (cursor->getPrintIdentifier() == nullptr) continue;
      // The field made here lives until the call returns, and feldZeile takes it out of the
      // service again, so these two keep no hold on it beyond its line.
      feldZeile(nullptr, makeDataFieldFromPrintDaten(*printDaten_, *cursor), vorgaben);
    }
  }

  // One field line; feldElement is null for a line of the list of every field.
  void feldZeile(const TemplateElement* feldElement, const BaseIntrusivePtr<DataField>& daten,
                 Zeilenvorgaben& vorgaben) {
    // The order carries the result: open a context, make the field current, let the components
    // react to it, and only then expand the texts. Expanding earlier would miss the variables the
    // components set for this line.
    BaseIntrusivePtr<FormatStateVariables> kontext = state_.openContext(false);
    service_->setCurrentDataField(daten);
    DataField* feld = daten.get();
    jeder([&](IteratorAttendant& k) { k.startDataField(&state_, &instanz_, feld); });
    // The heading is read in the first line's context and placed with that line.
    if (vorgaben.erste) layout_.beginSection(ersetze(vorgaben.ueberschrift), 10, 3);
    vorgaben.erste = false;
    std::string platz;
    // Extra space above the line in millimetres, which a component can set during startDataField.
    // If it is absent or no number, zahl gives 0.
    kontext->getStringVariable("haru.platzDavor", platz);
    // In the list of all fields there is no template text for the line, so the field's kennung
    // serves as its label.
    const std::string beschriftung = feldElement == nullptr
                                         ? feld->getKennung()
                                         : ersetze(feldElement->attribute("text", kLeer));
    const std::string kennzahl = ersetze(
        feldElement == nullptr ? vorgaben.kennzahl
                               : feldElement->attribute("kennzahlspalte", vorgaben.kennzahl));
    const std::string wert = ersetze(feldElement == nullptr
                                         ? vorgaben.wert
                                         : feldElement->attribute("wertspalte", vorgaben.wert));
    // Stays a reference in both cases: into the template, into formZeilen_ or to kLeer, which all
    // outlive this call.
    const std::string& nummer = feldElement == nullptr ? formZeile(feld->getKennung())
                                                       : feldElement->attribute("zeile", kLeer);
    // The word is put in front only when there is a number: "26" becomes "Zeile 26", while a
    // missing number leaves the column empty.
    layout_.fieldLine(beschriftung, nummer.empty() ? nummer : "Zeile " + nummer, kennzahl, wert,
                      zahl(platz, 0));
    jederRueckwaerts([&](IteratorAttendant& k) { k.endDataField(&state_, &instanz_, feld); });
    // Updated after the line has been printed, so during the line the variable still holds the
    // value of an earlier field and a change can be noticed. A field without a Sachbereich leaves
    // it as it is.
    if (feld->hasSachbereich()) {
      state_.globalVariables()->setStringVariable(getContext_KEY_LETZTER_SB(),
                                                  feld->getSachbereich());
    }
    // Takes the field out of the service before the context closes, so that it is not taken for
    // current between two lines.
    service_->setCurrentDataField(BaseIntrusivePtr<DataField>());
    state_.closeContext();
  }

  // The form line of a path, as the first field line of the template for it gives it ("" when
  // none does): the line of a field printed by a list of every field.
  const std::string& formZeile(const std::string& pfad) {
    // The table is built on the first call, because just the list of all fields needs it. The flag
    // is needed since a template without form lines leaves the map empty, which would otherwise
    // cause a new search for each field.
    if (!formZeilenGelesen_) {
      sammleFormZeilen(dokument_);
      formZeilenGelesen_ = true;
    }
    auto it = formZeilen_.find(pfad);
    return it == formZeilen_.end() ? kLeer : it->second;
  }
  void sammleFormZeilen(const TemplateElement& element) {
    for (const TemplateElement& kind : element.children) {
      if (kind.name == "feld" && kind.hasAttribute("zeile")) {
        // emplace does not replace an existing entry, so the first feld with a line for this path
        // wins. Elements without the attribute do not take that place.
        formZeilen_.emplace(kind.attribute("pfad", kLeer), kind.attribute("zeile", kLeer));
      }
      sammleFormZeilen(kind);
    }
  }

  IHostLogger& logger_;
  const EngineOptionen& optionen_;
  ObjectFactory& factory_;
  IPrintDaten* printDaten_;
  const TemplateElement& wurzel_;
  const TemplateElement& konfiguration_;
  const TemplateElement& dokument_;
  VorlagenInstanz instanz_;
  FormatState state_;
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service_;
  // In the order of the verwende elements, which jeder follows and jederRueckwaerts reverses.
  std::vector<BaseIntrusivePtr<IteratorAttendant>> komponenten_;
  PageLayout layout_;
  // Fields declared in the template by kennung, one for each.
  std::map<std::string, BaseIntrusivePtr<DataField>> extraFelder_;
  // Fields made from the print data, limited to the paths the template names; one path can have
  // many instances.
  std::map<std::string, std::vector<BaseIntrusivePtr<DataField>>> instanzen_;
  std::map<std::string, std::string> formZeilen_;
  bool formZeilenGelesen_ = false;
};

// The configuration for the print mode: the first that lists it, else the first without list.
const TemplateElement* waehleKonfiguration(const TemplateElement& wurzel, int druckmodus) {
  // Empty for a mode modusName does not know. Such a mode can still get the configuration without
  // a list.
  const std::string modus = modusName(druckmodus);
  const TemplateElement* ohneListe = nullptr;
  for (const TemplateElement& kind : wurzel.children) {
    if (kind.name != "konfiguration") continue;
    // A missing attribute makes the configuration the fallback, whereas an attribute without words
    // makes it match no mode at all.
    if (!kind.hasAttribute("druckmodi")) {
      if (ohneListe == nullptr) ohneListe = &kind;
      continue;
    }
    for (const std::string& wort : woerter(kind.attribute("druckmodi", kLeer))) {
      // Returns at once, so a matching list wins even over a configuration without a list that
      // stands before it.
      if (!modus.empty() && wort == modus) return &kind;
    }
  }
  return ohneListe;
}

}  // namespace

PdfErstellung::PdfErstellung(IHostLogger& logger, EngineOptionen optionen)
    : logger_(logger), optionen_(std::move(optionen)) {}

PdfErstellung::~PdfErstellung() = default;

// Returns kPdfOk once the document has been passed on or written, otherwise a code that tells
// template, print class and output failures apart; the reason is in the log. The unnamed
// parameters have no influence on the result.
int PdfErstellung::createPdf(plugin2::iface::IProcessingRequest*, IPrintDaten* printDaten,
                             ObjectFactory& factory, const ProcessingInfoPairs&,
                             const std::string& pageDescription, bool, void*, bool) {
  if (printDaten == nullptr) {
    logger_.log(4, "PDF-Erstellung ohne Druckdaten aufgerufen");
    return kPdfKeineDruckdaten;
  }
  // Has to stay alive until rendering is done, because the run refers to its elements instead of
  // copying them.
  const ParsedTemplate vorlage = parseTemplate(pageDescription);
  if (!vorlage.error.empty()) {
    logger_.log(4, "Die Druckvorlage ist nicht lesbar: " + vorlage.error);
    return kPdfVorlageUnbrauchbar;
  }
  if (vorlage.root.name != "ivraprint") {
    logger_.log(4, "Die Druckvorlage hat das Wurzelelement <" + vorlage.root.name +
                       "> statt <ivraprint>");
    return kPdfVorlageUnbrauchbar;
  }
  const TemplateElement* dokument = vorlage.root.child("dokument");
  if (dokument == nullptr) {
    logger_.log(4, "Die Druckvorlage hat kein Element <dokument>");
    return kPdfVorlageUnbrauchbar;
  }
  const TemplateElement* konfiguration = waehleKonfiguration(vorlage.root, optionen_.druckmodus);
  if (konfiguration == nullptr) {
    logger_.log(4, "Die Druckvorlage hat keine Konfiguration fuer den Druckmodus " +
                       std::to_string(optionen_.druckmodus));
    return kPdfVorlageUnbrauchbar;
  }

  std::string pdf;
  try {
    // Declared outside the inner try, so that after an exception the object is still there for
    // abbrechen.
    Druckauftrag auftrag(logger_, optionen_, factory, printDaten, vorlage.root, *konfiguration,
                         *dokument);
    int code = kPdfOk;
    try {
      auftrag.run();
    } catch (const VorlagenFehler& fehler) {
      logger_.log(4, fehler.text);
      code = fehler.code;
    } catch (const NichtPlatzierbar& e) {
      // Printed with a text missing, the document would not say what the return says.
      logger_.log(4, std::string("Das PDF-Dokument kann nicht gesetzt werden: ") + e.what());
      code = kPdfSchreibfehler;
    } catch (const PrintException& e) {
      // The more specific handlers have to stand before the one for std::exception.
      // NichtPlatzierbar derives from it and would otherwise be reported as a fault of a print
      // class.
      logger_.log(4, "Eine Druckklasse hat den Druck abgebrochen: " + e.getExceptionStack());
      code = kPdfDruckklasseFehler;
    } catch (const std::exception& e) {
      logger_.log(4, std::string("Ausnahme in einer Druckklasse: ") + e.what());
      code = kPdfDruckklasseFehler;
    } catch (...) {
      logger_.log(4, "Unbekannte Ausnahme in einer Druckklasse");
      code = kPdfDruckklasseFehler;
    }
    if (code != kPdfOk) {
      // Ends the call before rendering, so a document that was laid out only in part does not
      // reach the output.
      auftrag.abbrechen();
      return code;
    }
    std::string fehler;
    if (!renderPdf(auftrag.layout(), pdf, fehler)) {
      logger_.log(4, "Das PDF-Dokument konnte nicht erzeugt werden: " + fehler);
      return kPdfSchreibfehler;
    }
  } catch (const VorlagenFehler& fehler) {
    logger_.log(4, fehler.text);
    return fehler.code;
  }

  try {
    const std::string dateiname = printDaten->getDateiname();
    plugin2::iface::ITransferDaten* transfer = printDaten->getTransferDaten();
    // Both steps may give null. In that case the document goes to a file in the configured
    // directory.
    plugin2::iface::IPdfAusgabe* ausgabe = transfer == nullptr ? nullptr : transfer->getPdfAusgabe();
    if (ausgabe != nullptr) {
      ausgabe->addDokument(dateiname, pdf);
      logger_.log(2, "PDF-Dokument " + dateiname + " an die Ausgabe uebergeben");
    } else {
      std::string pfad;
      std::string fehler;
      // The path is worked out first and nothing is written if that fails; fehler then holds the
      // message of whichever step went wrong.
      if (!outputPath(dateiname, optionen_.ausgabeVerzeichnis, pfad, fehler) ||
          !writeFileAtomically(pfad, pdf, fehler)) {
        logger_.log(4, "Das PDF-Dokument wird nicht geschrieben: " + fehler);
        return kPdfSchreibfehler;
      }
      // Records the files written here; documents handed to the output do not appear in the list.
      geschrieben_.push_back(pfad);
      logger_.log(2, "PDF-Dokument geschrieben: " + pfad);
    }
    // Set last, after the document has been handed over or written. The error returns above leave
    // the status untouched.
    printDaten->setPrintStatus(true);
  } catch (const std::exception& e) {
    logger_.log(4, std::string("Ausnahme bei der Ausgabe des PDF-Dokuments: ") + e.what());
    return kPdfSchreibfehler;
  }
  return kPdfOk;
}

}  // namespace ivra::print2::host
