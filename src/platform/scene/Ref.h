#pragma once
// Ref<T>: a weak reference to a GameObject or component. It reads as empty once the target
// has been destroyed, so "the object no longer exists" is a plain test and nothing dangles.
// When a template is instantiated, Refs inside the copy that point into the copied tree are
// redirected to the copies.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace parkade {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : nullptr) {}
  Ref(const Ref& other) : handle_(CloneScope::Remap(other.handle_)) {}
  Ref(Ref&& other) noexcept = default;
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  Ref& operator=(const Ref& other) {
    handle_ = CloneScope::Remap(other.handle_);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept = default;
  Ref& operator=(T* target) { return *this = Ref(target); }

  T* get() const {
    if (!handle_ || !handle_->ptr) return nullptr;
    return static_cast<T*>(handle_->ptr);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace parkade
