#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace host {
namespace {

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// Writes all of `bytes` to fd; returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, const std::filesystem::path& temp,
                                std::string_view bytes) {
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
  }

  // A temporary file left by a crash goes; anything else in the way (a directory) makes the
  // exclusive create below fail, and this write with it.
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp.string() + ": " + ErrnoText(errno);

  auto fail = [&](const char* step, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return std::string(step) + " " + temp.string() + ": " + ErrnoText(err);
  };
  if (int err = WriteAll(fd, bytes); err != 0) return fail("cannot write", err);
  if (::fsync(fd) != 0) return fail("cannot fsync", errno);
  int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return fail("cannot close", errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename", errno);

  // Make the rename itself durable.
  const std::string dir = folder.empty() ? std::string(".") : folder.string();
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return "cannot open folder " + dir + " to fsync it: " + ErrnoText(errno);
  int syncResult = ::fsync(dirFd);
  int syncErr = errno;
  ::close(dirFd);
  // Some file systems cannot sync a directory at all; the rename is as safe as they allow.
  if (syncResult != 0 && syncErr != EINVAL && syncErr != ENOTSUP) {
    return "cannot fsync folder " + dir + ": " + ErrnoText(syncErr);
  }
  return {};
}

}  // namespace host
