// Turns the reader's rows of text into price series. The texts are the reader's own, so
// they are parsed with fixed C-locale parsers, never with the typed-number parser.
#include "core/metastock_prices.h"

#include <charconv>

#include "core/day_numbers.h"
#include "core/metastock_folders.h"

namespace pk {

namespace {

Status RowError(size_t row, int field, const std::string& text) {
  return Status(ErrorCode::Corrupt, "MetaStock row " + std::to_string(row) + ", field " +
                                        std::to_string(field) + ": \"" + text + "\"");
}

Result<float> ParseFloat(const std::string& text) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return Status(ErrorCode::Corrupt, text);
  return value;
}

Result<double> ParseDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return Status(ErrorCode::Corrupt, text);
  const char* s = text.data();
  if (std::from_chars(s, s + 4, y).ptr != s + 4 || std::from_chars(s + 5, s + 7, m).ptr != s + 7 ||
      std::from_chars(s + 8, s + 10, d).ptr != s + 10 || !IsValidDate(y, m, d))
    return Status(ErrorCode::Corrupt, text);
  return ToDayNumber(y, m, d);
}

// Field 0 date, 1 open, 2 high, 3 low, 4 close, 5 volume, 6 extra.
Status FillBar(const MetaStockRow& row, size_t r, PriceBar& bar) {
  auto date = ParseDate(row[0]);
  if (!date.ok()) return RowError(r, 0, row[0]);
  float* targets[6] = {&bar.Open, &bar.High, &bar.Low, &bar.Close, &bar.Volume, &bar.Extra};
  for (int f = 1; f <= 6; ++f) {
    auto value = ParseFloat(row[f]);
    if (!value.ok()) return RowError(r, f, row[f]);
    *targets[f - 1] = *value;
  }
  bar.Date = *date;
  return Status::Ok();
}

}  // namespace

Status ReadMetaStockPrices(const MetaStockReader& reader, std::string_view key, PriceSeries& series,
                           std::int32_t& count) {
  series = EmptyPriceSeries();
  count = 0;
  const MetaStockKeyParts parts = SplitMetaStockKey(key);
  MetaStockRows rows;
  auto result = reader.ReadData(parts.folder, parts.name, rows);
  if (!result.ok()) return result.status();
  if (rows.size() <= 1) return Status::Ok();  // upper bound 0: no days

  // Elements 0..u-1 from rows 0..u-1; row u, the empty terminator, is not read.
  const size_t u = rows.size() - 1;
  PriceSeries filled(u);
  for (size_t r = 0; r < u; ++r) {
    if (Status s = FillBar(rows[r], r, filled[r]); !s.ok()) return s;
  }
  series = std::move(filled);
  count = static_cast<std::int32_t>(u - 1);
  return Status::Ok();
}

Status ReadLastPrices(const MetaStockReader* reader, std::string_view key, PriceSeries& series,
                      std::int32_t& count) {
  if (reader == nullptr) return Status::Ok();
  series = EmptyPriceSeries();
  count = 0;
  const MetaStockKeyParts parts = SplitMetaStockKey(key);
  MetaStockRows rows;
  auto result = reader->ReadLast2(parts.folder, parts.name, rows);
  if (!result.ok()) return result.status();
  const std::int32_t c = *result;
  PriceSeries filled(static_cast<size_t>(c) + 1);
  for (std::int32_t r = 0; r < c; ++r) {
    if (rows[r][0].empty()) continue;  // no day before the newest: stays zero
    if (Status s = FillBar(rows[r], r, filled[r]); !s.ok()) return s;
  }
  series = std::move(filled);
  count = c;
  return Status::Ok();
}

}  // namespace pk
