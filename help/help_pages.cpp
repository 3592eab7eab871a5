/*
 * Draws the twelve help pages. Each entry of `pages` gives a title, the first text position and a
 * body function. showHelpPage opens a page through startHelpPage, runs its body, then adds the
 * button bar with LAST and NEXT set to the neighbouring pages' handlers from helpPages. Bodies
 * flow text through placeText, newLine and paragraphBreak, which move the shared text cursor. They
 * draw card pictures and boxes at positions taken from that cursor, and those drawings leave the
 * cursor where it was.
 */
#include "help/help_pages.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/cards.h"
#include "help/help_book.h"
#include "help/help_layout.h"
#include "help/text_flow.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"

namespace tolva {

namespace {

using Texts = std::span<const std::string_view>;

void placeTexts(Texts texts) {
  for (const std::string_view text : texts) {
    placeText(text);
  }
}

// Wraps the braced list in a span; the list's strings outlive the call, since the list lasts to
// the end of the full expression.
void placeTexts(std::initializer_list<std::string_view> texts) {
  placeTexts(Texts(texts.begin(), texts.size()));
}

void placeParagraph(std::initializer_list<std::string_view> texts) {
  placeTexts(texts);
  paragraphBreak();
}

// A card as the table shows it: the blank card in white, the card's face over it in black.
struct CardPlace {
  CardCode card;
  int dx;  // from helpLeft
  int dy;  // from the text cursor's row
};

// Cards are placed from helpLeft and the cursor's current row, and the cursor is not moved. Text
// placed after a row of cards must first skip past it, as hazardPage does.
void drawCards(std::span<const CardPlace> cards) {
  for (const CardPlace& place : cards) {
    const int x = helpLayout().helpLeft + place.dx;
    const int y = helpLayout().textY + place.dy;
    drawPicture(x, y, BlankCardPicture, 15);
    drawPicture(x, y, cardFacePicture(index(place.card)), 0);
  }
}

// Page 1.
void originPage() {
  // A second title line under the page's own title, which startHelpPage draws at helpTop + 5; page
  // 1's firstY of 50 leaves room for both.
  drawHelpTitle("KeruaN", helpLayout().helpTop + 17);
  placeParagraph({
      "Tolva Keruan was born at a small inn below the Keruan pass, where the ",
      "old coast road climbs through the pine woods of the hill country. ",
      "Every winter the snow closed the pass for days at a time, and the ",
      "drivers who waited at the inn for the road to open began to race one ",
      "another at the kitchen table instead: a deck of hand-drawn cards, a ",
      "trip of 700 kilometers, and many cheerful quarrels over flat tires and ",
      "empty tanks. When the road opened, the drivers took the game with ",
      "them, and it travelled down every valley the road reaches. ",
  });
  placeTexts({
      "In the old speech of the hills a tolva is a long journey made ",
      "together, so the drivers named their game for the one journey they ",
      "all longed to make: Tolva Keruan, the run over the pass. ",
      "The rules have changed very little since those snowed-in evenings. ",
      "Pull up a chair, shuffle the deck, and may your road be clear. ",
  });
}

// Page 2.
void gamePage() {
  placeParagraph({
      "The object of the game is to be the first player to accumulate a total ",
      "of 5000 points over several games. ",
  });
  placeParagraph({
      "The object of each game is to play an exact total of 700 kilometers in ",
      "distance cards before your opponent does. ",
  });
  placeParagraph({
      "Each game is scored according to a set of rules, ",
      "and accumulated, until a player scores a ",
      "total of 5000 points or greater. If both players scores ",
      "above 5000 points, the higher score wins.",
  });
  placeParagraph({
      "At the beginning of each game each player is dealt six cards from the deck. ",
      "Each player alternately takes a card from the draw pile and ",
      "either plays or discard a card. ",
  });
  placeTexts({
      "The play continues until one of the players reaches 700 km, or until ",
      "the deck is exhausted (even if neither players completed the 700 km trip).",
  });
}

// Five cards 110 pixels apart, from 40 to 480 past helpLeft.
constexpr auto distanceCards = std::to_array<CardPlace>({
    {CardCode::Km25, 40, 0},
    {CardCode::Km50, 150, 0},
    {CardCode::Km75, 260, 0},
    {CardCode::Km100, 370, 0},
    {CardCode::Km200, 480, 0},
});

// Page 3.
void distancePage() {
  placeParagraph({
      "As one of the objectives of this game, distance cards are accumulated ",
      "until one of the players reaches a exact distance of 700 kilo-metriques. ",
  });
  placeParagraph({
      "To assist you in balancing the exact distance, there are five different ",
      "distance values that may be played (provided that you have played a ",
      "ROLL! and have not been stopped by hazard cards by your computer ",
      "opponent). To assure fairness, a player cannot play more than two (2) ",
      "200 Distance cards within a game. ",
  });
  drawCards(distanceCards);
}

constexpr auto hazardCards = std::to_array<CardPlace>({
    {CardCode::OutOfGas, 40, 0},
    {CardCode::FlatTire, 150, 0},
    {CardCode::Accident, 260, 0},
    {CardCode::Stop, 370, 0},
    {CardCode::SpeedLimit, 480, 0},
});
// Room for the row of cards before the text goes on.
constexpr int CardRowHeight = 110;

// Page 4.
void hazardPage() {
  placeParagraph({
      "To prevent you from playing distance cards, your opponent ",
      "may play a hazard card whenever a ROLL! card is displayed ",
      "on your playing area. You must play the ",
      "appropriate REMEDY card, and another ROLL! card before you can continue ",
      "playing distance cards. ",
  });
  drawCards(hazardCards);
  // drawCards leaves the cursor on the cards' top row, so the text below has to skip them.
  helpLayout().textY += CardRowHeight;
  placeTexts({
      "The SPEEDLIMIT is the only hazard ",
      "that can be played without your opponent displaying a ROLL!. However ",
      "this hazard only limits the types of distance cards that can be played. ",
  });
}

// Each hazard with its remedy laid over it.
constexpr auto remedyCards = std::to_array<CardPlace>({
    {CardCode::OutOfGas, 40, 0},
    {CardCode::Gasoline, 45, 20},
    {CardCode::FlatTire, 150, 0},
    {CardCode::SpareTire, 155, 20},
    {CardCode::Accident, 260, 0},
    {CardCode::Repairs, 265, 20},
    {CardCode::Stop, 370, 0},
    {CardCode::Roll, 375, 20},
    {CardCode::SpeedLimit, 480, 0},
    {CardCode::EndOfLimit, 485, 20},
});

// Page 5.
void remedyPage() {
  placeParagraph({"A matching remedy card is required after a hazard card. "});
  drawCards(remedyCards);
}

// Each remedy with the safety that acts as it; RIGHT OF WAY stands for two remedies.
constexpr auto safetyCards = std::to_array<CardPlace>({
    {CardCode::Gasoline, 40, 0},
    {CardCode::ExtraTank, 45, 20},
    {CardCode::SpareTire, 150, 0},
    {CardCode::PunctureProof, 155, 20},
    {CardCode::Repairs, 260, 0},
    {CardCode::DrivingAce, 265, 20},
    {CardCode::Roll, 370, 0},
    {CardCode::EndOfLimit, 480, 0},
    {CardCode::RightOfWay, 425, 20},
});

// Page 6.
void safetyPage() {
  placeParagraph({
      "Safety Cards are used for preventing an opponent from playing certain ",
      "Hazard cards against you, and when displayed on the playing area (ie. ",
      "not in your hands), you are entitle to extra points during the scoring ",
      "process. No points are awarded for Safety cards that remains in the ",
      "playing hand when a game is completed. ",
  });
  placeParagraph({"A safety card acts as the following REMEDIES."});
  drawCards(safetyCards);
}

// Page 7.
void moreSafetyPage() {
  placeParagraph({
      "A Hazard can be a bonus for you if you hold the corresponding Safety in ",
      "your hand and you play the card with a \"Coup Fourre\", french fencing ",
      "term for \"counter-thrust\" when the hazard is played against you. ",
      "Not only do you become unaffected by the Hazard ",
      "(for the remainder of the game), but you also get 300 bonus points for ",
      "the play, PLUS get an extra turn. ",
  });
  placeParagraph({
      "However if you had just drawn the safety card from the deck, and played ",
      "it against the offending hazzard, it would not be considered ",
      "\"Coup Fourred\" since you had to wait to draw it. Safeties that are ",
      "played in this manner do not remove the hazzard from the playing area, ",
      "but do provide the necessary remedy and protection for the remainder ",
      "of the game. ",
  });
  placeTexts({
      "Safety cards may be played any time - holding on to them for potential ",
      "Coup Fourres is advantageous, but when your opponent is close to ",
      "reaching 700 you  ",
      "should play it. ",
      "A Safety will always give you an extra turn. ",
  });
}

// Page 8.
void discardPage() {
  placeParagraph({
      "There will be a time when you will be unable to play a card.  This is ",
      "when your skills in selecting the right card to discard may affect the ",
      "game. ",
  });
  placeParagraph({
      "The best cards to discards are those that cannot be used, for example a ",
      "Distance card of 200 when you have reached 525 km; ",
      "a Remedy for a Safety you have; Roll cards and ",
      "End of Limit when you have Right of Way, Hazards that your opponent has ",
      "played a Safety for, and lastly duplicate cards. ",
  });
  placeTexts({
      "You should try to remember which cards have been played. ",
      "A GASOLINE card has no value when all the OUT OF GAS ",
      "cards have been played. ",
  });
}

// A label in a box at the left, its texts in a column of their own beside it.
struct LabelledTexts {
  std::string_view label;
  // Points into one of the static arrays below.
  Texts texts;
};

constexpr auto milestonesTexts =
    std::to_array<std::string_view>({"SCORED ON PTS-FOR-MILEAGE BASIS."});
constexpr auto safetiesTexts =
    std::to_array<std::string_view>({"100 PTS EACH. 300 PT BONUS FOR ALL 4."});
constexpr auto coupFourresTexts = std::to_array<std::string_view>({"SCORES 300 PTS EACH."});
constexpr auto tripCompletedTexts =
    std::to_array<std::string_view>({"400 PT BONUS FOR COMPLETING A TRIP OF 700 KM"});
constexpr auto delayedActionTexts = std::to_array<std::string_view>(
    {"300 PT BONUS IF TRIP COMPLETED AFTER DRAWCARDS ", "HAVE BEEN EXHAUSTED. "});
constexpr auto safeTripTexts =
    std::to_array<std::string_view>({"300 PT BONUS FOR COMPLETING TRIP WITHOUT 200 KM CARDS."});
constexpr auto shutOutTexts = std::to_array<std::string_view>(
    {"500 PT BONUS FOR COMPLETING TRIP BEFORE OPPONENT HAS PLAYED ANY MILAGE CARDS."});

constexpr auto scoringRows = std::to_array<LabelledTexts>({
    {"MILESTONES", milestonesTexts},
    {"SAFETIES", safetiesTexts},
    {"COUP-FOURRES", coupFourresTexts},
    {"TRIP COMPLETED", tripCompletedTexts},
    {"DELAYED ACTION", delayedActionTexts},
    {"SAFE TRIP", safeTripTexts},
    {"SHUT OUT", shutOutTexts},
});

constexpr int ScoringLabelWidth = 128;
constexpr int ScoringColumn = 160;

// Page 9.
void scoringPage() {
  placeParagraph({
      "The game is won by the player that accumulates a point score of ",
      "5000 or more. Points are awarded as follows. ",
  });
  // Descriptions that wrap stay in their column, clear of the labels.
  helpLayout().textLeft = helpLayout().helpLeft + ScoringColumn;
  for (std::size_t row = 0; row < scoringRows.size(); ++row) {
    if (row > 0) {
      newLine();
    }
    // The label box runs from helpLeft + 20 to helpLeft + 148, which stays clear of the text
    // column at 160.
    drawLabelBox(helpLayout().helpLeft + 20, helpLayout().textY, ScoringLabelWidth,
                 scoringRows[row].label);
    helpLayout().textX = helpLayout().helpLeft + ScoringColumn;
    // Moves the text one row down against the label box. It is added after the box is drawn, so
    // the box keeps the row newLine gave.
    helpLayout().textY += 1;
    placeTexts(scoringRows[row].texts);
  }
}

constexpr auto hazardPlayTexts = std::to_array<std::string_view>({
    "YOUR OPPONENT MUST BE SHOWING A ROLL!  CARD ",
    "AND IS CURRENTLY NOT DISPLAYING THE CORRESPONDING SAFETY CARD. ",
    "THE ONLY EXCEPTION IS A SPEEDLIMIT, WHICH MAY BE PLAYED ON YOUR OPPONENT AT ANY TIME. ",
});
constexpr auto remedyPlayTexts = std::to_array<std::string_view>({
    "IF YOUR COMPUTER OPPONENT HAS PLAYED A HAZARD CARD AGAINST YOU. ",
});
constexpr auto safetyPlayTexts = std::to_array<std::string_view>({
    "SAFETY CARDS CAN BE PLAYED ANY TIME.  ",
    "IF YOUR COMPUTER OPPONENT HAS PLAYED A HAZARD CARD AGAINST YOU ",
    "YOU CAN IMMEDIATELY PLAY YOUR CORRESPONDING SAFETY CARD FOR A ",
    "COUP-FOURRES. REMEMBER  TO PLAY YOUR SAFETY CARDS ",
    "BEFORE THE GAME ENDS.  POINTS ",
    "ARE AWARDED ONLY WHEN THE CARD IS PLAYED. ",
});
constexpr auto distancePlayTexts = std::to_array<std::string_view>({
    "YOU MUST BE DISPLAYING A ROLL! AS WELL AS THE DISTANCE VALUE ",
    "MUST FOLLOW ANY SPEEDLIMIT RESTRICTIONS THAT MAY HAVE BEEN PLAYED ",
    "AGAINST YOU. ONLY (2) 200 MILAGE CARDS ARE ALLOWED PER GAME. ",
});
constexpr auto discardPlayTexts = std::to_array<std::string_view>({
    "ANY CARD CAN BE DISCARDED, EVEN A SAFETY. ONCE YOU HAVE ",
    "DISCARDED, THE PLAY IS FINAL. ",
});

constexpr auto playSections = std::to_array<LabelledTexts>({
    {"PLAYING A HAZARD", hazardPlayTexts},
    {"PLAYING A REMEDY CARD", remedyPlayTexts},
    {"PLAYING A SAFETY CARD", safetyPlayTexts},
    {"PLAYING A DISTANCE CARD", distancePlayTexts},
    {"DISCARDING A CARD", discardPlayTexts},
});

// The heading's box sits three rows above the small text under it.
constexpr int SectionHeadingGap = 3;

// Page 10: bold headings over sections of small print.
void playingPage() {
  // In the bold font still current from startHelpPage.
  placeText("During your turn, your play choices are:");
  newLine();
  selectFont(TinyFont);
  placeText("        * depending on the cards in your hand *");
  newLine();
  selectFont(BoldFont);
  paragraphBreak();
  for (std::size_t section = 0; section < playSections.size(); ++section) {
    if (section > 0) {
      paragraphBreak();  // in the small print's line step
      selectFont(BoldFont);
    }
    // Each heading box is placed on the cursor's row, and newLine then moves the cursor past it.
    drawLabelBox(helpLayout().helpLeft + 20, helpLayout().textY, 0, playSections[section].label);
    newLine();
    helpLayout().textY += SectionHeadingGap;
    selectFont(TinyFont);
    placeTexts(playSections[section].texts);
  }
  // Leaves BoldFont current once the small print ends.
  selectFont(BoldFont);
}

// Page 11.
void computerVersionPage() {
  placeParagraph({
      "At the beginning of each turn a card is automatically drawn ",
      "for you, giving you seven cards (six plus one draw card). ",
      "The bottom card on the display, is the newest card drawn ",
      "from the deck. ",
  });
  placeParagraph({"Use the mouse to point to the card that you wish to play. "});
  placeParagraph({
      "The left mouse button ",
      "plays the selected card.  If the card is valid for playing, ",
      "the computer will take the card and place it on the ",
      "appropriate playing area.  (eg.  a hazard will be placed on ",
      "the computer battlecard pile, a safety card will be put on ",
      "the safties card pile etc.). ",
  });
  placeTexts({
      "If you are unable to play a card, you must select a card to ",
      "discard.  To discard a card, position the mouse to the card ",
      "you wish to discard and press the right mouse button. ",
  });
}

// One key of the keypad picture, placed from the picture's top-left corner.
struct KeypadKey {
  int dx;
  int dy;
  char digit;
  const Picture* arrow;  // on the keys that move the pointer
  int arrowDx;
  int arrowDy;
  std::array<std::string_view, 2> words;  // on the keys that act as buttons
  int wordsDx;
};

// Keys lie on a 45-pixel grid with no key at the centre. Arrow offsets are measured from the
// keypad's corner, but word offsets from the key's own corner: key 8 at dx 45 has its arrow at 55,
// 10 pixels into the key.
constexpr auto keypadKeys = std::to_array<KeypadKey>({
    {0, 0, '7', nullptr, 0, 0, {"LEFT", "BUTTON"}, 6},
    {45, 0, '8', &ArrowUpPicture, 55, 12, {}, 0},
    {90, 0, '9', nullptr, 0, 0, {"RIGHT", "BUTTON"}, 3},
    {0, 45, '4', &ArrowLeftPicture, 5, 59, {}, 0},
    {90, 45, '6', &ArrowRightPicture, 104, 59, {}, 0},
    {0, 90, '1', nullptr, 0, 0, {"LEFT", "HOLD"}, 6},
    {45, 90, '2', &ArrowDownPicture, 55, 104, {}, 0},
    {90, 90, '3', nullptr, 0, 0, {"RIGHT", "HOLD"}, 3},
});

// 41-pixel keys on the 45-pixel grid leave 4-pixel gaps.
constexpr int KeySize = 40;
constexpr int KeypadColumn = 200;

void drawKey(const KeypadKey& key, int x, int y) {
  const int left = x + key.dx;
  const int top = y + key.dy;
  drawShadowBox(left, top, left + KeySize, top + KeySize);
  selectFont(BoldFont);
  drawGlyph(static_cast<unsigned char>(key.digit), left + 3, top + 3, 0);
  if (key.arrow != nullptr) {
    drawPicture(x + key.arrowDx, y + key.arrowDy, *key.arrow, 0);
  }
  selectFont(TinyFont);
  // An empty first word marks a key without words; the words take two lines, 7 rows apart.
  if (!key.words[0].empty()) {
    drawText(left + key.wordsDx, top + 18, key.words[0]);
    drawText(left + key.wordsDx, top + 25, key.words[1]);
  }
}

// Page 12.
void keyboardMousePage() {
  placeTexts({
      "For some PC owners with no mouse, you will find that the ",
      "keyboard will emulate a mouse. ",
      "The following shows the numeric keypad area that is used for emulation. ",
  });
  // Two breaks leave the keypad a clear gap below the text; it is drawn from the cursor's row.
  paragraphBreak();
  paragraphBreak();
  // Black for the words that drawKey writes with drawText.
  SetColor(0);
  for (const KeypadKey& key : keypadKeys) {
    drawKey(key, helpLayout().helpLeft + KeypadColumn, helpLayout().textY);
  }
}

struct HelpPage {
  std::string_view title;
  int firstX;
  int firstY;
  void (*body)();
};

// Entry N - 1 is page N; the later pages start their text at 20 instead of 60.
constexpr auto pages = std::to_array<HelpPage>({
    {"Tolva", 60, 50, originPage},
    {"The Game", 60, 30, gamePage},
    {"Distance Cards", 60, 30, distancePage},
    {"Hazard Cards", 60, 30, hazardPage},
    {"Remedy Cards", 60, 30, remedyPage},
    {"Safety Cards", 60, 30, safetyPage},
    {"MORE on Safety Cards", 60, 30, moreSafetyPage},
    {"Discarding Cards", 60, 30, discardPage},
    {"Scoring", 60, 30, scoringPage},
    {"Playing Your Cards", 20, 30, playingPage},
    {"Playing the Computer Version", 20, 30, computerVersionPage},
    {"KeyBoard Mouse", 20, 30, keyboardMousePage},
});

// Each page number gives its own function, so the page can serve as a plain ClickHandler.
template <int Number>
std::uint16_t helpPage(Window& /*window*/, ClickArea& /*area*/) {
  showHelpPage(Number);
  // The page was drawn with the pointer hidden; the reader needs it for the buttons.
  showPointer();
  return 1;
}

}  // namespace

// Index N - 1 holds page N's handler, the same numbering as `pages`.
const std::array<ClickHandler, HelpPageCount> helpPages = {
    helpPage<1>, helpPage<2>, helpPage<3>, helpPage<4>,  helpPage<5>,  helpPage<6>,
    helpPage<7>, helpPage<8>, helpPage<9>, helpPage<10>, helpPage<11>, helpPage<12>,
};

// `number` runs from 1 to HelpPageCount. Page 1 gets no LAST button and the last page no NEXT;
// page 5 gets helpPages[3] (page 4) as LAST and helpPages[5] (page 6) as NEXT.
void showHelpPage(int number) {
  const HelpPage& page = pages[number - 1];
  startHelpPage(page.title, page.firstX, page.firstY);
  page.body();
  const ClickHandler lastPage = number > 1 ? helpPages[number - 2] : nullptr;
  const ClickHandler nextPage = number < HelpPageCount ? helpPages[number] : nullptr;
  addPageButtons(lastPage, nextPage);
}

}  // namespace tolva
