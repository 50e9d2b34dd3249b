// Small builders shared by the price tests: bars from calendar dates, and the real CSV
// price files of the shared test data.
#pragma once
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/price_bar.h"
#include "platform/file_system.h"

namespace pk::test {

inline PriceBar Bar(int y, int m, int d, float close, float high = 0, float low = 0, float volume = 0) {
  PriceBar bar;
  bar.Date = ToDayNumber(y, m, d);
  bar.Open = close;
  bar.Close = close;
  bar.High = high == 0 ? close : high;
  bar.Low = low == 0 ? close : low;
  bar.Volume = volume;
  return bar;
}

inline PriceSeries Series(std::vector<PriceBar> bars) {
  PriceSeries series(1);
  series.insert(series.end(), bars.begin(), bars.end());
  return series;
}

// Reads a CSV of daily prices: a header, then rows whose first column is a date
// "YYYY-MM-DD" (or a bar number, which gets consecutive weekdays from 2000-01-03) and
// whose named columns give open, high, low, close and volume.
// Locale-independent number parsing.
inline float ParseFloat(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

inline PriceSeries ReadCsvPrices(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  {
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ',')) header.push_back(AsciiLower(cell));
  }
  auto column = [&](const std::string& name) {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return static_cast<int>(i);
    return -1;
  };
  const int open = column("open"), high = column("high"), low = column("low"), close = column("close"),
            volume = column("volume");
  PriceSeries series(1);
  double weekday = ToDayNumber(2000, 1, 3);
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ',')) cells.push_back(cell);
    PriceBar bar;
    if (cells[0].size() == 10 && cells[0][4] == '-') {
      bar.Date =
          ToDayNumber(std::atoi(cells[0].substr(0, 4).c_str()), std::atoi(cells[0].substr(5, 2).c_str()),
                      std::atoi(cells[0].substr(8, 2).c_str()));
    } else {
      bar.Date = weekday;
      weekday += Weekday(weekday) == 6 ? 3 : 1;  // Friday to Monday
    }
    bar.Open = ParseFloat(cells[static_cast<size_t>(open)]);
    bar.High = ParseFloat(cells[static_cast<size_t>(high)]);
    bar.Low = ParseFloat(cells[static_cast<size_t>(low)]);
    bar.Close = ParseFloat(cells[static_cast<size_t>(close)]);
    bar.Volume = ParseFloat(cells[static_cast<size_t>(volume)]);
    series.push_back(bar);
  }
  return series;
}

}  // namespace pk::test
