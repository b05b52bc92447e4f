// The stand-in host's file system: an in-memory table of files (path -> content, read-only
// flag) and the file-system object the host hands out over it. Paths are compared as given;
// no real file is touched.
// FileTable is safe for calls from several threads; a StandInFileSystemObject belongs to the
// caller that created it and borrows the table, which must outlive it.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT FileTable {
 public:
  void put(const std::string& path, const std::string& content, bool readOnly = false);
  bool exists(const std::string& path) const;
  bool isReadOnly(const std::string& path) const;
  // True and the content when the file exists.
  bool read(const std::string& path, std::string& content) const;
  // False when the file exists read-only.
  bool create(const std::string& path);
  bool erase(const std::string& path);

 private:
  struct File {
    std::string content;
    bool readOnly = false;
  };
  mutable std::mutex mutex_;
  std::map<std::string, File> files_;
};

class IVRA_EXPORT StandInFileSystemObject : public iface::IFileSystemObject {
 public:
  explicit StandInFileSystemObject(FileTable& files) : files_(files) {}

  const std::string& getPath() const override { return path_; }
  void setPath(const std::string& path) override { path_ = path; }
  int access(int mode) override;
  bool create() override;
  int remove(int flags) override;
  bool readAll(std::string& content) override;

 private:
  FileTable& files_;
  std::string path_;
};

}  // namespace ivra::plugin2::host
