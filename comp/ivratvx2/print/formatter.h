// Field-value formatting by format name. A Formatter turns the raw value of the data field being
// printed into the printed text and, when asked, the text of the Kennzahl value column;
// FieldContext is everything a formatter may consult for one call; FormatterRegistry maps the
// field-format names of the form to the formatters (an unknown name logs a level-4 line and
// formats as "String").
//
// The registry is built once per process on first use, owns its formatters and is read-only
// afterwards; formatters are stateless. So lookups and format calls may run on several threads
// at once, each call with its own FieldContext, which borrows everything but the period text.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "host/print2/base_object.h"
#include "host/print2/data_field.h"
#include "host/print2/print_daten.h"
#include "host/print2/variables.h"

namespace ivra::print2::businesslogic::formatter {

struct FieldContext {
  FieldContext() = default;
  FieldContext(DataField* field, FormatState* state, std::string periode,
               plugin2::iface::IPrintDaten* daten)
      : dataField(field),
        formatState(state),
        veranlagungszeitraum(std::move(periode)),
        printDaten(daten) {}
  virtual ~FieldContext() { dataField = nullptr; }

  DataField* dataField = nullptr;
  FormatState* formatState = nullptr;
  // The local print variable "export.meta.veranlagungszeitraum"; "" when not set.
  std::string veranlagungszeitraum;
  // Null when the format state holds no data-set service.
  plugin2::iface::IPrintDaten* printDaten = nullptr;
};

class Formatter : public BaseObject {
 public:
  ~Formatter() override;
  // The printed text of the context's data field. When kennzahl is not null the formatter may
  // assign the Kennzahl value text to it (never append). The data field must be set.
  virtual std::string format(const FieldContext& context, std::string* kennzahl) const = 0;
};

class FormatterRegistry {
 public:
  FormatterRegistry();
  FormatterRegistry(const FormatterRegistry&) = delete;
  FormatterRegistry& operator=(const FormatterRegistry&) = delete;

  // The formatter of the name (exact bytes, case-sensitive), else the "String" formatter after a
  // level-4 line. Never null; valid as long as the registry.
  const Formatter* getFormatter(const std::string& name) const;

 private:
  BaseIntrusivePtr<Formatter> defaultFormatter_;
  std::map<std::string, BaseIntrusivePtr<Formatter>> formatters_;
};

// The process-wide registry, built on the first call.
const FormatterRegistry& getFormatterRegistry();

}  // namespace ivra::print2::businesslogic::formatter
