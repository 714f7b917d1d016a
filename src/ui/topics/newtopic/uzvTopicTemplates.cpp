/*
 * Finds the starting templates for a topic type and prepares them for display. The type's key
 * selects an index line, its groups become file masks, and the pictures found become cells of an
 * HTML page whose ids are the file names; TemplateNameOfId cuts the template name out of such an
 * id. Booking templates are filtered and sorted, and blog templates are described from their own
 * files. Missing files give empty results rather than errors.
 */
#include "uzvTopicTemplates.h"

#include <QtCore/QCollator>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvBookingTemplates.h"
#include "uzvFolders.h"
#include "uzvObjectPictures.h"
#include "uzvTopicPackages.h"

namespace {

// The words of the shipped thumbnail names, so that the catalogues translate their captions
// (and the media words of the catalogue templates).
[[maybe_unused]] const char* const kTemplateWords[] = {
    ZvTrNoop("Columns"),  ZvTrNoop("Introduction"),   ZvTrNoop("Info"),        ZvTrNoop("Slider"),    ZvTrNoop("Sidebar"),
    ZvTrNoop("CV"),       ZvTrNoop("FAQ"),            ZvTrNoop("List"),        ZvTrNoop("Comments"),  ZvTrNoop("Contact"),
    ZvTrNoop("Parallax"), ZvTrNoop("Album"),          ZvTrNoop("Portfolio"),   ZvTrNoop("Card"),      ZvTrNoop("Products"),
    ZvTrNoop("Catalog"),  ZvTrNoop("Videos"),         ZvTrNoop("Musics"),      ZvTrNoop("Blog"),      ZvTrNoop("Group"),
    ZvTrNoop("Article"),  ZvTrNoop("Booking"),        ZvTrNoop("Hours"),       ZvTrNoop("Calendar"),  ZvTrNoop("Site agreement"),
    ZvTrNoop("Site access"),
};

} // namespace

QString TopicTemplatesDir() { return UIDir() + QStringLiteral("topic/"); }

QStringList TopicTemplateGroups(const QString& indexFile, const QString& typeKey) {
  QString text;
  try {
    // A failed load counts as an index without lines.
    text = LoadTextFile(indexFile, TDVEncoding::None);
  } catch (...) {
    return {};
  }
  // Lines must end in CR LF; with bare line feeds the whole text would be taken as one line.
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    const qsizetype eq = line.indexOf(u'=');
    const QString key = eq < 0 ? QString() : line.left(eq);
    if (key != typeKey) continue;
    // "key=a-b" gives a and b. An empty value gives one empty group, which TopicTemplateFiles
    // drops.
    return line.mid(eq + 1).split(u'-');
  }
  return {};
}

QStringList TopicTemplateFiles(const QString& typeKey) {
  QStringList out;
  for (const QString& group : TopicTemplateGroups(TopicTemplatesDir() + QStringLiteral("index.txt"), typeKey)) {
    // A group name is a plain word of the index, never a path or a mask of its own.
    if (group.isEmpty() || group.contains(u'/') || group.contains(u'*') || group.contains(u'?')) continue;
    QStringList files;
    // The dash in the mask ends the group name, so group "Card" finds "Card-x.png" but not
    // "Cards-x.png".
    ListFiles(TopicTemplatesDir() + group + QStringLiteral("-*.png"), &files, 0, true, false, false);
    out += files;
  }
  return out;
}

// The dot is searched only behind the first dash: "Card-Plan-2.png" gives "Plan-2", and
// "v1.2-Info.png" gives "Info".
QString TemplateNameOfId(const QString& id) {
  const qsizetype dash = id.indexOf(u'-');
  if (dash < 0) return {};
  QString name = id.mid(dash + 1);
  const qsizetype dot = name.indexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

QString GetTemplateCaption(const QString& file) { return GetUIFrameName(file); }

// Assembles the head with the selImg script, then the cells, then a script that selects the first
// one. Both colours go into style rules and quoted script strings as they stand, so they must be
// plain CSS colour values without quotes.
QString BuildTopicTemplatesHtml(const QStringList& files, const QStringList& paragFiles, const QString& faceColor,
                                const QString& highlightColor) {
  const QString& f = faceColor;
  const QString& h = highlightColor;
  QString page =
      QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>topic</title><style>body{margin:3px 3px 8px 3px;background:") +
      f + QStringLiteral(";-webkit-user-select:none}div{padding:3px;background:") + f +
      QStringLiteral(";float:left;border-radius:3px;text-align:center;position:relative;} img{cursor:pointer;}"
                     "span{position:absolute;top:8px;left:0;width:100%;font-size:12px;z-index:10;"
                     "font-family:\"Courrier New\";cursor:pointer;}</style><script>function selImg(divid){"
                     "var divs=document.getElementsByTagName(\"div\"),i=divs.length;while(i--)divs[i].style.backgroundColor=\"") +
      f + QStringLiteral("\";document.getElementById(divid).style.backgroundColor=\"") + h +
      QStringLiteral("\";alert(divid);}</script>") + PickerPageKeyboard(h) +
      QStringLiteral("</head><body oncontextmenu=\"return false;\" onselectstart=\"return false;\" "
                     "ondragstart=\"return false;\">");
  auto cell = [&page](const QString& name, const QString& source) {
    // The order of escaping matters: the browser first decodes the attribute and then runs the
    // result as script. The name is therefore escaped for the script string first and for markup
    // second.
    const QString call = QStringLiteral("javascript:selImg('") + HtmlEscape(EscapeJSString(name, QString())) + QStringLiteral("')");
    page += QStringLiteral("<div id=\"") + HtmlEscape(name) + QStringLiteral("\" tabindex=\"0\"><img src=\"") + HtmlEscape(source) +
            QStringLiteral("\" alt=\"\" onclick=\"") + call + QStringLiteral("\"><span onclick=\"") + call +
            QStringLiteral("\">") + HtmlEscape(GetTemplateCaption(name)) + QStringLiteral("</span></div>");
  };
  // Encoding keeps characters such as "#" or "?" part of the file name in the address;
  // "Plan&Price.png" becomes "Plan%26Price.png". The cell's id keeps the plain name, since that is
  // what the program gets back.
  for (const QString& name : files) cell(name, QString::fromLatin1(QUrl::toPercentEncoding(name)));
  // The folder prefix stays outside the encoding, which would turn its slashes into "%2F".
  for (const QString& name : paragFiles) cell(name, QStringLiteral("../parag/") + QString::fromLatin1(QUrl::toPercentEncoding(name)));
  // Runs after the cells exist. Its selImg call also alerts, so the first template is reported as
  // chosen without a click; with no cells nothing happens.
  page += QStringLiteral("<script>var divs=document.getElementsByTagName(\"div\");if(divs.length){selImg(divs[0].id);"
                         "divs[0].focus();}</script></body></html>");
  return page;
}

// ---- booking templates ----

namespace {

// Trimming must come before the search for a blank, or a leading blank would be taken for the one
// that ends the first word. " A Room hire" gives "Room hire"; a single word is its own key.
QString BookingSortKey(QString name) {
  name.remove(QChar(0x200D));
  name.remove(u'\t');
  name = name.trimmed();
  const qsizetype blank = name.indexOf(u' ');
  return blank < 0 ? name : name.mid(blank + 1);
}

} // namespace

// "1 beta" sorts behind "2 Alpha", because only "beta" and "Alpha" are compared.
int CompareBookingTemplateNames(const QString& a, const QString& b) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator.compare(BookingSortKey(a), BookingSortKey(b));
}

QList<TZvBookingChoice> BookingTemplateChoices(const QList<TBookingTemplate>& templates, const QString& id) {
  const bool dates = id.contains(QLatin1String("Dates"));
  const bool hours = id.contains(QLatin1String("Hours"));
  QList<TZvBookingChoice> out;
  for (int i = 0; i < templates.size(); ++i) {
    const TBookingTemplate& t = templates.at(i);
    // The two tests are independent: an id holding both words leaves out both types, and one
    // holding neither lists every template.
    if (dates && t.BookingType == QLatin1String("slots")) continue;
    if (hours && t.BookingType == QLatin1String("periods")) continue;
    // The index is the place in the unfiltered array, so it still finds the right template after
    // filtering and sorting.
    out.append({t.DisplayName, i});
  }
  // A stable sort keeps templates with equal keys in array order.
  std::stable_sort(out.begin(), out.end(), [](const TZvBookingChoice& a, const TZvBookingChoice& b) {
    return CompareBookingTemplateNames(a.Text, b.Text) < 0;
  });
  return out;
}

// ---- blog templates ----

QString BlogTemplateInfoFile(const QString& name) { return TopicsDir() + name + QStringLiteral(".inf"); }
QString BlogTemplatePackage(const QString& name) { return TopicsDir() + name + QStringLiteral(".zvt"); }

// Without the file, Exists stays false and the texts stay empty, which tells this case from a
// description that merely lacks keys for lang.
TZvBlogTemplateInfo ReadBlogTemplateInfo(const QString& infFile, const QString& lang) {
  TZvBlogTemplateInfo info;
  if (!QFileInfo(infFile).isFile()) return info;
  info.Exists = true;
  const TDVIniFile ini(infFile);
  const QString section = QStringLiteral("info");
  info.Name = ini.ReadString(section, QStringLiteral("name-") + lang, QString());
  info.Desc = ini.ReadString(section, QStringLiteral("desc-") + lang, QString());
  info.Content = ini.ReadString(section, QStringLiteral("content-") + lang, QString());
  // "guide{lang}.html" becomes "guide.html" for "en" and "guide-de.html" for "de". Only the
  // description is treated this way.
  const QString suffix = lang == QLatin1String("en") ? QString() : QStringLiteral("-") + lang;
  info.Desc.replace(QStringLiteral("{lang}"), suffix, Qt::CaseInsensitive);
  return info;
}

QStringList BlogPageCounts(const QString& zvtFile) {
  if (!QFileInfo(zvtFile).isFile()) return {};
  int count = 0;
  try {
    count = TZvTopicPackages::GetGroupedTopicsInZvt(zvtFile);
  } catch (...) {
    return {};
  }
  QStringList out;
  // A group of 4 topics gives "2", "3" and "4"; a count below 2 never enters the loop.
  for (int n = 2; n <= count; ++n) out << QString::number(n);
  return out;
}

// The comparison minds letter case: "Videos_2" gives 2, while "videos" and "Video" give 0.
int TemplateMediaKind(const QString& name) {
  if (name.startsWith(QLatin1String("Videos"))) return 2;
  if (name.startsWith(QLatin1String("Musics"))) return 1;
  return 0;
}
