// The sample data written into a test's data folder: as own files, or its objects as
// MetaStock folders (symbols S1.., the display names as names).
#pragma once
#include <QtGlobal>
#include <string>
#include <vector>

#include "core/basic_conversions.h"
#include "metastock_writer/metastock_writer.h"
#include "platform/file_system.h"
#include "sample_data/sample_data.h"

namespace pk::test {

inline void WriteSampleOwnFiles(const fs::path& data) {
  if (!sample::WriteSampleData(DiskFileSystem(), data, true).ok()) qFatal("sample data not written");
}

inline void WriteSampleMetaStock(const fs::path& data) {
  const sample::SampleData sample = sample::MakeSampleData();
  std::vector<MetaStockSampleObject> objects;
  for (std::int32_t k = 1; k <= sample.catalogue.InvestmentCount; ++k) {
    const InvestInfo& info = sample.catalogue.InvestmentArray[static_cast<std::size_t>(k)];
    objects.push_back({"S" + std::to_string(k), std::string(TrimBlanks(info.DisplayName)),
                       sample.prices[static_cast<std::size_t>(k)]});
  }
  if (!WriteMetaStockSample(data, objects).ok()) qFatal("MetaStock sample not written");
}

}  // namespace pk::test
