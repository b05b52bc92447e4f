// Meta_ivra_ustva_2018 is the meta data of the UStVA 2018 form: the data kind "UStVA" of the
// period 2018 as the rules runtime works from it. It embeds the runtime's MetaDatenartVZApp,
// built from the form's constant tables (the header, the container table and the field
// table), registers the form's S-XML reader and writer with it and sets the form's allowed
// characters on its validation view. Every IMetaDatenartVZApp operation answers what the
// embedded object answers.
//
// There is one instance per process (getMetaInstanz), built on the first call and read-only
// afterwards, so any number of threads may read it. The tables it is built from are constants
// with static storage that outlive it.
#pragma once

#include <boost/any.hpp>
#include <set>
#include <string>
#include <vector>

#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_tabellen.h"

namespace ivra_ustva_2018 {

// The namespace URI of the attachments format that the form's header names.
constexpr char kAnhaengeNamespace[] = "urn:ivra:zelvar:anhaenge:1";

constexpr int kAnzahlContainer = 9;
constexpr int kAnzahlErlaubteBereiche = 16;

// The header record of the form's data kind.
extern const zelvarrules_52_0::MetaDatenartBeschreibung kKopf;
// The nine containers, parents first, then the terminating row (null path, MaxIndex -1,
// MaxUSB -1).
extern const zelvarrules_52_0::MetaContainerZeile kContainerTabelle[kAnzahlContainer + 1];
// The field tables of the form, null-terminated: the one field table.
extern const zelvarrules_52_0::MetaFeldZeile* const kFeldTabellen[2];
// The code points allowed in field values, as inclusive ranges in ascending order.
extern const zelvarrules_52_0::ZeichenBereich kErlaubteZeichen[kAnzahlErlaubteBereiche];

class Meta_ivra_ustva_2018 : public zelvarrules_52_0::IMetaDatenartVZApp {
 public:
  // Builds the data kind from the form's tables; exceptions of the runtime's construction
  // (an invalid record) propagate.
  Meta_ivra_ustva_2018();
  ~Meta_ivra_ustva_2018() override;
  Meta_ivra_ustva_2018(const Meta_ivra_ustva_2018&) = delete;
  Meta_ivra_ustva_2018& operator=(const Meta_ivra_ustva_2018&) = delete;

  const std::set<std::string>& getSchluessel() const override;
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;

  // The embedded data kind, for the S-XML reader and writer and the validation view.
  const zelvarrules_52_0::MetaDatenartVZApp& getDatenart() const { return datenart_; }
  zelvarrules_52_0::IMetaDataValidierung& getMetaDataValidierung() const;

 private:
  zelvarrules_52_0::MetaDatenartVZApp datenart_;
};

// The process-wide meta data of the form, built on the first call (thread-safe; concurrent
// first callers wait for the one that builds it). A failed build propagates its exception and
// is tried again by the next call. Destroyed when the library is unloaded.
const Meta_ivra_ustva_2018& getMetaInstanz();

// True once getMetaInstanz has built the instance; lets callers and tests see that a step
// did not build it.
bool istMetaInstanzGebaut();

}  // namespace ivra_ustva_2018
