// The print engine's object factory: allocators registered by class name make the print
// classes the template names (fixation classes, iterator attendants, conditions). The factory
// owns every allocator handed to it; the objects it makes belong to the counted references it
// hands out. Registration and creation may be called from several threads.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/print2/base_object.h"
#include "platform/visibility.h"

namespace ivra::print2 {

class IVRA_EXPORT ObjectAllocatorBase {
 public:
  ObjectAllocatorBase();
  virtual ~ObjectAllocatorBase();
  // A new object, owned by the caller.
  virtual BaseObject* newInstance() = 0;
  // Called by the factory on every new object before it is handed out; does nothing here.
  virtual void initInstance(BaseObject* instance);
};

class IVRA_EXPORT ObjectFactory {
 public:
  ObjectFactory();
  ObjectFactory(const ObjectFactory&) = delete;
  ObjectFactory& operator=(const ObjectFactory&) = delete;
  virtual ~ObjectFactory();

  // Takes the allocator; one registered earlier under the same name is deleted and replaced.
  // A null allocator is ignored.
  virtual void registerAllocator(const std::string& className, ObjectAllocatorBase* allocator);
  virtual bool isRegistered(const std::string& className) const;
  // A new object of the class; null when no allocator has the name or it made none.
  virtual BaseIntrusivePtr<BaseObject> createObject(const std::string& className) const;
  // The registered names, ordered bytewise.
  std::vector<std::string> getClassNames() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<ObjectAllocatorBase>> allocators_;
};

}  // namespace ivra::print2
