#include "opponent/expert.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include "engine/rules.h"
#include "opponent/choose_card.h"
#include "opponent/expert_inference.h"
#include "opponent/expert_knowledge.h"
#include "opponent/expert_playout.h"

namespace tolva {

namespace {

// What the classic rules would play in the seat's place; they read only what the seat can see.
CardChoice classicChoice(const SeatKnowledge& knowledge) {
  PlayerState me = knowledge.table.seat(knowledge.me);
  return chooseCard(
      knowledge.table, me,
      knowledge.table.seat(knowledge.me == SeatId::User ? SeatId::Computer : SeatId::User));
}

// The candidate making the same move as `choice`, added when there is none.
std::size_t findOrAdd(std::vector<CardChoice>& candidates, const CardChoice& choice,
                      const CardString& hand) {
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (candidates[c].discard == choice.discard &&
        hand[candidates[c].position] == hand[choice.position]) {
      return c;
    }
  }
  candidates.push_back(choice);
  return candidates.size() - 1;
}

// How much better each candidate did than the reference candidate, world by world.
struct Gains {
  explicit Gains(std::size_t candidates) : sum(candidates, 0), sumOfSquares(candidates, 0) {}
  std::vector<double> sum;
  std::vector<double> sumOfSquares;
  int worlds = 0;

  double mean(std::size_t c) const { return sum[c] / worlds; }
  double standardError(std::size_t c) const {
    const double m = mean(c);
    const double variance = std::max(0.0, sumOfSquares[c] / worlds - m * m);
    return std::sqrt(variance / std::max(1, worlds - 1));
  }
};

// Plays every candidate in `worlds` more dealings of the hidden cards. Every candidate meets the
// same dealings, so the difference of two in one world is the choices' alone.
void addWorlds(Gains& gains, const SeatKnowledge& knowledge,
               const std::vector<CardChoice>& candidates, std::size_t reference, int worlds,
               SampleRandom& random) {
  gains.worlds += worlds;
  GameState world = knowledge.table;
  std::vector<long> worth(candidates.size());
  for (int w = 0; w < worlds; ++w) {
    dealLikelyHiddenCards(knowledge, world, random);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      GameState playing = world;
      worth[c] = playOut(playing, knowledge.me, candidates[c]);
    }
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      const auto gain = static_cast<double>(worth[c] - worth[reference]);
      gains.sum[c] += gain;
      gains.sumOfSquares[c] += gain * gain;
    }
  }
}

// Judges `challenger` against the classic choice in fresh dealings, both played in each.
bool challengerWins(const SeatKnowledge& knowledge, const CardChoice& classic,
                    const CardChoice& challenger, const ExpertSettings& settings,
                    SampleRandom& random) {
  GameState world = knowledge.table;
  return challengerTaken(settings, [&] {
    dealLikelyHiddenCards(knowledge, world, random);
    GameState playing = world;
    const long classicWorth = playOut(playing, knowledge.me, classic);
    playing = world;
    return static_cast<double>(playOut(playing, knowledge.me, challenger) - classicWorth);
  });
}

}  // namespace

bool challengerTaken(const ExpertSettings& settings, const std::function<double()>& nextGain) {
  Gains gains(1);
  for (int batch = 1; batch <= settings.judgeBatches; ++batch) {
    for (int w = 0; w < settings.judgeBatchWorlds; ++w) {
      const double gain = nextGain();
      gains.sum[0] += gain;
      gains.sumOfSquares[0] += gain * gain;
    }
    gains.worlds += settings.judgeBatchWorlds;
    const double lead = gains.mean(0);
    if (lead <= 0) {
      return false;
    }
    if (batch >= 2 && lead > settings.margin * gains.standardError(0)) {
      return true;
    }
  }
  return false;
}

std::vector<CardChoice> expertCandidates(const PlayerState& me, const PlayerState& opponent) {
  std::vector<CardChoice> candidates;
  const CodeBits playable = playableCodes(me, opponent);
  for (int position = 1; position <= me.hand.length(); ++position) {
    const CardCode card = me.hand[position];
    if (me.hand.find(card) != position) {
      continue;
    }
    const auto at = static_cast<std::uint16_t>(position);
    if (holdsCode(playable, card)) {
      candidates.push_back({at, false});
    }
    if (!isSafety(card)) {
      candidates.push_back({at, true});
    }
  }
  return candidates;
}

CardChoice expertChoice(const GameState& state, const PlayerState& me, const PlayerState& opponent,
                        const ExpertSettings& settings) {
  assert(!me.hand.empty());
  SeatKnowledge knowledge = seatKnowledge(state, me, opponent);
  knowledge.movesComplete = movesLeadToTables(knowledge);
  const CardChoice classic = classicChoice(knowledge);
  std::vector<CardChoice> candidates = expertCandidates(me, opponent);
  const std::size_t reference = findOrAdd(candidates, classic, me.hand);
  if (candidates.size() == 1) {
    return candidates.front();
  }
  SampleRandom random(knowledgeFingerprint(knowledge));
  // The screening names the most promising challenger of the classic choice; fresh worlds then
  // judge the two alone, so the luck that made the challenger stand out does not count again.
  // The classic choice is nearly always the best against the classic rules' own continuation:
  // the search leaves it only on strong evidence.
  Gains screening(candidates.size());
  addWorlds(screening, knowledge, candidates, reference, settings.screenWorlds, random);
  std::size_t challenger = reference;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (c != reference && screening.mean(c) > 0 &&
        (challenger == reference || screening.mean(c) > screening.mean(challenger))) {
      challenger = c;
    }
  }
  if (challenger == reference) {
    return classic;
  }
  return challengerWins(knowledge, classic, candidates[challenger], settings, random)
             ? candidates[challenger]
             : classic;
}

CardChoice expertChooseCard(const GameState& state, PlayerState& me, const PlayerState& opponent) {
  return expertChoice(state, me, opponent, ExpertSettings{});
}

}  // namespace tolva
