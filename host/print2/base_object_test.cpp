/*
 * Exercises the counted pointers, the exceptions and the splitter. The pointer tests watch
 * destruction through an int that the object's destructor raises, so both a missed and a doubled
 * delete would show.
 */
#include "host/print2/base_object.h"

#include <gtest/gtest.h>

namespace ivra::print2 {
namespace {

// The int belongs to the test and must outlive the object, whose destructor writes to it.
class Gezaehlt : public BaseObject {
 public:
  explicit Gezaehlt(int* geloescht) : geloescht_(geloescht) {}
  ~Gezaehlt() override { ++*geloescht_; }

 private:
  int* geloescht_;
};

class Abgeleitet : public Gezaehlt {
 public:
  using Gezaehlt::Gezaehlt;
};

class Anders : public BaseObject {};

TEST(BaseIntrusivePtr, DeletesWithTheLastReference) {
  int geloescht = 0;
  {
    BaseIntrusivePtr<Gezaehlt> erster(new Gezaehlt(&geloescht));
    // The pointer to the base takes a reference of its own, hence the count of 2; after the first
    // is reset, it alone keeps the object until the scope ends.
    BaseIntrusivePtr<BaseObject> zweiter(erster);
    EXPECT_EQ(erster->getRefCount(), 2);
    erster.reset();
    EXPECT_EQ(geloescht, 0);
    EXPECT_EQ(zweiter->getRefCount(), 1);
  }
  EXPECT_EQ(geloescht, 1);
}

TEST(BaseIntrusivePtr, DynamicCastKeepsTheObjectAlive) {
  int geloescht = 0;
  BaseIntrusivePtr<BaseObject> basis(new Abgeleitet(&geloescht));
  BaseIntrusivePtr<Abgeleitet> abgeleitet = dynamicPointerCast<Abgeleitet>(basis);
  ASSERT_TRUE(abgeleitet);
  EXPECT_FALSE(dynamicPointerCast<Anders>(basis));
  basis.reset();
  EXPECT_EQ(geloescht, 0);
  abgeleitet.reset();
  EXPECT_EQ(geloescht, 1);
}

TEST(PrintException, CarriesMessageAndOrigin) {
  try {
    // Thrown as the derived class and caught as std::exception, so the cast below has to find
    // PrintException by the dynamic type.
    throw AbortPrintException("Feld fehlt", "quelle/Datei", 768);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Feld fehlt");
    const auto* print = dynamic_cast<const PrintException*>(&e);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->getMessage(), "Feld fehlt");
    EXPECT_EQ(print->getSourceFile(), "quelle/Datei");
    EXPECT_EQ(print->getLine(), 768);
    EXPECT_EQ(print->getExceptionStack(), "Feld fehlt (quelle/Datei, line 768)");
  }
}

TEST(PrintUtilSplitStringX, DropsEmptyPieces) {
  struct Fall {
    const char* text;
    const char* trenner;
    std::vector<std::string> teile;
  };
  const Fall faelle[] = {
      {"a,b", ",", {"a", "b"}},
      {"a,,b,", ",", {"a", "b"}},
      {"", ",", {}},
      {" a , b", ",", {" a ", " b"}},
      {"a::b:c", "::", {"a", "b:c"}},
      {"abc", "", {"abc"}},
  };
  for (const Fall& fall : faelle) {
    // The old entry shows that the list is cleared first, even for the empty text, which must
    // leave no piece.
    std::vector<std::string> teile = {"alt"};
    PrintUtil_splitStringX(fall.text, fall.trenner, teile);
    EXPECT_EQ(teile, fall.teile) << '"' << fall.text << '"';
  }
}

}  // namespace
}  // namespace ivra::print2
