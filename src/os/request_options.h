// What every list request carries: the Windows internet client's request
// flags and the two request headers. The libcurl transport reads the same
// flags for what they mean to it (secure or not).
#pragma once

#include <cstdint>

#include "os/http_transport.h"

namespace zw {

constexpr uint32_t kFlagReload = 0x80000000;             // INTERNET_FLAG_RELOAD
constexpr uint32_t kFlagExistingConnect = 0x20000000;    // INTERNET_FLAG_EXISTING_CONNECT
constexpr uint32_t kFlagNoCacheWrite = 0x04000000;       // INTERNET_FLAG_NO_CACHE_WRITE
constexpr uint32_t kFlagNoAutoRedirect = 0x00200000;     // INTERNET_FLAG_NO_AUTO_REDIRECT
constexpr uint32_t kFlagSecure = 0x00800000;             // INTERNET_FLAG_SECURE
constexpr uint32_t kFlagResynchronize = 0x00000800;      // INTERNET_FLAG_RESYNCHRONIZE
constexpr uint32_t kFlagTransferBinary = 0x00000002;     // INTERNET_FLAG_TRANSFER_BINARY

/// 0xA4200802: always fetched afresh, not cached, redirects not followed.
constexpr uint32_t kListRequestFlags = kFlagReload | kFlagExistingConnect | kFlagNoCacheWrite |
                                       kFlagNoAutoRedirect | kFlagResynchronize |
                                       kFlagTransferBinary;

constexpr const char* kListRequestHeaders = "Accept: */*\r\nUser-Agent: GET HTTP\r\n";
constexpr uint32_t kAddHeaderReplace = 0x80000000;  // HTTP_ADDREQ_FLAG_REPLACE
constexpr uint32_t kAddHeaderAdd = 0x20000000;      // HTTP_ADDREQ_FLAG_ADD: also when not there yet

/// The request flags for an address of the given service type: HTTPS adds
/// the secure flag (0xA4A00802).
constexpr uint32_t RequestFlagsFor(uint32_t serviceType) {
  return serviceType == kServiceHttps ? (kListRequestFlags | kFlagSecure) : kListRequestFlags;
}

}  // namespace zw
