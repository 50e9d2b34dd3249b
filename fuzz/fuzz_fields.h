// A fuzz input as the typed fields of a dialog: one field a line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pk::fuzz {

// The input's lines, one typed field each; missing fields are empty.
inline std::vector<std::string> Fields(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> fields(count);
  std::size_t field = 0;
  for (std::size_t i = 0; i < size && field < count; ++i) {
    if (data[i] == '\n')
      ++field;
    else
      fields[field] += static_cast<char>(data[i]);
  }
  return fields;
}

// A typed day "YYYY-MM-DD", or the number of a damaged field (1e300, NaN) as it is.
double DayField(const std::string& text);

}  // namespace pk::fuzz
