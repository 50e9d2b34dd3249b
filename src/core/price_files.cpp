// Reading a price series from an own price file or through the MetaStock source.
#include "core/price_files.h"

#include "core/basic_conversions.h"
#include "core/price_file_lib.h"
#include "core/record_io.h"

namespace pk {

Result<fs::path> PriceFilePath(const PriceStore& store, std::string_view file_code) {
  const std::string_view code = TrimBlanks(file_code);
  if (code.empty() || code.find('/') != std::string_view::npos || code.find('\\') != std::string_view::npos ||
      code.find("..") != std::string_view::npos || code.find('\0') != std::string_view::npos)
    return Status(ErrorCode::InvalidArgument, "refused price-file code: \"" + std::string(code) + "\"");
  const std::string name = std::string(code) + kPriceFileExtension;
  if (auto found = store.Files->FindNoCase(store.DataFolder, name)) return *found;
  return store.DataFolder / name;
}

Status ReadPriceRecords(const FileSystem& files, const fs::path& path, PriceSeries& series) {
  // One file buffer per thread, reused: the screen and the day list read a file per object.
  thread_local Bytes buffer;
  if (Status s = files.ReadAllInto(path, buffer); !s.ok()) return s;
  const RecordView view(buffer, PriceFileLib::kRecordSize);
  const size_t n = view.count();
  series.resize(n + 1);
  series[0] = PriceBar{};
  for (size_t k = 1; k <= n; ++k) series[k] = PriceFileLib::DecodeRecord(view.record(k));
  ConvertPriceDates(series);
  return Status::Ok();
}

void ConvertPriceDates(PriceSeries& series) {
  const int n = BarCount(series);
  if (n <= 0) return;
  PriceFileLib::ConvertDates(std::span(series).subspan(1, static_cast<size_t>(n)));
}

Status ReadPriceFile(const PriceStore& store, std::string_view code_or_key, PriceSeries& series,
                     const Messenger& m) {
  if (store.MetaStockMode) {
    if (store.MetaStock == nullptr) {
      series = EmptyPriceSeries();
      return Status(ErrorCode::InvalidArgument,
                    "no MetaStock reader for \"" + std::string(code_or_key) + "\"");
    }
    return store.MetaStock->ReadDailyPrices(code_or_key, series);
  }
  // A file that cannot be read leaves an empty series rather than the previous object's
  // prices, which the caller would otherwise show under the new object's name.
  auto path = PriceFilePath(store, code_or_key);
  const Status read = path.ok() ? ReadPriceRecords(*store.Files, *path, series) : path.status();
  if (!read.ok()) {
    series = EmptyPriceSeries();
    ShowErrorMessage(m, kBadPathMessage);
  }
  return read;
}

}  // namespace pk
