// The slider: slide records and options in "html.ini" [slider], their live updates in the
// preview and the carousel markup of the pages.
#include "uzvTheme.h"
#include "sDVUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

#include "sDVHTMLUtils.h"
#include "uzvAppServices.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"

namespace {

const QString kSlider = QStringLiteral("slider");
// A slide is one ini value: file, title mark, title, text mark, text, then optionally the topic
// mark with a uid and the link mark with a link. For example, "a.jpg@/@Hello@*@Welcome" has
// neither topic nor link. A part is found by the first mark in front of it, so code that rebuilds
// a record must keep this order.
const QString kTitleMark = QStringLiteral("@/@");
const QString kTextMark = QStringLiteral("@*@");
const QString kTopicMark = QStringLiteral("\u00b2\u00b2\u00b2");
const QString kLinkMark = QStringLiteral("\u00b0\u00b0\u00b0");
// Stands for a CR LF inside a slide text, which would otherwise break the ini value over several
// lines.
const QString kLineBreakMark = QStringLiteral("\u00a4\u00a4CR\u00a4\u00a4");
const QString kInner = QStringLiteral("#main-carousel .carousel-inner");

// Empty until SetThemeLinkResolver is called; GetCarouselHtml tests it first and otherwise leaves
// slide links as stored.
TZvThemeLinkResolver gLinkResolver;

// The text before the first marker, all of it when there is none.
QString Before(const QString& s, const QString& marker) {
  const qsizetype p = s.indexOf(marker);
  return p < 0 ? s : s.left(p);
}

// The text after the first marker, empty when there is none.
QString After(const QString& s, const QString& marker) {
  const qsizetype p = s.indexOf(marker);
  return p < 0 ? QString() : s.mid(p + marker.size());
}

// Repeated until no pair is left, because one pass only halves a run: four marks become two, then
// one. With a doubled mark RecordTopic would return a uid that begins with a mark and matches no
// page.
QString CollapseTopicMarks(QString s) {
  const QString twice = kTopicMark + kTopicMark;
  while (s.contains(twice)) s.replace(twice, kTopicMark);
  return s;
}

// File, title and text of a record: what precedes its topic and link parts.
QString RecordBase(const QString& rec) { return Before(Before(rec, kTopicMark), kLinkMark); }

QString RecordTopic(const QString& rec) {
  const QString r = CollapseTopicMarks(rec);
  if (!r.contains(kTopicMark)) return QString();
  return Before(After(r, kTopicMark), kLinkMark);
}

QString RecordLink(const QString& rec) { return After(rec, kLinkMark); }

// nth-child counts from 1, as the slide numbers do, so n goes in unchanged.
QString ItemSelector(int n) {
  return kInner + QStringLiteral(" .item:nth-child(") + QString::number(n) + u')';
}

// One jQuery call on the elements of a selector: $("sel").call(args).
QString JQ(const QString& selector, const QString& call) {
  return QStringLiteral("$(") + PreviewJSString(selector) + QStringLiteral(").") + call + u';';
}

QString ShowHide(const QString& selector, bool show) {
  return JQ(selector, show ? QStringLiteral("show()") : QStringLiteral("hide()"));
}

QString ToggleClass(const QString& selector, const QString& cls, bool add) {
  return JQ(selector, (add ? QStringLiteral("addClass(") : QStringLiteral("removeClass(")) +
                          PreviewJSString(cls) + u')');
}

// The MIME type of a picture by its extension (without dot, lower case).
QString PictureMimeType(const QString& ext) {
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe"))
    return QStringLiteral("image/jpeg");
  if (ext == QLatin1String("svg")) return QStringLiteral("image/svg+xml");
  if (ext == QLatin1String("ico")) return QStringLiteral("image/x-icon");
  // Other extensions serve as their own subtype, so "png" gives "image/png".
  return QStringLiteral("image/") + ext;
}

QString WebPName(const QString& file) {
  // Only the last extension is exchanged: "a.b.jpg" becomes "a.b.webp". A name without a dot just
  // gets ".webp" added.
  const qsizetype dot = file.lastIndexOf(u'.');
  return (dot >= 0 ? file.left(dot) : file) + QStringLiteral(".webp");
}

} // namespace

void SetThemeLinkResolver(TZvThemeLinkResolver resolver) { gLinkResolver = std::move(resolver); }
bool HasThemeLinkResolver() { return bool(gLinkResolver); }

// --- records ---

QString TZvTheme::EditedLangExt() const { return FParentSite ? FParentSite->FML_LangISO639Ext : QString(); }

// Slide 2 with the extension "-de" is stored as "slide2-de"; an empty extension names the main
// record "slide2".
QString TZvTheme::SlideKey(int n, const QString& ext) const {
  return QStringLiteral("slide") + QString::number(n) + ext;
}

QStringList TZvTheme::SlideLangExts() const {
  // The empty extension stands for the main records. Moving and deleting run over this whole list,
  // so that the records of a slide keep the same number in the languages listed.
  QStringList exts{QString()};
  if (!FParentSite) return exts;
  QStringList codes;
  FParentSite->FillLanguageList(codes);
  for (const QString& code : codes)
    if (!code.isEmpty()) exts << u'-' + code;
  return exts;
}

// The fallback works on whole records: once a language has its own, file, title, text, topic and
// link come from it and nothing is filled in from the main record.
QString TZvTheme::SlideRecord(int n) const {
  if (!FHtmlIni || n < 1) return QString();
  const QString main = FHtmlIni->ReadString(kSlider, SlideKey(n, QString()), QString());
  const QString ext = EditedLangExt();
  if (ext.isEmpty()) return main;
  // Moves and deletions leave empty keys of a language: they stand for "no own record".
  const QString own = FHtmlIni->ReadString(kSlider, SlideKey(n, ext), QString());
  return own.isEmpty() ? main : own;
}

void TZvTheme::GetSlideList(QStringList& sl, bool bRaw) const {
  sl.clear();
  if (!FHtmlIni) return;
  for (const QString& key : FHtmlIni->ReadSection(kSlider)) {
    // A hyphen marks the record of a language, so only main records are listed. Values without a
    // title mark, such as the empty ones DelSlide leaves behind, are passed over. The raw form is
    // "slide1=a.jpg@/@...", the other only "a.jpg".
    if (!key.startsWith(QLatin1String("slide"), Qt::CaseInsensitive) || key.contains(u'-')) continue;
    const QString value = FHtmlIni->ReadString(kSlider, key, QString());
    if (!value.contains(kTitleMark)) continue;
    sl << (bRaw ? key + u'=' + value : Before(value, kTitleMark));
  }
}

// Counts main records up to the first empty one, so a gap ends the count: with slides 1, 2 and 4
// the result is 2.
int TZvTheme::GetMaxSlides() const {
  if (!FHtmlIni) return 0;
  int n = 0;
  while (!FHtmlIni->ReadString(kSlider, SlideKey(n + 1, QString()), QString()).isEmpty()) ++n;
  return n;
}

QString TZvTheme::GetSlideFile(int n) const {
  const QString rec = SlideRecord(n);
  return rec.contains(kTitleMark) ? Before(rec, kTitleMark) : QString();
}

QString TZvTheme::GetSlideTitle(int n) const {
  if (!FHtmlIni || n < 1) return QString();
  QString rec = FHtmlIni->ReadString(kSlider, SlideKey(n, EditedLangExt()), QString());
  // Here a language record without a title mark also falls back to the main record, not only an
  // empty one. A record that has no text mark yet gives an empty title.
  if (!rec.contains(kTitleMark)) rec = FHtmlIni->ReadString(kSlider, SlideKey(n, QString()), QString());
  const QString rest = After(rec, kTitleMark);
  return rest.contains(kTextMark) ? Before(rest, kTextMark) : QString();
}

QString TZvTheme::GetSlideText(int n) const {
  const QString rec = SlideRecord(n);
  if (!rec.contains(kTextMark)) return QString();
  // The text is the last part before topic and link, so both are cut off before the line breaks
  // are put back.
  QString text = RecordBase(After(rec, kTextMark));
  text.replace(kLineBreakMark, kCrLf);
  return text;
}

QString TZvTheme::GetSlideTopic(int n) const { return RecordTopic(SlideRecord(n)); }

QString TZvTheme::GetSlideLink(int n) const { return RecordLink(SlideRecord(n)); }

// Returns the number, counted from 1, of the first slide whose link leads to the page, or -1. The
// links are those of the edited language.
int TZvTheme::HasSlideLink(const QString& uid) const {
  QStringList sl;
  GetSlideList(sl, true);
  const QString head = QStringLiteral("href=\"TOPIC_UID_");
  for (int k = 1; k <= sl.size(); ++k) {
    const QString link = GetSlideLink(k);
    const qsizetype p = link.indexOf(head);
    if (p < 0) continue;
    const qsizetype start = p + head.size();
    const qsizetype end = link.indexOf(u'"', start);
    // The uid runs to the closing quote, or to the end of the link if there is none. An anchor is
    // then dropped, so "T1#top" matches the page "T1".
    QString target = end < 0 ? link.mid(start) : link.mid(start, end - start);
    target = Before(target, QStringLiteral("#"));
    if (target == uid) return k;
  }
  return -1;
}

// --- editing ---

QString TZvTheme::SetSlideFile(int n, const QString& filename) {
  if (!FHtmlIni || n < 1 || !QFileInfo(filename).isFile()) return QString();
  int cx = 0, cy = 0;
  const QString first = FHtmlIni->ReadString(kSlider, SlideKey(1, QString()), QString());
  const QString firstFile = Before(first, kTitleMark);
  // The new picture is asked for in the size of the first slide's picture, to keep the slides
  // alike. A size of -1 makes both halves -1, which the test below treats as unknown.
  const qint64 size = firstFile.isEmpty() ? -1 : GetPictureSize(FThemeWkDir + firstFile);
  cx = int(size & 0xFFFFFFFF);
  cy = int(size >> 32);
  if (firstFile.isEmpty() || cx <= 0 || cy <= 0) {
    cy = 350;
    // Without a usable first slide the width comes from the leading digits of the page's
    // max-width: "960px" gives 960. "100%" gives 100, which is below 200 and therefore becomes
    // 940, as does a value without digits. The height is 350.
    const QString maxWidth = GetStyle(QStringLiteral("#page"), QStringLiteral("max-width"), QString());
    QString digits;
    for (const QChar c : maxWidth) {
      if (!c.isDigit()) break;
      digits += c;
    }
    // Nine digits always fit an int, so the conversion cannot overflow.
    cx = digits.isEmpty() ? 0 : digits.left(9).toInt();
    if (cx < 200) cx = 940;
  }
  const QString name = AddImage(filename, cx, cy);
  if (name.isEmpty()) return QString();
  const QString rec = SlideRecord(n);
  // Only the file name is exchanged; what follows the title mark is carried over. As SlideRecord
  // may have returned the main record, the first change in another language copies the main title,
  // text, topic and link into that language's own record.
  FHtmlIni->WriteString(kSlider, SlideKey(n, EditedLangExt()), name + kTitleMark + After(rec, kTitleMark));
  SetModified(true);
  if (FWP) FWP->SetSelAttr(ItemSelector(n) + QStringLiteral(" img"), QStringLiteral("src"), QStringLiteral("_frame/") + name);
  return name;
}

QString TZvTheme::AddSlide(int n, const QString& filename, const QString& title, const QString& text) {
  if (!FHtmlIni || n < 1 || !QFileInfo(filename).isFile()) return QString();
  // SetSlideFile has already written a record by the time it returns. The write below replaces it
  // with one that holds the new title and text and no topic or link.
  const QString name = SetSlideFile(n, filename);
  if (name.isEmpty()) return QString();
  QString stored = text;
  stored.replace(kCrLf, kLineBreakMark);
  FHtmlIni->WriteString(kSlider, SlideKey(n, EditedLangExt()), name + kTitleMark + title + kTextMark + stored);
  SetModified(true);
  if (FWP) {
    const QString item = QStringLiteral("<div class=\"item\"><img src=\"_frame/") + HtmlEscape(name) +
                         QStringLiteral("\" alt=\"\"><div class=\"carousel-caption\"><h4>") + HtmlEscape(title) +
                         QStringLiteral("</h4><p>") + HtmlEscape(text) + QStringLiteral("</p></div></div>");
    // The item is appended at the end of the preview's carousel, which agrees with the stored
    // number only when n is one past the last slide.
    FWP->RunJS(JQ(kInner, QStringLiteral("append(") + PreviewJSString(item) + u')'));
  }
  return name;
}

void TZvTheme::SetSlideTitle(int n, const QString& title) {
  if (!FHtmlIni || n < 1) return;
  const QString rec = SlideRecord(n);
  const QString head = Before(rec, kTitleMark) + kTitleMark;
  const QString rest = After(rec, kTitleMark);
  // Text, topic and link all follow the text mark, so they are kept here as one piece.
  const QString tail = rest.contains(kTextMark) ? kTextMark + After(rest, kTextMark) : QString();
  FHtmlIni->WriteString(kSlider, SlideKey(n, EditedLangExt()), head + title + tail);
  SetModified(true);
  if (FWP) FWP->SetSelText(ItemSelector(n) + QStringLiteral(" h4"), title, false);
}

void TZvTheme::SetSlideText(int n, const QString& text) {
  if (!FHtmlIni || n < 1) return;
  const QString rec = CollapseTopicMarks(SlideRecord(n));
  // Topic and link are stored behind the text, so they are taken out first and put back after the
  // new text. Without this, changing a text would drop them.
  const QString topicPart = rec.contains(kTopicMark) ? kTopicMark + RecordTopic(rec) : QString();
  const QString linkPart = rec.contains(kLinkMark) ? kLinkMark + RecordLink(rec) : QString();
  QString stored = text;
  stored.replace(kCrLf, kLineBreakMark);
  FHtmlIni->WriteString(kSlider, SlideKey(n, EditedLangExt()),
                        Before(rec, kTextMark) + kTextMark + stored + topicPart + linkPart);
  SetModified(true);
  if (FWP) FWP->SetSelText(ItemSelector(n) + QStringLiteral(" p"), text, false);
}

void TZvTheme::SetSlideTopic(int n, const QString& uid) {
  if (!FHtmlIni || n < 1) return;
  const QString rec = SlideRecord(n);
  // An empty uid takes the topic away; if there is none, nothing is written and the theme is not
  // marked as modified.
  if (!rec.contains(kTopicMark) && uid.isEmpty()) return;
  const QString linkPart = rec.contains(kLinkMark) ? kLinkMark + RecordLink(rec) : QString();
  FHtmlIni->WriteString(kSlider, SlideKey(n, EditedLangExt()),
                        RecordBase(rec) + (uid.isEmpty() ? QString() : kTopicMark + uid) + linkPart);
  SetModified(true);
  // A topic can decide which pages show the slide, so the preview is loaded again instead of
  // having one element changed.
  if (FWP) FWP->Reload();
}

void TZvTheme::SetSlideLink(int n, const QString& link) {
  if (!FHtmlIni || n < 1) return;
  const QString rec = SlideRecord(n);
  if (!rec.contains(kLinkMark) && link.isEmpty()) return;
  FHtmlIni->WriteString(kSlider, SlideKey(n, EditedLangExt()),
                        RecordBase(rec) + kTopicMark + RecordTopic(rec) +
                            (link.isEmpty() ? QString() : kLinkMark + link));
  SetModified(true);
  if (FWP) FWP->Reload();
}

void TZvTheme::ChangeSlidePos(int src, int dst) {
  if (!FHtmlIni || src == dst || src < 1 || dst < 1) return;
  for (const QString& ext : SlideLangExts()) {
    const auto read = [&](int k) { return FHtmlIni->ReadString(kSlider, SlideKey(k, ext), QString()); };
    const auto write = [&](int k, const QString& v) { FHtmlIni->WriteString(kSlider, SlideKey(k, ext), v); };
    // The moving record is held back because the loop overwrites its key first. Moving 1 to 3 in A
    // B C D shifts B and C up and puts A in slot 3, giving B C A D. Each pass reads a neighbour
    // before that key is overwritten.
    const QString moving = read(src);
    if (src < dst)
      for (int k = src + 1; k <= dst; ++k) write(k - 1, read(k));
    else
      for (int k = src - 1; k >= dst; --k) write(k + 1, read(k));
    write(dst, moving);
  }
  SetModified(true);
  // The preview item goes before the target when it moves towards the front and behind it
  // otherwise, which matches the order just stored.
  if (FWP)
    FWP->RunJS(JQ(ItemSelector(src), (dst < src ? QStringLiteral("insertBefore(") : QStringLiteral("insertAfter(")) +
                                         PreviewJSString(ItemSelector(dst)) + u')'));
}

void TZvTheme::DelSlide(int n) {
  if (!FHtmlIni || n < 1) return;
  // At least 50 keys are shifted whatever the number of main slides, so that language records
  // beyond that number move along. Deleting 2 of 3 slides puts slide 3 into key 2 and leaves key 3
  // empty, which ends the count of GetMaxSlides.
  const int limit = std::max(GetMaxSlides(), 50);
  for (const QString& ext : SlideLangExts()) {
    for (int k = n; k < limit; ++k)
      FHtmlIni->WriteString(kSlider, SlideKey(k, ext), FHtmlIni->ReadString(kSlider, SlideKey(k + 1, ext), QString()));
    FHtmlIni->WriteString(kSlider, SlideKey(limit, ext), QString());
  }
  if (FWP)
    FWP->RunJS(JQ(kInner + QStringLiteral(" .item:eq(") + QString::number(n - 1) + u')', QStringLiteral("remove()")));
  SetModified(true);
}

void TZvTheme::ConvertSlides2WebP() {
  if (!IsOpen()) return;
  QStringList files;
  GetSlideList(files, false);
  for (const QString& file : files) {
    // The stop flag is looked at between pictures, so a conversion already begun is finished.
    if (WebPConversionStopped) break;
    // An existing copy is kept by name alone; it is not compared with the picture for age or
    // content.
    if (file.isEmpty() || QFileInfo::exists(FThemeWkDir + WebPName(file))) continue;
    try {
      MakeWebPCopy(FThemeWkDir + file);
    } catch (const std::exception& e) {
      // A picture that cannot be converted is logged and the loop goes on; GetCarouselHtml offers
      // WebP only for copies it finds in the output folder.
      AppServices().Log(QStringLiteral("No WebP copy of %1: %2").arg(file, QString::fromLocal8Bit(e.what())));
    }
  }
  if (!files.isEmpty()) SetModified(true);
}

// --- options ---

void TZvTheme::SetSliderBool(const QString& key, bool value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteBool(kSlider, key, value);
  SetModified(true);
}

// With no ini loaded the answer is false, although the default for a missing key is true.
bool TZvTheme::GetSliderShowCaptions() const { return FHtmlIni && FHtmlIni->ReadBool(kSlider, QStringLiteral("ShowCaptions"), true); }
void TZvTheme::SetSliderShowCaptions(bool value) {
  SetSliderBool(QStringLiteral("ShowCaptions"), value);
  // Hiding and showing is enough here: design pages contain captions, arrows and indicators
  // whatever the options say, so no reload is needed.
  if (FWP) FWP->RunJS(ShowHide(QStringLiteral("#main-carousel .carousel-caption"), value));
}

bool TZvTheme::GetSliderHideCaptionsOnPhones() const {
  return FHtmlIni && FHtmlIni->ReadBool(kSlider, QStringLiteral("HideCaptionsOnPhones"), true);
}
void TZvTheme::SetSliderHideCaptionsOnPhones(bool value) {
  SetSliderBool(QStringLiteral("HideCaptionsOnPhones"), value);
  if (FWP) FWP->RunJS(ToggleClass(QStringLiteral("#main-carousel .carousel-caption"), QStringLiteral("hidden-phone"), value));
}

bool TZvTheme::GetSliderHideOnPhones() const { return FHtmlIni && FHtmlIni->ReadBool(kSlider, QStringLiteral("HideOnPhones"), false); }
void TZvTheme::SetSliderHideOnPhones(bool value) {
  SetSliderBool(QStringLiteral("HideOnPhones"), value);
  if (FWP) FWP->RunJS(ToggleClass(QStringLiteral("#main-carousel"), QStringLiteral("hidden-phone"), value));
}

bool TZvTheme::GetSliderShowNavButtons() const { return FHtmlIni && FHtmlIni->ReadBool(kSlider, QStringLiteral("ShowNavButtons"), true); }
void TZvTheme::SetSliderShowNavButtons(bool value) {
  SetSliderBool(QStringLiteral("ShowNavButtons"), value);
  if (FWP) FWP->RunJS(ShowHide(QStringLiteral("#main-carousel .carousel-control"), value));
}

bool TZvTheme::GetSliderShowIndicators() const { return FHtmlIni && FHtmlIni->ReadBool(kSlider, QStringLiteral("ShowIndicators"), true); }
void TZvTheme::SetSliderShowIndicators(bool value) {
  SetSliderBool(QStringLiteral("ShowIndicators"), value);
  if (FWP) FWP->RunJS(ShowHide(QStringLiteral("#main-carousel .carousel-indicators"), value));
}

bool TZvTheme::GetSliderCenterCaptions() const { return FHtmlIni && FHtmlIni->ReadBool(kSlider, QStringLiteral("CenterCaptions"), false); }
void TZvTheme::SetSliderCenterCaptions(bool value) {
  SetSliderBool(QStringLiteral("CenterCaptions"), value);
  if (FWP) FWP->RunJS(ToggleClass(QStringLiteral(".carousel-caption"), QStringLiteral("txt-center"), value));
}

QString TZvTheme::GetSliderTransition() const { return GetHtmlPropValue(kSlider, QStringLiteral("Transition"), QString()); }
void TZvTheme::SetSliderTransition(const QString& value) {
  SetHtmlPropValue(kSlider, QStringLiteral("Transition"), value);
  if (FWP)
    FWP->RunJS(ToggleClass(QStringLiteral("#main-carousel > .carousel-inner"), QStringLiteral("fade-trans"),
                           value == QLatin1String("fade")));
}

QString TZvTheme::GetSliderZoomEffect() const {
  // Zoom belongs to the plain slide transition. With any other transition set, the stored effect
  // is kept in the ini but reported as empty.
  if (!GetSliderTransition().isEmpty()) return QString();
  return GetHtmlPropValue(kSlider, QStringLiteral("ZoomEffect"), QStringLiteral("zoom-out"));
}
void TZvTheme::SetSliderZoomEffect(const QString& value) {
  // Compares with the effective value, so choosing "zoom-out" while no effect is stored and no
  // transition is set writes nothing.
  if (value != GetSliderZoomEffect()) SetHtmlPropValue(kSlider, QStringLiteral("ZoomEffect"), value);
}

int TZvTheme::GetSliderPageMode() const {
  if (!FHtmlIni) return 0;
  // Mode 0 shows the slider on the home page only, 1 on other pages too, and 2 picks slides by
  // topic. When PageMode is missing, HomePageOnly decides between 0 and 1.
  const int mode = FHtmlIni->ReadInteger(kSlider, QStringLiteral("PageMode"), -1);
  if (mode != -1) return mode;
  return FHtmlIni->ReadBool(kSlider, QStringLiteral("HomePageOnly"), true) ? 0 : 1;
}
void TZvTheme::SetSliderPageMode(int value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteInteger(kSlider, QStringLiteral("PageMode"), value);
  SetModified(true);
  // The page mode changes which slides are rendered at all, so the page has to be built again.
  if (FWP) FWP->Reload();
}

int TZvTheme::GetSliderInterval() const { return FHtmlIni ? FHtmlIni->ReadInteger(kSlider, QStringLiteral("Interval"), 5000) : 5000; }
void TZvTheme::SetSliderInterval(int value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteInteger(kSlider, QStringLiteral("Interval"), value);
  SetModified(true);
  if (FWP) FWP->Reload();
}

// --- carousel ---

QString TZvTheme::GetCarouselHtml(const QString& mode, QString& script, const QString& uid, bool bOnlyLinked) const {
  // An empty uid asks for the carousel as a whole. A uid with bOnlyLinked keeps just the slide
  // that links to that page, and in page mode 2 a uid keeps the slides with that topic. The script
  // is cleared first, so an early return leaves no old one with the caller.
  script.clear();
  QStringList entries;
  // The raw list holds main records: file, topic and link are taken from them, while title and
  // text are read by number in the edited language. Position i must therefore be slide i + 1,
  // which requires the stored slides to be numbered without gaps.
  GetSlideList(entries, true);
  if (entries.isEmpty()) return QString();
  const bool design = mode == QLatin1String("design");
  const bool showCaptions = GetSliderShowCaptions();
  const bool showIndicators = GetSliderShowIndicators();
  const bool showNav = GetSliderShowNavButtons();
  const bool hideCaptionsOnPhones = GetSliderHideCaptionsOnPhones();
  const bool centerCaptions = GetSliderCenterCaptions();
  const int interval = GetSliderInterval();
  const int pageMode = GetSliderPageMode();
  const bool hideOnPhones = GetSliderHideOnPhones();
  const QString transition = GetSliderTransition();
  const QString zoom = GetSliderZoomEffect();
  const bool useWebP = !design && FParentSite && FParentSite->GetUseWebP();
  const QString out = GetDirOutput();

  QString html = QStringLiteral("<div id=\"main-carousel\" class=\"carousel slide") +
                 (hideOnPhones ? QStringLiteral(" hidden-phone") : QString()) + QStringLiteral("\">");
  // Design mode writes the indicators even when they are switched off, and the script at the end
  // hides them, so the option can be toggled in place.
  if (showIndicators || design) {
    html += QStringLiteral("<ol class=\"carousel-indicators\">");
    for (int i = 0; i < entries.size(); ++i)
      html += QStringLiteral("<li data-target=\"#main-carousel\" data-slide-to=\"") + QString::number(i) + u'"' +
              (i == 0 ? QStringLiteral(" class=\"active\"") : QString()) + QStringLiteral("><!----></li>");
    html += QStringLiteral("</ol>");
  }
  html += QStringLiteral("<div class=\"carousel-inner") +
          (transition == QLatin1String("fade") ? QStringLiteral(" fade-trans") : QString()) + QStringLiteral("\">");

  // If no slide links to the page this is -1, no entry matches in the loop and the result is
  // empty.
  const int linked = bOnlyLinked ? HasSlideLink(uid) : 0;
  int j = 0;
  QString startItem;
  for (int i = 0; i < entries.size(); ++i) {
    if (bOnlyLinked && i + 1 != linked) continue;
    const QString& entry = entries[i];
    const QString topic = RecordTopic(entry);
    if (pageMode == 2 && !uid.isEmpty() && topic != uid) continue;
    // Counts the slides really shown, not the stored ones; the active slide, the arrows and the
    // need for a script depend on it.
    ++j;
    const QString file = Before(After(entry, QStringLiteral("=")), kTitleMark);
    const QString title = GetSlideTitle(i + 1);
    const QString text = GetSlideText(i + 1);

    QString picOpen, picClose;
    // The copy must exist in the output folder, or the page would name a missing file. The WebP
    // source stands first because a browser takes the first source it supports.
    if (useWebP && QFileInfo::exists(out + WebPName(file))) {
      const qsizetype dot = file.lastIndexOf(u'.');
      const QString ext = dot >= 0 ? file.mid(dot + 1).toLower() : QString();
      picOpen = QStringLiteral("<picture><source type=\"image/webp\" srcset=\"_frame/") + HtmlEscape(WebPName(file)) +
                QStringLiteral("\"><source type=\"") + PictureMimeType(ext) + QStringLiteral("\" srcset=\"_frame/") +
                HtmlEscape(file) + QStringLiteral("\">");
      picClose = QStringLiteral("</picture>");
    }
    QString linkOpen, linkClose;
    // On the page the slide leads to, its link is left out. Otherwise the link is cut after its
    // first closing bracket, leaving the opening tag, and the end tag is added separately.
    if (!bOnlyLinked && entry.contains(kLinkMark)) {
      linkOpen = Before(RecordLink(entry), QStringLiteral(">")) + u'>';
      // The resolver rewrites the opening tag in place. The design page keeps the stored form.
      if (!design && gLinkResolver && FParentSite) gLinkResolver(*FParentSite, linkOpen);
      linkClose = QStringLiteral("</a>");
    }
    // Design mode keeps even an empty caption, since SetSlideTitle and SetSlideText need its
    // elements to write into.
    const bool captionShown = design || (showCaptions && (!title.isEmpty() || !text.isEmpty()));
    // Bootstrap shows only the item marked active. Without a uid that is the first stored slide;
    // with one it is the first slide shown, provided it was chosen by link or has that topic.
    const bool active = (i == 0 && uid.isEmpty()) || (!uid.isEmpty() && j == 1 && (bOnlyLinked || topic == uid));
    const QString img = QStringLiteral("<img src=\"_frame/") + HtmlEscape(file) + QStringLiteral("\" alt=\"") +
                        HtmlEscape(title) + QStringLiteral("\">");

    html += active ? QStringLiteral("<div class=\"active item\">") : QStringLiteral("<div class=\"item\">");
    html += linkOpen + picOpen + img + picClose + linkClose;
    if (captionShown)
      html += QStringLiteral("<div class=\"carousel-caption") +
              (hideCaptionsOnPhones ? QStringLiteral(" hidden-phone") : QString()) +
              (centerCaptions ? QStringLiteral(" txt-center") : QString()) + QStringLiteral("\"><h4>") +
              HtmlEscape(title) + QStringLiteral("</h4><p>") + HtmlEscape(text) + QStringLiteral("</p></div>");
    html += QStringLiteral("</div>");

    // Prepares a faint extra copy of the first picture as the starting point of the zoom. For
    // "zoom-out" it starts at scale 1.1, otherwise at 1.
    if (i == 0 && transition.isEmpty() && !zoom.isEmpty())
      startItem = QStringLiteral("<div class=\"active item\" id=\"initcitem\" style=\"opacity:0.3;transform:scale(") +
                  (zoom == QLatin1String("zoom-out") ? QStringLiteral("1.1") : QStringLiteral("1")) +
                  QStringLiteral(");\">") + img + QStringLiteral("</div>");
  }
  html += QStringLiteral("</div>");
  if (design || (showNav && j > 1))
    html += QStringLiteral("<a class=\"carousel-control left\" href=\"#main-carousel\" data-slide=\"prev\">&lsaquo;</a>"
                           "<a class=\"carousel-control right\" href=\"#main-carousel\" data-slide=\"next\">&rsaquo;</a>");
  html += QStringLiteral("</div>");

  // The frame is built by now, but without a slide in it the page gets no carousel.
  if (j == 0) return QString();
  // A single slide outside design mode stays a still picture: no script and no zoom start.
  if (j == 1 && !design) return html;
  script = QStringLiteral("$(\"#main-carousel\").carousel({interval:") + QString::number(interval) + QStringLiteral("});");
  if (!startItem.isEmpty()) {
    // Must match the opening tag written for the active slide above letter for letter, or the
    // start item is not put in.
    const QString firstActive = QStringLiteral("<div class=\"active item\">");
    const qsizetype p = html.indexOf(firstActive);
    if (p >= 0) {
      // The start item takes over as active in front of the first slide, which becomes an ordinary
      // item. The script then moves on at once, so the real first slide comes in over the faint
      // copy, and 700 ms later the copy is removed, leaving only the stored slides.
      html.replace(p, firstActive.size(), startItem + QStringLiteral("<div class=\"item\">"));
      script += QStringLiteral("$(\"#main-carousel\").carousel(\"next\");"
                               "setTimeout(()=>{$(\"#initcitem\").remove();},700);");
    }
  }
  if (design) {
    // Arrows, indicators and captions are in the design page whatever the options say; what is
    // switched off, or useless with fewer than two slides, is hidden here.
    if (entries.size() < 2 || !showNav) script += QStringLiteral("$(\"#main-carousel .carousel-control\").hide();");
    if (entries.size() < 2 || !showIndicators) script += QStringLiteral("$(\"#main-carousel .carousel-indicators\").hide();");
    if (!showCaptions) script += QStringLiteral("$(\"#main-carousel .carousel-caption\").hide();");
  } else if (mode == QLatin1String("publish")) {
    // Swiping is added to published pages only. jQuery itself has no swipe events, so the page
    // must load a plug-in that supplies them.
    script += QStringLiteral("$(\"#main-carousel\").swiperight(function(){$(\"#main-carousel\").carousel('prev');});"
                             "$(\"#main-carousel\").swipeleft(function(){$(\"#main-carousel\").carousel('next');});");
  }
  return html;
}

QString TZvTheme::GetPageCarouselHtml(const QString& mode, QString& script, const QString& pageUid, bool isHome,
                                      bool isPseudo, const QString& homeUid) const {
  script.clear();
  switch (GetSliderPageMode()) {
  case 0:
    return isHome ? GetCarouselHtml(mode, script, QString(), false) : QString();
  case 1:
    // A page that a slide links to shows just that slide. Home, pseudo pages, pages without a uid
    // and pages no slide links to get the whole carousel.
    if (isPseudo || isHome || pageUid.isEmpty() || HasSlideLink(pageUid) < 0)
      return GetCarouselHtml(mode, script, QString(), false);
    return GetCarouselHtml(mode, script, pageUid, true);
  default:
    // Pseudo pages borrow the topic of the home page. Slides are filtered by topic only when the
    // mode is exactly 2 and the uid is not empty.
    return GetCarouselHtml(mode, script, isPseudo ? homeUid : pageUid, false);
  }
}
