#pragma once
// ISharedDataView: the common root of the small read-only views that lower libraries declare on
// shared-data records published by higher ones. A record that implements such a view (derived
// virtually from this root) can be read through it without its own type being known:
// IDataCenter::GetDataAs<View>(key) answers the published record cast to the view, or null.
//
// Main thread only (it is part of a shared-data record).

namespace vyk::library {

class ISharedDataView {
 public:
  virtual ~ISharedDataView() = default;
};

}  // namespace vyk::library
