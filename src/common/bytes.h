// Little-endian integers stored as bytes, so that fixed-layout records can be
// declared field by field with no padding and no dependence on the host's byte
// order. Every type here has alignment 1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zw {

inline void EncodeFixed16(uint8_t* dst, uint16_t v) {
  dst[0] = static_cast<uint8_t>(v);
  dst[1] = static_cast<uint8_t>(v >> 8);
}

inline void EncodeFixed32(uint8_t* dst, uint32_t v) {
  dst[0] = static_cast<uint8_t>(v);
  dst[1] = static_cast<uint8_t>(v >> 8);
  dst[2] = static_cast<uint8_t>(v >> 16);
  dst[3] = static_cast<uint8_t>(v >> 24);
}

inline uint16_t DecodeFixed16(const uint8_t* src) {
  return static_cast<uint16_t>(src[0] | (src[1] << 8));
}

inline uint32_t DecodeFixed32(const uint8_t* src) {
  return static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
         (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
}

/// Unsigned 16-bit little-endian field.
struct LeU16 {
  uint8_t b[2];
  uint16_t get() const { return DecodeFixed16(b); }
  void set(uint16_t v) { EncodeFixed16(b, v); }
};

/// Signed (two's complement) 16-bit little-endian field.
struct LeI16 {
  uint8_t b[2];
  int16_t get() const { return static_cast<int16_t>(DecodeFixed16(b)); }
  void set(int16_t v) { EncodeFixed16(b, static_cast<uint16_t>(v)); }
};

/// Unsigned 32-bit little-endian field.
struct LeU32 {
  uint8_t b[4];
  uint32_t get() const { return DecodeFixed32(b); }
  void set(uint32_t v) { EncodeFixed32(b, v); }
};

static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1);
static_assert(sizeof(LeI16) == 2 && alignof(LeI16) == 1);
static_assert(sizeof(LeU32) == 4 && alignof(LeU32) == 1);

}  // namespace zw
