/*
 * Returns the style sheets and script of the corner ribbons and the picture comparison as plain
 * strings; placing them in a page is up to the caller. The ribbon sheet is a fixed block followed
 * by one rule set per colour of the site's list. Margin, handle colour and zoom come from the
 * program settings, each checked and replaced by a default when it does not fit. The margin goes
 * into both style sheet and script, so build both under the same settings. The script does not
 * start itself: the page must call initImgComparisons(), which sizes the containers, settles the
 * zoom and then runs compareImages() on each overlay.
 */
#include "uzvRibbonsCompare.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvSite.h"

namespace {

QString GeneralSetting(const char* key, const char* def) {
  return SettingsIni().ReadString(QStringLiteral("General"), QString::fromLatin1(key), QString::fromLatin1(def));
}

// The caption margin in pixels as a number, so that it cannot break the script or the rules.
int CaptionMargin() {
  // The whole text must be a number: "4px" or an empty value gives 4, as does a negative one,
  // while "0" is kept.
  bool ok = false;
  const int m = GeneralSetting("imgComparisonTxtMargin", "4").trimmed().toInt(&ok);
  return ok && m >= 0 ? m : 4;
}

// The handle colour; a text that is no colour falls back to the default.
QString HandleColor() {
  // The pattern is anchored at both ends, so a ";" or "}" in the setting cannot end the rule it is
  // put into. It checks the form only, not that a word is a CSS colour name.
  const QString c = GeneralSetting("imgComparisonColor", "#2196F3").trimmed();
  static const QRegularExpression colour(QStringLiteral("^(#[0-9A-Fa-f]{3,8}|[A-Za-z]{3,30})$"));
  return colour.match(c).hasMatch() ? c : QStringLiteral("#2196F3");
}

} // namespace

QString GetRibbonColors(const TZvSite& site) {
  const QString colors = site.ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("ribbon.colors"), QString());
  return colors.isEmpty() ? QStringLiteral("#AFEE5B") : colors;
}

QString GetRibbonColorCss(const QString& color) {
  // "#AFEE5B" gives the class ".ribbon-AFEE5B". The digits keep their stored case, unlike the
  // shades below, so the markup must write them the same way.
  const QString n = color.right(6);
  const QString shade = ShadeColorForContrast(color, 25).toLower();
  const QString text = ContrastBlackOrWhite(color);
  const QString shadow = ToneBlackOrWhite(color);
  const QString border = ShadeColor(shade, 20).toLower();
  return QStringLiteral(".ribbon-") + n + QStringLiteral("{background-color:") + color +
         QStringLiteral(";background-image:linear-gradient(to bottom,") + color + u',' + shade + QStringLiteral(");color:") +
         text + QStringLiteral(";text-shadow:1px 1px ") + shadow + QStringLiteral(";}.ribbon-") + n +
         QStringLiteral(":before,.ribbon-") + n + QStringLiteral(":after{border-top:3px solid ") + border +
         QStringLiteral(";}");
}

QString GenerateRibbonCss(const TZvSite& site) {
  // The folds are triangles made of borders: the transparent sides stand here and the coloured top
  // comes from GetRibbonColorCss, so a ribbon without a colour class shows no folds.
  QString css = QStringLiteral(
      ".img-wrapper{width:100%;position:relative;margin-top:3px;}"
      ".ribbon-wrapper {width:85px;height:88px;overflow:hidden;position:absolute;top:-3px;right:-3px;}"
      ".ribbon {cursor:default;font:bold 15px Sans-Serif;text-align:center;transform:rotate(45deg);"
      "box-shadow:0 0 3px rgba(0,0,0,0.3);position:relative;padding:7px 0;left:-5px;top:15px;width:120px;}"
      ".ribbon:before,.ribbon:after{content:\"\";border-left:3px solid transparent;"
      "border-right:3px solid transparent;position:absolute;bottom:-3px;}"
      ".ribbon:before{left:0;}.ribbon:after{right:0;}");
  QString list = GetRibbonColors(site);
  // Only an empty result ends the loop, so it relies on each call taking the returned field off
  // the local copy in list. A colour listed twice gets its rules twice.
  while (true) {
    const QString color = ExtractQuotedField(list, u';', QStringLiteral("\""));
    if (color.isEmpty()) break;
    css += GetRibbonColorCss(color);
  }
  return css;
}

QString GetImgComparisonCSS() {
  const QString m = QString::number(CaptionMargin());
  return QStringLiteral(
             ".img-comp-container{position:relative;margin:0 auto;}"
             ".img-comp-img{position:absolute;width:auto;height:auto;overflow:hidden;}"
             ".img-comp-img img{display:block;vertical-align:middle;}"
             ".img-comp-slider{position:absolute;width:40px;height:40px;top:calc(50% - 20px);left:calc(50% - 20px);"
             "z-index:9;cursor:ew-resize;background-color:") +
         HandleColor() +
         QStringLiteral(";opacity:0.7;border-radius:50%;}.img-comp-img img{height:100%;max-width:unset;}"
                        ".img-comp-txt{position:absolute;top:0;padding:") +
         m +
         QStringLiteral("px;z-index:1;color:white;background-color:#0000003d;display:flex;overflow:hidden;"
                        "cursor:default;border-radius:3px;}.img-comp-txt:empty{display:none;}");
}

QString ImgComparisonZoomFactor(const QString& percent) {
  QString text = percent;
  const qsizetype at = text.indexOf(u'%');
  if (at >= 0) text.remove(at, 1);
  bool ok = false;
  const double v = QLocale::c().toDouble(text.trimmed(), &ok);
  // Zero is turned away before the division; exactly 100 passes and gives 1, which leaves the
  // pictures at full size.
  if (!ok || v == 0 || v > 100) return QStringLiteral("2");
  return QString::number(100.0 / v, 'g', 15);
}

QString GetImgComparisonJS(bool design) {
  const QString zoom = ImgComparisonZoomFactor(GeneralSetting("imgComparisonZoom", "50%"));
  const QString m = QString::number(CaptionMargin());
  QString js = QStringLiteral(
      "largerImgCtn=null;compImgZoom=1;"
      "function initImgComparisons(){let e,i,x;e=document.getElementsByClassName(\"img-comp-container\");"
      "for(i=0;i<e.length;i++){"
      "let c=e[i],w=c.getAttribute(\"data-width\"),h=c.getAttribute(\"data-height\");"
      "if(w){c.style.width=w;if(largerImgCtn===null||w>largerImgCtn.getAttribute(\"data-width\"))largerImgCtn=c;}"
      "else console.error(\"data-width not defined for img-comp-container[\"+i+\"]\");"
      "if(h)c.style.height=h;"
      "else console.error(\"data-height not defined for img-comp-container[\"+i+\"]\");"
      "let t=c.getElementsByClassName(\"img-comp-txt\");"
      "for(x=0;x<t.length;x++)t[x].setAttribute(\"data-width\",t[x].offsetWidth);"
      "let m=c.getElementsByClassName(\"img-comp-img\");"
      "for(x=0;x<m.length;x++){m[x].style.width=w?w:0;m[x].style.height=h?h:0;}"
      "}"
      "updateCompImgZoom();"
      "x=document.getElementsByClassName(\"img-comp-overlay\");"
      "for(i=0;i<x.length;i++)compareImages(x[i]);"
      "}"
      "function updateCompImgZoom(){"
      "if(largerImgCtn!==null&&largerImgCtn.parentElement&&"
      "largerImgCtn.getAttribute(\"data-width\")>largerImgCtn.parentElement.clientWidth+\"px\")compImgZoom=");
  // The factor completes the assignment left open above. With "50%" it is 2: a container too wide
  // for its parent is drawn at 1/2 size, and getCursorPos() multiplies by 2, so a pointer 100
  // pixels from the picture's edge means position 200 in the picture.
  js += zoom;
  js += QStringLiteral(
      ";else compImgZoom=1;"
      "let e=document.getElementsByClassName(\"img-comp-container\");"
      "for(let i=0;i<e.length;i++)e[i].style.zoom=1/compImgZoom;"
      "}"
      "function compareImages(img){"
      "let slider,clicked=0,w=img.offsetWidth,h=img.offsetHeight;"
      "const ctn=img.parentElement;"
      "const txt=ctn.getElementsByClassName(\"img-comp-txt\");");
  if (design)
    js += QStringLiteral(
        "let prevsliders=img.parentElement.parentElement.getElementsByClassName(\"img-comp-slider\");"
        "if(prevsliders!==null)for(let i=0;i<prevsliders.length;i++)prevsliders[i].remove();");
  // The slider goes into the document before it is centred, as its offsetWidth is 0 until then.
  // The release is listened for on the window, so a drag also ends when the pointer has left the
  // handle. The move listeners stay registered; clicked=0 makes them do nothing.
  js += QStringLiteral(
      "img.style.width=(w/2)+\"px\";"
      "slider=document.createElement(\"div\");"
      "slider.setAttribute(\"class\",\"img-comp-slider\");"
      "img.parentElement.insertBefore(slider,img);"
      "slider.style.top=(h/2)-(slider.offsetHeight/2)+\"px\";"
      "slider.style.left=(w/2)-(slider.offsetWidth/2)+\"px\";"
      "slider.addEventListener(\"mousedown\",slideReady);"
      "window.addEventListener(\"mouseup\",slideFinish);"
      "slider.addEventListener(\"touchstart\",slideReady);"
      "window.addEventListener(\"touchend\",slideFinish);"
      "window.addEventListener(\"resize\",updateCompImgZoom);"
      "if(screen.orientation)screen.orientation.addEventListener(\"change\",updateCompImgZoom);"
      "function slideReady(e){e.preventDefault();clicked=1;"
      "window.addEventListener(\"mousemove\",slideMove);window.addEventListener(\"touchmove\",slideMove);}"
      "function slideFinish(){clicked=0;}"
      "function slideMove(e){if(clicked==0)return false;let pos=getCursorPos(e);");
  // Added before the limits that follow, so that pos still ends between 0 and w.
  if (design) js += QStringLiteral("if(compImgZoom!=1)pos+=img.getBoundingClientRect().left;");
  js += QStringLiteral("if(pos<0)pos=0;if(pos>w)pos=w;slide(pos);}"
                       "function getCursorPos(e){e=(e.changedTouches)?e.changedTouches[0]:e;"
                       "const a=img.getBoundingClientRect();"
                       "return (e.pageX-a.left-window.pageXOffset)*compImgZoom;}"
                       "function showTxt(t,hide){if(!t)return;"
                       "if(hide)t.style.display=\"none\";"
                       "else if(t.style.width!=t.getAttribute(\"data-width\")+\"px\")t.style.display=\"flex\";}"
                       "function slide(x){const m=");
  js += m;
  // Each caption is hidden when the slider comes too near. With a margin of 4, a picture 400 wide
  // and visible captions of 80 (second) and 100 (first), the second goes below 80+2*4=88 and the
  // first above 400-100-4=296.
  js += QStringLiteral(";"
                       "if(txt.length>1)showTxt(txt[1],x<=m||x<txt[1].offsetWidth+2*m);"
                       "if(txt.length>0)showTxt(txt[0],x>w-txt[0].offsetWidth-m);"
                       "img.style.width=x+\"px\";"
                       "slider.style.left=img.offsetWidth-(slider.offsetWidth/2)+\"px\";}"
                       "}");
  return js;
}
