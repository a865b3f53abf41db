#pragma once

#include <objbase.h>

// COM for the current thread in a single-threaded apartment for the life of this object,
// so that the thread's COM state afterwards is what it was before.
class ComApartment {
 public:
  // S_FALSE (COM was initialised already) counts as success and is balanced too.
  ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialized_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  bool ok() const { return initialized_; }

 private:
  bool initialized_;
};
