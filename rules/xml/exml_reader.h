// EXMLReader reads E-XML, the generic dialect of payload XML: every leaf element becomes one
// field value named by its element path ("/Anmeldungssteuern/Steuerfall/.../Kz81") with the
// occurrence number of each element along the path as indices; the payload version, data
// kind, attachments version and reference data come from reserved attributes. It needs no
// knowledge of the form. Immutable after construction and free of per-call state, so one
// reader may serve several threads at once; the targets of a read belong to the caller.
#pragma once

#include <string>
#include <vector>

#include "rules/xml/exml_nutzdaten_handler.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {

// How a read parses: plain payloads directly (see exml_schlichtleser.h) and the rest with the
// XML parser, or everything with the parser. Both give the same results; the second is there
// to show that.
enum class EXMLLesart { kSchlichtDirekt, kNurParser };

class EXMLReader : public IXMLReader {
 public:
  // defaultDatenart: data kind recorded when the root has no "art" attribute (only when it is
  // not empty and rootAsLevel is set or datenartSwitch is not empty). rootAsLevel: the root
  // element is the first path level; rootElementName then stands for its name in paths (not
  // for a root named "Anhaenge"). wrapInNutzdaten: the input is parsed inside a "Nutzdaten"
  // element. readRabeDaten: "rabeId", "verifikationsId" and "referenzId" are stored.
  EXMLReader(std::string defaultDatenart, std::string datenartSwitch, bool rootAsLevel,
             std::string rootElementName, bool wrapInNutzdaten, bool readRabeDaten);
  EXMLReader(bool rootAsLevel, bool readRabeDaten);
  explicit EXMLReader(bool rootAsLevel);
  ~EXMLReader() override;

  // Daten and SteuerungsInformation of the targets must be set (std::invalid_argument
  // otherwise); empty xml raises std::runtime_error, XML that cannot be parsed XMLException
  // "Fehler beim Parsen des eXMLs: " + parser message. Values stored before a failure stay.
  void read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
            std::vector<Einlesefehler>& fehler) const override;
  // As read, in the given way.
  void read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
            std::vector<Einlesefehler>& fehler, EXMLLesart lesart) const;

 private:
  void leseMitParser(const std::string& xml, EXMLNutzdatenHandler& handler) const;
  void schreibeErgebnis(const XMLReaderErgebnis& ergebnis, ILogger& logger) const;

  EXMLLeseEinstellungen einstellungen_;
  std::u16string systemId_;
};

// The text an identifier of the result dump shows: "/[" + Datensatz index (unless -2) + "]"
// followed by the parts of the name with their indices.
std::string identifierText(const IIdentifier& identifier);

}  // namespace zelvarrules_52_0
