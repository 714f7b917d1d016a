/*
 * Turns the object a paragraph carries into HTML inside a wrapper div that suits the paragraph's
 * layout. BrickObj2Html walks kRows in enum order, stops at the first object in use, calls the
 * generator stored under the same index and builds the wrapper's style from the row, the returned
 * width and the layout. The generators sit in process-wide tables that
 * RegisterParagraphObjectRenderers fills, so it has to run before paragraphs are rendered. The
 * purchase block and the share buttons have slots of their own, outside that loop.
 */
#include "uzvParagraphObjects.h"

#include "uzvCardObjects.h"
#include "uzvCartForm.h"
#include "uzvFormScripts.h"
#include "uzvServiceForms.h"
#include "uzvFormObject.h"
#include "uzvMediaObjects.h"
#include "uzvPictureMarkup.h"
#include "uzvShareButtons.h"
#include "uzvTableObject.h"
#include "uzvWidgetObjects.h"

#include <array>

#include "sDVHTMLUtils.h"
#include "uzvMediaLib.h"
#include "uzvAppServices.h"
#include "uzvBookingWidget.h"
#include "uzvGroupCalendarPages.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// How an object's row sets the wrapper's width.
enum class TWidth { None, ObjW, Picture, PdfViewer };
// What the theme editor does to the wrapper style: nothing, replace it or add to it.
enum class TThemeStyle { Keep, Replace, Append };

// The index of a row is the enum value: ParagraphObjectName and the loop in BrickObj2Html cast
// between the two. A new object therefore needs its row at the same place as its enum value, or
// names and generators no longer match.
struct TRow {
  const char* name;
  TWidth width;
  bool flex;  // the flex wrapper style
  TThemeStyle theme;
};

// In the order of TZvParaObject.
const TRow kRows[ZvParaObjectCount] = {
    {"picture", TWidth::Picture, false, TThemeStyle::Replace},
    {"table", TWidth::None, false, TThemeStyle::Replace},
    {"video", TWidth::ObjW, false, TThemeStyle::Replace},
    {"audio", TWidth::None, false, TThemeStyle::Replace},
    {"gmap", TWidth::ObjW, false, TThemeStyle::Replace},
    {"youtube", TWidth::ObjW, false, TThemeStyle::Replace},
    {"vimeo", TWidth::ObjW, false, TThemeStyle::Replace},
    {"percentbars", TWidth::ObjW, false, TThemeStyle::Replace},
    {"keyfigurebars", TWidth::ObjW, true, TThemeStyle::Append},
    {"planprice", TWidth::ObjW, true, TThemeStyle::Append},
    {"timeline", TWidth::ObjW, false, TThemeStyle::Keep},
    {"ratings", TWidth::ObjW, true, TThemeStyle::Append},
    {"lottie", TWidth::ObjW, true, TThemeStyle::Append},
    {"tiktok", TWidth::ObjW, true, TThemeStyle::Append},
    {"multilinks", TWidth::None, false, TThemeStyle::Keep},
    {"pdfviewer", TWidth::PdfViewer, false, TThemeStyle::Keep},
    {"vcard", TWidth::ObjW, true, TThemeStyle::Append},
    {"postit", TWidth::ObjW, false, TThemeStyle::Append},
    {"form", TWidth::None, false, TThemeStyle::Keep},
    {"poll", TWidth::None, false, TThemeStyle::Keep},
    {"mailinglist", TWidth::None, false, TThemeStyle::Keep},
    {"tweets", TWidth::ObjW, false, TThemeStyle::Keep},
    {"countdown", TWidth::ObjW, false, TThemeStyle::Keep},
    {"chart", TWidth::ObjW, false, TThemeStyle::Replace},
};

// Built on the first call, so a registration made during static initialisation elsewhere still
// finds the table ready. An empty entry means that no generator is registered for that object.
std::array<TZvParaObjectGenerator, ZvParaObjectCount>& Generators() {
  static std::array<TZvParaObjectGenerator, ZvParaObjectCount> generators;
  return generators;
}

// Hands out a reference, through which SetCartFormGenerator and ClearParagraphObjects assign.
TZvCartFormGenerator& CartForm() {
  static TZvCartFormGenerator generator;
  return generator;
}
TZvShareButtonsGenerator& ShareButtons() {
  static TZvShareButtonsGenerator generator;
  return generator;
}

// Ends with a semicolon, because further declarations are appended to it as plain text.
const QString kFlexStyle = QStringLiteral("display:flex;justify-content:center;flex-wrap:wrap;");
// The position is needed for the z-index, which has no effect on a statically positioned block.
const QString kThemeStyle = QStringLiteral("position:relative;z-index:1;");

// Album topics skip the object table and show the picture at index 0. The height limit comes from
// the site's theme data, or is 500 when there is no value or no data. Without a media library the
// wrapper is still returned, with nothing inside.
QString AlbumObject(TZvTopic& topic, TXMLTag* bv) {
  const TZvSite& site = *topic.ParentSite();
  const QString uid = topic.BrickVal_GetPicUID(bv, 0);
  QString picture;
  if (TZvMediaLib* lib = SiteMediaLib(site)) {
    const TXMLTag* doc = site.XMLData();
    const int maxHeight = doc ? doc->ReadInteger(QStringLiteral("site.themedata.gallery.picture.maxheight"), 500) : 500;
    QString script;
    picture = lib->GetMediaImgHtml(uid, script, 1024, maxHeight, false, true, false);
  }
  return QStringLiteral("<div class=\"pobj obj-before\">") + picture + QStringLiteral("</div>");
}

} // namespace

// Every stretch from "max-width:100%;" through the next double quote becomes the wide
// product width.
void WidenProductObject(QString& html) {
  // At most 800 pixels and at most its column, as a width of its own: a picture still loading
  // keeps its place in a column that takes its width from its content (a phone's). The text
  // it becomes ends without ";", so that a second pass leaves it as it is.
  static const QString kFrom = QStringLiteral("max-width:100%;");
  // The closing quote belongs to the replacement because the stretch cut out below includes it.
  // Declarations between the two are dropped: a style of max-width:100%;height:auto becomes
  // width:800px;max-width:100%.
  static const QString kTo = QStringLiteral("width:800px;max-width:100%\"");
  qsizetype pos = html.indexOf(kFrom);
  while (pos >= 0) {
    const qsizetype quote = html.indexOf(u'"', pos + kFrom.size());
    // Without a closing quote the end of the stretch is unknown, so the rest of the text stays as
    // it is.
    if (quote < 0) break;
    html.replace(pos, quote - pos + 1, kTo);
    pos = html.indexOf(kFrom, pos + kTo.size());
  }
}

QString ParagraphObjectName(TZvParaObject kind) { return QString::fromLatin1(kRows[int(kind)].name); }

// A second registration for the same kind replaces the first one.
void RegisterParagraphObject(TZvParaObject kind, TZvParaObjectGenerator generator) {
  Generators()[int(kind)] = std::move(generator);
}
bool IsParagraphObjectRegistered(TZvParaObject kind) { return bool(Generators()[int(kind)]); }
// Assigning nullptr empties a std::function, after which the Is and Has queries answer false and
// the generate functions return an empty text.
void ClearParagraphObjects() {
  for (auto& g : Generators()) g = nullptr;
  CartForm() = nullptr;
  ShareButtons() = nullptr;
}

void RegisterParagraphObjectRenderers() {
  // The width parameter stays unnamed because this generator reports none: the wrapper width of a
  // picture is worked out in BrickObj2Html from picture.width.
  RegisterParagraphObject(TZvParaObject::Picture, [](TZvTopic& topic, TXMLTag* bv, QString&) {
    return BrickVal_GeneratePicture(topic, bv);
  });
  RegisterParagraphObject(TZvParaObject::Table, [](TZvTopic& topic, TXMLTag* bv, QString&) {
    return BrickVal_GenerateTable(topic, bv);
  });
  SetCartFormGenerator(BrickVal_GenerateCartForm);
  RegisterShareButtons();
  // Maps, players and embeds of outside services.
  RegisterMediaObjectRenderers();
  // Countdown, chart, post-it, key figures, percentage bars, ratings and link lists.
  RegisterWidgetObjectRenderers();
  // Cards, timelines and price plans.
  RegisterCardObjectRenderers();
  // Forms, with their checks, consent box and protection.
  SetFormParts(std::make_unique<TZvFormScriptParts>());
  RegisterParagraphObject(TZvParaObject::Form, [](TZvTopic& topic, TXMLTag* bv, QString&) {
    return BrickVal_GenerateForm(topic, bv);
  });
  RegisterParagraphObject(TZvParaObject::Poll, [](TZvTopic& topic, TXMLTag* bv, QString&) {
    // The poll's id as every writer stores it (the wizard, the paragraph editor, the package
    // import): the element poll.uid; an attribute uid of the poll element as a second choice.
    const TXMLTag* poll = bv->FindTag(QStringLiteral("poll"));
    // An empty result counts as having no object, so the paragraph shows nothing outside design
    // mode.
    if (!poll) return QString();
    QString uid = poll->ReadString(QStringLiteral("uid")).trimmed();
    if (uid.isEmpty()) uid = poll->GetAttr(QStringLiteral("uid")).trimmed();
    return GeneratePoll(*topic.ParentSite(), uid);
  });
  RegisterParagraphObject(TZvParaObject::MailingList, [](TZvTopic& topic, TXMLTag* bv, QString&) {
    return IS_MailingListGenerateSubscribeForm(topic, PageUid(topic.BrickVal_GetUId(bv)), bv, false);
  });
  // The booking widget of booking pages, for the site being generated.
  BookingWidgetBuilder() = [](const TZvBookingWidgetArgs& a) -> QString {
    // The site is looked up when a widget is built, not when the builder is registered, so one
    // registration serves whichever site is current at that moment.
    TZvSite* site = AppServices().CurrentSite();
    if (!site) return QString();
    return BuildBookingWidget(*site, a.Mode, a.Lang, a.UILang, a.ServiceURL, a.BookingText, a.ConfigJSON, a.Style);
  };
}

void SetCartFormGenerator(TZvCartFormGenerator generator) { CartForm() = std::move(generator); }
bool HasCartFormGenerator() { return bool(CartForm()); }
QString GenerateCartForm(TZvTopic& topic, TXMLTag* brickVal, bool bCompacted, bool bColumn, bool bShowPriceOnly,
                         bool bShowCartButton) {
  // Calling an empty std::function throws, hence the test before the call.
  return CartForm() ? CartForm()(topic, brickVal, bCompacted, bColumn, bShowPriceOnly, bShowCartButton) : QString();
}

void SetShareButtonsGenerator(TZvShareButtonsGenerator generator) { ShareButtons() = std::move(generator); }
bool HasShareButtonsGenerator() { return bool(ShareButtons()); }
QString BrickVal_GenerateShareButtons(TZvTopic& topic, TXMLTag* brickVal) {
  return ShareButtons() ? ShareButtons()(topic, brickVal) : QString();
}

// Works in three stages. The loop picks one object and collects its HTML, width and base style;
// the layout then turns the width into declarations and chooses the wrapper; the product layout
// finally widens the content and adds the flex value.
QString BrickObj2Html(TZvTopic& topic, TXMLTag* brickVal, bool IsCartObj) {
  if (!brickVal) return QString();
  if (topic.GetType() == QLatin1String("album")) return AlbumObject(topic, brickVal);

  const TZvSite& site = *topic.ParentSite();
  const bool design = site.FGP_Design;
  // 0 places the object before the text and 5 after it, 1 and 3 make it a flex item, 2 floats it
  // right and 4 left. A product is forced to 3, whatever the paragraph has stored.
  const int layout = IsCartObj ? 3 : brickVal->ReadInteger(QStringLiteral("design.layout"), 0);
  QString width, style, object;
  bool centred = true;

  for (int i = 0; i < ZvParaObjectCount; ++i) {
    const TRow& row = kRows[i];
    const auto kind = TZvParaObject(i);
    const QString name = QString::fromLatin1(row.name);
    if (!topic.BrickVal_GetFieldUsed(brickVal, name, false)) continue;
    // A picture marked as used but without an actual picture does not end the search, so a later
    // object in the table can still be shown.
    if (kind == TZvParaObject::Picture && !topic.BrickVal_HasPic(brickVal)) continue;

    if (row.flex) style = kFlexStyle;
    if (kind == TZvParaObject::Timeline) centred = brickVal->ReadBool(QStringLiteral("timeline.centered"), true);
    // These kinds keep their own text alignment: with centred off, layouts 0 and 5 add no
    // text-align:center to the wrapper.
    if (kind == TZvParaObject::Form || kind == TZvParaObject::Poll || kind == TZvParaObject::MailingList ||
        kind == TZvParaObject::PdfViewer)
      centred = false;

    // Declared empty for this object, so a generator that leaves it alone asks for no width.
    QString objW;
    const TZvParaObjectGenerator& generate = Generators()[i];
    // With no generator the object stays empty, yet the loop still ends below: an object further
    // down the table does not take its place.
    if (generate) object = generate(topic, brickVal, objW);
    // The width most objects return is a stored value; it goes into the wrapper's style.
    objW = HtmlEscapeAttr(objW);

    switch (row.width) {
    case TWidth::None: break;
    case TWidth::ObjW: width = objW; break;
    // A width other than 100% becomes an upper limit, so the viewer can shrink with its column.
    // 600px gives max-width:600px with automatic side margins, and the width is then cleared so
    // that the layout step does not add it again as a fixed one.
    case TWidth::PdfViewer:
      width = objW;
      style = QStringLiteral("text-align:center;");
      if (width != QLatin1String("100%")) {
        style += QStringLiteral("margin-left:auto;margin-right:auto;max-width:") + width + u';';
        width.clear();
      }
      break;
    // The wrapper gets the picture's width in two cases: with a ribbon text in any layout, and
    // with a hover effect whose name starts with textovr in layouts 0 and 5 or in design mode.
    // Otherwise it stays without a width.
    case TWidth::Picture: {
      const QString pictureWidth = QString::number(brickVal->ReadInteger(QStringLiteral("picture.width"), 160)) +
                                   QStringLiteral("px");
      if (!topic.BrickVal_GetRibbonText(brickVal).isEmpty()) width = pictureWidth;
      if (brickVal->ReadString(QStringLiteral("picture.onhover")).startsWith(QLatin1String("textovr")) &&
          (layout == 0 || layout == 5 || design))
        width = pictureWidth;
      break;
    }
    }
    // Runs after the generator because centring wraps the finished list in one more block. Links
    // are uncentred unless the paragraph says otherwise, the opposite of the default for the other
    // kinds.
    if (kind == TZvParaObject::MultiLinks) {
      centred = brickVal->ReadBool(QStringLiteral("multilinks.centered"), false);
      if (centred) {
        object = QStringLiteral("<div class=\"dropdown btn-group\" style=\"font-size:inherit;\">") + object +
                 QStringLiteral("</div>");
        style += QStringLiteral("list-style-position:inside;");
      } else {
        style += QStringLiteral("text-align:unset;");
      }
    }
    // Comes before the width declarations are added further down, so replacing the style here does
    // not lose the width.
    if (EditorFlags().ThemeEditingActive) {
      if (row.theme == TThemeStyle::Replace) style = kThemeStyle;
      else if (row.theme == TThemeStyle::Append) style += kThemeStyle;
    }
    // The first object in use wins, even when it produced nothing.
    break;
  }

  if (object.isEmpty()) {
    if (!design) return QString();
    object = QStringLiteral("<!---->");
    style = QStringLiteral("display:none;");
  }

  // The chosen width is the most the object takes: on a narrower screen it keeps to the
  // width of its column, so that the page does not scroll sideways.
  if (layout == 0 || layout == 5) {
    // Automatic margins centre a block that has a width; without one the content is centred
    // through text-align instead. A width of 400px gives width:400px;max-width:100% plus the
    // margins.
    if (!width.isEmpty())
      style += QStringLiteral("width:") + width + QStringLiteral(";max-width:100%;margin-left:auto;margin-right:auto;");
    else if (centred)
      style += QStringLiteral("text-align:center;");
  } else if (layout >= 1 && layout <= 4) {
    // A product's object gets its widths from WidenProductObject below.
    if (!width.isEmpty())
      style += QStringLiteral("width:") + width +
               (layout == 3 && IsCartObj ? QStringLiteral(";") : QStringLiteral(";max-width:100%;"));
  }
  const QString attr = style.isEmpty() ? QString() : QStringLiteral(" style=\"") + style + u'"';

  QString opening;
  switch (layout) {
  case 0: opening = QStringLiteral("<div class=\"pobj obj-before\""); break;
  case 1:
  case 3: opening = QStringLiteral("<div class=\"pobj flexobj\""); break;
  case 2: opening = QStringLiteral("<div class=\"pobj float-r\""); break;
  case 4: opening = QStringLiteral("<div class=\"pobj float-l\""); break;
  case 5: opening = QStringLiteral("<div class=\"pobj obj-after\""); break;
  // A stored layout outside 0 to 5 gives the object without a wrapper, and the collected style is
  // dropped with it.
  default: return object;
  }
  QString result = opening + attr + u'>' + object + QStringLiteral("</div>");

  // The wrapper's own style was built without max-width:100%; for this case, so the widening
  // reaches the content and leaves the wrapper alone.
  if (layout == 3 && IsCartObj) {
    WidenProductObject(result);
    const QString flex = topic.GetCartObjWidth();
    static const QString kStyled = QStringLiteral("pobj flexobj\" style=\"");
    static const QString kPlain = QStringLiteral("pobj flexobj\"");
    // The styled form is looked for first because the plain one is its beginning and would match
    // it too, which would give the wrapper two style attributes. With a flex value of 1 and a
    // width of 300px the style starts as flex:1;width:300px;.
    const qsizetype styled = result.indexOf(kStyled);
    if (styled >= 0) {
      result.replace(styled, kStyled.size(), kStyled + QStringLiteral("flex:") + flex + u';');
    } else {
      const qsizetype plain = result.indexOf(kPlain);
      if (plain >= 0)
        result.replace(plain, kPlain.size(), QStringLiteral("pobj flexobj\" style=\"flex:") + flex + u'"');
    }
  }
  return result;
}
