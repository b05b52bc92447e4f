/*
 * Checks creation by name, replacement, unknown names and allocator ownership in one run. A
 * counter raised by the allocators' destructors shows when the factory deletes them.
 */
#include "host/print2/object_factory.h"

#include <gtest/gtest.h>

#include "host/print2/components.h"

namespace ivra::print2 {
namespace {

class Eins : public BaseObject {};
class Zwei : public BaseObject {};

// The counter is borrowed and must outlive the factory, whose destructor still raises it through
// the allocators.
template <typename T>
class Allocator : public ObjectAllocatorBase {
 public:
  explicit Allocator(int* geloescht = nullptr) : geloescht_(geloescht) {}
  ~Allocator() override {
    if (geloescht_ != nullptr) ++*geloescht_;
  }
  BaseObject* newInstance() override { return new T(); }

 private:
  int* geloescht_;
};

TEST(ObjectFactory, CreatesByClassNameAndOwnsAllocators) {
  int geloescht = 0;
  {
    ObjectFactory factory;
    factory.registerAllocator("Eins", new Allocator<Eins>(&geloescht));
    // Deliberately makes the wrong class under this name, so the later cast to Zwei succeeds only
    // if the second registration took effect.
    factory.registerAllocator("Zwei", new Allocator<Eins>(&geloescht));
    // A second registration replaces the first and deletes its allocator.
    factory.registerAllocator("Zwei", new Allocator<Zwei>(&geloescht));
    EXPECT_EQ(geloescht, 1);
    // A null allocator must leave no entry, which isRegistered and the name list confirm below.
    factory.registerAllocator("Null", nullptr);

    EXPECT_NE(dynamic_cast<Eins*>(factory.createObject("Eins").get()), nullptr);
    EXPECT_NE(dynamic_cast<Zwei*>(factory.createObject("Zwei").get()), nullptr);
    EXPECT_FALSE(factory.createObject("Drei"));
    EXPECT_FALSE(factory.isRegistered("Null"));
    EXPECT_EQ(factory.getClassNames(), (std::vector<std::string>{"Eins", "Zwei"}));
    BaseIntrusivePtr<BaseObject> a = factory.createObject("Eins");
    BaseIntrusivePtr<BaseObject> b = factory.createObject("Eins");
    EXPECT_NE(a.get(), b.get()) << "every creation makes a new object";
  }
  // One allocator was deleted on replacement and the remaining two with the factory: 1 + 2 = 3.
  EXPECT_EQ(geloescht, 3);
}

}  // namespace
}  // namespace ivra::print2
