#include "engine/log/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Straight to standard error, whatever the log's switch and sink: the process is about
// to end and this line is the only account of why.
void AssertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
