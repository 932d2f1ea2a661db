/*
 * Keeps each Object's shared handle pointing at it while it lives, and swaps handles through a
 * thread-local table during a tree copy. Scopes nest by restoring the previous table.
 */
#include "platform/scene/Object.h"

namespace parkade {

namespace {
thread_local CloneScope::Table* g_cloneTable = nullptr;
}

CloneScope::CloneScope(Table& table) : previous_(g_cloneTable) { g_cloneTable = &table; }
CloneScope::~CloneScope() { g_cloneTable = previous_; }

std::shared_ptr<ObjectHandle> CloneScope::Remap(const std::shared_ptr<ObjectHandle>& h) {
  if (!g_cloneTable || !h) return h;
  auto it = g_cloneTable->find(h.get());
  return it == g_cloneTable->end() ? h : it->second;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()) { handle_->ptr = this; }

Object::Object(std::shared_ptr<ObjectHandle> prepared)
    : handle_(prepared ? std::move(prepared) : std::make_shared<ObjectHandle>()) {
  handle_->ptr = this;
}

Object::Object(const Object& other) {
  auto mapped = CloneScope::Remap(other.handle_);
  // An unmapped handle still belongs to the original; sharing it would redirect the original's
  // references to this copy.
  handle_ = (mapped && mapped != other.handle_) ? mapped : std::make_shared<ObjectHandle>();
  handle_->ptr = this;
}

Object::~Object() {
  if (handle_ && handle_->ptr == this) handle_->ptr = nullptr;
}

}  // namespace parkade
