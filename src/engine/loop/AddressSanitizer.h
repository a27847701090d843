#pragma once
// CHAMBER_ASAN is 1 in a build under AddressSanitizer: GCC says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CHAMBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHAMBER_ASAN 1
#endif
#endif
#ifndef CHAMBER_ASAN
#define CHAMBER_ASAN 0
#endif
