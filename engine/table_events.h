#pragma once
// What the turn engine tells the table screen and the sound module, at the moments the turn
// engine names. The engine draws nothing and makes no sound itself; a game installs its
// implementation in `GameState::events`. Every function has an empty default, so `TableEvents`
// itself is the null implementation used by simulations and tests.
//
// Each notification is given after the state change it describes, unless it says otherwise; a
// listener may read the `GameState` but must not change it.

#include <cstdint>

#include "engine/cards.h"
#include "engine/state.h"

namespace tolva {

// The sound cues the turn engine asks for.
enum class SoundCue : std::uint8_t {
  Shuffle,     // cueShuffle: end of each shuffle pass
  Hazard,      // cueHazard
  Roll,        // cueRoll
  CoupFourre,  // cueCoupFourre, its two 300 ms pauses included
  NearGoal,    // cueNearGoal
  HandEnd,     // cueHandEnd (the 500 ms pause after it comes as `pause(500)`)
  Draw,        // cueDraw: the engine gives it after `cardDrawn`; the screen does not add its own
  TurnEnd,     // cueTurnEnd
};

// Where a card goes when it leaves a hand. "Own" is the seat whose card it is.
enum class Destination : std::uint8_t {
  OwnBattle,       // battle column (2, 2) of the own battleArea
  OwnSpeed,        // speed column (99, 2) of the own battleArea
  OpponentBattle,  // battle column of the opponent's battleArea (a hazard)
  OpponentSpeed,   // speed column of the opponent's battleArea (SPEED LIMIT)
  Distance,        // the own distance area, at distance slot `slot`
  Safety,          // the own safety area, at safety row `slot`
  Discard,         // the discard pile
};

// The column of a battle area.
enum class Column : std::uint8_t { Battle, Speed };

// The small card markers, with their places in the battle area.
enum class Marker : std::uint8_t {
  RollAfterRemedy,         // small ROLL! at (2, 42): RIGHT OF WAY adds it after a remedy
  RollOnRightOfWay,        // small ROLL! at (2, 40): RIGHT OF WAY played on a suitable pile
  EndOfLimitOnRightOfWay,  // small END OF LIMIT at (99, 40)
  RemedyOfSafety,          // small GASOLINE, SPARE TIRE or REPAIRS at (2, 32)
  RollAfterSafety,         // small ROLL! at (2, 40): RIGHT OF WAY adds it after such a safety
};

class TableEvents {
 public:
  virtual ~TableEvents() = default;

  // --- Dealing ---
  // Step 1: the game's menu items are enabled.
  virtual void gameMenusEnabled() {}
  // Step 3: lay the table out afresh. `humanControlled` is already set for the hand;
  // the seats still hold the previous hand's cards until `resetForHand` runs right after.
  virtual void tableLaidOut() {}
  // After `shuffleDeck`: `drawPile` as shuffled, the first card to be drawn first.
  virtual void deckShuffled(const CardString& /*drawPile*/) {}

  // --- Drawing ---
  // A card was appended to the seat's hand at `position`; `cardsLeft` cards remain to be drawn.
  virtual void cardDrawn(SeatId /*seat*/, int /*position*/, CardCode /*card*/, int /*cardsLeft*/,
                         bool /*pileEmpty*/) {}

  // --- A play ---
  // computerTurn step 2: slide the chosen card out of the hand and show its face (before the play).
  virtual void computerCardChosen(SeatId /*seat*/, int /*position*/, CardCode /*card*/,
                                  bool /*discard*/) {}
  // completePlay step 1, and step 4.2 when the seat is human-controlled again: the seat's
  // `humanControlled` changed; make or remove its hand's click areas (refreshHandClicks).
  virtual void handClicksChanged(SeatId /*seat*/) {}
  // The card at hand `position` leaves the hand for `destination`; `slot` is the distance slot or
  // the safety row (the new length of that pile), 0 otherwise. The card is still in `hand` when
  // this is given; the pile already holds it.
  virtual void cardLeavesHand(SeatId /*seat*/, int /*position*/, CardCode /*card*/,
                              Destination /*destination*/, int /*slot*/) {}
  // A small card over the seat's battle or speed column.
  virtual void markerShown(SeatId /*seat*/, Marker /*marker*/, CardCode /*card*/) {}
  // A coup fourre took `hazard` off the seat's `column`; `shown` is the card that column now shows
  // (the new top; BlankCard for none). The screen redraws the column, then moves the hazard to
  // the discard pile. Given before the safety leaves the hand.
  virtual void coupFourreUndone(SeatId /*seat*/, Column /*column*/, CardCode /*shown*/,
                                CardCode /*hazard*/) {}
  // After a distance card: the seat's new mileage.
  virtual void mileageChanged(SeatId /*seat*/, int /*mileage*/) {}
  // applyPlay step 7: the card's name in the seat's status line (red for a discard). The card has
  // been removed from the hand.
  virtual void statusShown(SeatId /*seat*/, CardCode /*card*/, bool /*discarded*/) {}
  // completePlay step 4.1: close up the hand after the card at `removedPosition` left it.
  virtual void handClosedUp(SeatId /*seat*/, int /*removedPosition*/) {}
  // The end of completePlay, after the draw that follows: the play and its result. For observers
  // (transcripts, tests); the screen need not draw anything.
  virtual void playCompleted(SeatId /*seat*/, bool /*discard*/, int /*position*/, CardCode /*card*/,
                             PlayResult /*result*/) {}
  // A seat whose hand is empty passed its turn (see passTurn); its `stuck` is now set.
  virtual void turnPassed(SeatId /*seat*/, PlayResult /*result*/) {}

  // --- The end of a hand (completePlay step 3) ---
  // Step 3.1: bring the seat's distance area to the front.
  virtual void tripCompleted(SeatId /*seat*/) {}
  // Step 3.3 and 3.4: both seats' `humanControlled` are clear; remove both hands' click areas,
  // disable the two table buttons and open the score sheet. `tripCompleted` tells whether
  // `completedBy` completed the trip (false after `Blocked`).
  virtual void handOver(bool /*tripCompleted*/, SeatId /*completedBy*/) {}

  // --- Sound ---
  virtual void cue(SoundCue /*cue*/) {}
  // A timed wait that happens whether or not the sound is on (the 500 ms after cueHandEnd).
  virtual void pause(int /*milliseconds*/) {}
};

// The shared null implementation.
TableEvents& nullTableEvents();

}  // namespace tolva
