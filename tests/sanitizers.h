#pragma once

// Whether the tests run under AddressSanitizer, whose shadow memory and
// quarantine make a process's memory no measure of the program's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif
