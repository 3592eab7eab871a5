/*
 * Builds the card table as a stack of windows and redraws it as the turn engine reports play.
 * layOutTable closes everything above the base window, clears the TableWindows record, opens the
 * two buttons and then the boxes of TableBoxes in order, and stores each box's window in the
 * record. Every later call finds its window through tableWindows(). Card windows are opened one
 * per hand position as cards are drawn, and closeUpHand frees them. Drawing into a box that other
 * windows may lie over is wrapped between uncoverRect and recoverRect.
 */
#include "game/table_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/current_game.h"
#include "game/game_screens.h"
#include "game/option_handlers.h"
#include "game/player_turn.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/box_effects.h"
#include "screen/drawing.h"
#include "screen/drawing_guards.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/text.h"
#include "ui/click_areas.h"
#include "ui/overlap.h"

namespace tolva {

namespace {

// Picks the field of the window record that a box's window goes into, and what drawAreaContents
// draws inside that box.
enum class Area : std::uint8_t {
  Hand,
  Safety,
  Distance,
  StatusLine,
  NameLine,
  Battle,
  Discard,
  DrawPile,
};

struct BoxPlace {
  Area area;
  SeatId seat;
  Rect rect;
};

// The boxed windows of the table in the order they are opened: later ones lie above earlier ones.
constexpr std::array<BoxPlace, 14> TableBoxes = {{
    {Area::Hand, SeatId::User, {2, 18, 103, 198}},
    {Area::Safety, SeatId::User, {101, 18, 202, 158}},
    {Area::Distance, SeatId::User, {200, 18, 420, 158}},
    {Area::StatusLine, SeatId::User, {198, 139, 298, 152}},
    {Area::NameLine, SeatId::User, {198, 149, 298, 162}},
    {Area::Battle, SeatId::User, {320, 80, 518, 181}},
    {Area::Discard, SeatId::User, {2, 239, 103, 348}},
    {Area::DrawPile, SeatId::User, {536, 18, 637, 127}},
    {Area::Distance, SeatId::Computer, {220, 186, 440, 326}},
    {Area::StatusLine, SeatId::Computer, {198, 307, 298, 320}},
    {Area::NameLine, SeatId::Computer, {198, 317, 298, 330}},
    {Area::Safety, SeatId::Computer, {438, 186, 539, 326}},
    {Area::Hand, SeatId::Computer, {536, 168, 637, 348}},
    {Area::Battle, SeatId::Computer, {320, 247, 518, 348}},
}};

// Screen rectangles of the two small buttons, which open before any box and so lie under all of
// them.
constexpr Rect ReverseButtonRect = {3, 205, 97, 225};
constexpr Rect HintButtonRect = {100, 205, 124, 225};

constexpr int CardSpan = 95;  // a card covers its corner and 95 pixels right and down
constexpr int HandStep = 13;  // each hand card shows its top 13 rows
constexpr int BattleColumnX = 2;
constexpr int SpeedColumnX = 99;
constexpr int ColumnY = 2;
// Size of a small marker picture; showMarker uncovers one pixel less than these sizes on each
// axis, because Rect corners are inclusive.
constexpr int SmallCardWidth = 51;
constexpr int SmallCardHeight = 56;

// Places inside their windows, as offsets from the corner.
constexpr Rect StatusTextArea = {5, 2, 77, 8};
// Lies inside the name line, to the right of the name, which is drawn from column 5.
constexpr Rect MileageArea = {50, 2, 65, 8};

// Turns a rectangle given relative to a window's corner into screen coordinates.
Rect offsetRect(const Window& w, const Rect& r) {
  return {w.x1 + r.x1, w.y1 + r.y1, w.x1 + r.x2, w.y1 + r.y2};
}

// With inclusive corners this is a 96 x 96 square.
Rect cardSquare(int x, int y) {
  return {x, y, x + CardSpan, y + CardSpan};
}

// The draw pile's label and the count that ends it; the count is rewritten in place.
constexpr std::string_view DrawPileLabel = "CARDS REMAINING : ";
// The pile's starting count. The count area is measured against it, so the counts that follow end
// exactly where it ended.
constexpr std::string_view FullPileCount = "101";
// Where the label is centred, from the window's corner.
constexpr int DrawPileLabelX = 49;
constexpr int DrawPileLabelY = 99;

// The count area: the three characters that "101" takes under the centred label, widened to the
// left for counts whose digits are wider than those of "101", measured in TinyFont. It covers the
// digits' rows only, from 10 to 4 rows above the window's bottom edge, so that the white behind
// the count never cuts into the window's outline and shadow.
Rect drawPileCountArea(const Window& w) {
  selectFont(TinyFont);
  const std::string label = std::string(DrawPileLabel) + std::string(FullPileCount);
  // The full label is centred on x1 + 49, so its left edge is half its width left of that point,
  // and the count ends at the label's right edge.
  const int countRight =
      w.x1 + DrawPileLabelX - textWidthBitmap(label) / 2 + textWidthBitmap(label);
  const int countLeft = countRight - std::max(textWidthBitmap(FullPileCount), 3 * glyphWidth('8'));
  // For a window whose bottom edge is row 127, the white covers rows 117 to 123.
  return {countLeft, w.y2 - 10, countRight - 1, w.y2 - 4};
}

void whiteBar(const Rect& r) {
  SetFillStyle(SolidFill, 15);
  Bar(r.x1, r.y1, r.x2, r.y2);
}

// Switches back to BoldFont afterwards, so callers keep the font the rest of the table drawing
// uses.
void drawTinyText(int x, int y, int colour, const std::string& text) {
  selectFont(TinyFont);
  SetColor(colour);
  drawText(x, y, text);
  selectFont(BoldFont);
}

// Leaves TinyFont selected; layOutTable selects BoldFont once every box is drawn.
void drawCentredTinyText(int x, int y, int colour, const std::string& text) {
  const TextJustification centred(CenterText, TopText);
  selectFont(TinyFont);
  SetColor(colour);
  drawText(x, y, text);
}

// The click area covers the whole button, measured from the window's corner.
Window& openButton(const Rect& r, const Picture& picture, ClickHandler handler) {
  Window& w = openWindow(r.x1, r.y1, r.x2, r.y2);
  drawPicture(r.x1, r.y1, picture, 0);
  addClickArea(w, 0, 0, r.x2 - r.x1, r.y2 - r.y1, true, handler, false);
  return w;
}

// Only the name line, the discard pile and the draw pile get contents here. The other boxes stay
// empty until play fills them.
void drawAreaContents(Area area, const Rect& r, const PlayerState& seat) {
  switch (area) {
    case Area::NameLine:
      drawTinyText(r.x1 + 5, r.y1 + 2, 0, seat.name);
      break;
    case Area::Discard:
      // Fixed screen positions inside the discard box at (2, 239)-(103, 348); the card picture
      // sits 2 pixels inside its corner.
      drawCentredTinyText(51, 338, 15, "DISCARD");
      drawPicture(4, 241, BlankCardPicture, 4);
      break;
    case Area::DrawPile:
      drawCentredTinyText(r.x1 + DrawPileLabelX, r.y1 + DrawPileLabelY, 0,
                          std::string(DrawPileLabel) + std::string(FullPileCount));
      // A white blank face first, then the back in black, as drawCardAt draws a face-down card;
      // (538, 20) is 2 pixels inside the draw pile box.
      drawPicture(538, 20, BlankCardPicture, 15);
      drawPicture(538, 20, CardBackPicture, 0);
      break;
    default:
      break;
  }
}

// The discard and draw pile windows are shared, so they go into the table record whichever seat
// the entry names. Hand areas are made immovable.
void storeWindow(Area area, SeatId seat, Window& w) {
  SeatWindows& windows = tableWindows().seat(seat);
  switch (area) {
    case Area::Hand:
      windows.handArea = &w;
      setWindowMovable(w, false);
      break;
    case Area::Safety:
      windows.safetyArea = &w;
      break;
    case Area::Distance:
      windows.distanceArea = &w;
      break;
    case Area::StatusLine:
      windows.statusLine = &w;
      break;
    case Area::NameLine:
      windows.nameLine = &w;
      break;
    case Area::Battle:
      windows.battleArea = &w;
      break;
    case Area::Discard:
      tableWindows().discardArea = &w;
      break;
    case Area::DrawPile:
      tableWindows().drawPileArea = &w;
      break;
  }
}

// Only the discard box is filled with colour 4. The fill goes back to 15 right after the frame, so
// the boxes opened later stay white.
void openTableBox(const BoxPlace& place, const GameState& state) {
  const Rect& r = place.rect;
  Window& w = openWindow(r.x1, r.y1, r.x2, r.y2);
  if (place.area == Area::Discard) {
    setBoxFillColour(4);
  }
  drawShadowBox(r.x1, r.y1, r.x2, r.y2);
  setBoxFillColour(15);
  drawAreaContents(place.area, r, state.seat(place.seat));
  storeWindow(place.area, place.seat, w);
}

SeatId otherSeat(SeatId seat) {
  return seat == SeatId::User ? SeatId::Computer : SeatId::User;
}

// Where a hand position's card window lies.
int handCardX(const SeatWindows& seat) {
  return seat.handArea->x1 + 2;
}
int handCardY(const SeatWindows& seat, int position) {
  // Position 1 is 2 rows below the top and each further position 13 rows lower, so position 3 lies
  // at y1 + 28.
  return seat.handArea->y1 + 2 + HandStep * (position - 1);
}

// Distance slot n: columns of as many rows as the area holds whole strips.
void distanceSlot(const Window& area, int n, int& dx, int& dy) {
  // As many 13-row strips as fit, once the last card's full 96 rows are allowed for. For the
  // user's distance box, 140 rows high, this gives (140 - 95 + 13) / 13 = 4 rows, so slot 5 starts
  // column 1 at dx 32, dy 2.
  const int rows = (area.y2 - area.y1 - CardSpan + HandStep) / HandStep;
  const int column = (n - 1) / rows;
  const int row = (n - 1) % rows;
  dx = 2 + 30 * column;
  dy = 2 + HandStep * row;
}

// Three characters, right-aligned with blanks, ending where "101" ended.
void drawCountText(const Window& pile, int cardsLeft) {
  std::string text = std::to_string(cardsLeft);
  // Pads on the left to three characters: 7 becomes "  7". Counts of three or more digits are left
  // as they are.
  text.insert(0, text.size() < 3 ? 3 - text.size() : 0, ' ');
  const Rect area = drawPileCountArea(pile);
  const TextJustification rightAligned(RightText, TopText);
  // x2 + 1 is the count's right edge, where the right-aligned text ends.
  drawTinyText(area.x2 + 1, area.y1, 0, text);
}

// Clears only the digits' rows, then writes the new count. When the pile is empty, the card back
// is covered with a blank white face.
void showDrawPileCount(int cardsLeft, bool pileEmpty) {
  Window& pile = *tableWindows().drawPileArea;
  const Rect area = drawPileCountArea(pile);
  Window& covered = uncoverRect(pile, area);
  whiteBar(area);
  drawCountText(pile, cardsLeft);
  recoverRect(covered);
  if (pileEmpty) {
    const Rect face = cardSquare(pile.x1 + 2, pile.y1 + 2);
    Window& underFace = uncoverRect(pile, face);
    drawPicture(face.x1, face.y1, BlankCardPicture, 15);
    recoverRect(underFace);
  }
}

// Any card not listed here uses small picture 3.
const Picture& smallPictureOf(CardCode card) {
  switch (card) {
    case CardCode::EndOfLimit:
      return smallCardPicture(0);
    case CardCode::Gasoline:
      return smallCardPicture(1);
    case CardCode::Repairs:
      return smallCardPicture(2);
    case CardCode::SpareTire:
      return smallCardPicture(4);
    default:
      return smallCardPicture(3);
  }
}

// Markers go in the battle column except EndOfLimitOnRightOfWay, which goes in the speed column.
// Only dy differs between the others.
void markerPlace(Marker marker, int& dx, int& dy) {
  dx = BattleColumnX;
  switch (marker) {
    case Marker::RollAfterRemedy:
      dy = 42;
      break;
    case Marker::RollOnRightOfWay:
    case Marker::RollAfterSafety:
      dy = 40;
      break;
    case Marker::EndOfLimitOnRightOfWay:
      dx = SpeedColumnX;
      dy = 40;
      break;
    case Marker::RemedyOfSafety:
      dy = 32;
      break;
  }
}

}  // namespace

// The record lives in gameScreens(), so it outlasts each layout and is only replaced by
// layOutTable.
TableWindows& tableWindows() {
  return gameScreens().table;
}

void setBaseWindow(Window& w) {
  gameScreens().base = &w;
}

Window& baseWindow() {
  return *gameScreens().base;
}

void layOutTable(const GameState& state) {
  closeWindowsAbove(baseWindow());
  // Cleared after the windows above the base are closed, so no field keeps a window from the
  // previous layout.
  tableWindows() = TableWindows();
  tableWindows().reverseButton =
      &openButton(ReverseButtonRect, VersionBannerPicture, reverseRolesHandler);
  tableWindows().hintButton = &openButton(HintButtonRect, HelpButtonPicture, hintHandler);
  setBoxFillColour(15);
  setBoxFrameColour(0);
  // Order matters: each box opens above the ones before it, so overlapping boxes such as the
  // status and name lines stack as the table lists them.
  for (const BoxPlace& place : TableBoxes) {
    openTableBox(place, state);
  }
  // Box contents may leave TinyFont selected.
  selectFont(BoldFont);
}

void drawCardAt(int x, int y, CardCode card, bool faceUp) {
  drawPicture(x, y, BlankCardPicture, 15);
  if (faceUp) {
    drawPicture(x, y, cardFacePicture(index(card)), 0);
  } else {
    drawPicture(x, y, CardBackPicture, 0);
  }
}

// Existing areas are removed first, so a repeated call never stacks two areas on one card. The
// area covers only the 13 rows of the card that show under the next card.
void refreshHandClicks(const GameState& state, SeatId seat) {
  const PlayerState& player = state.seat(seat);
  SeatWindows& windows = tableWindows().seat(seat);
  for (int k = 1; k <= player.hand.length(); ++k) {
    Window& card = *windows.cardWindow[k];
    removeClickAreas(card);
    if (player.humanControlled) {
      addClickArea(card, 0, 0, CardSpan, HandStep - 1, true, handCardHandler, true);
    }
  }
}

// First puts back what each card window saved, from the last card down to the first, undoing the
// overlaps in reverse. Then it saves afresh and draws from the first card up, so later cards lie
// over earlier ones again.
void redrawHand(const GameState& state, SeatId seat) {
  const PlayerState& player = state.seat(seat);
  SeatWindows& windows = tableWindows().seat(seat);
  const int n = player.hand.length();
  for (int k = n; k >= 1; --k) {
    const Window& card = *windows.cardWindow[k];
    putWindowImage(card.x1, card.y1, card, PutCopy);
  }
  for (int k = 1; k <= n; ++k) {
    Window& card = *windows.cardWindow[k];
    saveScreenImage(card.x1, card.y1, card.x2, card.y2, card.image.bytes());
    drawCardAt(card.x1, card.y1, player.hand[k], player.faceUp);
  }
  refreshHandClicks(state, seat);
}

void moveCardTo(CardCode card, const Window& from, Window& to, int dx, int dy) {
  const int x = to.x1 + dx;
  // The outline slides from the source window's rectangle to the target point before the card is
  // drawn there.
  const int y = to.y1 + dy;
  slideOutline(x, y, from.x1, from.y1, from.x2, from.y2);
  Window& covered = uncoverRect(to, cardSquare(x, y));
  drawCardAt(x, y, card, true);
  recoverRect(covered);
}

// Opens the window for `position` as the top window, so it lies over the earlier hand cards, and
// records it in cardWindow. The outline slides from the draw pile's card square, then the pile
// count is updated.
void showCardDrawn(const GameState& state, SeatId seat, int position, CardCode card, int cardsLeft,
                   bool pileEmpty) {
  SeatWindows& windows = tableWindows().seat(seat);
  const PlayerState& player = state.seat(seat);
  const int x = handCardX(windows);
  const int y = handCardY(windows, position);
  Window& cardWindow = openWindow(x, y, x + CardSpan, y + CardSpan);
  windows.cardWindow[position] = &cardWindow;
  const Window& pile = *tableWindows().drawPileArea;
  slideOutline(x, y, pile.x1, pile.y1, pile.x1 + CardSpan, pile.y1 + CardSpan);
  drawCardAt(x, y, card, player.faceUp);
  if (player.humanControlled) {
    addClickArea(cardWindow, 0, 0, CardSpan, HandStep - 1, true, handCardHandler, true);
  }
  setWindowMovable(cardWindow, false);
  showDrawPileCount(cardsLeft, pileEmpty);
}

// dx and dy start at 2, the corner offset used for the discard pile. Distance and safety slots are
// computed from `slot`, which starts at 1.
void showCardLeaving(SeatId seat, int position, CardCode card, Destination destination, int slot) {
  SeatWindows& own = tableWindows().seat(seat);
  SeatWindows& opponent = tableWindows().seat(otherSeat(seat));
  Window& cardWindow = *own.cardWindow[position];
  liftWindow(cardWindow);
  int dx = 2;
  int dy = 2;
  switch (destination) {
    case Destination::OwnBattle:
      moveCardTo(card, cardWindow, *own.battleArea, BattleColumnX, ColumnY);
      break;
    case Destination::OwnSpeed:
      moveCardTo(card, cardWindow, *own.battleArea, SpeedColumnX, ColumnY);
      break;
    case Destination::OpponentBattle:
      moveCardTo(card, cardWindow, *opponent.battleArea, BattleColumnX, ColumnY);
      break;
    case Destination::OpponentSpeed:
      moveCardTo(card, cardWindow, *opponent.battleArea, SpeedColumnX, ColumnY);
      break;
    case Destination::Distance:
      distanceSlot(*own.distanceArea, slot, dx, dy);
      moveCardTo(card, cardWindow, *own.distanceArea, dx, dy);
      break;
    case Destination::Safety:
      // Safety slot 1 lies 2 rows down, and each further slot 13 rows lower.
      moveCardTo(card, cardWindow, *own.safetyArea, 2, 2 + HandStep * (slot - 1));
      break;
    case Destination::Discard:
      moveCardTo(card, cardWindow, *tableWindows().discardArea, 2, 2);
      break;
  }
}

void showMarker(SeatId seat, Marker marker, CardCode card) {
  Window& battle = *tableWindows().seat(seat).battleArea;
  int dx = 0;
  int dy = 0;
  markerPlace(marker, dx, dy);
  const int x = battle.x1 + dx;
  const int y = battle.y1 + dy;
  // Uncovers just the small picture's rectangle inside the battle area.
  Window& covered = uncoverRect(battle, {x, y, x + SmallCardWidth - 1, y + SmallCardHeight - 1});
  drawPicture(x, y, smallPictureOf(card), 0);
  recoverRect(covered);
}

// Redraws the column with `shown`, or clears it to white for BlankCard, then slides the hazard
// from that column to the discard pile.
void showCoupFourreUndone(SeatId seat, Column column, CardCode shown, CardCode hazard) {
  Window& battle = *tableWindows().seat(seat).battleArea;
  const int x = battle.x1 + (column == Column::Speed ? SpeedColumnX : BattleColumnX);
  const int y = battle.y1 + ColumnY;
  const Rect square = cardSquare(x, y);
  Window& covered = uncoverRect(battle, square);
  if (shown == CardCode::BlankCard) {
    whiteBar(square);
  } else {
    drawCardAt(x, y, shown, true);
  }
  recoverRect(covered);
  // A temporary window over the column square serves only as the slide's starting rectangle;
  // closeWindow removes it again as the top window.
  Window& hazardWindow = openWindow(square.x1, square.y1, square.x2, square.y2);
  moveCardTo(hazard, hazardWindow, *tableWindows().discardArea, 2, 2);
  closeWindow();
}

// Clears the mileage field and writes the number in black.
void showMileage(SeatId seat, int mileage) {
  Window& nameLine = *tableWindows().seat(seat).nameLine;
  const Rect area = offsetRect(nameLine, MileageArea);
  Window& covered = uncoverRect(nameLine, area);
  whiteBar(area);
  drawTinyText(area.x1, area.y1, 0, std::to_string(mileage));
  recoverRect(covered);
}

void showStatus(SeatId seat, CardCode card, bool discarded) {
  Window& statusLine = *tableWindows().seat(seat).statusLine;
  const Rect area = offsetRect(statusLine, StatusTextArea);
  Window& covered = uncoverRect(statusLine, area);
  whiteBar(area);
  // Discarded cards are named in colour 4, played cards in black.
  drawTinyText(area.x1, area.y1, discarded ? 4 : 0, std::string(cardInfo(card).name));
  recoverRect(covered);
}

// The state's hand must already exclude the played card. With 7 cards and position 3 played,
// length is 6: positions 3 to 6 take windows 4 to 7, each moves up one place, and cardWindow[7] is
// cleared.
void closeUpHand(const GameState& state, SeatId seat, int removedPosition) {
  SeatWindows& windows = tableWindows().seat(seat);
  Window* played = windows.cardWindow[removedPosition];
  // The played card's window is unlinked from the stack wherever it lies, then freed.
  freeWindow(unlinkWindow(*played));
  const int length = state.seat(seat).hand.length();
  for (int j = removedPosition; j <= length; ++j) {
    windows.cardWindow[j] = windows.cardWindow[j + 1];
    moveWindow(*windows.cardWindow[j], handCardX(windows), handCardY(windows, j));
  }
  windows.cardWindow[length + 1] = nullptr;
}

// Null entries, index 0 and positions past the hand's end, are skipped.
void removeAllHandClicks() {
  for (SeatWindows* windows : {&tableWindows().user, &tableWindows().computer}) {
    for (Window* card : windows->cardWindow) {
      if (card != nullptr) {
        removeClickAreas(*card);
      }
    }
  }
}

// Takes away the buttons' click areas; the pictures stay drawn.
void disableTableButtons() {
  removeClickAreas(*tableWindows().reverseButton);
  removeClickAreas(*tableWindows().hintButton);
}

}  // namespace tolva
