/*
 * Solves C and Gp on one map, two discs of opposite potential over a ground strip, with one
 * thread, printing the C value of each cycle and a closing line with the end code, cycle count and
 * time. A first argument starting with 's' skips prediction; any second argument makes the run
 * unending, capped at 60 cycles.
 */
#include <cstdio>
#include "bench_maps.h"
namespace zelko { namespace {
class H : public SilentCgpHook { public:
  void Progress(const CgpProgress& p) override { if (p.Cycles) std::printf("cycle %u C %.9f\n", p.Cycles, p.Value*1e12); }
  bool UnendingRun() const override { return unending; }
  bool unending=false; int n=0;
  // Counts calls: an unending run stops after 200000 of them, others never stop here.
  bool KeepGoing() override { return !unending || n++ < 200000; }
};
void Pair(Core& core, MapGrid& map, ColourTable& table) {
    ResetMap(map, table, core.Switches); (void)AllocateMap(map, 200, 110);
    Painter paint(map, table); paint.Use(bench::Vacuum); paint.FillBox(0, 0, 200, 110);
    paint.Use(bench::Plus); paint.FillDisc(70, 50, 16.3); paint.Use(bench::Minus); paint.FillDisc(130, 50, 16.3);
    paint.Use(bench::Ground); paint.FillBox(0, 98, 200, 110); bench::Finish(map, table);
}
}}
int main(int argc, char** argv) {
  using namespace zelko;
  CgpOptions o; o.Threads=1; o.SkipPrediction=argv[1][0]=='s';
  H h; h.unending = argc>2;
  if (h.unending) o.MaxCycles = 60;
  bench::TimedSolve(o, h, Pair, [](const CgpSummary& s, const EstaticState& st, double sec){ std::printf("end %d cycles %u %.3f s\n", (int)s.Ended, st.CycleCount, sec);});
}
