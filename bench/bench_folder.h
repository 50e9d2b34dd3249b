// The benchmark folder of own price files: 2,000 files of 5,000 bars and their catalogue,
// written once per run into a temporary folder and removed at exit.
#pragma once
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/catalogue.h"
#include "core/day_numbers.h"
#include "core/text_codec.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"

namespace pk::bench {

inline constexpr int kFiles = 2000;
inline constexpr int kBars = 5000;

inline std::string Code(int k) {
  return "P" + std::to_string(k);
}

class BenchFolder {
 public:
  BenchFolder() : folder_(fs::temp_directory_path() / ("pk-bench-prices-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::vector<double> days = sample::TradingDays(ToDayNumber(1985, 1, 1), ToDayNumber(2010, 12, 31));
    days.resize(kBars);
    const PriceSeries series = sample::RandomWalk(2000, days, {});
    const Bytes prices = sample::EncodePriceFile(series);  // 160,000 bytes
    Catalogue catalogue;
    for (int k = 1; k <= kFiles; ++k) {
      Write(Code(k) + ".prc", prices);
      catalogue.InvestmentArray.push_back(
          {FixedText(Code(k), 20), FixedText("Objekt nummer " + std::to_string(k), 20), k % 12 + 1});
    }
    catalogue.InvestmentCount = kFiles;
    Write(kObjectInfoFileName, *sample::EncodeObjectInfoFile(catalogue));
  }
  ~BenchFolder() { fs::remove_all(folder_); }
  const fs::path& folder() const { return folder_; }

 private:
  // Plain writes: the bytes are the writer's, without a flush to disk per file.
  void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path folder_;
};

inline const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

}  // namespace pk::bench
