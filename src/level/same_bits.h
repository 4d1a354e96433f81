// Record comparison by what is stored: floats compare by their bits, so a NaN
// read from a file equals itself and showing or re-reading an object is never
// taken for a change (and 0 and -0, which a file tells apart, differ).
#pragma once

#include <bit>
#include <cstdint>
#include <tuple>
#include <type_traits>

inline bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

template <class T>
bool SameField(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return SameBits(a, b);
  } else {
    return a == b;
  }
}

// Two std::tie tuples of the same fields, field by field.
template <class... T>
bool SameFields(const std::tuple<const T&...>& a, const std::tuple<const T&...>& b) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return (SameField(std::get<I>(a), std::get<I>(b)) && ...);
  }
  (std::index_sequence_for<T...>{});
}
