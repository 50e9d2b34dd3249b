// Writers of the files the program only reads: the scrambled catalogue, the group names
// and the price files. Used by the sample-data tool, tests and benchmarks.
#pragma once
#include "core/catalogue.h"
#include "core/price_bar.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk::sample {

// Entries 1..InvestmentCount, scrambled with ObjectInfoKey. A group number outside 0..255
// cannot be stored and is refused.
Result<Bytes> EncodeObjectInfoFile(const Catalogue& catalogue);
Status WriteObjectInfoFile(FileSystem& files, const fs::path& path, const Catalogue& catalogue);

// Group names 1..GroupCount.
Bytes EncodeGroupInfoFile(const Catalogue& catalogue);
Status WriteGroupInfoFile(FileSystem& files, const fs::path& path, const Catalogue& catalogue);

// Bars 1..n with their dates in the stored form.
Bytes EncodePriceFile(const PriceSeries& series);
Status WritePriceFile(FileSystem& files, const fs::path& path, const PriceSeries& series);

}  // namespace pk::sample
