// The print engine's variables. SimplyTypedMap is a map from variable name to a typed value
// (text, signed or unsigned 32-bit integer); setting replaces, whatever the type was. Reading a
// value as text gives integers in decimal; reading a text as an integer succeeds only for a
// whole decimal number in range. EntryMap is a plain text-to-text map (the parameters of a
// condition element).
// FormatStateVariables is one variable store of a print context: its own SimplyTypedMap and the
// store it lies in; reads fall through to the enclosing stores up to the global store of the
// print run, writes go into the store itself.
// FormatState is the engine's state of one running print: the global store (scope 1), the
// stack of open print contexts (scope 2 is the innermost one), and the services by name.
// All of these belong to one print run on one thread; copies of a map are independent.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/print2/base_object.h"
#include "platform/visibility.h"

namespace ivra::print2 {

// Scope numbers of FormatState::getScopedVariables.
constexpr int kScopeGlobal = 1;
constexpr int kScopeLocal = 2;

// Print modes, the integer global variable named by getIVRAPRINT2_CONTEXT_PRINT_MODE().
constexpr int kPrintModeUnknown = 0;
constexpr int kPrintModePreview = 1;
constexpr int kPrintModeLive = 2;
constexpr int kPrintModeDebug = 3;

class IVRA_EXPORT SimplyTypedMap {
 public:
  enum class Typ { Text = 1, Int = 2, Unsigned = 3 };

  SimplyTypedMap();
  SimplyTypedMap(const SimplyTypedMap& other);
  SimplyTypedMap& operator=(const SimplyTypedMap& other);
  virtual ~SimplyTypedMap();

  virtual bool hasVariable(const std::string& name) const;
  // True and the value when the name is present; false and the value untouched otherwise (also
  // for a text that is no integer when an integer is asked for).
  virtual bool getStringVariable(const std::string& name, std::string& value) const;
  virtual bool getIntVariable(const std::string& name, int& value) const;
  virtual bool getUnsignedVariable(const std::string& name, unsigned int& value) const;
  virtual void setStringVariable(const std::string& name, const std::string& value);
  virtual void setIntVariable(const std::string& name, int value);
  virtual void setUnsignedVariable(const std::string& name, unsigned int value);
  virtual bool removeVariable(const std::string& name);

  // The type of a present variable; false when absent.
  bool getTyp(const std::string& name, Typ& typ) const;
  // Every name, ordered bytewise.
  std::vector<std::string> getNames() const;
  std::size_t size() const { return werte_.size(); }
  // Every variable of the other map, replacing those of the same name.
  void setAll(const SimplyTypedMap& other);

 private:
  struct Wert {
    Typ typ = Typ::Text;
    std::string text;
    std::int64_t zahl = 0;
  };
  std::map<std::string, Wert> werte_;
};

class IVRA_EXPORT EntryMap {
 public:
  using Entries = std::map<std::string, std::string>;

  EntryMap();
  EntryMap(const EntryMap& other);
  EntryMap& operator=(const EntryMap& other);
  virtual ~EntryMap();

  virtual bool hasEntry(const std::string& key) const;
  // True and the value when the key is present; false and the value untouched otherwise.
  virtual bool getEntry(const std::string& key, std::string& value) const;
  virtual void setEntry(const std::string& key, const std::string& value);
  const Entries& getEntries() const { return entries_; }

 private:
  Entries entries_;
};

class IVRA_EXPORT FormatStateVariables : public BaseObject {
 public:
  // A store with its context id, inside the enclosing store (null for the global store).
  FormatStateVariables(unsigned int contextId, BaseIntrusivePtr<FormatStateVariables> parent);
  ~FormatStateVariables() override;

  std::string dump() const override;

  // Reads look into this store first, then into the enclosing ones.
  virtual bool hasVariable(const std::string& name) const;
  virtual bool getStringVariable(const std::string& name, std::string& value) const;
  virtual bool getIntVariable(const std::string& name, int& value) const;
  virtual bool getUnsignedVariable(const std::string& name, unsigned int& value) const;
  // Writes go into this store.
  virtual void setStringVariable(const std::string& name, const std::string& value);
  virtual void setIntVariable(const std::string& name, int value);
  virtual void setUnsignedVariable(const std::string& name, unsigned int value);

  virtual unsigned int getContextId() const;
  const BaseIntrusivePtr<FormatStateVariables>& getParent() const { return parent_; }
  // The variables of this store alone.
  SimplyTypedMap& getOwnVariables() { return eigene_; }
  const SimplyTypedMap& getOwnVariables() const { return eigene_; }

 private:
  const FormatStateVariables* finde(const std::string& name) const;

  unsigned int contextId_;
  BaseIntrusivePtr<FormatStateVariables> parent_;
  SimplyTypedMap eigene_;
};

class IVRA_EXPORT FormatState {
 public:
  // A fresh print run: a global store (context id 1), no open context, no services.
  FormatState();
  FormatState(const FormatState&) = delete;
  FormatState& operator=(const FormatState&) = delete;
  virtual ~FormatState();

  // Scope 1: the global store; scope 2: the innermost open print context. False and the output
  // untouched for another scope or when no context is open.
  virtual bool getScopedVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
  // Scope 1: the global store; scope 2: the store of the innermost open block context (the one
  // that spans the field lines of a block), or the innermost context when no block is open;
  // null when none is open or for another scope.
  virtual BaseIntrusivePtr<FormatStateVariables> getScopeVariableStore(int scope) const;
  // The service registered under the name; false and the output untouched when there is none.
  virtual bool getService(const std::string& name, BaseIntrusivePtr<BaseObject>& out) const;

  // The engine's side: register a service (replacing one of the same name), open and close
  // print contexts. A new context lies in the innermost open one, or in the global store.
  void registerService(const std::string& name, BaseIntrusivePtr<BaseObject> service);
  BaseIntrusivePtr<FormatStateVariables> openContext(bool blockContext);
  // Closes the innermost context; nothing when none is open.
  void closeContext();
  std::size_t openContextCount() const { return contexts_.size(); }
  const BaseIntrusivePtr<FormatStateVariables>& globalVariables() const { return global_; }

 private:
  struct Kontext {
    BaseIntrusivePtr<FormatStateVariables> variablen;
    bool block;
  };
  BaseIntrusivePtr<FormatStateVariables> global_;
  std::vector<Kontext> contexts_;
  std::map<std::string, BaseIntrusivePtr<BaseObject>> services_;
  unsigned int naechsteContextId_;
};

// Names of the engine's variables.
// The integer global variable of the print mode (0 unknown, 1 preview, 2 live, 3 debug).
IVRA_EXPORT const std::string& getIVRAPRINT2_CONTEXT_PRINT_MODE();
// The global variable of the Sachbereich of the last printed field.
IVRA_EXPORT const std::string& getContext_KEY_LETZTER_SB();
// The field-line variables the field attendant fills for every data field; the template's
// field lines print them.
IVRA_EXPORT const std::string& getPrintOutput_VAR_FIELD_VALUE();
IVRA_EXPORT const std::string& getPrintOutput_VAR_FIELD_SBKEY();
IVRA_EXPORT const std::string& getPrintOutput_VAR_FIELD_SB();
IVRA_EXPORT const std::string& getPrintOutput_VAR_FIELD_RABEMARKIERUNG();
IVRA_EXPORT const std::string& getPrintOutput_VAR_FIELD_KZ();
IVRA_EXPORT const std::string& getPrintOutput_VAR_FIELD_KZVALUE();

}  // namespace ivra::print2
