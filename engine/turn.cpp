/*
 * Runs a deal and each play of a hand. dealHand resets both seats, shuffles the deck into drawPile
 * by seeded random takes, and deals seven cards to the user seat and six to the computer seat.
 * completePlay logs the move and applies it through applyPlay, which dispatches by card kind to
 * the play helpers. It then either ends the hand or draws for the seat that moves next.
 * computerTurn repeats the chooseCard hook through completePlay while plays earn an extra turn,
 * and passes when the hand is empty.
 */
#include "engine/turn.h"

#include <algorithm>
#include <cassert>

#include "engine/random.h"
#include "engine/remaining_cards.h"
#include "engine/rules.h"
#include "engine/table_events.h"

namespace tolva {
namespace {

// Stacks a ROLL! on the battle pile without any card leaving the hand; the marker tells the screen
// which small card to draw.
void addRollByRightOfWay(GameState& state, PlayerState& player, Marker marker) {
  state.events->cue(SoundCue::Roll);
  player.battlePile.append(CardCode::Roll);
  state.events->markerShown(state.idOf(player), marker, CardCode::Roll);
}

// Setting hazardPending and pendingHazard lets the opponent answer with a coup fourré; applyPlay
// clears the flag after the opponent's next play, whatever that play is.
void playHazard(GameState& state, CardCode card, int position, PlayerState& player,
                PlayerState& opponent) {
  TableEvents& events = *state.events;
  events.cue(SoundCue::Hazard);
  if (card == CardCode::SpeedLimit) {
    opponent.speedPile.append(card);
    events.cardLeavesHand(state.idOf(player), position, card, Destination::OpponentSpeed, 0);
  } else {
    opponent.battlePile.append(card);
    events.cardLeavesHand(state.idOf(player), position, card, Destination::OpponentBattle, 0);
  }
  opponent.hazardPending = true;
  opponent.pendingHazard = card;
}

// END OF LIMIT goes on the speed pile. Every other remedy, ROLL! included, goes on the battle
// pile, where an earlier RIGHT OF WAY puts a ROLL! on top of it.
void playRemedy(GameState& state, CardCode card, int position, PlayerState& player) {
  TableEvents& events = *state.events;
  if (card == CardCode::Roll) {
    events.cue(SoundCue::Roll);
  }
  if (card == CardCode::EndOfLimit) {
    player.speedPile.append(card);
    events.cardLeavesHand(state.idOf(player), position, card, Destination::OwnSpeed, 0);
  } else {
    player.battlePile.append(card);
    events.cardLeavesHand(state.idOf(player), position, card, Destination::OwnBattle, 0);
    if (player.rightOfWayPlayed) {
      addRollByRightOfWay(state, player, Marker::RollAfterRemedy);
    }
  }
}

// Applying a play, step 5.1.
void makeCoupFourre(GameState& state, PlayerState& player) {
  TableEvents& events = *state.events;
  // Scores 300 points, then takes the last card off the pile the pending hazard went to.
  CardCode hazard = player.pendingHazard;
  player.coupFourrePoints += 300;
  events.cue(SoundCue::CoupFourre);
  if (hazard == CardCode::SpeedLimit) {
    player.speedPile.removeLast();
    // The speed column shows END OF LIMIT if any card is left under the removed limit, else blank.
    events.coupFourreUndone(state.idOf(player), Column::Speed,
                            player.speedPile.empty() ? CardCode::BlankCard : CardCode::EndOfLimit,
                            hazard);
  } else {
    player.battlePile.removeLast();
    events.coupFourreUndone(state.idOf(player), Column::Battle,
                            player.battlePile.topOr(CardCode::BlankCard), hazard);
  }
}

void playRightOfWay(GameState& state, PlayerState& player) {
  player.rightOfWayPlayed = true;
  // An empty battle pile is tested as if STOP lay on it.
  CardCode top = player.battlePile.topOr(CardCode::Stop);
  if (cardInfo(CardCode::RightOfWay).matchSet.contains(top)) {
    addRollByRightOfWay(state, player, Marker::RollOnRightOfWay);
  }
  // The speed pile is cleared first so that END OF LIMIT becomes its only card.
  if (player.speedPile.topIs(CardCode::SpeedLimit)) {
    player.speedPile.clear();
    player.speedPile.append(CardCode::EndOfLimit);
    state.events->markerShown(state.idOf(player), Marker::EndOfLimitOnRightOfWay,
                              CardCode::EndOfLimit);
  }
}

void playOtherSafety(GameState& state, CardCode card, PlayerState& player) {
  // A battle pile of one card is skipped. Otherwise, if this safety's match set holds the top
  // card, that card's partner remedy is appended, and an earlier RIGHT OF WAY adds ROLL! above it.
  if (player.battlePile.length() > 1 && cardInfo(card).matchSet.contains(player.battlePile.top())) {
    CardCode remedy = partnerOf(player.battlePile.top());
    player.battlePile.append(remedy);
    state.events->markerShown(state.idOf(player), Marker::RemedyOfSafety, remedy);
    if (player.rightOfWayPlayed) {
      addRollByRightOfWay(state, player, Marker::RollAfterSafety);
    }
  }
}

// The coup fourré runs first, so the safety's own effects see the piles with the hazard already
// removed. It needs a pending hazard in the safety's match set and the safety at hand position 1
// to 6. Every safety returns ExtraTurn.
PlayResult playSafety(GameState& state, CardCode card, int position, PlayerState& player) {
  if (player.hazardPending && cardInfo(card).matchSet.contains(player.pendingHazard) &&
      position < 7) {
    makeCoupFourre(state, player);
  }
  if (card == CardCode::RightOfWay) {
    playRightOfWay(state, player);
  } else {
    playOtherSafety(state, card, player);
  }
  player.safetyPile.append(card);
  state.events->cardLeavesHand(state.idOf(player), position, card, Destination::Safety,
                               player.safetyPile.length());
  return PlayResult::ExtraTurn;
}

void playDistance(GameState& state, CardCode card, int position, PlayerState& player) {
  TableEvents& events = *state.events;
  if (card == CardCode::Km200) {
    player.twoHundredsPlayed += 1;
  }
  player.distancePile.append(card);
  player.mileage = static_cast<std::int16_t>(player.mileage + kmOf(card));
  events.cardLeavesHand(state.idOf(player), position, card, Destination::Distance,
                        player.distancePile.length());
  events.mileageChanged(state.idOf(player), player.mileage);
  // Example: at 450 km a Km50 makes 500, which gives the near-goal cue if fewer than two 200s were
  // played; any mileage of 600 or more also gives the cue.
  if ((player.mileage == 500 && player.twoHundredsPlayed < 2) || player.mileage >= 600) {
    events.cue(SoundCue::NearGoal);
  }
}

// Step 8 of applying a play.
void updateStuck(const GameState& state, PlayerState& player, const PlayerState& opponent) {
  // The test runs only once the draw pile is empty and the hand holds cards. It recomputes stuck,
  // so the flag can also clear again. With an empty hand the flag stays as it was, for passTurn to
  // set.
  if (!state.drawPile.empty() || player.hand.empty()) {
    return;
  }
  // One playableCodes call answers for the whole hand instead of one rule test per card.
  const CodeBits playable = playableCodes(player, opponent);
  player.stuck = std::none_of(player.hand.begin(), player.hand.end(),
                              [playable](CardCode card) { return holdsCode(playable, card); });
}

// Step 3 of completing a play, also reached by a pass that blocks the hand.
void endHand(GameState& state, PlayResult result, const PlayerState& player) {
  TableEvents& events = *state.events;
  if (result == PlayResult::TripCompleted) {
    events.tripCompleted(state.idOf(player));
  }
  events.cue(SoundCue::HandEnd);
  events.pause(500);
  // Both seats lose humanControlled before handOver, so no hand stays clickable under the score
  // sheet.
  state.userSeat.humanControlled = false;
  state.computerSeat.humanControlled = false;
  events.handOver(result == PlayResult::TripCompleted, state.idOf(player));
}

}  // namespace

void startNewGame(GameState& state) {
  // Totals are zeroed only here; dealHand leaves them, so scoreHand accumulates them across hands.
  state.userSeat.total = 0;
  state.computerSeat.total = 0;
  state.tableDealt = true;
  dealHand(state);
}

void dealHand(GameState& state) {
  TableEvents& events = *state.events;
  events.gameMenusEnabled();
  // With rolesReversed the computer seat becomes the human-controlled one and the user seat is
  // played by the computer.
  state.computerSeat.humanControlled = state.rolesReversed;
  state.userSeat.humanControlled = !state.rolesReversed;
  events.tableLaidOut();
  resetForHand(state.userSeat);
  resetForHand(state.computerSeat);
  state.handMoves.clear();
  state.drawPile.clear();
  shuffleDeck(state);
  events.deckShuffled(state.drawPile);
  // Six rounds alternate user then computer, and a seventh card goes to the user seat: 7 cards
  // against 6.
  for (int round = 0; round < 6; ++round) {
    drawCard(state, state.userSeat);
    drawCard(state, state.computerSeat);
  }
  drawCard(state, state.userSeat);
  // With roles reversed, the computer plays the user seat's opening turn at once.
  if (state.rolesReversed) {
    computerTurn(state, state.userSeat, state.computerSeat);
  }
}

void shuffleDeck(GameState& state) {
  CardString working;
  // Lays out deckCount copies of each playing code in code order, and resets each unseenCount to
  // that full count.
  for (int code = 0; code < playingCardCodes; ++code) {
    CardInfo& info = state.cardTable[code];
    for (int copy = 0; copy < info.deckCount; ++copy) {
      working.append(cardCode(code));
    }
    info.unseenCount = info.deckCount;
  }
  // The generator's state and each pass's cards stay local (the game's state is written once a
  // pass, for the listener of the shuffle's cue): each card costs only its draw and its take.
  std::uint32_t seed = state.randomSeed;
  int passes = randomBelow(seed, 10) + 5;
  CardString shuffled;
  for (int pass = 0; pass < passes; ++pass) {
    RemainingCards remaining(working);
    shuffled.clear();
    while (!remaining.empty()) {
      // r is 1-based, as take requires. Example: with 3 cards left and r = 2, the middle remaining
      // card is appended and 2 cards remain.
      int r = randomBelow(seed, static_cast<std::uint16_t>(remaining.length())) + 1;
      shuffled.append(remaining.take(r));
    }
    // Seed and draw pile are written back once per pass, before the shuffle cue. A listener then
    // sees that pass's order, and the saved seed continues the same sequence.
    state.randomSeed = seed;
    state.drawPile = shuffled;
    state.events->cue(SoundCue::Shuffle);
    working = shuffled;
  }
}

void drawCard(GameState& state, PlayerState& seat) {
  // An empty draw pile draws nothing and gives no events. Otherwise the card at position 1 is
  // drawn, the first in the order deckShuffled reported.
  if (state.drawPile.empty()) {
    return;
  }
  CardCode card = state.drawPile[1];
  seat.hand.append(card);
  state.drawPile.remove(1);
  state.events->cardDrawn(state.idOf(seat), seat.hand.length(), card, state.drawPile.length(),
                          state.drawPile.empty());
  state.events->cue(SoundCue::Draw);
}

PlayResult applyPlay(GameState& state, bool discard, int position, PlayerState& player,
                     PlayerState& opponent) {
  assert(position >= 1 && position <= player.hand.length());
  CardCode card = player.hand[position];
  PlayResult result = PlayResult::Continue;
  // The card counts as seen from here, whether played or discarded.
  state.cardTable[index(card)].unseenCount -= 1;
  if (discard) {
    state.events->cardLeavesHand(state.idOf(player), position, card, Destination::Discard, 0);
  } else {
    switch (kindOf(card)) {
      case CardKind::Hazard:
        playHazard(state, card, position, player, opponent);
        break;
      case CardKind::Remedy:
        playRemedy(state, card, position, player);
        break;
      case CardKind::Safety:
        result = playSafety(state, card, position, player);
        break;
      case CardKind::Distance:
        playDistance(state, card, position, player);
        break;
    }
  }
  // The card leaves the hand only after the helper has given cardLeavesHand, which the listener
  // expects to see with the card still in the hand.
  player.hand.remove(position);
  // Cleared after any play by this seat, so a coup fourré is possible only on the play right after
  // the hazard arrived.
  player.hazardPending = false;
  state.events->statusShown(state.idOf(player), card, discard);
  updateStuck(state, player, opponent);
  // Trip completion is tested before blocking and overrides a safety's ExtraTurn. A hand blocks
  // only when both seats are stuck.
  if (player.mileage == tripLength) {
    return PlayResult::TripCompleted;
  }
  if (player.stuck && opponent.stuck) {
    return PlayResult::Blocked;
  }
  return result;
}

PlayResult completePlay(GameState& state, bool discard, int position, PlayerState& player,
                        PlayerState& opponent) {
  TableEvents& events = *state.events;
  CardCode card = player.hand[position];
  // Click areas are removed for the whole play and come back only if the hand goes on and the seat
  // was human-controlled.
  bool wasHuman = player.humanControlled;
  player.humanControlled = false;
  events.handClicksChanged(state.idOf(player));
  // The move is logged with its position before applyPlay removes the card from the hand.
  state.handMoves.add({state.idOf(player), card, static_cast<std::uint8_t>(position), discard});
  PlayResult result = applyPlay(state, discard, position, player, opponent);
  if (endsHand(result)) {
    endHand(state, result, player);
  } else {
    events.handClosedUp(state.idOf(player), position);
    if (wasHuman) {
      player.humanControlled = true;
      events.handClicksChanged(state.idOf(player));
    }
    // ExtraTurn draws for the same seat; any other result that lets the hand go on draws for the
    // opponent.
    drawCard(state, result == PlayResult::ExtraTurn ? player : opponent);
  }
  events.playCompleted(state.idOf(player), discard, position, card, result);
  return result;
}

PlayResult passTurn(GameState& state, PlayerState& seat, PlayerState& opponent) {
  // A seat with an empty hand passes by marking itself stuck. If the opponent is already stuck,
  // the hand ends blocked.
  seat.stuck = true;
  PlayResult result = opponent.stuck ? PlayResult::Blocked : PlayResult::Continue;
  state.events->turnPassed(state.idOf(seat), result);
  if (result == PlayResult::Blocked) {
    endHand(state, result, seat);
  }
  return result;
}

PlayResult computerTurn(GameState& state, PlayerState& seat, PlayerState& opponent) {
  assert(state.chooseCard != nullptr);
  PlayResult result;
  // The loop goes on while plays return ExtraTurn, so after a safety the computer plays again; the
  // TurnEnd cue comes once, after the loop.
  do {
    if (seat.hand.empty()) {
      result = passTurn(state, seat, opponent);
      break;
    }
    CardChoice choice = state.chooseCard(state, seat, opponent);
    state.events->computerCardChosen(state.idOf(seat), choice.position, seat.hand[choice.position],
                                     choice.discard);
    result = completePlay(state, choice.discard, choice.position, seat, opponent);
  } while (result == PlayResult::ExtraTurn);
  state.events->cue(SoundCue::TurnEnd);
  return result;
}

}  // namespace tolva
