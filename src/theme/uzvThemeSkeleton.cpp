/*
 * Builds the page frame in two passes. A recursive walk from the layout element "site" writes
 * wrapper markup around every element that has children and a comment marker for the rest. The
 * menu's bar is bracketed by start and end markers during the walk, because the end of its toolbar
 * is written only later. The second pass moves that block, drops empty toolbars and settles which
 * toolbar is navigation. It finds its places by searching for the exact text the wrappers produce,
 * so both passes must be changed together.
 */
#include "uzvThemeSkeleton.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include "sDVHTMLUtils.h"
#include "uzvThemeIni.h"

namespace {

// Emit cuts a wrapper at this marker. The literals in Wrapper spell it out again, so both
// spellings must agree.
const QString kChildren = QStringLiteral("<!--CHILDREN-->");
const QString kMenuMarker = QStringLiteral("<!--MENU-->");
const QString kMenuStart = QStringLiteral("<!--MENU_START-->");
const QString kMenuEnd = QStringLiteral("<!--MENU_END-->");

// Asked about the parent, not the element itself: children of these six bars become list items.
bool IsWidgetBar(const QString& id) {
  static const QSet<QString> bars{QStringLiteral("toolbar1_l"), QStringLiteral("toolbar1_r"),
                                  QStringLiteral("toolbar2_l"), QStringLiteral("toolbar2_r"),
                                  QStringLiteral("toolbar3_l"), QStringLiteral("toolbar3_r")};
  return bars.contains(id);
}

// Each result holds the children marker exactly once, and Emit cuts there without checking that it
// was found. Finish searches for the toolbar markup character by character, down to the attribute
// order.
QString Wrapper(const QString& e) {
  if (e == QLatin1String("pagehead")) return QStringLiteral("<header><!--CHILDREN--></header>");
  if (e == QLatin1String("pagecontent"))
    return QStringLiteral("<main id=\"content\" class=\"container-fluid\"><!--CHILDREN--></main>");
  if (e == QLatin1String("pagefoot")) return QStringLiteral("<footer><!--CHILDREN--></footer>");
  for (const char n : {'1', '2', '3'}) {
    const QString bar = QStringLiteral("toolbar") + QLatin1Char(n);
    if (e == bar)
      return QStringLiteral("<nav id=\"%1\" class=\"navbar\"><div class=\"navbar-inner\"><div class=\"container-fluid\">"
                            "<!--CHILDREN--><!--MENU--></div></div></nav><!--end_%1-->")
          .arg(bar);
    if (e == bar + QStringLiteral("_l"))
      return QStringLiteral("<ul id=\"%1\" class=\"nav\"><!--CHILDREN--></ul>").arg(e);
    if (e == bar + QStringLiteral("_r"))
      return QStringLiteral("<ul id=\"%1\" class=\"nav pull-right\"><!--CHILDREN--></ul>").arg(e);
  }
  return QStringLiteral("<div id=\"") + HtmlEscape(e) + QStringLiteral("\"><!--CHILDREN--></div>");
}

// State of one walk: Out grows from front to back, and Seen holds the ids already opened as
// containers.
struct TSkeletonWriter {
  const TZvThemeIni* Html;
  bool RTL;
  bool IconButton;
  QString Label;
  QString Out;
  QSet<QString> Seen;

  // An empty result means "no children", so with a null Html even "site" is a leaf and the whole
  // skeleton is its single marker.
  QString Children(const QString& e) const {
    return Html ? Html->ReadString(QStringLiteral("Layout"), e, QString()) : QString();
  }

  // The wrapped bar w still carries its children marker, so Emit can split the result as it splits
  // a plain wrapper: the button lands before the children, the closing tags after them. Only left
  // bars get a float style. Finish recognises the menu's toolbar by the class btn-navbar written
  // here.
  QString MenuBlock(const QString& e, const QString& w) const {
    QString side;
    if (e == QLatin1String("toolbar1_l") || e == QLatin1String("toolbar2_l") || e == QLatin1String("toolbar3_l"))
      side = QStringLiteral(" style=\"float:") + (RTL ? QStringLiteral("right") : QStringLiteral("left")) + u'"';
    const QString face =
        IconButton ? QStringLiteral("<span class=\"icon-bar\"></span>").repeated(3)
                   : QStringLiteral("<span style=\"color:gray;text-shadow:none\">") +
                         HtmlEscapeLines(Label, QStringLiteral("<br>")) + QStringLiteral("</span>");
    return kMenuStart + QStringLiteral("<button type=\"button\" class=\"btn btn-navbar collapsed\" aria-label=\"") +
           HtmlEscape(Label) + u'"' + side +
           QStringLiteral(" data-toggle=\"collapse\" data-target=\".nav-collapse\">") + face +
           QStringLiteral("</button><div class=\"nav-collapse collapse\">") + w + QStringLiteral("</div>") + kMenuEnd;
  }

  // A layout id is emitted once: a damaged layout that names an element inside itself would
  // otherwise never end.
  void Emit(const QString& e, const QString& p) {
    const QString value = Children(e);
    // Seen records containers only. With site=page and page=site|logo, the inner "site" is written
    // as a plain marker and the walk goes on to "logo".
    if (!value.isEmpty() && !Seen.contains(e)) {
      Seen.insert(e);
      QString w = Wrapper(e);
      // The added bars make the test match a whole entry: "logo|menu" matches, "logo|topmenu" does
      // not.
      if (QString(u'|' + value + u'|').contains(QLatin1String("|menu|"))) w = MenuBlock(e, w);
      const qsizetype at = w.indexOf(kChildren);
      Out += QStringView(w).left(at);
      for (const QString& child : value.split(u'|')) Emit(child, e);
      Out += QStringView(w).mid(at + kChildren.size());
      return;
    }
    QString text = QStringLiteral("<!--") + e + QStringLiteral("-->");
    if (IsWidgetBar(p)) text = QStringLiteral("<li>") + text + QStringLiteral("</li>");
    // Tested before the parent, so a topic inside the content section gets its own frame and not
    // the general span12 row.
    if (e == QLatin1String("topic")) {
      text = QStringLiteral("<!--H1_FULLWIDTH--><div id=\"topic\" class=\"row-fluid\"><div id=\"topic-inner\">") + text +
             QStringLiteral("</div></div>");
    } else if (p == QLatin1String("pagecontent")) {
      // Inside the content section a footer's id goes on the common row; elsewhere the footer gets
      // a row without the span12 column.
      QString id;
      if (e == QLatin1String("footersmall")) id = QStringLiteral("id=\"footersmall\" ");
      if (e == QLatin1String("footerfat")) id = QStringLiteral("id=\"footerfat\" ");
      text = QStringLiteral("<div ") + id + QStringLiteral("class=\"row-fluid\"><div class=\"span12\">") + text +
             QStringLiteral("</div></div>");
    } else if (e == QLatin1String("footersmall")) {
      text = QStringLiteral("<div id=\"footersmall\" class=\"row-fluid\">") + text + QStringLiteral("</div>");
    } else if (e == QLatin1String("footerfat")) {
      text = QStringLiteral("<div id=\"footerfat\" class=\"row-fluid\">") + text + QStringLiteral("</div>");
    }
    Out += text;
  }
};

// Moves the menu block to the end of the container of its toolbar (its "<!--MENU-->"), drops
// the other "<!--MENU-->" markers and the toolbars whose two bars are empty. The toolbar that
// holds the menu is the page's navigation, named by the menu's label; the others (logo,
// share buttons, cart, search) are no navigation: plain blocks, so that no two navigation
// landmarks go without a name.
void Finish(QString& s, const QString& menuLabel) {
  const qsizetype start = s.indexOf(kMenuStart);
  // Wrapper puts this marker behind a toolbar's children, so searching from the menu onwards
  // passes over toolbars that were closed before it.
  const qsizetype menuAt = s.indexOf(kMenuMarker, start >= 0 ? start + 1 : 0);
  if (start >= 0) {
    const qsizetype end = s.indexOf(kMenuEnd, start);
    if (end >= 0) {
      if (menuAt >= 0) {
        const QString block = s.mid(start + kMenuStart.size(), end - start - kMenuStart.size());
        // Inserted before the original is removed: the target lies further back, and removing
        // first would shift menuAt.
        s.replace(menuAt, kMenuMarker.size(), block);
        const qsizetype from = s.indexOf(kMenuStart);
        const qsizetype to = s.indexOf(kMenuEnd, from);
        s.remove(from, to + kMenuEnd.size() - from);
      } else {
        // No toolbar holds the menu: it stays where it is.
        s.remove(end, kMenuEnd.size());
        // The end marker was removed first; it lies behind start, so start still holds.
        s.remove(start, kMenuStart.size());
      }
    }
  }
  // Must follow the move, which needs one marker as its target, and precede the search for empty
  // toolbars, whose frame text has no marker in it.
  s.remove(kMenuMarker);
  for (const char n : {'1', '2', '3'}) {
    // Two childless bars leave exactly these neighbouring markers, left before right.
    const QString bars = QStringLiteral("<!--toolbar%1_l--><!--toolbar%1_r-->").arg(QLatin1Char(n));
    if (!s.contains(bars)) continue;
    const QString frame = QStringLiteral("<nav id=\"toolbar%1\" class=\"navbar\"><div class=\"navbar-inner\"><div "
                                         "class=\"container-fluid\">%2</div></div></nav>")
                              .arg(QLatin1Char(n))
                              .arg(bars);
    const qsizetype at = s.indexOf(frame);
    if (at >= 0) s.remove(at, frame.size());
  }
  for (const char n : {'1', '2', '3'}) {
    const QString open = QStringLiteral("<nav id=\"toolbar%1\" class=\"navbar\">").arg(QLatin1Char(n));
    const QString close = QStringLiteral("</nav><!--end_toolbar%1-->").arg(QLatin1Char(n));
    const qsizetype at = s.indexOf(open);
    // A toolbar dropped above has no opening tag left, so end becomes -1 and the number is
    // skipped.
    const qsizetype end = at < 0 ? -1 : s.indexOf(close, at);
    if (end < 0) continue;
    if (QStringView(s).mid(at, end - at).contains(QLatin1String("btn-navbar"))) {
      s.replace(at, open.size(),
                open.chopped(1) + QStringLiteral(" aria-label=\"") + HtmlEscape(menuLabel) + QStringLiteral("\">"));
    } else {
      // Old and new text have equal length, 6 characters for the closing tag and 4 for the start
      // of the opening one, so neither replacement moves the other's position.
      s.replace(end, 6, QStringLiteral("</div>"));
      s.replace(at, 4, QStringLiteral("<div"));
    }
  }
}

} // namespace

QString GeneratePageSkeleton(const TZvThemeIni* html, bool bRTL, const QString& dropMenuStyle,
                             const QString& menuLabel) {
  TSkeletonWriter w{html, bRTL, dropMenuStyle == QLatin1String("icon"), menuLabel, QString(), {}};
  w.Out.reserve(2048);
  // The root has no parent; the empty id keeps it out of the list item and content row cases.
  w.Emit(QStringLiteral("site"), QString());
  Finish(w.Out, menuLabel);
  return w.Out;
}
