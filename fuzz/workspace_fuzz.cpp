// The workspace file, read and written back as start-up does; then the first object's
// parameters and chart lines drawn in every chart, printed and run through every indicator.
#include "core/workspace.h"
#include "fuzz_input.h"
#include "support/chart_session.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::WorkspaceInput in({data, size});
  if (!in.read) return 0;
  const Messenger& messenger = in.messenger;
  WorkspaceState& workspace = in.workspace;
  (void)WriteWorkspaceSettings(workspace, in.files, in.program, messenger);
  if (workspace.WorkspaceCount() < 1) return 0;
  test::ChartSessionInput session;
  session.Daily = test::RandomWalkBars(60);
  (void)LoadObjectParameters(session.Parameters, workspace, 1, messenger);
  session.Workspace = &workspace;
  session.WorkspaceObject = 1;
  test::RunChartSession(session);
  return 0;
}
