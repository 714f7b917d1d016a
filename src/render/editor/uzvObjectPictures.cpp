/*
 * Interprets the names of the object pictures and builds the HTML page on which one is picked.
 * ObjectPictureFiles lists the pictures, BuildWireFramesPage shows them with captions from
 * GetUIFrameName, and its script reports the chosen file name through alert(). ParagraphObjectKind
 * finds the object kind in such a name, so the words within the file names steer what gets built.
 * SampleNewPics supplies default pictures for new pictures and cards.
 */
#include "uzvObjectPictures.h"

#include <QtCore/QUrl>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvSampleContent.h"

namespace {

using K = TZvParagObjectKind;

// The order matters, as the first word found decides. "Information" contains both "Info" and
// "Form" and counts as Info because that entry stands first; check a new word against the earlier
// ones for such overlaps.
const TZvParagObjectKindWords kKindWords[] = {
    {K::Lottie, {"Lottie"}},
    {K::MultiLinks, {"Multi Links"}},
    {K::TikTok, {"Tiktok"}},
    {K::GoogleMap, {"Google Map"}},
    {K::Photo, {"Photo"}},
    {K::Slider, {"Slider"}},
    {K::Info, {"Info"}},
    {K::Introduction, {"Introduction"}},
    {K::Form, {"Form"}},
    {K::Chart, {"Chart"}},
    {K::Poll, {"Poll"}},
    {K::Audio, {"audio"}},
    {K::Video, {"video"}},
    {K::Vimeo, {"Vimeo"}},
    {K::Note, {"Note"}},
    {K::Percentage, {"Percentage"}},
    {K::KeyFigure, {"Key figure"}},
    {K::PlanPrice, {"Plan&Price"}},
    {K::Card, {"Card"}},
    {K::Rating, {"Rating"}},
    {K::Timeline, {"Timeline"}},
    {K::YouTube, {"YouTube"}},
    {K::Pdf, {"PDF"}},
    {K::Table, {"Table"}},
    {K::TimeCounter, {"Time counter"}},
    {K::Sitemap, {"Sitemap"}},
};

// The display words of the shipped picture names, so that the catalogues translate them.
[[maybe_unused]] const char* const kDisplayWords[] = {
    ZvTrNoop("Photo"),      ZvTrNoop("zoom"),       ZvTrNoop("Info"),        ZvTrNoop("Introduction"),
    ZvTrNoop("Slider"),     ZvTrNoop("Card"),       ZvTrNoop("Form"),        ZvTrNoop("Google Map"),
    ZvTrNoop("Audio"),      ZvTrNoop("Video"),      ZvTrNoop("YouTube"),     ZvTrNoop("Vimeo"),
    ZvTrNoop("Table"),      ZvTrNoop("Sitemap"),    ZvTrNoop("Chart"),       ZvTrNoop("Poll"),
    ZvTrNoop("Time counter"), ZvTrNoop("Percentage"), ZvTrNoop("Key figure"), ZvTrNoop("Timeline"),
    ZvTrNoop("Plan"),       ZvTrNoop("Price"),      ZvTrNoop("Note"),        ZvTrNoop("Rating"),
    ZvTrNoop("Lottie"),     ZvTrNoop("Multi Links"), ZvTrNoop("Tiktok"),     ZvTrNoop("PDF"),
};

} // namespace

// The span refers to the static table, so it stays valid for the whole run and needs no copy.
std::span<const TZvParagObjectKindWords> ParagraphObjectKindWords() { return kKindWords; }

// Searches the table from the top for a word contained anywhere in the name, ignoring case. An
// empty name or one without a known word gives K::None.
TZvParagObjectKind ParagraphObjectKind(const QString& name) {
  for (const TZvParagObjectKindWords& k : kKindWords)
    for (const char* word : k.Words)
      if (name.contains(QLatin1String(word), Qt::CaseInsensitive)) return k.Kind;
  return K::None;
}

// An empty word counts as contained in any name, as QString::contains defines it.
bool ContainsObj(const QString& selectedWireFrame, const QString& word) {
  return selectedWireFrame.contains(word, Qt::CaseInsensitive);
}

// Builds the caption from the part after the first dash: "parag1-Plan&Price_2.png" becomes "Plan &
// Price 2". A name without a dash has no caption.
QString GetUIFrameName(const QString& imgFile) {
  QString s = imgFile;
  ReplaceFirst(s, QStringLiteral(".png"), QString());
  const qsizetype dash = s.indexOf(u'-');
  if (dash < 0) return QString();
  s = s.mid(dash + 1);
  QString result;
  // The loop relies on each extraction taking its field off the front of s. The separator is
  // chosen anew each round: while an "&" remains the split is there, afterwards at "_".
  while (!s.isEmpty()) {
    const bool amp = s.contains(u'&');
    // The word is translated as it stands in the file name; "HTML5" is removed afterwards, so the
    // catalogue is asked for the word including it.
    QString field = ZvTr(ExtractQuotedField(s, amp ? u'&' : u'_', QStringLiteral("\"")));
    ReplaceFirst(field, QStringLiteral("HTML5"), QString());
    result += UpperFirstChar(field.trimmed()) + (amp ? QStringLiteral(" & ") : QStringLiteral(" "));
  }
  return result.trimmed();
}

QString ObjectPicturesDir() { return UIDir() + QStringLiteral("parag/"); }

QStringList ObjectPictureFiles() {
  QStringList files;
  ListFiles(ObjectPicturesDir() + QStringLiteral("parag*.png"), &files, 0, true, false, false);
  return files;
}

// Both colours are placed as they are into style rules and script strings, so they must be plain
// CSS colours. The script's selImg resets all tiles to the face colour, highlights one and passes
// its id, the file name, to alert().
QString BuildWireFramesPage(const QStringList& files, const QString& faceColor, const QString& highlightColor) {
  const QString& f = faceColor;
  const QString& h = highlightColor;
  QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>parag</title><style>body{margin:4px 4px 8px 4px;background:") + f +
                 QStringLiteral(";-webkit-user-select:none}div{padding:4px;background:") + f +
                 QStringLiteral(";float:left;border-radius:3px;text-align:center;position:relative;} img{cursor:pointer;}"
                                "span{position:absolute;top:8px;left:0;width:100%;font-size:12px;z-index:10;"
                                "font-family:\"Courrier New\";cursor:pointer;}</style><script>function selImg(divid){"
                                "var divs=document.getElementsByTagName(\"div\"),i=divs.length;while(i--)divs[i].style.backgroundColor=\"") +
                 f + QStringLiteral("\";document.getElementById(divid).style.backgroundColor=\"") + h +
                 QStringLiteral("\";alert(divid);}</script>") + PickerPageKeyboard(h) +
                 QStringLiteral("</head><body oncontextmenu=\"return false;\" ondragstart=\"return false;\" onbeforeunload=\"\">");
  for (const QString& name : files) {
    const QString id = HtmlEscape(name);
    // Two layers of escaping in a fixed order: the browser undoes the HTML layer before it runs
    // the script, so the escaping for the script string has to be the inner one.
    const QString call = QStringLiteral("javascript:selImg('") + HtmlEscape(EscapeJSString(name, QString())) + QStringLiteral("')");
    // Percent encoding keeps a "#" in a name from being read as a fragment: "a#1.png" is requested
    // as "a%231.png". It encodes slashes too, so the files must be bare names, resolved against
    // the page's base address.
    page += QStringLiteral("<div id=\"") + id + QStringLiteral("\" style=\"\" tabindex=\"0\"><img src=\"") +
            HtmlEscape(QString::fromLatin1(QUrl::toPercentEncoding(name))) + QStringLiteral("\" alt=\"\" onclick=\"") + call +
            QStringLiteral("\"><span onclick=\"") + call + QStringLiteral("\">") + HtmlEscape(GetUIFrameName(name)) +
            QStringLiteral("</span></div>");
  }
  // Stands after the tiles because they must exist when it runs. The first picture is selected and
  // reported on loading, so there is a choice before any click; an empty list selects nothing.
  page += QStringLiteral("<script>var divs=document.getElementsByTagName(\"div\");if(divs.length){selImg(divs[0].id);"
                         "divs[0].focus();}window.onbeforeunload=null;</script></body></html>");
  return page;
}

// Returns the style and script that make a picker page usable by keyboard. The page must define
// selImg and hold its tiles as focusable sibling DIVs. Arrows just move the focus, Enter and space
// select, and other keys keep their normal effect. The tagName test stops the move at the end,
// where the next sibling may be a script element.
QString PickerPageKeyboard(const QString& highlightColor) {
  return QStringLiteral("<style>div:focus{outline:2px solid ") + highlightColor +
         QStringLiteral(";outline-offset:-2px}</style><script>document.addEventListener(\"keydown\",function(e){"
                        "var d=document.activeElement,n=null;if(!d||d.tagName!==\"DIV\")return;"
                        "if(e.key===\"Enter\"||e.key===\" \")selImg(d.id);"
                        "else if(e.key===\"ArrowRight\"||e.key===\"ArrowDown\")n=d.nextElementSibling;"
                        "else if(e.key===\"ArrowLeft\"||e.key===\"ArrowUp\")n=d.previousElementSibling;"
                        "else return;e.preventDefault();"
                        "if(n&&n.tagName===\"DIV\"){n.focus();n.scrollIntoView({block:\"nearest\"});}});</script>");
}

// Cards use the pictures of sample cards 1 to 4; otherwise two files of the images folder are
// returned.
QStringList SampleNewPics(bool cards) {
  if (!cards) return {ImagesDir() + QStringLiteral("picture1.png"), ImagesDir() + QStringLiteral("item1.png")};
  QStringList pics;
  for (int n = 1; n <= 4; ++n) pics.append(GetSampleCardField(QStringLiteral("img"), n));
  return pics;
}
