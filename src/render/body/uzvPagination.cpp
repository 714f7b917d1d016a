/*
 * Builds the link markup that leads between index pages and item pages. Positions count from 0
 * while page addresses and visible numbers count from 1, so the code converts wherever it asks for
 * an index address. BuildPagination picks a window of numbers and has BuildPageLink render each
 * one; BuildAlbumNavigation works on its own with wrap-around neighbours and hands their addresses
 * back to its caller.
 */
#include "uzvPagination.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kEllipsis = QStringLiteral("<li class=\"disabled\"><a href=\"#\">...</a></li>");

QString IndexPage(TZvPageContext& context, int n) {
  return GetPageFN(context.Site, context.Topic, TZvItemRef::IndexPage(n));
}

// A position out of range gives an empty address, which the arrows of the bar turn into a disabled
// entry. The check uses the size of EnabledItems itself, whereas the callers count with
// EnabledItemCount.
QString ItemPage(TZvPageContext& context, int k) {
  if (k < 0 || k >= context.EnabledItems.size()) return QString();
  return GetPageFN(context.Site, context.Topic, TZvItemRef::Of(context.EnabledItems.at(k)));
}

bool HidesItemBar(TZvPageContext& context) {
  TZvTopic* topic = context.PageTopic();
  return topic && topic->GetNoItemNavbar();
}

QString SiteText(TZvPageContext& context, const QString& id) {
  return EscapeJSString(context.Site._LC(id), QStringLiteral("<br>"));
}

} // namespace

QString BuildPageLink(TZvPageContext& context, int k, int p, bool indexMode) {
  const QString number = QString::number(k + 1);
  if (k == p) return QStringLiteral("<li class=\"active\"><a href=\"#\">") + number + QStringLiteral("</a></li>");
  const QString address = indexMode ? IndexPage(context, k + 1) : ItemPage(context, k);
  return QStringLiteral("<li><a href=\"") + address + QStringLiteral("\">") + number + QStringLiteral("</a></li>");
}

QString BuildPagination(TZvPageContext& context, int p, bool indexMode) {
  const int n = indexMode ? context.IndexPageCount : context.EnabledItemCount;
  if (n - 1 < 1) return QString();

  QString previous;
  // Index pages pass this test whatever the topic says; item pages pass only when the topic has
  // not turned its item bar off. IndexPage(p) is the page before the current one, because position
  // p carries number p + 1.
  if (!(!indexMode && HidesItemBar(context)) && p > 0)
    previous = indexMode ? IndexPage(context, p) : ItemPage(context, p - 1);

  QString up;
  if (!indexMode) {
    const int c = context.CardsPerPage;
    // Finds the index page that shows this item. With 12 cards per page, item position 11 gives
    // page 1, position 12 gives 12 / 12 + 1 = 2 and position 25 gives 3. A card count of zero or
    // less means page 1 and is caught before the division.
    up = IndexPage(context, (p < c || c <= 0) ? 1 : p / c + 1);
  } else if (p > 0) {
    up = IndexPage(context, 1);
  }

  QString next;
  if (!(!indexMode && HidesItemBar(context)) && p < n - 1)
    next = indexMode ? IndexPage(context, p + 2) : ItemPage(context, p + 1);

  // A window of five numbers around p, moved back when it runs into the last page.
  int first = qMax(p - 2, 0);
  int last = qMin(first + 4, n - 1);
  // With ten pages and p = 9, first is 7 and last is 9, so first moves back to 5 and five numbers
  // remain. At p = 5 the window is 3 to 7 and nothing moves. With four pages and p = 3, last - 4
  // is -1 and qMax holds first at 0.
  if (last - first < 4 && last - first + 1 < n) first = qMax(last - 4, 0);

  QString numbers;
  // The first and last pages stay reachable outside the window. Dots appear only where a number is
  // really skipped: first = 1 puts number 1 directly before number 2, while first = 2 leaves
  // number 2 out.
  if (first > 0) {
    numbers += BuildPageLink(context, 0, p, indexMode);
    if (first > 1) numbers += kEllipsis;
  }
  for (int k = first; k <= last; ++k) numbers += BuildPageLink(context, k, p, indexMode);
  if (last < n - 1) {
    if (last < n - 2) numbers += kEllipsis;
    numbers += BuildPageLink(context, n - 1, p, indexMode);
  }

  QString bar = QStringLiteral("<div class=\"row-fluid\"><div class=\"span4\"><div class=\"pagination pagination-left\"><ul>");
  if (!up.isEmpty()) {
    bar += QStringLiteral("<li>");
    if (!indexMode)
      bar += QStringLiteral("<a href=\"") + up + QStringLiteral("\" title=\"") +
             HtmlEscape(context.Site._LC(QStringLiteral("Album: index icon title"))) +
             QStringLiteral("\"><i class=\"fa fa-th-large\"><!----></i></a>");
    bar += QStringLiteral("</li>");
  }
  bar += QStringLiteral("</ul></div></div><div class=\"span8\"><div class=\"pagination pagination-right\"><ul>");
  bar += previous.isEmpty()
             ? QStringLiteral("<li class=\"disabled\"><a href=\"#\" onclick=\"javascript:return false\">&larr;</a></li>")
             : QStringLiteral("<li><a href=\"") + previous + QStringLiteral("\" rel=\"prev\">&larr;</a></li>");
  bar += numbers;
  bar += next.isEmpty()
             ? QStringLiteral("<li class=\"disabled\"><a href=\"#\" onclick=\"javascript:return false\">&rarr;</a></li>")
             : QStringLiteral("<li><a href=\"") + next + QStringLiteral("\" rel=\"next\">&rarr;</a></li>");
  bar += QStringLiteral("</ul></div></div></div>");
  return bar;
}

QString BuildAlbumNavigation(TZvPageContext& context, int i, const QString& mediaUID, QString& previous,
                             QString& next) {
  previous.clear();
  next.clear();
  const int l = context.EnabledItemCount - 1;
  if (l <= 0) return QString();
  TZvSite& site = context.Site;

  // Wraps around: with five items l is 4, so position 0 leads back to 4 and, further down,
  // position 4 leads on to 0.
  previous = ItemPage(context, i < 1 ? l : i - 1);
  if (site.FGP_Publish)
    site.FGP_DocReadyJs() += QStringLiteral("$('.pobj').swiperight(function(){ document.location.href=\"") + previous +
                           QStringLiteral("\"; });");
  const QString index = IndexPage(context, 1);
  next = ItemPage(context, i >= l ? 0 : i + 1);
  if (site.FGP_Publish)
    site.FGP_DocReadyJs() += QStringLiteral("$('.pobj').swipeleft(function(){ document.location.href=\"") + next +
                           QStringLiteral("\"; });");

  QString result = QStringLiteral("<div style=\"position:relative;margin-bottom:8px\">");
  if (!site.GetDisableRightClick()) {
    const QString picture = site.MediaLib() ? site.MediaLib()->GetMediaRelPath(mediaUID, 1600, false) : QString();
    result += QStringLiteral("<a target=\"_blank\" class=\"album_nav_btn2 album_nav_btn_shd\" title=\"") +
              SiteText(context, QStringLiteral("Album: download icon title")) + QStringLiteral("\" href=\"") + picture +
              QStringLiteral("\"><i class=\"fa fa-download fa-lg\"></i></a>");
  }
  result += QStringLiteral("<a class=\"album_nav_btn2 album_nav_btn_shd\" title=\"") +
            SiteText(context, QStringLiteral("Album: index icon title")) + QStringLiteral("\" href=\"") + index +
            QStringLiteral("\"><i class=\"fa fa-chevron-up fa-3x\"></i></a>");
  result += QStringLiteral("<a class=\"album_nav_btn2 album_nav_btn_shd\" title=\"") +
            SiteText(context, QStringLiteral("Album: fullscreen mode icon title")) + u'"';
  if (site.FGP_Design)
    result += QStringLiteral(" onclick=\"alert('") +
              EscapeJSString(ZvTr("This feature does not work in design mode, please open a preview of your website"),
                             QStringLiteral("<br>")) +
              QStringLiteral("');return false;\"");
  // The full-screen link goes to the first index page and names the picture in pid, counted from
  // 1, so position 0 becomes pid=1. In design mode the click handler above returns false, which
  // stops the browser from following the link.
  result += QStringLiteral(" href=\"") + index + QStringLiteral("?gid=1&amp;pid=") + QString::number(i + 1) +
            QStringLiteral("\"><i class=\"fa fa-arrows-alt fa-lg\"></i></a>");
  result += QStringLiteral("</div>");
  return result;
}
