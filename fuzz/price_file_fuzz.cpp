// An own price file, read as the program reads an object's prices and then charted,
// printed and run through every indicator.
#include "core/price_files.h"
#include "fuzz_input.h"
#include "platform/message_presenter.h"
#include "support/chart_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  fuzz::PutFile(files, "/data/OBJ.prc", {data, size});
  PriceStore store;
  store.Files = &files;
  store.DataFolder = "/data/";
  RecordingPresenter presenter;
  const LanguageState language;
  test::ChartSessionInput session;
  if (!ReadPriceFile(store, "OBJ", session.Daily, {&presenter, &language}).ok()) return 0;
  test::RunChartSession(session);
  return 0;
}
