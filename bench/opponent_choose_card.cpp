// `chooseCard` on representative positions taken from a seeded computer-against-computer game:
// the first move of a hand, the middle of a hand, the last move before the draw pile runs out,
// and a move after it (discards and the exact-distance search); then over every position of a
// few hands in turn.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/recorded_positions.h"
#include "engine/state.h"
#include "opponent/choose_card.h"

namespace {

using tolva::GameState;
using tolva::PlayerState;

using tolva::bench::recordPositions;
using tolva::bench::Snapshot;

const std::vector<Snapshot>& positions() {
  static const std::vector<Snapshot> all = recordPositions(2026, 20);
  return all;
}

void choose(benchmark::State& bench, const Snapshot& snapshot) {
  GameState state = snapshot.state;
  PlayerState& me = snapshot.userMoves ? state.userSeat : state.computerSeat;
  PlayerState& opponent = snapshot.userMoves ? state.computerSeat : state.userSeat;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(tolva::chooseCard(state, me, opponent));
  }
}

// The first position of the first hand, then positions by the length of the draw pile.
const Snapshot& positionWithDrawPile(int length) {
  for (const Snapshot& s : positions()) {
    if (s.state.drawPile.length() <= length) {
      return s;
    }
  }
  return positions().back();
}

void BM_ChooseCard_FirstMove(benchmark::State& bench) {
  choose(bench, positions().front());
}
void BM_ChooseCard_MidHand(benchmark::State& bench) {
  choose(bench, positionWithDrawPile(45));
}
void BM_ChooseCard_LastDraw(benchmark::State& bench) {
  choose(bench, positionWithDrawPile(0));
}
void BM_ChooseCard_Endgame(benchmark::State& bench) {
  // The first position with the draw pile empty and a short hand: the discard rules.
  for (const Snapshot& s : positions()) {
    const PlayerState& me = s.userMoves ? s.state.userSeat : s.state.computerSeat;
    if (s.state.drawPile.empty() && me.hand.length() <= 4) {
      return choose(bench, s);
    }
  }
  choose(bench, positions().back());
}

// Every recorded position in turn: the mean cost of a choice over whole hands.
void BM_ChooseCard_EveryPosition(benchmark::State& bench) {
  std::vector<Snapshot> copies = positions();
  std::size_t i = 0;
  for (auto _ : bench) {
    Snapshot& s = copies[i];
    PlayerState& me = s.userMoves ? s.state.userSeat : s.state.computerSeat;
    PlayerState& opponent = s.userMoves ? s.state.computerSeat : s.state.userSeat;
    benchmark::DoNotOptimize(tolva::chooseCard(s.state, me, opponent));
    i = i + 1 == copies.size() ? 0 : i + 1;
  }
  bench.counters["positions"] = static_cast<double>(copies.size());
}

BENCHMARK(BM_ChooseCard_FirstMove)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseCard_MidHand)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseCard_LastDraw)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseCard_Endgame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseCard_EveryPosition)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
