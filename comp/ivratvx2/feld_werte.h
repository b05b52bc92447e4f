// FeldWerte holds the field values of one data block, each identifier once, in the order of
// IdentifierLess (name bytes, then Datensatz index, then index list). It is made for payloads of
// many instances of few fields: an entry keeps its name as the number of a text the store holds
// once, its Datensatz index, and a pointer to one record of its indices and value bytes in a
// character arena of the store; the order is a B+ tree of such entries (24 bytes each). Nothing
// is held per entry on the heap of its own.
//
// The iterators show an identifier and a view of the value that they fill anew on each step:
// what one shows is valid until it moves or is destroyed, so a caller that keeps an identifier
// copies it, or asks the store for the entry's kept identifier (gehaltenerIdentifier), which
// lives as long as the store holds the entry. Any insertion or replacement invalidates every
// iterator of the store (not the kept identifiers). A move of the store (construction or
// assignment) keeps them: an iterator taken before it walks the entries in their new store, as
// a map's iterators do.
//
// A store and its iterators belong to one thread (asking for a kept identifier changes the
// store, also through a const store); the copy is deep, shares only the immutable name texts
// and starts without kept identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comp/ivratvx2/tvx_identifier.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

class FeldWerte {
  struct Knoten;

 public:
  // One entry as the iterators show it.
  struct Eintrag {
    TVXIdentifier identifier;
    std::string_view wert;
  };

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Eintrag;
    using difference_type = std::ptrdiff_t;
    using pointer = const Eintrag*;
    using reference = const Eintrag&;

    const_iterator() = default;
    reference operator*() const { return aktuell_; }
    pointer operator->() const { return &aktuell_; }
    const_iterator& operator++();
    bool operator==(const const_iterator& other) const {
      return blatt_ == other.blatt_ && index_ == other.index_;
    }
    bool operator!=(const const_iterator& other) const { return !(*this == other); }

   private:
    friend class FeldWerte;
    // A null leaf is the end. The names are the store's name list, whose buffer a move of the
    // store hands over with the leaves.
    const_iterator(const GeteilterName* namen, const Knoten* blatt, std::size_t index);
    void lade();

    const GeteilterName* namen_ = nullptr;
    const Knoten* blatt_ = nullptr;
    std::size_t index_ = 0;
    Eintrag aktuell_{TVXIdentifier(TVXIdentifier::Unbesetzt{}), std::string_view()};
  };
  using iterator = const_iterator;

  FeldWerte();
  FeldWerte(const FeldWerte& other);
  FeldWerte(FeldWerte&& other) noexcept;
  FeldWerte& operator=(const FeldWerte& other);
  FeldWerte& operator=(FeldWerte&& other) noexcept;
  ~FeldWerte();

  // Stores the value, or replaces the value stored under an equal identifier. A name new to
  // the store takes its text from the pool when one is given, else the identifier's own when it
  // is a TVXIdentifier. An identifier without index raises std::invalid_argument, as in every
  // member that takes one.
  void setze(const zelvarrules_52_0::IIdentifier& identifier, std::string_view wert,
             NamenVorrat* vorrat = nullptr);
  // Stores only when no value is stored under an equal identifier; true when it stored.
  bool fuegeEin(const zelvarrules_52_0::IIdentifier& identifier, std::string_view wert,
                NamenVorrat* vorrat = nullptr);
  // The value stored under an equal identifier, valid until the store changes.
  std::optional<std::string_view> wert(const zelvarrules_52_0::IIdentifier& identifier) const;
  // The entry of an equal identifier, or end().
  const_iterator find(const zelvarrules_52_0::IIdentifier& identifier) const;

  const_iterator begin() const;
  const_iterator end() const { return const_iterator(); }
  std::size_t size() const { return anzahl_; }
  bool empty() const { return anzahl_ == 0; }

  // The identifier of the entry a valid, not-end iterator of this store stands on, made on the
  // first request for the entry and kept by the store: every later request, through any
  // iterator, gives the same object. It stays valid as long as the store holds the entry, also
  // across insertions, replaced values and moves of the store; it ends with the store (its
  // destruction, or an assignment to it). A store nobody asks keeps nothing; a request costs
  // the identifier and its index list, and a number per entry of the entry's leaf.
  const TVXIdentifier& gehaltenerIdentifier(const const_iterator& position) const;

  // Equal identifiers with equal values in the same order.
  bool operator==(const FeldWerte& other) const;
  bool operator!=(const FeldWerte& other) const { return !(*this == other); }

 private:
  // An entry of the tree. The record holds indexAnzahl ints, then wertLaenge bytes; a
  // replaced value that does not fit gets a new record, and the old one stays in the arena
  // (the tree's separators may still point at its indices).
  struct Satz {
    int* indices;
    std::uint32_t name;
    int datensatz;
    std::uint32_t indexAnzahl;
    std::uint32_t wertLaenge;
    char* wert() const { return reinterpret_cast<char*>(indices + indexAnzahl); }
  };
  // A leaf holds entries and points to the next leaf; an inner node holds its children and,
  // before each child but the first, that child's smallest entry at the time it was made.
  // A leaf asked for a kept identifier has, beside its entries, the kept identifiers' numbers
  // plus one (0: none yet), in the entries' order.
  struct Knoten {
    std::vector<Satz> saetze;
    std::vector<std::unique_ptr<Knoten>> kinder;
    Knoten* naechstes = nullptr;
    mutable std::unique_ptr<std::uint32_t[]> gehalten;
    bool istBlatt() const { return kinder.empty(); }
  };
  // What a search compares. The name's number is kKeinName until the search meets an entry
  // of the same name text and takes that entry's number. The binary searches compare the key
  // with the entries on both sides of its place, and a leaf's first entry is the separator its
  // parent compared, so a search for a name the store holds learns its number: each text has
  // one number. (Were it otherwise, the order would still hold, as equal texts compare equal.)
  struct Schluessel {
    std::uint32_t name;
    const std::string* text;
    int datensatz;
    const int* indices;
    std::size_t indexAnzahl;
  };
  static constexpr std::uint32_t kKeinName = UINT32_MAX;
  // The deepest path a search records; inner nodes are at least half full, so this bounds
  // far more entries than an address space holds.
  static constexpr std::size_t kMaxTiefe = 16;
  // Where a key is or belongs: the inner nodes passed, the child taken in each, the leaf and
  // the position in it.
  struct Stelle {
    Knoten* pfad[kMaxTiefe];
    std::size_t wahl[kMaxTiefe];
    std::size_t tiefe = 0;
    Knoten* blatt = nullptr;
    std::size_t index = 0;
    bool gefunden = false;
  };
  // Memory for records: chunks that grow with the block, so that a small block stays small.
  class Arena {
   public:
    // Room for the given number of ints, aligned for ints.
    int* hole(std::size_t ints);

   private:
    std::vector<std::unique_ptr<int[]>> stuecke_;
    int* frei_ = nullptr;
    std::size_t rest_ = 0;
    std::size_t naechstes_ = 0;
  };

  // The kept identifiers by number, in chunks that never move, so that what was handed out
  // stays where it is while more are made.
  class Gehaltene {
   public:
    Gehaltene() = default;
    Gehaltene(const Gehaltene&) = delete;
    Gehaltene& operator=(const Gehaltene&) = delete;
    ~Gehaltene();
    // A new identifier; its number.
    std::uint32_t mache(const GeteilterName& name, const Satz& satz);
    const TVXIdentifier& operator[](std::uint32_t nummer) const {
      return stuecke_[nummer / kStueck][nummer % kStueck];
    }

   private:
    static constexpr std::size_t kStueck = 64;
    // Raw room for kStueck identifiers each; the first anzahl_ of all are made.
    std::vector<TVXIdentifier*> stuecke_;
    std::uint32_t anzahl_ = 0;
  };

  bool lege(const zelvarrules_52_0::IIdentifier& identifier, std::string_view wert,
            NamenVorrat* vorrat, bool ersetzen);
  static Schluessel schluesselVon(const zelvarrules_52_0::IIdentifier& identifier);
  Stelle suche(Schluessel& schluessel) const;
  // The first position whose entry is after the key, or with gleicheVorn not before it;
  // gleich, when given, tells whether an entry equals the key.
  std::size_t grenze(const std::vector<Satz>& saetze, Schluessel& schluessel, bool gleicheVorn,
                     bool* gleich) const;
  // Inserts the entry where the search found its place; splits what overflows.
  void setzeEin(Stelle& stelle, const Satz& satz);
  void spalteBlatt(Stelle& stelle);
  Satz neuerSatz(std::uint32_t name, int datensatz, const int* indices, std::size_t indexAnzahl,
                 std::string_view wert);
  void ersetzeWert(Satz& satz, std::string_view wert);
  int vergleiche(Schluessel& schluessel, const Satz& satz) const;
  const Knoten* erstesBlatt() const;

  // The number of a name the store does not hold yet.
  std::uint32_t neuerName(const zelvarrules_52_0::IIdentifier& identifier, NamenVorrat* vorrat);
  const std::string& text(std::uint32_t name) const {
    const std::string* text = namen_[name].get();
    return text == nullptr ? kLeererName : *text;
  }

  static const std::string kLeererName;

  std::unique_ptr<Knoten> wurzel_;
  std::size_t anzahl_ = 0;
  // The name texts by number, each text once.
  std::vector<GeteilterName> namen_;
  Arena arena_;
  mutable std::unique_ptr<Gehaltene> gehalten_;
};

}  // namespace ivra::tvx2
