#include "comp/ivratvx2/steps/processing_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ProgressReport;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;

TEST(MergeResultTest, RanksSoftCodesAndKeepsTheFirstHardCode) {
  struct Fall {
    int bisher;
    int neu;
    int erwartet;
  };
  // Rows read as code so far, new code, merged code. A plausibility error wins over hints in
  // either order; between two hard codes the earlier one stays, even against a larger number.
  constexpr Fall kFaelle[] = {
      {0, 0, 0},
      {0, kPlausibilitaetsfehler, kPlausibilitaetsfehler},
      {0, kFremdeNutzdatenliste, kFremdeNutzdatenliste},
      {kNurHinweise, 0, kNurHinweise},
      {kNurHinweise, kPlausibilitaetsfehler, kPlausibilitaetsfehler},
      {kNurHinweise, kReservierteZusatzInfo, kReservierteZusatzInfo},
      {kPlausibilitaetsfehler, 0, kPlausibilitaetsfehler},
      {kPlausibilitaetsfehler, kNurHinweise, kPlausibilitaetsfehler},
      {kPlausibilitaetsfehler, kReservierteZusatzInfo, kReservierteZusatzInfo},
      {kReservierteZusatzInfo, kPlausibilitaetsfehler, kReservierteZusatzInfo},
      {kReservierteZusatzInfo, kPdfNichtBeschreibbar, kReservierteZusatzInfo},
      {kFremdeNutzdatenliste, 0, kFremdeNutzdatenliste},
  };
  for (const Fall& f : kFaelle) {
    EXPECT_EQ(mergeResult(f.bisher, f.neu), f.erwartet) << f.bisher << " + " << f.neu;
  }
}

TEST(CanContinueTest, OnlySoftCodes) {
  for (int code : {0, kPlausibilitaetsfehler, kNurHinweise}) EXPECT_TRUE(canContinue(code));
  // 610001001 lies directly below the soft codes, and 1 and -1 lie next to 0, so a range or sign
  // test in place of the exact comparison would fail here.
  for (int code :
       {610001001, kFremdeNutzdatenliste, kReservierteZusatzInfo, kInternerFehler, -1, 1}) {
    EXPECT_FALSE(canContinue(code)) << code;
  }
}

// A step that answers a fixed code and notes its name in a shared journal.
class Skript : public Blatt<INutzdatenProcessingStep>,
               public Blatt<IProcessingStep>,
               public Blatt<INutzdatenComparison> {
 public:
  // The journal is borrowed and must outlive the step; sharing one between several steps is what
  // shows their order.
  Skript(std::vector<std::string>& journal, std::string name, int code)
      : journal_(journal), name_(std::move(name)), code_(code) {}
  int run(plugin2::iface::ITransferDaten&, TVXDaten& daten, const ProcessingContext&,
          plugin2::iface::IFehlerliste&) override {
    journal_.push_back(name_ + "@" + daten.getNutzdatenTicket());
    return code_;
  }
  int run(plugin2::iface::IProcessingRequest&, const ProcessingContext&,
          plugin2::iface::IFehlerliste&) override {
    journal_.push_back(name_);
    return code_;
  }
  // Notes the ticket of the second argument, so v@T2 shows which block was compared with the
  // first.
  int run(const ProcessingContext&, TVXDaten&, TVXDaten& andere) override {
    journal_.push_back(name_ + "@" + andere.getNutzdatenTicket());
    return code_;
  }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  int code_;
};

template <typename I>
I* skript(std::vector<std::string>& journal, const char* name, int code) {
  return static_cast<I*>(new Skript(journal, name, code));
}

TEST(CompositeTest, SoftCodesGoOnAHardCodeStopsTheRest) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  test::Fixture fixture({{"T1"}});
  RecordingFehlerliste liste;
  {
    std::vector<std::string> journal;
    ProcessingSteps schritte("Weich");
    schritte.add(skript<IProcessingStep>(journal, "a", kNurHinweise));
    schritte.add(skript<IProcessingStep>(journal, "b", kPlausibilitaetsfehler));
    schritte.add(skript<IProcessingStep>(journal, "c", 0));
    // The code climbs from 0 to kNurHinweise to kPlausibilitaetsfehler, and the 0 of the last
    // child does not lower it again.
    EXPECT_EQ(schritte.run(fixture.request, fixture.context, liste), kPlausibilitaetsfehler);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
  }
  {
    std::vector<std::string> journal;
    // ProcessingSteps logs even with an empty name: its two lines then end after "von ".
    ProcessingSteps schritte("");
    schritte.add(skript<IProcessingStep>(journal, "a", 0));
    schritte.add(skript<IProcessingStep>(journal, "b", kReservierteZusatzInfo));
    schritte.add(skript<IProcessingStep>(journal, "c", 0));
    EXPECT_EQ(schritte.run(fixture.request, fixture.context, liste), kReservierteZusatzInfo);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{{1, "Beginne Verarbeitung von Weich"},
                                                         {1, "Beende Verarbeitung von Weich"},
                                                         {1, "Beginne Verarbeitung von "},
                                                         {1, "Beende Verarbeitung von "}}));
}

TEST(CompositeTest, BlockStepsLogOnlyWithANameComparisonsLogTheirResult) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  test::Fixture fixture({{"T1"}, {"T2"}});
  RecordingFehlerliste liste;
  std::vector<std::string> journal;
  // The first pass has no name, the second has one. Both run the child, so a@T1 is in the journal
  // twice, but only Block is logged.
  for (const char* name : {"", "Block"}) {
    NutzdatenProcessingSteps schritte(name);
    schritte.add(skript<INutzdatenProcessingStep>(journal, "a", 0));
    EXPECT_EQ(schritte.run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                           fixture.context, liste),
              0);
  }
  NutzdatenComparisons vergleiche("Vergleich");
  // A hard code from the first comparison, so w does not run and the closing line carries
  // 610001867.
  vergleiche.add(skript<INutzdatenComparison>(journal, "v", kAbweichendesBundesland));
  vergleiche.add(skript<INutzdatenComparison>(journal, "w", 0));
  EXPECT_EQ(vergleiche.run(fixture.context, fixture.liste().at(0), fixture.liste().at(1)),
            kAbweichendesBundesland);
  EXPECT_EQ(journal, (std::vector<std::string>{"a@T1", "a@T1", "v@T2"}));
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{1, "Beginne Verarbeitung von Block"},
                                  {1, "Beende Verarbeitung von Block"},
                                  {1, "Beginne Vergleich"},
                                  {1, "Beende Vergleich, Ergebnis: 610001867"}}));
}

TEST(LoopNutzdatenTest, ReportsProgressAndStopsAtTheFirstHardCode) {
  struct Fall {
    const char* zeigt;
    std::vector<test::BlockWerte> bloecke;
    // Only the first code is used, for all blocks alike; an empty list stands for 0.
    std::vector<int> codes;
    int erwartet;
    std::vector<std::string> journal;
    // Entries are phase, finished blocks and total. Three blocks give four reports, one before
    // each block and one at the end; without a block only the final 0 of 0 remains.
    std::vector<ProgressReport> fortschritt;
  };
  const Fall kFaelle[] = {
      {"no block", {}, {}, 0, {}, {{30, 0, 0}}},
      {"three soft blocks",
       {{"A"}, {"B"}, {"C"}},
       {kNurHinweise},
       kNurHinweise,
       {"s@A", "s@B", "s@C"},
       {{30, 0, 3}, {30, 1, 3}, {30, 2, 3}, {30, 3, 3}}},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    test::Fixture fixture(f.bloecke);
    RecordingFehlerliste liste;
    std::vector<std::string> journal;
    LoopNutzdaten schleife(
        skript<INutzdatenProcessingStep>(journal, "s", f.codes.empty() ? 0 : f.codes[0]));
    EXPECT_EQ(schleife.run(fixture.request, fixture.context, liste), f.erwartet) << f.zeigt;
    EXPECT_EQ(journal, f.journal) << f.zeigt;
    EXPECT_EQ(host.progress().reports(), f.fortschritt) << f.zeigt;
  }
}

// Answers the code of the block's ticket: "hart" a hard code, anything else 0.
class NachTicket : public Blatt<INutzdatenProcessingStep> {
 public:
  explicit NachTicket(std::vector<std::string>& journal) : journal_(journal) {}
  int run(plugin2::iface::ITransferDaten&, TVXDaten& daten, const ProcessingContext&,
          plugin2::iface::IFehlerliste&) override {
    journal_.push_back(daten.getNutzdatenTicket());
    // Tickets other than "hart" give a soft code that is not 0, so the loop goes on and its result
    // still shows that a block was run.
    return daten.getNutzdatenTicket() == "hart" ? kInternerFehler : kPlausibilitaetsfehler;
  }

 private:
  std::vector<std::string>& journal_;
};

// Block A leaves kPlausibilitaetsfehler, which the hard code of the second block replaces. The
// third block gets neither a run nor its report 2 of 3, but the closing 3 of 3 is still sent.
TEST(LoopNutzdatenTest, HardCodeOfTheSecondBlockEndsTheLoopWithTheLastReport) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  test::Fixture fixture({{"A"}, {"hart"}, {"C"}});
  RecordingFehlerliste liste;
  std::vector<std::string> journal;
  LoopNutzdaten schleife(new NachTicket(journal));
  EXPECT_EQ(schleife.run(fixture.request, fixture.context, liste), kInternerFehler);
  EXPECT_EQ(journal, (std::vector<std::string>{"A", "hart"}));
  EXPECT_EQ(host.progress().reports(),
            (std::vector<ProgressReport>{{30, 0, 3}, {30, 1, 3}, {30, 3, 3}}));
}

TEST(LoopNutzdatenTest, ForeignListOrNoListRunsNoBlockAndNoReporterStillRuns) {
  for (const bool ohneListe : {false, true}) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    test::Fixture fixture({});
    fixture.request.setNutzdaten(ohneListe ? nullptr : new test::FremdeNutzdaten());
    RecordingFehlerliste liste;
    std::vector<std::string> journal;
    LoopNutzdaten schleife(new NachTicket(journal));
    EXPECT_EQ(schleife.run(fixture.request, fixture.context, liste), kFremdeNutzdatenliste);
    EXPECT_TRUE(journal.empty());
    // The list is checked before a reporter is created, so not even the final report is sent.
    EXPECT_TRUE(host.progress().reports().empty());
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{
                  {4, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"}}));
  }
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  // With the progress factory withdrawn the loop gets no reporter and must still run its blocks.
  host.setFactoryOffered(plugin2::iface::kFactoryProgressReporter, false);
  test::Fixture fixture({{"A"}});
  RecordingFehlerliste liste;
  std::vector<std::string> journal;
  LoopNutzdaten schleife(new NachTicket(journal));
  EXPECT_EQ(schleife.run(fixture.request, fixture.context, liste), kPlausibilitaetsfehler);
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
  // The missing factory ends the call before the host context is used, so a null context is enough
  // here.
  EXPECT_EQ(createProgressReporter(nullptr), nullptr);
}

TEST(CountStepsTest, LeavesByRunTimeClassCompositesSumTheirChildren) {
  std::vector<std::string> journal;
  ProcessingSteps schritte("x");
  // The bare pointer serves only to add children; once passed to LoopNutzdaten the composite
  // belongs to the loop, and the loop to schritte.
  auto* block = new NutzdatenProcessingSteps("");
  block->add(new NachTicket(journal));
  block->add(new NachTicket(journal));
  schritte.add(new LoopNutzdaten(block));
  schritte.add(skript<IProcessingStep>(journal, "a", 0));
  const std::string nachTicket = typeid(NachTicket).name();
  // The request passes through schritte, the loop and the inner composite down to the two leaves.
  EXPECT_EQ(schritte.countSteps(nachTicket), 2u);
  EXPECT_EQ(schritte.countSteps(typeid(LoopNutzdaten).name()), 1u);
  // The step is asked through its IProcessingStep base, but typeid of a polymorphic object yields
  // the full class, so it is found as Skript.
  EXPECT_EQ(schritte.countSteps(typeid(Skript).name()), 1u);
  // Composites add up their children and leave themselves out, so the root gives 0 for its own
  // class.
  EXPECT_EQ(schritte.countSteps(typeid(ProcessingSteps).name()), 0u);
  EXPECT_EQ(schritte.countSteps(nachTicket + "x"), 0u);
}

}  // namespace
}  // namespace ivra::tvx2
