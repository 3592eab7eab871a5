#include "opponent/expert_playout.h"

#include <utility>

#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {

namespace {

// What a game won or lost is worth beside the points of one hand.
constexpr long gameValue = 3000;

// The two seats' streams, cut from the world's draw pile.
class DrawStreams {
 public:
  DrawStreams(const CardString& pile, SeatId meId) : me_(meId) {
    for (int place = 1; place <= pile.length(); ++place) {
      (place % 2 == 1 ? other_ : mine_).cards.append(pile[place]);
    }
  }

  // Gives `seat` the next card of its stream, or of the other's once its own has run out, and
  // takes that card out of the world's pile, which keeps the count the rules read.
  void draw(GameState& world, PlayerState& seat) {
    Stream* from = world.idOf(seat) == me_ ? &mine_ : &other_;
    if (from->empty()) {
      from = from == &mine_ ? &other_ : &mine_;
    }
    if (from->empty()) {
      return;
    }
    const CardCode card = from->take();
    seat.hand.append(card);
    world.drawPile.remove(world.drawPile.find(card));
  }

 private:
  struct Stream {
    CardString cards;
    int taken = 0;
    bool empty() const { return taken == cards.length(); }
    CardCode take() { return cards[++taken]; }
  };

  SeatId me_;
  Stream mine_;
  Stream other_;
};

}  // namespace

long handWorth(GameState& world, SeatId meId) {
  PlayerState& me = world.seat(meId);
  PlayerState& other = world.seat(meId == SeatId::User ? SeatId::Computer : SeatId::User);
  long worth = scoreHand(me, other).totalForDeal - scoreHand(other, me).totalForDeal;
  if (isGameOver(world)) {
    worth += winner(world) == meId ? gameValue : -gameValue;
  }
  return worth;
}

long playOut(GameState& world, SeatId meId, const CardChoice& choice) {
  DrawStreams streams(world.drawPile, meId);
  PlayerState* mover = &world.seat(meId);
  PlayerState* waiting = &world.seat(meId == SeatId::User ? SeatId::Computer : SeatId::User);
  PlayResult result = applyPlay(world, choice.discard, choice.position, *mover, *waiting);
  while (!endsHand(result)) {
    if (result != PlayResult::ExtraTurn) {
      std::swap(mover, waiting);
    }
    streams.draw(world, *mover);
    if (mover->hand.empty()) {
      result = passTurn(world, *mover, *waiting);
    } else {
      const CardChoice next = chooseCard(world, *mover, *waiting);
      result = applyPlay(world, next.discard, next.position, *mover, *waiting);
    }
  }
  return handWorth(world, meId);
}

}  // namespace tolva
