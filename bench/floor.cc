// The least work a program's run can do on an installation: read the files
// it reads once in large blocks, and write as many bytes as it writes into
// one file, flushed to the disk before the end as the programs flush theirs.
//
//   floor OUTPUT BYTES INPUT...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: floor OUTPUT BYTES INPUT...\n");
    return 2;
  }
  std::vector<unsigned char> buf(1 << 20);
  unsigned long long sum = 0;  // keeps the reads from being idle work
  for (int i = 3; i < argc; ++i) {
    std::FILE* f = std::fopen(argv[i], "rb");
    if (f == nullptr) continue;
    size_t got;
    while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0) sum += buf[got - 1];
    std::fclose(f);
  }
  long long left = std::atoll(argv[2]);
  std::vector<unsigned char> block(1 << 20, static_cast<unsigned char>(sum));
  const int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 1;
  while (left > 0) {
    const size_t n = left < static_cast<long long>(block.size()) ? static_cast<size_t>(left) : block.size();
    if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) return 1;
    left -= static_cast<long long>(n);
  }
  if (fsync(fd) != 0) return 1;
  return close(fd) == 0 ? 0 : 1;
}
