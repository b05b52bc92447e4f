#include "rules/core/runtime_interfaces.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "platform/clock.h"
#include "rules/core/validierungs_modus.h"

namespace zelvarrules_52_0 {
namespace {

// A read-only data set that keeps the base class's addWert.
class LeereDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier*) const override { return "x"; }
  std::string getPfad(const IIdentifier*) const override { return "p"; }
  IDatenIterator* createIterator() const override { return nullptr; }
};

TEST(RuntimeInterfaces, BaseAddWertIgnoresValues) {
  LeereDaten daten;
  daten.addWert(nullptr, "wert");
  EXPECT_EQ(daten.getWert(nullptr), "x");
}

TEST(ValidierungsModus, DefaultsAndReferenceTimeInGermanLocalTime) {
  ivra::platform::ScopedFixedTime fixed(ivra::platform::utcMicros(2018, 7, 1, 0, 30, 0));
  const ValidierungsModus modus;
  EXPECT_EQ(modus.getFormalePruefungsart(), 2);
  EXPECT_EQ(modus.getRegelart(), 3);
  EXPECT_EQ(modus.getDefdatenSteuernummer(), nullptr);
  EXPECT_EQ(modus.getDarstellungsInformation().get("DezimalTrenner"), "null");
  EXPECT_EQ(modus.getBezugszeit(), boost::posix_time::time_from_string("2018-07-01 02:30:00"));
}

}  // namespace
}  // namespace zelvarrules_52_0
