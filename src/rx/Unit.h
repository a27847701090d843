#pragma once
// Unit: the value of a stream that only says "it happened" (event-bus channels, frame
// ticks that carry nothing).
namespace rx {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace rx
