#pragma once
// The Expert: a stronger computer player that searches instead of following fixed rules.
//
// At each decision it deals the cards it cannot see (the other hand and the draw pile) in ways
// that agree with what its seat knows, favouring the other hands that explain the other seat's
// moves this hand (expert_inference.h), plays every choice forward in each of those worlds to the
// end of the hand with the classic rules on both seats (expert_playout.h), and scores it by the
// difference of the two seats' points for the hand, plus a game won or lost when the hand ends
// it. A few worlds
// screen the choices; the most promising one then meets the classic rules' choice in batches of
// fresh worlds and replaces it only when it leads there by a clear margin. It reads nothing its
// seat could not see, and for a given position it always makes the same choice: the worlds are
// drawn from a generator seeded by what the seat knows.

#include <functional>
#include <vector>

#include "engine/state.h"

namespace tolva {

struct ExpertSettings {
  int screenWorlds = 4;       // dealings of the hidden cards in which every choice is tried
  int judgeBatchWorlds = 16;  // further dealings per batch that judge the best of them against
  int judgeBatches = 8;       // the classic choice, up to this many batches
  double margin = 2.0;        // standard errors by which it must lead there to be chosen
};

// The moves worth searching, in hand order, each card code once (at its first position): play,
// where the rules allow it, and discard, except for a safety (playing one is always better).
std::vector<CardChoice> expertCandidates(const PlayerState& me, const PlayerState& opponent);

// The judging of the screening's most promising challenger against the classic choice:
// `nextGain` plays both in one fresh dealing of the hidden cards and returns how much more the
// challenger's play-out was worth. In batches of `judgeBatchWorlds` dealings the challenger is
// dropped as soon as it is not ahead after a batch, and taken once it leads by `margin` standard
// errors after two batches or more; after `judgeBatches` it is dropped. Most challengers are only
// lucky in the screening and are dropped after one batch.
bool challengerTaken(const ExpertSettings& settings, const std::function<double()>& nextGain);

// The Expert's choice for `me` with the given settings. `me.hand` must not be empty; nothing of
// `state` or the seats is changed.
CardChoice expertChoice(const GameState& state, const PlayerState& me, const PlayerState& opponent,
                        const ExpertSettings& settings);

// The Expert with its standard settings, for `state.chooseCard`.
CardChoice expertChooseCard(const GameState& state, PlayerState& me, const PlayerState& opponent);

}  // namespace tolva
