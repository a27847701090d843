#pragma once
// CHAMBER_ASSERT(condition): a precondition the caller must keep (a live target behind a
// dereferenced Ref, an index inside its list, a running engine). Armed (CHAMBER_ASSERTS
// is defined; CMake defines it in the sanitizer tree), a broken one prints
// "file:line: assertion failed: condition" to standard error and aborts, so the fault
// shows where it starts. Disarmed (every other build) it evaluates nothing and the code
// after it handles the case as well as it can: the assert never replaces that handling.
// Only for a caller's mistake; a question the code asks on purpose ("is it still
// alive?") is not a precondition.

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace engine

#if defined(CHAMBER_ASSERTS)
#define CHAMBER_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, __FILE__, __LINE__))
#else
// Unevaluated, but the names in it still count as used.
#define CHAMBER_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
