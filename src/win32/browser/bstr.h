#pragma once

#include <oleauto.h>
#include <windows.h>

#include <string_view>

// A BSTR this object owns: freed when the object goes. Null when allocation failed.
class Bstr {
 public:
  explicit Bstr(std::wstring_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(text_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  BSTR get() const { return text_; }
  // Hands the string over; the caller frees it.
  BSTR release() {
    BSTR text = text_;
    text_ = nullptr;
    return text;
  }

 private:
  BSTR text_;
};
