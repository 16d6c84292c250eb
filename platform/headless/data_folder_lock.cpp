// The data folder's lock: flock on a file in it, so the kernel drops it with the process.
#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::filesystem::path& folder, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    why = "cannot make the data folder " + folder.string() + ": " + ec.message();
    return nullptr;
  }
  const std::filesystem::path file = folder / data_folder_lock_file;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot open " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    // The holder wrote its process id there; it only makes the message clearer.
    char held_by[32] = {};
    const ssize_t n = ::pread(fd, held_by, sizeof held_by - 1, 0);
    ::close(fd);
    if (e == EWOULDBLOCK) {
      why = "the data folder " + folder.string() + " is in use by another kovr";
      if (n > 0) why += " (process " + std::string(held_by, std::strcspn(held_by, "\n")) + ")";
      why += "; close it or give another folder with --data";
    } else {
      why = "cannot lock " + file.string() + ": " + std::strerror(e);
    }
    return nullptr;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t w = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
