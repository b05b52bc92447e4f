// The abstract classes through which the rules runtime meets everything outside it: the data
// of one data set, its control information and reference data, field instances, the result
// sink, the log, named application conditions, and a generated form validator with its rule
// set. All are pure interfaces without data; text is UTF-8 in byte strings. An interface
// pointer or reference handed to an operation is borrowed unless stated otherwise.
// None of them is required to be thread-safe; one run uses its objects from one thread.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class IMetaDatenartVZApp;
class MainValidatorController;
class ValidierungsModus;

// One field instance.
class IIdentifier {
 public:
  virtual ~IIdentifier() = default;
  // Field name or path of the instance.
  virtual const std::string& getName() const = 0;
  // Occurrence per repetition level, 1-based, outermost first.
  virtual const std::vector<int>& getIndices() const = 0;
  // Occurrence of the outermost repetition; -2 means none.
  virtual int getDatensatzIndex() const = 0;
  // Heap copy of the same dynamic type; the caller owns it.
  virtual IIdentifier* clone() const = 0;
};

// Cursor over the entries of an IDaten: while hasNext, read getIdentifier and getWert, then
// next.
class IDatenIterator {
 public:
  virtual ~IDatenIterator() = default;
  virtual bool hasNext() = 0;
  virtual void next() = 0;
  // Owned by the container.
  virtual const IIdentifier* getIdentifier() = 0;
  virtual std::string getWert() = 0;
};

// Field values of one data set.
class IDaten {
 public:
  virtual ~IDaten() = default;
  // The value of the instance; "" when the identifier is null or the instance is absent.
  virtual std::string getWert(const IIdentifier* identifier) const = 0;
  // Display path of the instance (findings, traces, "<fieldName>"); "" for null.
  virtual std::string getPfad(const IIdentifier* identifier) const = 0;
  // New iterator over all stored instances; the caller owns it.
  virtual IDatenIterator* createIterator() const = 0;
  // Stores the value; a read-only implementation may keep this default, which ignores it.
  virtual void addWert(const IIdentifier* identifier, std::string wert) {
    (void)identifier;
    (void)wert;
  }
};

// Control information of a data set, filled by the payload readers.
class ISteuerungsInformation {
 public:
  virtual ~ISteuerungsInformation() = default;
  virtual std::string getDatenart() const = 0;
  virtual std::string getVersion() const = 0;
  virtual void setDatenart(std::string datenart) = 0;
  virtual void setVersion(std::string version) = 0;
  virtual const std::string& getAnhaengeVersion() const = 0;
  virtual void setAnhaengeVersion(std::string version) = 0;
};

// Cursor over the (identifier, ReferenzId) entries of an IRabeDaten.
class IRabeDatenIterator {
 public:
  virtual ~IRabeDatenIterator() = default;
  virtual bool hasNext() = 0;
  virtual void next() = 0;
  virtual const IIdentifier* getIdentifier() = 0;
  virtual std::string getReferenzId() = 0;
};

// Reference data of a data set.
class IRabeDaten {
 public:
  virtual ~IRabeDaten() = default;
  // The ReferenzId recorded for the instance; "" when none or null.
  virtual std::string getReferenzId(const IIdentifier* identifier) const = 0;
  // Records or replaces the entry.
  virtual void setReferenzId(const IIdentifier& identifier, std::string referenzId) = 0;
  virtual std::string getRabeId() const = 0;
  virtual void setRabeId(std::string rabeId) = 0;
  virtual std::string getVerifikationsId() const = 0;
  virtual void setVerifikationsId(std::string verifikationsId) = 0;
  // New iterator over the entries; the caller owns it.
  virtual IRabeDatenIterator* createIterator() const = 0;
};

// Result sink of a validation. The identifier may be copied with clone but not kept.
// Formal findings carry the rule name "formalePruefung", rule findings the rule's name.
class IErgebnis {
 public:
  virtual ~IErgebnis() = default;
  virtual void addInfo(const std::string& regel, const std::string& fehlerId,
                       const IIdentifier& identifier, const std::string& text) = 0;
  virtual void addHinweis(const std::string& regel, const std::string& fehlerId,
                          const IIdentifier& identifier, const std::string& text) = 0;
  virtual void addFehler(const std::string& regel, const std::string& fehlerId,
                         const IIdentifier& identifier, const std::string& text) = 0;
  // Number of findings recorded so far, as the implementation counts them.
  virtual int getAnzahl() const = 0;
};

// The runtime's log; the runtime writes to it through its validation logger only.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void debug(const std::string& text) = 0;
  virtual void info(const std::string& text) = 0;
  virtual void trace(const std::string& text) = 0;
  virtual void warn(const std::string& text) = 0;
  virtual void error(const std::string& text) = 0;
  virtual void fatal(const std::string& text) = 0;
  virtual bool isDebugEnabled() = 0;
  virtual bool isInfoEnabled() = 0;
  virtual bool isTraceEnabled() = 0;
  virtual bool isWarnEnabled() = 0;
  virtual bool isErrorEnabled() = 0;
  virtual bool isFatalEnabled() = 0;
};

// A named application condition that rules consult by name. Its destructor is the second
// virtual operation.
class IApplikationsBed {
 public:
  // True when the condition holds. The first set is passed empty, the second holds the
  // instances with recorded formal errors. May throw.
  virtual bool isErfuellt(const IDaten& daten, const IIdentifier& identifier,
                          std::set<const IIdentifier*>& leer,
                          const std::set<const IIdentifier*>& fehlerhaft, ILogger& logger) = 0;
  virtual ~IApplikationsBed() = default;
};

// Application conditions of a run, by name; borrowed for the run.
using ApplikationsBedingungen = std::map<std::string, IApplikationsBed*>;

// A generated rule set.
class IValidatorIntern {
 public:
  virtual ~IValidatorIntern() = default;
  // Called once per run right before the rules.
  virtual void init(MainValidatorController& controller) = 0;
  // Runs the rule groups of the mode's Regelart; an unsupported Regelart raises
  // std::runtime_error "Regelart " + number + " wird nicht unterstuetzt.".
  virtual void alleRegeln(MainValidatorController& controller, const ValidierungsModus& modus) = 0;
};

// A generated form validator.
class IERValidator {
 public:
  virtual ~IERValidator() = default;
  // Checks the data set formally and by the rules of the mode; findings go to the sink,
  // failures leave as exceptions.
  virtual void checkAll(const IDaten& daten, const ApplikationsBedingungen& bedingungen,
                        IErgebnis& ergebnis, const ValidierungsModus& modus,
                        ILogger& logger) const = 0;
  // The form's meta data, owned by the validator.
  virtual const IMetaDatenartVZApp* getMeta() const = 0;
  // A module property; an unknown key raises std::runtime_error.
  virtual boost::any getWert(const std::string& key) const = 0;
};

}  // namespace zelvarrules_52_0
