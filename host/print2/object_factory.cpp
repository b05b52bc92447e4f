/*
 * Maps class names to owned allocators and makes objects through them. One mutex guards the map in
 * registration, lookup and creation alike.
 */
#include "host/print2/object_factory.h"

namespace ivra::print2 {

ObjectAllocatorBase::ObjectAllocatorBase() = default;
ObjectAllocatorBase::~ObjectAllocatorBase() = default;
void ObjectAllocatorBase::initInstance(BaseObject*) {}

ObjectFactory::ObjectFactory() = default;
ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::registerAllocator(const std::string& className,
                                      ObjectAllocatorBase* allocator) {
  if (allocator == nullptr) return;
  // Ownership is taken before the lock and the map access, so the allocator is freed even if one
  // of them throws.
  std::unique_ptr<ObjectAllocatorBase> neu(allocator);
  std::lock_guard<std::mutex> lock(mutex_);
  allocators_[className] = std::move(neu);
}

bool ObjectFactory::isRegistered(const std::string& className) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return allocators_.count(className) != 0;
}

BaseIntrusivePtr<BaseObject> ObjectFactory::createObject(const std::string& className) const {
  // The lock is held through newInstance and initInstance, so no other thread can replace the
  // allocator in use. Because the mutex is not recursive, an allocator must not call back into
  // this factory.
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = allocators_.find(className);
  if (it == allocators_.end()) return BaseIntrusivePtr<BaseObject>();
  BaseIntrusivePtr<BaseObject> object(it->second->newInstance());
  if (object) it->second->initInstance(object.get());
  return object;
}

std::vector<std::string> ObjectFactory::getClassNames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> namen;
  for (const auto& eintrag : allocators_) namen.push_back(eintrag.first);
  return namen;
}

}  // namespace ivra::print2
