#include "host/check_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ivra::plugin2::host {
namespace {

// A flag one thread raises and another waits for.
class Signal {
 public:
  void setze() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      gesetzt_ = true;
    }
    bedingung_.notify_all();
  }
  void warte() {
    std::unique_lock<std::mutex> lock(mutex_);
    bedingung_.wait(lock, [&] { return gesetzt_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable bedingung_;
  bool gesetzt_ = false;
};

// The text item i writes: two pieces on out around one on err, of a length that varies.
std::string erwarteterText(std::size_t i) {
  return "o" + std::to_string(i) + "a " + "e" + std::to_string(i) + " " +
         std::string(i % 7 * 300, 'x') + "o" + std::to_string(i) + "b\n";
}

TEST(CheckJobsConcurrencyTest, EveryRunsTextArrivesWholeInTheOrderOfTheItems) {
  constexpr std::size_t kAnzahl = 300;
  for (const unsigned jobs : {1u, 3u, 8u, 400u}) {
    // Both streams into one, so that the order between them shows.
    std::ostringstream beide;
    Stapellauf stapel;
    stapel.anzahl = kAnzahl;
    stapel.jobs = jobs;
    stapel.lauf = [](std::size_t i, LaufAusgabe& a) {
      a.out() << "o" << i << "a ";
      if (i % 50 == 7) throw std::runtime_error("Lauf " + std::to_string(i) + " scheitert");
      a.err() << "e" << i << " ";
      a.out() << std::string(i % 7 * 300, 'x') << "o" << i << "b\n";
    };
    stapel.fehlschlag = [](std::size_t i, const std::string& fehler, LaufAusgabe& a) {
      a.err() << "F" << i << ":" << fehler << "\n";
    };
    runInOrder(stapel, beide, beide);
    std::string erwartet;
    for (std::size_t i = 0; i < kAnzahl; ++i) {
      erwartet += i % 50 == 7 ? "o" + std::to_string(i) + "a F" + std::to_string(i) + ":Lauf " +
                                    std::to_string(i) + " scheitert\n"
                              : erwarteterText(i);
    }
    EXPECT_EQ(beide.str(), erwartet) << jobs << " jobs";
  }
}

// The run whose turn it is writes straight through; one ahead of its turn is held back until
// the run before it is written, and from then on writes straight through as well.
TEST(CheckJobsConcurrencyTest, TheRunWhoseTurnItIsWritesStraightThrough) {
  std::ostringstream beide;
  Signal nullHatGeschrieben;
  Signal einsHatGeschrieben;
  Signal nullIstGeschrieben;
  Stapellauf stapel;
  stapel.anzahl = 2;
  stapel.jobs = 2;
  stapel.lauf = [&](std::size_t i, LaufAusgabe& a) {
    if (i == 0) {
      a.out() << "0a";
      EXPECT_EQ(beide.str(), "0a") << "item 0 is at its turn from the start";
      nullHatGeschrieben.setze();
      einsHatGeschrieben.warte();
      EXPECT_EQ(beide.str(), "0a") << "item 1 is held back while item 0 runs";
      a.out() << "0b";
    } else {
      nullHatGeschrieben.warte();
      a.out() << "1a";
      einsHatGeschrieben.setze();
      nullIstGeschrieben.warte();
      a.err() << "1b";
      EXPECT_EQ(beide.str(), "0a0b1a1b") << "item 1 writes straight through once at its turn";
    }
  };
  stapel.fehlschlag = [](std::size_t, const std::string& fehler, LaufAusgabe&) {
    ADD_FAILURE() << fehler;
  };
  stapel.geschrieben = [&](std::size_t i) {
    if (i == 0) nullIstGeschrieben.setze();
  };
  runInOrder(stapel, beide, beide);
  EXPECT_EQ(beide.str(), "0a0b1a1b");
}

// A slow first run does not let the others pile up: item i starts only once item
// i - workers * kLaeufeJeArbeiter is written.
TEST(CheckJobsConcurrencyTest, OnlyAFewRunsPerWorkerAreInFlight) {
  constexpr unsigned kJobs = 2;
  constexpr std::size_t kFenster = kJobs * kLaeufeJeArbeiter;
  std::mutex mutex;
  std::condition_variable bedingung;
  std::size_t gestartet = 0;
  std::atomic<std::size_t> geschrieben{0};
  std::ostringstream out;
  std::ostringstream err;
  Stapellauf stapel;
  stapel.anzahl = 5 * kFenster;
  stapel.jobs = kJobs;
  stapel.lauf = [&](std::size_t i, LaufAusgabe& a) {
    if (i >= kFenster) {
      EXPECT_GE(geschrieben.load(), i - kFenster + 1) << "item " << i << " started too early";
    }
    std::unique_lock<std::mutex> lock(mutex);
    ++gestartet;
    bedingung.notify_all();
    // The first run holds on until the window is full.
    if (i == 0) bedingung.wait(lock, [&] { return gestartet == kFenster; });
    a.out() << i << '\n';
  };
  stapel.fehlschlag = [](std::size_t, const std::string& fehler, LaufAusgabe&) {
    ADD_FAILURE() << fehler;
  };
  stapel.geschrieben = [&](std::size_t) { ++geschrieben; };
  runInOrder(stapel, out, err);
  EXPECT_EQ(geschrieben.load(), 5 * kFenster);
}

// An exception out of geschrieben (the tool's failed write) ends the batch: nothing after the
// item is written, no item beyond the window is run, and the exception is passed on.
TEST(CheckJobsConcurrencyTest, AFailureAfterAWrittenItemEndsTheBatch) {
  constexpr unsigned kJobs = 4;
  std::atomic<std::size_t> laeufe{0};
  std::ostringstream out;
  std::ostringstream err;
  Stapellauf stapel;
  stapel.anzahl = 1000;
  stapel.jobs = kJobs;
  stapel.lauf = [&](std::size_t i, LaufAusgabe& a) {
    ++laeufe;
    a.out() << i << '\n';
  };
  stapel.fehlschlag = [](std::size_t, const std::string& fehler, LaufAusgabe&) {
    ADD_FAILURE() << fehler;
  };
  stapel.geschrieben = [](std::size_t i) {
    if (i == 1) throw std::runtime_error("Ausgabe gescheitert");
  };
  try {
    runInOrder(stapel, out, err);
    ADD_FAILURE() << "the failure was not passed on";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ausgabe gescheitert");
  }
  EXPECT_EQ(out.str(), "0\n1\n");
  EXPECT_LE(laeufe.load(), 1 + kJobs * kLaeufeJeArbeiter);
}

}  // namespace
}  // namespace ivra::plugin2::host
