// One process at a time on a data folder: its stores would overwrite each other's saves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The file in the data folder the lock is held on (an emptied folder keeps it).
inline constexpr const char* data_folder_lock_file = "kovr.lock";

// An advisory lock on the data folder, held until it is destroyed or the
// process ends (a killed process's lock goes with it, so a file left behind
// never blocks a later start).
class DataFolderLock {
 public:
  // Makes the folder when missing and takes its lock; nullptr with `why` set
  // when another process holds it or the folder cannot be made.
  static std::unique_ptr<DataFolderLock> take(const std::filesystem::path& folder, std::string& why);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
