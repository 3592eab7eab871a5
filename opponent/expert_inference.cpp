#include "opponent/expert_inference.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {

namespace {

// Cards in the draw pile once both hands are dealt: 7 to the user's seat, 6 to the computer's.
constexpr int pileAfterDeal = deckSize - 13;

SeatId otherSeat(SeatId seat) {
  return seat == SeatId::User ? SeatId::Computer : SeatId::User;
}

// The seat that draws after `move`: its own seat after a safety (an extra turn), else the other.
SeatId drawerAfter(const SeenMove& move) {
  return !move.discard && isSafety(move.card) ? move.seat : otherSeat(move.seat);
}

CardString insertedAt(const CardString& hand, int position, CardCode card) {
  CardString result;
  for (int p = 1; p <= hand.length() + 1; ++p) {
    if (p == position) {
      result.append(card);
    }
    if (p <= hand.length()) {
      result.append(hand[p]);
    }
  }
  return result;
}

// The other seat's hand before each of its moves, going back from `hand`; false when the moves
// cannot have led to it.
bool handsBeforeMoves(const MoveLog& moves, SeatId other, CardString hand,
                      std::array<CardString, MoveLog::capacity>& before) {
  for (int k = moves.length() - 1; k >= 0; --k) {
    const SeenMove& move = moves[k];
    if (pileAfterDeal - k > 0 && drawerAfter(move) == other) {
      if (hand.empty()) {
        return false;
      }
      hand.removeLast();
    }
    if (move.seat == other) {
      if (move.position < 1 || move.position > hand.length() + 1) {
        return false;
      }
      hand = insertedAt(hand, move.position, move.card);
      before[static_cast<std::size_t>(k)] = hand;
    }
  }
  return hand.length() == (other == SeatId::User ? 7 : 6);
}

// Whether the seats' tables played back agree with the tables the seat sees.
bool sameTables(const GameState& replayed, const GameState& seen) {
  for (SeatId id : {SeatId::User, SeatId::Computer}) {
    const PlayerState& a = replayed.seat(id);
    const PlayerState& b = seen.seat(id);
    if (!(a.battlePile == b.battlePile && a.speedPile == b.speedPile &&
          a.distancePile == b.distancePile && a.safetyPile == b.safetyPile &&
          a.coupFourrePoints == b.coupFourrePoints)) {
      return false;
    }
  }
  return true;
}

// The hand as it was dealt: the totals kept, the tables empty, every card unseen.
GameState handAtDeal(const SeatKnowledge& knowledge) {
  GameState deal;
  deal.userSeat.total = knowledge.table.userSeat.total;
  deal.computerSeat.total = knowledge.table.computerSeat.total;
  for (CardInfo& info : deal.cardTable) {
    info.unseenCount = info.deckCount;
  }
  return deal;
}

// Plays `move` on the tables of `replay`; the mover's hand need hold only the card that left, and
// where it left from.
void replayMove(GameState& replay, const SeenMove& move) {
  PlayerState& mover = replay.seat(move.seat);
  mover.hand.clear();
  for (int p = 1; p <= move.position; ++p) {
    mover.hand.append(move.card);
  }
  applyPlay(replay, move.discard, move.position, mover, replay.seat(otherSeat(move.seat)));
}

// The most moves unlike the classic rules' that a dealing may show and still be kept, plus one,
// for a draw `u` in [0, 1): kept while `unlikeMoveWeight` to the power of the moves exceeds `u`.
int unlikeMovesRejecting(double u) {
  if (u <= 0) {
    return MoveLog::capacity + 1;
  }
  const double exponent = std::log(u) / std::log(unlikeMoveWeight);
  return std::min(MoveLog::capacity + 1, static_cast<int>(std::floor(exponent)) + 1);
}

}  // namespace

bool movesLeadToTables(const SeatKnowledge& knowledge) {
  if (std::max(0, pileAfterDeal - knowledge.moves.length()) != knowledge.drawPileLength) {
    return false;
  }
  GameState replay = handAtDeal(knowledge);
  for (const SeenMove& move : knowledge.moves) {
    if (move.position < 1 || move.position > 7) {
      return false;
    }
    replayMove(replay, move);
  }
  return sameTables(replay, knowledge.table);
}

int movesUnlikeClassic(const SeatKnowledge& knowledge, const GameState& world, int enough) {
  const MoveLog& moves = knowledge.moves;
  const SeatId other = otherSeat(knowledge.me);
  std::array<CardString, MoveLog::capacity> before;
  if (!handsBeforeMoves(moves, other, world.seat(other).hand, before)) {
    return enough;
  }
  GameState replay = handAtDeal(knowledge);
  int unlike = 0;
  for (int k = 0; k < moves.length() && unlike < enough; ++k) {
    const SeenMove& move = moves[k];
    if (move.seat == other) {
      PlayerState& mover = replay.seat(other);
      mover.hand = before[static_cast<std::size_t>(k)];
      const CardChoice classic = chooseCard(replay, mover, replay.seat(knowledge.me));
      unlike +=
          mover.hand[classic.position] == move.card && classic.discard == move.discard ? 0 : 1;
    }
    replayMove(replay, move);
  }
  return unlike;
}

void dealLikelyHiddenCards(const SeatKnowledge& knowledge, GameState& world, SampleRandom& random) {
  PlayerState& other = world.seat(otherSeat(knowledge.me));
  int fewest = -1;
  CardString likeliestHand;
  CardString likeliestPile;
  bool likeliestStuck = false;
  for (int attempt = 0; attempt < likelyDealTries; ++attempt) {
    dealHiddenCards(knowledge, world, random);
    if (!knowledge.movesComplete) {
      return;
    }
    const int rejecting = unlikeMovesRejecting(random.unit());
    const int unlike = movesUnlikeClassic(knowledge, world, rejecting);
    if (unlike < rejecting) {
      return;
    }
    if (fewest < 0 || unlike < fewest) {
      fewest = unlike;
      likeliestHand = other.hand;
      likeliestPile = world.drawPile;
      likeliestStuck = other.stuck;
    }
  }
  other.hand = likeliestHand;
  world.drawPile = likeliestPile;
  other.stuck = likeliestStuck;
}

}  // namespace tolva
