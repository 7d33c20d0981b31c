// The least work a conversion of an installation can do: read the input
// files once in large blocks and write 2n records of 348 bytes.
//
//   floor OUTPUT RECORDS INPUT...
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: floor OUTPUT RECORDS INPUT...\n");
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
  const long long records = std::atoll(argv[2]);
  std::vector<unsigned char> block(348 * 1024, static_cast<unsigned char>(sum));
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  for (long long left = records; left > 0; left -= 1024) {
    size_t n = static_cast<size_t>(left < 1024 ? left : 1024);
    if (std::fwrite(block.data(), 348, n, out) != n) return 1;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
