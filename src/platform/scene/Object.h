#pragma once
// Object: the base of everything a Ref<T> can point at (GameObjects and components).
//
// Every Object owns a small shared handle whose pointer is cleared when the Object dies,
// so weak references read as empty afterwards instead of dangling.
#include <memory>
#include <unordered_map>

namespace parkade {

class Object;

struct ObjectHandle {
  Object* ptr = nullptr;
};

// While a template is being copied, references to objects inside the copied tree are
// redirected to their copies. CloneScope installs the old-handle -> new-handle table.
class CloneScope {
 public:
  using Table = std::unordered_map<const ObjectHandle*, std::shared_ptr<ObjectHandle>>;
  explicit CloneScope(Table& table);
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

  // The handle a copy should use in place of `h` (h itself outside a clone or for
  // objects outside the copied tree).
  static std::shared_ptr<ObjectHandle> Remap(const std::shared_ptr<ObjectHandle>& h);

 private:
  Table* previous_;
};

class Object {
 public:
  Object();
  // A copy is a new object: it takes the handle prepared for it by a CloneScope, or a fresh one.
  Object(const Object& other);
  Object& operator=(const Object&) { return *this; }  // identity is never assigned
  virtual ~Object();

  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

 protected:
  // Takes a handle prepared in advance (instantiating a tree allocates all handles first).
  explicit Object(std::shared_ptr<ObjectHandle> prepared);

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace parkade
