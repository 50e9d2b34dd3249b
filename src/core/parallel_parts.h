// Work cut into parts that run side by side on the processors, for drawing that a long
// chart makes heavy. Callers cut it so that no two parts write the same memory: the result
// is the same however many parts there are.
#pragma once
#include <cstdint>
#include <functional>

namespace pk {

// How many parts `size` units of work are cut into: one per processor, as far as every
// part keeps at least `least` units; at least one.
int PartsFor(std::int64_t size, std::int64_t least);

// Runs body(0) .. body(parts - 1) side by side, the caller working parts too, and returns
// when every part is done. An exception from a part is thrown here once no part is
// running. Parts asked for inside a part, or while another caller's parts run, are worked
// one after another on the caller.
void RunParts(int parts, const std::function<void(int part)>& body);

// Holds PartsFor to at most `most` parts (0: as many as there are processors); tests and
// benchmarks compare one part with several on one machine.
void SetMostParts(int most);

}  // namespace pk
