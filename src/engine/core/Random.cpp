#include "engine/core/Random.h"

namespace {

// FNV-1a: fixed by its definition, so a name hashes the same on every build and platform
// (std::hash promises neither).
std::uint64_t HashName(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  seed_ = seed;
  // The default stream starts at the seed itself, as the single stream did before there were
  // named ones, so the engine's own draws for a given seed are unchanged.
  default_.Seed(seed);
  for (auto& [name, stream] : streams_) stream.Seed(StateFor(name));
}

RandomStream& Random::Stream(std::string_view name) {
  auto it = streams_.find(name);
  if (it == streams_.end())
    it = streams_.emplace(std::string(name), RandomStream{StateFor(name)}).first;
  return it->second;
}

std::uint64_t Random::StateFor(std::string_view name) {
  // Mixed twice, so neighbouring seeds and names sharing a prefix still start far apart.
  return RandomStream::Mix(seed_ ^ RandomStream::Mix(HashName(name)));
}
