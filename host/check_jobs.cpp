#include "host/check_jobs.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <thread>
#include <vector>

namespace ivra::plugin2::host {
namespace {

enum Kanal { kOut = 0, kErr = 1 };

// A piece of a run's text held back until its turn.
struct Stueck {
  Kanal kanal;
  std::string text;
};

// The place of one run in flight.
struct Platz {
  std::vector<Stueck> stuecke;
  bool fertig = false;
  // The errno of the first write of the run's text that failed; 0 when none did.
  int schreibfehler = 0;
};

// The state one batch shares between its workers.
class Ablauf {
 public:
  Ablauf(const Stapellauf& stapel, std::ostream& out, std::ostream& err, std::size_t fenster)
      : stapel_(stapel), out_(out), err_(err), plaetze_(fenster) {}

  const Stapellauf& stapel() const { return stapel_; }
  std::ostream& strom(Kanal kanal) { return kanal == kOut ? out_ : err_; }
  Platz& platz(std::size_t i) { return plaetze_[i % plaetze_.size()]; }
  // Whether all items before i are written: then i's worker writes straight through.
  bool istDran(std::size_t i) const { return dran_.load(std::memory_order_acquire) == i; }

  // Writes to the batch's stream; a write that makes it fail leaves its errno in platz, so
  // that the check after the item still finds the system's reason.
  void schreibe(Kanal kanal, const char* s, std::size_t n, Platz& platz) {
    std::ostream& ziel = strom(kanal);
    const bool vorher = ziel.good();
    ziel.write(s, static_cast<std::streamsize>(n));
    if (kanal == kOut && vorher && !ziel.good() && platz.schreibfehler == 0) {
      platz.schreibfehler = errno;
    }
  }

  void schreibe(const std::vector<Stueck>& stuecke, Platz& platz) {
    for (const Stueck& s : stuecke) schreibe(s.kanal, s.text.data(), s.text.size(), platz);
  }

  // The next item to run, once there is a free place for it; false when none is left or the
  // batch has ended.
  bool nimm(std::size_t& i) {
    std::unique_lock<std::mutex> lock(mutex_);
    frei_.wait(lock, [&] {
      return stop_ || naechster_ >= stapel_.anzahl ||
             naechster_ < dran_.load(std::memory_order_relaxed) + plaetze_.size();
    });
    if (stop_ || naechster_ >= stapel_.anzahl) return false;
    i = naechster_++;
    return true;
  }

  // Item i's text is complete. Whoever finds the item whose turn it is complete writes it and
  // goes on with the next, while no other thread is writing.
  void fertig(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    platz(i).fertig = true;
    if (schreiber_) return;
    schreiber_ = true;
    for (;;) {
      const std::size_t k = dran_.load(std::memory_order_relaxed);
      if (stop_ || k >= stapel_.anzahl || !platz(k).fertig) break;
      Platz& p = platz(k);
      const std::vector<Stueck> stuecke = std::move(p.stuecke);
      lock.unlock();
      std::exception_ptr fehler;
      try {
        schreibe(stuecke, p);
        if (p.schreibfehler != 0) errno = p.schreibfehler;
        if (stapel_.geschrieben) stapel_.geschrieben(k);
      } catch (...) {
        fehler = std::current_exception();
      }
      lock.lock();
      if (fehler) {
        beendeGesperrt(fehler);
        break;
      }
      platz(k) = Platz();
      dran_.store(k + 1, std::memory_order_release);
      frei_.notify_all();
    }
    schreiber_ = false;
  }

  void beende(std::exception_ptr fehler) {
    const std::lock_guard<std::mutex> lock(mutex_);
    beendeGesperrt(fehler);
  }

  std::exception_ptr fehler() const { return fehler_; }

 private:
  void beendeGesperrt(std::exception_ptr fehler) {
    if (!fehler_) fehler_ = fehler;
    stop_ = true;
    frei_.notify_all();
  }

  const Stapellauf& stapel_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<Platz> plaetze_;
  std::mutex mutex_;
  std::condition_variable frei_;
  // The item whose text goes to the streams next; changed under the mutex, read without it by
  // the workers asking whether their turn has come.
  std::atomic<std::size_t> dran_{0};
  std::size_t naechster_ = 0;
  bool schreiber_ = false;
  bool stop_ = false;
  std::exception_ptr fehler_;
};

class ArbeiterAusgabe;

// One of a run's two streams: what is written goes to ArbeiterAusgabe::schreibe.
class Kanalpuffer : public std::streambuf {
 public:
  Kanalpuffer(ArbeiterAusgabe& ausgabe, Kanal kanal) : ausgabe_(ausgabe), kanal_(kanal) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  ArbeiterAusgabe& ausgabe_;
  Kanal kanal_;
};

// A worker's output, bound to the run it is in: into the run's place until its turn comes,
// then, with what was held back first, straight to the batch's streams.
class ArbeiterAusgabe : public LaufAusgabe {
 public:
  // What fails in a run's stream is the run's own (no room for its text) and leaves the run
  // as an exception; a failed write to the batch's streams does not, it is found by the
  // check after the item.
  explicit ArbeiterAusgabe(Ablauf& ablauf)
      : ablauf_(ablauf),
        outPuffer_(*this, kOut),
        errPuffer_(*this, kErr),
        out_(&outPuffer_),
        err_(&errPuffer_) {
    out_.exceptions(std::ios::badbit);
    err_.exceptions(std::ios::badbit);
  }

  void beginne(std::size_t i) {
    i_ = i;
    direkt_ = false;
    out_.clear();
    err_.clear();
  }

  std::ostream& out() override { return out_; }
  std::ostream& err() override { return err_; }

  void schreibe(Kanal kanal, const char* s, std::size_t n) {
    if (!direkt_) {
      Platz& platz = ablauf_.platz(i_);
      if (!ablauf_.istDran(i_)) {
        if (platz.stuecke.empty() || platz.stuecke.back().kanal != kanal) {
          platz.stuecke.push_back(Stueck{kanal, std::string()});
        }
        platz.stuecke.back().text.append(s, n);
        return;
      }
      direkt_ = true;
      ablauf_.schreibe(platz.stuecke, platz);
      platz.stuecke.clear();
    }
    ablauf_.schreibe(kanal, s, n, ablauf_.platz(i_));
  }

 private:
  Ablauf& ablauf_;
  std::size_t i_ = 0;
  bool direkt_ = false;
  Kanalpuffer outPuffer_;
  Kanalpuffer errPuffer_;
  std::ostream out_;
  std::ostream err_;
};

Kanalpuffer::int_type Kanalpuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char zeichen = traits_type::to_char_type(c);
  ausgabe_.schreibe(kanal_, &zeichen, 1);
  return c;
}

std::streamsize Kanalpuffer::xsputn(const char* s, std::streamsize n) {
  ausgabe_.schreibe(kanal_, s, static_cast<std::size_t>(n));
  return n;
}

void arbeite(Ablauf& ablauf) {
  ArbeiterAusgabe ausgabe(ablauf);
  std::size_t i = 0;
  while (ablauf.nimm(i)) {
    ausgabe.beginne(i);
    try {
      bool gescheitert = true;
      std::string fehler;
      try {
        ablauf.stapel().lauf(i, ausgabe);
        gescheitert = false;
      } catch (const std::exception& e) {
        fehler = e.what();
      } catch (...) {
        fehler = "unbekannte Ausnahme";
      }
      if (gescheitert) ablauf.stapel().fehlschlag(i, fehler, ausgabe);
    } catch (...) {
      ablauf.beende(std::current_exception());
      return;
    }
    ablauf.fertig(i);
  }
}

}  // namespace

LaufAusgabe::~LaufAusgabe() = default;

unsigned standardJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

void runInOrder(const Stapellauf& stapel, std::ostream& out, std::ostream& err) {
  if (stapel.anzahl == 0) return;
  std::size_t threads = stapel.jobs == 0 ? 1 : stapel.jobs;
  if (threads > stapel.anzahl) threads = stapel.anzahl;

  Ablauf ablauf(stapel, out, err, threads * kLaeufeJeArbeiter);
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) pool.emplace_back([&] { arbeite(ablauf); });
  for (std::thread& t : pool) t.join();
  if (ablauf.fehler()) std::rethrow_exception(ablauf.fehler());
}

}  // namespace ivra::plugin2::host
