// Cost of printing one field value: the registry lookup by format name alone, a money amount
// and a clipped date range through their formatters, and the whole field-line step of the
// field iterator attendant (store lookups, formatting, six variables written).
#include <benchmark/benchmark.h>

#include <string>

#include "comp/ivratvx2/print/basic_iterator_attendant.h"
#include "comp/ivratvx2/print/formatter.h"
#include "host/print2/data_field.h"
#include "host/print2/data_set_service.h"
#include "host/print2/variables.h"

namespace {

using ivra::print2::BaseIntrusivePtr;
using ivra::print2::DataField;
using ivra::print2::DataFieldInfo;
using ivra::print2::FormatState;
using ivra::print2::businesslogic::formatter::FieldContext;
using ivra::print2::businesslogic::formatter::getFormatterRegistry;

BaseIntrusivePtr<DataField> feld(const std::string& format, const std::string& wert,
                                 const std::string& kennung) {
  DataFieldInfo info;
  info.kennung = kennung;
  info.wert = wert;
  info.kennzahl = "83";
  info.sachbereich = "11";
  info.feldformat = format;
  info.nachkommastellen = 2;
  return BaseIntrusivePtr<DataField>(new DataField(info));
}

void BM_RegistryLookup(benchmark::State& state) {
  const std::string name = "GeldBetragMitCent";
  for (auto _ : state) benchmark::DoNotOptimize(getFormatterRegistry().getFormatter(name));
}
BENCHMARK(BM_RegistryLookup);

void formatiere(benchmark::State& state, const BaseIntrusivePtr<DataField>& f) {
  FormatState formatState;
  formatState.openContext(true);
  const FieldContext context(f.get(), &formatState, "2018", nullptr);
  const auto* formatter = getFormatterRegistry().getFormatter(f->getFeldformat());
  std::string kennzahl;
  for (auto _ : state) benchmark::DoNotOptimize(formatter->format(context, &kennzahl));
}

void BM_MoneyWithCents(benchmark::State& state) {
  formatiere(state, feld("GeldBetragMitCent", "-1234567.89", "/A/Kz83"));
}
BENCHMARK(BM_MoneyWithCents);

void BM_ClippedDateRange(benchmark::State& state) {
  formatiere(state, feld("DatumBereich", "01.11.2017-31.03.2018", "/A/0500703"));
}
BENCHMARK(BM_ClippedDateRange);

void BM_FieldLineOfTheAttendant(benchmark::State& state) {
  FormatState formatState;
  formatState.openContext(true);
  // A service without submission data, as in an engine run without print data.
  formatState.registerService(ivra::print2::DataSetServiceIVrADataImpl::getDataSetServiceName(),
                              BaseIntrusivePtr<ivra::print2::BaseObject>(
                                  new ivra::print2::DataSetServiceIVrADataImpl(nullptr)));
  ivra::print2::BasicIteratorAttendant attendant;
  const BaseIntrusivePtr<DataField> f = feld("GeldBetragMitCent", "-1234567.89", "/A/Kz83");
  for (auto _ : state) {
    formatState.openContext(false);
    attendant.startDataField(&formatState, nullptr, f.get());
    formatState.closeContext();
  }
}
BENCHMARK(BM_FieldLineOfTheAttendant);

}  // namespace
