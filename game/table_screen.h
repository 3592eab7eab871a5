#pragma once
// The table: one window per seat area (hand, battle and speed columns, distance, safeties, status
// and name lines), the shared discard and draw piles and two small buttons, laid out afresh at
// every deal; and every drawing that follows what the turn engine reports.

#include <array>

#include "engine/state.h"
#include "engine/table_events.h"
#include "ui/window_stack.h"

namespace tolva {

inline constexpr int MaxHandCards = 7;

// The windows of one seat. Each points into the window stack and lives until the next layout.
struct SeatWindows {
  Window* battleArea = nullptr;
  Window* handArea = nullptr;
  Window* distanceArea = nullptr;
  Window* safetyArea = nullptr;
  Window* statusLine = nullptr;
  Window* nameLine = nullptr;
  // cardWindow[k] shows hand position k (1-based); cardWindow[0] is unused.
  std::array<Window*, MaxHandCards + 1> cardWindow{};
};

struct TableWindows {
  Window* reverseButton = nullptr;
  Window* hintButton = nullptr;
  Window* discardArea = nullptr;
  Window* drawPileArea = nullptr;
  SeatWindows user;
  SeatWindows computer;

  SeatWindows& seat(SeatId id) { return id == SeatId::User ? user : computer; }
};

TableWindows& tableWindows();

// The menu bar window: every layout closes the windows above it.
void setBaseWindow(Window& w);
Window& baseWindow();

void layOutTable(const GameState& state);
// The blank face, then the card's picture face up or the back face down, on a 96 x 96 square.
void drawCardAt(int x, int y, CardCode card, bool faceUp);
// Gives each card of the seat's hand its hover area while the seat is human-controlled, and takes
// the areas away otherwise.
void refreshHandClicks(const GameState& state, SeatId seat);
// Draws the whole hand again, face up or down as the seat's faceUp now says.
void redrawHand(const GameState& state, SeatId seat);
// Slides an outline from `from` to (to.x1 + dx, to.y1 + dy) and draws the card face up there,
// even where other windows cover `to`.
void moveCardTo(CardCode card, const Window& from, Window& to, int dx, int dy);

// The drawings that follow the turn engine's notifications.
void showCardDrawn(const GameState& state, SeatId seat, int position, CardCode card, int cardsLeft,
                   bool pileEmpty);
void showCardLeaving(SeatId seat, int position, CardCode card, Destination destination, int slot);
void showMarker(SeatId seat, Marker marker, CardCode card);
void showCoupFourreUndone(SeatId seat, Column column, CardCode shown, CardCode hazard);
void showMileage(SeatId seat, int mileage);
void showStatus(SeatId seat, CardCode card, bool discarded);
// Frees the played card's window and moves the cards behind it up one place.
void closeUpHand(const GameState& state, SeatId seat, int removedPosition);
// Takes every hand card's click area away (the seat's hand may have closed up or not).
void removeAllHandClicks();
// Kills the reverse and hint buttons until the next layout.
void disableTableButtons();

}  // namespace tolva
