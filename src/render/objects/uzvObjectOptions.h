// The options of paragraph objects that the renderers read and the paragraph editor shows: each
// one's place in the paragraph and its value where the paragraph has none. A renderer reads an
// option through its entry here and the editor binds its control to the same entry, so that an
// option the editor shows as unset is generated as it shows it.
#pragma once

#include <QtCore/QString>

class TXMLTag;

// An option of yes or no.
struct TZvBoolOption {
  const char* Object; // the object's element in the paragraph ("vcard")
  const char* Name;   // the option's path inside that element ("useshadow", "pin.used")
  bool Default;

  // The option's path from the paragraph ("vcard.useshadow").
  QString Path() const;
  // Its value in a paragraph.
  bool Read(const TXMLTag* brickVal) const;
  // Its value in the object's element.
  bool ReadIn(const TXMLTag* object) const;
};

// An option holding a text.
struct TZvTextOption {
  const char* Object;
  const char* Name;
  const char* Default;

  QString Path() const;
  QString DefaultText() const { return QString::fromUtf8(Default); }
  QString Read(const TXMLTag* brickVal) const;
  QString ReadIn(const TXMLTag* object) const;
};

namespace zvoptions {

// Cards.
inline constexpr TZvTextOption kCardWidth{"vcard", "width", "220px"};
inline constexpr TZvTextOption kCardFontSize{"vcard", "fontsize", "140%"};
inline constexpr TZvBoolOption kCardDarkText{"vcard", "darktext", true};
inline constexpr TZvBoolOption kCardShadow{"vcard", "useshadow", true};

// Percentage bars.
inline constexpr TZvBoolOption kPercentBarsDarkText{"percentbars", "darktext", false};
inline constexpr TZvBoolOption kPercentBarsRounded{"percentbars", "rounded", true};

// Ratings.
inline constexpr TZvBoolOption kRatingsIndicators{"ratings", "slider.indicators", true};
// Stored for the slider; no renderer reads it.
inline constexpr TZvBoolOption kRatingsCentered{"ratings", "slider.centered", false};

// Key figure bars.
inline constexpr TZvBoolOption kKeyFigureBarsUppercase{"keyfigurebars", "uppercase", true};

// Notes.
inline constexpr TZvBoolOption kPostItDarkText{"postit", "darktext", true};
inline constexpr TZvBoolOption kPostItPin{"postit", "pin.used", true};

// Videos.
inline constexpr TZvBoolOption kYouTubeShowRelated{"youtube", "showrelated", true};
inline constexpr TZvBoolOption kYouTubeFullScreen{"youtube", "allowfullscreen", true};
inline constexpr TZvBoolOption kVimeoFullScreen{"vimeo", "allowfullscreen", true};
inline constexpr TZvBoolOption kVimeoAutoStart{"vimeo", "autostart", false};
inline constexpr TZvBoolOption kVimeoLoop{"vimeo", "loop", false};

// Tweets.
inline constexpr TZvBoolOption kTweetsNoHeader{"tweets", "no_header", false};
inline constexpr TZvBoolOption kTweetsNoFooter{"tweets", "no_footer", false};
inline constexpr TZvBoolOption kTweetsTransparent{"tweets", "transparent", false};
inline constexpr TZvBoolOption kTweetsDarkTheme{"tweets", "dark_theme", false};

} // namespace zvoptions
