/*
 * Draws the end-of-hand score sheet in a new window: a shadowed frame, a grid backdrop, the
 * printed form, then one column per seat, each seat's hand scored as its column is written.
 * offerOk runs after both columns, so isGameOver sees the totals of the hand just scored, and the
 * OK button either deals the next hand or starts a new game. The hand options are disabled once
 * the sheet is drawn.
 */
#include "game/score_sheet.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/scoring.h"
#include "engine/turn.h"
#include "game/current_game.h"
#include "game/game_menus.h"
#include "game/grid_backdrop.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/box_effects.h"
#include "screen/drawing.h"
#include "screen/drawing_guards.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/window_stack.h"

namespace tolva {

namespace {

// Nested rectangles: across, the window's 90 to 388 holds the grid's 95 to 380, which holds the
// sheet's 100 to 375.
constexpr Rect SheetWindow = {90, 80, 388, 320};
constexpr Rect Grid = {95, 90, 380, 310};
constexpr Rect Sheet = {100, 100, 375, 300};
constexpr int LabelX = 105;
constexpr int NameY = 124;
constexpr int UserColumnX = 294;
constexpr int ComputerColumnX = 364;

struct Row {
  std::string_view label;
  int y;
  // Member pointer to the HandScore figure this row prints, read in writeColumn as
  // score.*row.figure.
  std::int16_t HandScore::*figure;
};

constexpr std::array<Row, 10> Rows = {{
    {"BROUGHT FORWARD", 136, &HandScore::broughtForward},
    {"MILESTONES", 148, &HandScore::milestones},
    {"SAFETIES", 160, &HandScore::safeties},
    {"COUP-FOURRES", 172, &HandScore::coupFourres},
    {"TRIP COMPLETED", 184, &HandScore::tripCompleted},
    {"DELAYED ACTION", 196, &HandScore::delayedAction},
    {"SAFE TRIP", 208, &HandScore::safeTrip},
    {"SHUT-OUT", 220, &HandScore::shutOut},
    {"TOTAL FOR DEAL", 238, &HandScore::totalForDeal},
    {"Combined total", 254, &HandScore::combinedTotal},
}};

struct Segment {
  int x1, y1, x2, y2;
};

// The double line at 232 and 234 falls between SHUT-OUT at 220 and TOTAL FOR DEAL at 238; the
// lines at 250 and 266 close the last two rows. The column rules at 230 and 300 frame the user
// column, whose right-aligned figures end at 294.
constexpr std::array<Segment, 7> Lines = {{
    {103, 116, 370, 116},  // under the title
    {103, 232, 370, 232},  // double line under the categories
    {103, 234, 370, 234},
    {103, 250, 370, 250},
    {103, 266, 370, 266},
    {230, 116, 230, 266},  // column rules
    {300, 116, 300, 266},
}};

constexpr Rect OkArea = {240, 195, 275, 207};

void drawGrid() {
  drawGridBackdrop(Grid);
}

void drawForm() {
  selectFont(BoldFont);
  setBoxFillColour(15);
  setBoxFrameColour(7);
  drawShadowBox(Sheet.x1, Sheet.y1, Sheet.x2, Sheet.y2);
  setBoxFrameColour(0);
  SetColor(0);
  drawText(LabelX, 105, "TOLVA KERUAN SCORE SHEET");
  for (const Segment& s : Lines) {
    drawLine(s.x1, s.y1, s.x2, s.y2, 0);
  }
  for (const Row& row : Rows) {
    drawText(LabelX, row.y, row.label);
  }
}

// Scores the seat's hand as its column is written: the name, then each figure.
void writeColumn(int x, PlayerState& seat, const PlayerState& opponent) {
  // Figures and name are right-aligned, so x is the right edge of everything written in the
  // column.
  const TextJustification rightAligned(RightText, TopText);
  SetColor(0);
  drawText(x, NameY, seat.name);
  const HandScore score = scoreHand(seat, opponent);
  for (const Row& row : Rows) {
    drawText(x, row.y, std::to_string(score.*row.figure));
  }
}

void offerOk(Window& sheet, const GameState& state) {
  drawPicture(330, 275, OkButtonPicture, 0);
  // The OK button deals the next hand, unless this hand ended the game; then it starts a new game
  // and the sheet announces the winner.
  ClickHandler next = dealHandHandler;
  if (isGameOver(state)) {
    next = newGameHandler;
    SetColor(12);
    drawText(LabelX, 275,
             winner(state) == SeatId::User ? "Congratulations You Win!!"
                                           : "I Win!! Better Luck next time");
  }
  addClickArea(sheet, OkArea.x1, OkArea.y1, OkArea.x2, OkArea.y2, true, next, false);
}

}  // namespace

void showScoreSheet(GameState& state) {
  Window& sheet = openWindow(SheetWindow.x1, SheetWindow.y1, SheetWindow.x2, SheetWindow.y2);
  setBoxFillColour(15);
  setBoxFrameColour(0);
  drawShadowBox(SheetWindow.x1, SheetWindow.y1, SheetWindow.x2, SheetWindow.y2);
  drawGrid();
  drawForm();
  writeColumn(UserColumnX, state.userSeat, state.computerSeat);
  writeColumn(ComputerColumnX, state.computerSeat, state.userSeat);
  offerOk(sheet, state);
  setHandOptionsEnabled(false);
}

std::uint16_t dealHandHandler(Window& /*window*/, ClickArea& /*area*/) {
  const PointerHidden hidden;
  // Both handlers act on currentGame(), not on the window or area they are given.
  dealHand(currentGame());
  return 1;
}

std::uint16_t newGameHandler(Window& /*window*/, ClickArea& /*area*/) {
  const PointerHidden hidden;
  startNewGame(currentGame());
  return 1;
}

}  // namespace tolva
