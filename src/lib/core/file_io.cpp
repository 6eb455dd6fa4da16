#include "core/file_io.h"

#include <fstream>
#include <random>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"

namespace tb {

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  const auto size = fs::file_size(path, ec);
  if (!ec) {
    // In one piece; a file that grew meanwhile gets the rest read on.
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (!in.eof()) in.clear();
  }
  bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileHead(const fs::path& path, std::size_t count) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

int WriteFileAtomic(const fs::path& target, std::string_view bytes) {
  static std::mt19937 random{std::random_device{}()};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return kErrPathNotFound;
  const fs::path temp = folder / ("." + PathToBytes(target.filename()) + "." +
                                  FormatInt(random() % 1000000) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return kErrPermissionDenied;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return kErrDiskFull;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return kErrPermissionDenied;
  }
  return 0;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path FindNoCase(const fs::path& folder, std::string_view name) {
  const fs::path exact = folder / PathFromBytes(name);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsNoCase(PathToBytes(it->path().filename()), name)) return it->path();
  }
  return exact;
}

std::vector<std::string> FileNamesEndingWith(const fs::path& folder, std::string_view suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathToBytes(it->path().filename());
    std::error_code kind;
    if (EndsWithNoCase(name, suffix) && it->is_regular_file(kind)) names.push_back(name);
  }
  return names;
}

fs::path PathFromBytes(std::string_view bytes) {
  return fs::path(std::string(bytes));
}

std::string PathToBytes(const fs::path& path) {
  return path.string();
}

std::string FileNamePart(std::string_view path) {
  const auto pos = path.find_last_of("/\\");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

}  // namespace tb
