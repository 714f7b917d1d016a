// Site-level style sheets and scripts of two picture features: the corner ribbons (one rule
// set per colour the site uses) and the picture comparison with its slider.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The site's ribbon colours, "#" and six hexadecimal digits separated by ";", the most
// recent last; "#AFEE5B" when none was stored.
QString GetRibbonColors(const TZvSite& site);
// The rules of one ribbon colour: ".ribbon-" + its six digits, the gradient to a contrasting
// shade, the text colour and the border of the folded corners.
QString GetRibbonColorCss(const QString& color);
// The ribbon style sheet: the fixed rules and one class per colour of the list.
QString GenerateRibbonCss(const TZvSite& site);

// The comparison's style rules, with the handle colour and caption margin of the program
// settings ([General] imgComparisonColor, imgComparisonTxtMargin).
QString GetImgComparisonCSS();
// The comparison script; design pages remove earlier sliders before adding theirs and count
// the pointer from the zoomed container's edge.
QString GetImgComparisonJS(bool design);
// The zoom factor of a percentage text ("50%" gives 2, "80%" 1.25): 2 for a text that is no
// number, 0 or above 100. Written with "." whatever the locale.
QString ImgComparisonZoomFactor(const QString& percent);
