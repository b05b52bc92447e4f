// RealFileSystemObject is the host's file-system object over the real file system, through
// platform/: the print target and the print template of a request are real files. create
// makes a file only where none exists (it never truncates one). Belongs to the caller that
// created it; one object is used by one thread.
#pragma once

#include <string>

#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT RealFileSystemObject : public iface::IFileSystemObject {
 public:
  ~RealFileSystemObject() override;
  const std::string& getPath() const override { return path_; }
  void setPath(const std::string& path) override { path_ = path; }
  int access(int mode) override;
  bool create() override;
  int remove(int flags) override;
  bool readAll(std::string& content) override;

 private:
  std::string path_;
};

}  // namespace ivra::plugin2::host
