// The formatters of the field formats, in German number and date conventions (decimal comma,
// "." between thousands, day.month.year):
//   DefaultFormatter / StringFormatter  the raw value, also as Kennzahl text;
//   ZahlFormatter (and the two money formatters, which share it)  "ha/a/m" areas, "JJJJ" years
//     (Kennzahl text untouched), other numbers grouped, cents completed for two decimals;
//   JaFormatter / JaNeinFormatter  the yes/no texts of the global variables "k_true_drucktext",
//     "k_false_drucktext", "k_true_kennzahltext", "k_false_kennzahltext" with "${wert}" replaced
//     by the value; the local variable "jaWert" is the value meaning yes;
//   DatumFormatter  by date pattern ("MM", "TTMM", "TT.MM.", "JJJJMMTT") with the period;
//   DatumBereichFormatter  the Kennzahl text of a date range clipped to the period;
//   VordefiniertFormatter  tax numbers and Einheitswert-Aktenzeichen through the host's
//     definition data, e-mail addresses decoded from Punycode when the result is permitted text;
//   EnumerationFormatter  the display text when the local variable "oberflaechenwertDrucken" is
//     present.
// A value a date pattern cannot be cut from (too short for its fixed positions) is printed raw,
// also as Kennzahl text, with a level-3 line. Stateless; see formatter.h for threads.
#pragma once

#include <string>

#include "comp/ivratvx2/print/formatter.h"

namespace ivra::print2::businesslogic::formatter {

class DefaultFormatter : public Formatter {
 public:
  ~DefaultFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class StringFormatter : public DefaultFormatter {
 public:
  ~StringFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class ZahlFormatter : public Formatter {
 public:
  ~ZahlFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class GeldMitCentFormatter : public ZahlFormatter {
 public:
  ~GeldMitCentFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class GeldOhneCentFormatter : public ZahlFormatter {
 public:
  ~GeldOhneCentFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class JaFormatter : public DefaultFormatter {
 public:
  ~JaFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class JaNeinFormatter : public JaFormatter {
 public:
  ~JaNeinFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class DatumFormatter : public DefaultFormatter {
 public:
  ~DatumFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class DatumBereichFormatter : public DatumFormatter {
 public:
  ~DatumBereichFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class VordefiniertFormatter : public DefaultFormatter {
 public:
  ~VordefiniertFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

class EnumerationFormatter : public DefaultFormatter {
 public:
  ~EnumerationFormatter() override;
  std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

}  // namespace ivra::print2::businesslogic::formatter
