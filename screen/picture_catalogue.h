#pragma once
// Every picture of the program, constant data generated at build time from the sources under
// screen/art/. Stored in catalogue order (see pictureCatalogue()).

#include <span>

#include "screen/picture.h"

namespace tolva {

extern const Picture ArrowUpPicture;        // 18x19
extern const Picture ArrowDownPicture;      // 18x18
extern const Picture ArrowLeftPicture;      // 25x14
extern const Picture ArrowRightPicture;     // 23x15
extern const Picture VersionBannerPicture;  // 95x21
extern const Picture BlankCardPicture;      // 96x96, card code 19
extern const Picture CardBackPicture;       // 96x96
extern const Picture NextButtonPicture;     // 38x15
extern const Picture LastButtonPicture;     // 38x15
extern const Picture HelpButtonPicture;     // 25x21
extern const Picture OkButtonPicture;       // 38x15
extern const Picture CancelButtonPicture;   // 38x15

inline constexpr int CardPictureCount = 20;  // codes 0-18 and the blank card, 19
inline constexpr int SmallCardPictureCount = 5;

// The face picture of card code 0-18, or BlankCardPicture for 19.
const Picture& cardFacePicture(int code);
// The small status cards: 0 END OF LIMIT, 1 GASOLINE, 2 REPAIRS, 3 ROLL!, 4 SPARE TIRE.
const Picture& smallCardPicture(int index);

struct CatalogueEntry {
  const char* name;
  const Picture* picture;
  int width;
  int height;
};
// All pictures in the order in which they are stored.
std::span<const CatalogueEntry> pictureCatalogue();

}  // namespace tolva
