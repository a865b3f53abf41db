#pragma once

#include "win32/browser/doc_host_ui_defaults.h"

// The UI handler of one document: the browser's host settings as they were when the
// document arrived, and the client's script object only when the document's origin was
// trusted then. Page script of any other document gets no window.external from us.
class DocumentUIHandler final : public DocHostUIDefaults {
 public:
  // Starts with one reference, the creator's. `external` (no reference taken) is null for
  // an untrusted document; its owner keeps it alive while the browser control exists.
  DocumentUIHandler(BOOL enable3DBorder, BOOL enableScrollBar, IDispatch* external);
  DocumentUIHandler(const DocumentUIHandler&) = delete;
  DocumentUIHandler& operator=(const DocumentUIHandler&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override;
  HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override;

 private:
  ~DocumentUIHandler() = default;

  LONG references_ = 1;
  BOOL enable3DBorder_;
  BOOL enableScrollBar_;
  IDispatch* external_;
};
