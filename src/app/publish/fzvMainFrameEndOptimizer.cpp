// The site optimizer page of the publish frame: one line per check with its state icon and
// caption, the badge of the side-menu entry, the reminder combos of the dead-link check and
// of the certificate expiry, and the options that decide what is analysed.
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <cmath>

#include "fzvDataModule.h"
#include "uzvSiteSettingsBase.h"
#include "fzvMainFrameEnd.h"
#include "sDVFiles.h"
#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvDomainCheck.h"
#include "uzvDurations.h"
#include "uzvExternalLinks.h"
#include "uzvLegalReport.h"
#include "uzvMenuAdvice.h"
#include "uzvSVGIcons.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopicAudits.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// An integer whose meaning depends on the widget: the state on an icon, the line's code on a
// caption or a combo, the number of issues on the badge. RefreshOptimState relies on the first and
// the last to work out what changed.
const char* const kTagProperty = "Tag";
// The caption and details of a line, as its advice page shows them (never a tooltip).
const char* const kHintProperty = "Hint";
// The name of the state icon shown, for whoever needs to know it without the picture.
const char* const kIconProperty = "zvIcon";

// The state icons: name, the collection's picture, its colour.
struct TStateIcon {
  const char* name;
  const char* picture;
  const char* color;
};
const TStateIcon kStateIcons[] = {
    {"help-circle-fushia", "help-circle", "#c2185b"},
    {"check-circle-green", "check-circle", "#2e7d32"},
    {"alerterror", "alert-circle", "#d32f2f"},
    {"alert-circle-orange", "alert-circle", "#ef6c00"},
};
// By state 0 to 3: the icon of a line built, and of a line refreshed.
const char* const kBuildIcons[] = {"help-circle-fushia", "check-circle-green", "alerterror", "alert-circle-orange"};
// Differs from the build icons in state 2 alone: a line that was built in red turns orange when it
// is refreshed in that state.
const char* const kRefreshIcons[] = {"help-circle-fushia", "check-circle-green", "alert-circle-orange",
                                     "alert-circle-orange"};

// Stores the state and the icon's name on the label as well as drawing the picture. The stored
// state is what later code compares with, so an icon has to be changed through here and not by
// setting a pixmap.
void SetStateIcon(QLabel* icon, int state, bool refresh) {
  // Keeps the index inside the two tables of four names: -1 becomes 0 and 5 becomes 3.
  state = std::clamp(state, 0, 3);
  const QString name = QString::fromLatin1(refresh ? kRefreshIcons[state] : kBuildIcons[state]);
  icon->setProperty(kTagProperty, state);
  icon->setProperty(kIconProperty, name);
  const int size = TopicListIconSize(icon);
  for (const TStateIcon& s : kStateIcons) {
    if (name != QLatin1String(s.name)) continue;
    const QString svg = GetSVGIconAsText(QString::fromLatin1(s.picture), false);
    // The picture is rendered in device pixels and then told its ratio: a size of 16 on a screen
    // of ratio 2 gives 32 pixels that still take up 16. Without the ratio the icon would be drawn
    // twice too large and cut off.
    const qreal ratio = icon->devicePixelRatioF();
    QPixmap pixmap = RenderSVG(RecolorSVG(svg, QColor(QString::fromLatin1(s.color))), qRound(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    icon->setPixmap(pixmap);
  }
  icon->setFixedSize(size, size);
}

// A caption in link form (the highlight colour, a hand cursor) or plain.
void SetCaptionLink(TDVLabel* caption, bool link) {
  // The flag does more than change the look: the click handler connected in AddOptimAdvice tests
  // it, so a plain caption does not open its advice.
  caption->SetHyperLink(link);
  caption->setForegroundRole(link ? QPalette::Highlight : QPalette::WindowText);
  QFont f = caption->font();
  f.setUnderline(false);
  caption->setFont(f);
}

// The combo items are "shown text=stored value": the delegate and the closed box show the
// text before the first "=", in the grey-text colour while the combo is disabled.
QString ShownPart(const QString& item) { return item.section(u'=', 0, 0); }
// Returns what follows the first "=": "2 weeks=14" gives "14". A text without "=" has no value and
// gives an empty string.
QString ValuePart(const QString& item) {
  const qsizetype at = item.indexOf(u'=');
  return at < 0 ? QString() : item.mid(at + 1);
}

// Draws the items in two steps: the style paints the background and selection with an empty text,
// then the shown part of the item is written on top. Leaving the text in would display the stored
// value too.
class TValueItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // The option may come without a widget; the item is then drawn as enabled.
    const bool enabled = opt.widget ? opt.widget->isEnabled() : true;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(enabled ? opt.palette.color(role) : opt.palette.color(QPalette::Disabled, QPalette::Text));
    painter->drawText(opt.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      ShownPart(index.data(Qt::DisplayRole).toString()));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // 28 pixels at 144 dpi.
    const qreal dpi = option.widget ? option.widget->logicalDpiY() : 96;
    // At 96 dpi this gives 28 * 96 / 144 = 18.67, rounded to 19 pixels.
    s.setHeight(qRound(28 * dpi / 144.0));
    return s;
  }
};

// The delegate covers the opened list only; the closed box is painted by the combo itself, which
// would otherwise show the whole item, such as "2 weeks=14".
class TValueCombo : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = ShownPart(opt.currentText);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
  }
};

// The item whose text ends with "=" + value, else the item equal to value; -1 when none.
int FindValueItem(const QComboBox* box, const QString& value) {
  // The "=" belongs to the comparison: looking for "4" must not find "2 weeks=14". A result of -1
  // leaves the combo without a selection.
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i).endsWith(u'=' + value)) return i;
  return box->findText(value, Qt::MatchExactly);
}

// "daily" has no case of its own; it takes the final value of one day, as does any name not
// listed.
int PeriodDays(const QString& frequency) {
  if (frequency == QLatin1String("weekly")) return 7;
  if (frequency == QLatin1String("monthly")) return 30;
  if (frequency == QLatin1String("yearly")) return 365;
  return 1;
}

// Signed and fractional: negative when "to" lies before "from", and 0 when either date is invalid,
// because msecsTo returns 0 then. The certificate check depends on this for an unknown expiry
// date.
double DaysBetween(const QDateTime& from, const QDateTime& to) { return from.msecsTo(to) / 86400000.0; }

QString AdviceDetails(const TZvSite& site, int code) {
  return QStringLiteral("<br>") + GetAdviceMsg(site, code, true, true);
}

} // namespace

// The domain check running on a worker: what it asks and what it found.
struct TZvMainFrameEnd::TDomainCheckRun {
  // Held by shared pointer by the frame, by the worker and by the handler of its end, so it
  // outlives whichever lets go first.
  QString Domain;
  // Written by the worker before it sets Done; the frame may read it only once Done is true. Empty
  // means that the domain has no problem.
  QString Findings;
  // Becomes null by itself when the thread object is deleted after it finishes.
  QPointer<QThread> Thread;
  std::atomic<bool> Done{false};
  // Touched by the frame's thread alone, which is why it needs no atomic. It makes the result
  // count once, although two paths can deliver it.
  bool Applied = false;
};

// Builds two nested stacks: the outer one holds the main tests and the dead links, and inside the
// main tests an inner one holds the summary and the advice page. Page 0 of both is the list of
// checks, which BuildOptimizerList returns to, so the order of the addWidget calls matters.
void TZvMainFrameEnd::BuildOptimizerPage() {
  FDomainTimeoutMs = TRedirectTester::DefaultTimeoutMs;
  auto* page = new QVBoxLayout(tabOptimizationTools);
  page->setContentsMargins(0, 0, 0, 0);
  pnlOptimIntro = new QWidget(tabOptimizationTools);
  pnlOptimIntro->setObjectName(QStringLiteral("pnlOptimIntro"));
  auto* intro = new QVBoxLayout(pnlOptimIntro);
  lblOptimIntro = new TDVHtmlLabel(pnlOptimIntro);
  lblOptimIntro->setObjectName(QStringLiteral("lblOptimIntro"));
  lblOptimIntro->setWordWrap(true);
  lblOptSiteOptimized = new QLabel(pnlOptimIntro);
  lblOptSiteOptimized->setObjectName(QStringLiteral("lblOptSiteOptimized"));
  lblOptSiteOptimized->setStyleSheet(QStringLiteral("color:#2e7d32;font-weight:bold;"));
  lblOptSiteOptimized->hide();
  // The report file of the advice, shown while there are issues, left of the congratulations.
  btnSaveOptReport = new QPushButton(ZvTr("Save the optimizations report to a file...."), pnlOptimIntro);
  btnSaveOptReport->setObjectName(QStringLiteral("btnSaveOptReport"));
  btnSaveOptReport->hide();
  connect(btnSaveOptReport, &QPushButton::clicked, this, [this] { btnSaveOptReportClick(); });
  auto* report = new QHBoxLayout();
  report->addWidget(btnSaveOptReport);
  report->addWidget(lblOptSiteOptimized);
  report->addStretch(1);
  intro->addWidget(lblOptimIntro);
  intro->addLayout(report);
  page->addWidget(pnlOptimIntro);

  pgcOTtests = new QStackedWidget(tabOptimizationTools);
  pgcOTtests->setObjectName(QStringLiteral("pgcOTtests"));
  tabOTMainTests = new QWidget(pgcOTtests);
  tabOTMainTests->setObjectName(QStringLiteral("tabOTMainTests"));
  tabOTDeadLinks = new QWidget(pgcOTtests);
  tabOTDeadLinks->setObjectName(QStringLiteral("tabOTDeadLinks"));
  pgcOTtests->addWidget(tabOTMainTests);
  pgcOTtests->addWidget(tabOTDeadLinks);
  page->addWidget(pgcOTtests, 1);

  auto* mainTests = new QVBoxLayout(tabOTMainTests);
  mainTests->setContentsMargins(0, 0, 0, 0);
  pgcOptimTools = new QStackedWidget(tabOTMainTests);
  pgcOptimTools->setObjectName(QStringLiteral("pgcOptimTools"));
  tabOTSummary = new QWidget(pgcOptimTools);
  tabOTSummary->setObjectName(QStringLiteral("tabOTSummary"));
  tabOptTopicsWarnings = new QWidget(pgcOptimTools);
  tabOptTopicsWarnings->setObjectName(QStringLiteral("tabOptTopicsWarnings"));
  pgcOptimTools->addWidget(tabOTSummary);
  pgcOptimTools->addWidget(tabOptTopicsWarnings);
  mainTests->addWidget(pgcOptimTools);

  auto* summary = new QVBoxLayout(tabOTSummary);
  const auto check = [this](const char* name) {
    auto* box = new QCheckBox(tabOTSummary);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };
  chkOptimIgnoreNotPublishedTopics = check("chkOptimIgnoreNotPublishedTopics");
  chkOptimIgnoreNotSEOtopics = check("chkOptimIgnoreNotSEOtopics");
  chkOptimIgnoreWarnings = check("chkOptimIgnoreWarnings");
  QString caption = ZvTr("Do not analyse topics marked as \"%s\"");
  ReplaceFirst(caption, QStringLiteral("%s"), ZvTr("Under construction").toLower());
  chkOptimIgnoreNotPublishedTopics->setText(caption);
  chkOptimIgnoreNotSEOtopics->setText(ZvTr("Do not analyse topics marked as disabled for search engine"));
  chkOptimIgnoreWarnings->setText(
      ZvTr("Do not count advice displayed in orange as issues or optimizations of great importance"));
  dvlSiteOptim = new QLabel(tabOTSummary);
  dvlSiteOptim->setObjectName(QStringLiteral("dvlSiteOptim"));
  QFont title = dvlSiteOptim->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.2);
  dvlSiteOptim->setFont(title);
  sbxOptimList = new QScrollArea(tabOTSummary);
  sbxOptimList->setObjectName(QStringLiteral("sbxOptimList"));
  sbxOptimList->setWidgetResizable(true);
  sbxOptimList->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(sbxOptimList);
  list->setObjectName(QStringLiteral("sbxOptimListContent"));
  auto* lines = new QVBoxLayout(list);
  lines->setContentsMargins(4, 4, 4, 4);
  lines->setSpacing(2);
  // This stretch has to remain the last item: AddOptimAdvice inserts its rows in front of it and,
  // when clearing, removes everything but the last item.
  lines->addStretch(1);
  sbxOptimList->setWidget(list);
  summary->addWidget(chkOptimIgnoreNotPublishedTopics);
  summary->addWidget(chkOptimIgnoreNotSEOtopics);
  summary->addWidget(chkOptimIgnoreWarnings);
  summary->addWidget(dvlSiteOptim);
  summary->addWidget(sbxOptimList, 1);

  // The advice page: the topics concerned and the line's action.
  auto* advice = new QVBoxLayout(tabOptTopicsWarnings);
  lbxOptTopicsWarnings = new QListWidget(tabOptTopicsWarnings);
  lbxOptTopicsWarnings->setObjectName(QStringLiteral("lbxOptTopicsWarnings"));
  lbxOptTopicsWarnings->hide();
  btnGotoStep = new QPushButton(tabOptTopicsWarnings);
  btnGotoStep->setObjectName(QStringLiteral("btnGotoStep"));
  btnGotoStep->setProperty(kTagProperty, -1);
  btnGotoStep->hide();
  advice->addWidget(lbxOptTopicsWarnings);
  advice->addWidget(btnGotoStep, 0, Qt::AlignLeft);
  advice->addStretch(1);

  // toggled is also sent when code changes a box, hence the FUpdating test at the start of these
  // three handlers.
  connect(chkOptimIgnoreNotPublishedTopics, &QCheckBox::toggled, this, [this] { chkOptimIgnoreNotPublishedTopicsClick(); });
  connect(chkOptimIgnoreNotSEOtopics, &QCheckBox::toggled, this, [this] { chkOptimIgnoreNotSEOtopicsClick(); });
  connect(chkOptimIgnoreWarnings, &QCheckBox::toggled, this, [this] { chkOptimIgnoreWarningsClick(); });
  // Optimizer pages: the dead links and the advice of a line (optimizer/).
  BuildDeadLinksPage();
  BuildAdvicePage();
}

// ---- the list ----

void TZvMainFrameEnd::BuildOptimizerList(bool bRebuild) {
  // Done even without a rebuild, so calling with false simply returns to the list and centres the
  // badge's number again.
  pgcOTtests->setCurrentIndex(0);
  pgcOptimTools->setCurrentIndex(0);
  TZvSite* site = CurrentSite();
  if (bRebuild && site) {
    TDVWaitCursor busy;
    const bool updating = FUpdating;
    FUpdating = true;
    // Set under FUpdating; otherwise a box that changes would call its handler, which writes the
    // option back and starts this method a second time from within.
    chkOptimIgnoreNotPublishedTopics->setChecked(site->GetOptimTopicsNotPublished());
    chkOptimIgnoreNotSEOtopics->setChecked(site->GetOptimTopicsNotSEO());
    chkOptimIgnoreWarnings->setChecked(site->GetOptimIgnoreWarnings());
    lblOptimIntro->SetMarkup(GetAdviceMsg(*site, zvAdvOptimizer, true, true));
    lblOptSiteOptimized->setText(ZvTr("Congratulations") + QStringLiteral(". ") +
                                 ZvTr("Your website seems to be fully optimized !"));
    FUpdating = updating;

    TZvSite& s = *site;
    bool first = true;
    // The first line added clears the old list and resets the counters; the lines after it are
    // appended. The order of the add calls is therefore the order on screen.
    const auto add = [&](const QString& caption, bool satisfied, bool orange, int code, const QString& details) {
      AddOptimAdvice(caption, satisfied, orange, code, details, first);
      first = false;
    };
    add(ZvTr("Site optimized for smartphones, tablets and computers"), true, false, -1, QString());
    add(ZvTr("Minification of resources (HTML, CSS, JavaScript)"), true, false, -1, QString());
    // Each of these audits returns the topics concerned as text. An empty text means that the
    // check is satisfied, and otherwise the same text becomes the details of the line.
    const struct {
      const char* caption;
      int code;
      QString (*audit)(TZvSite&);
    } audits[] = {
        {ZvTrNoop("Page filename"), 2, &TZvTopicAudits::GetTopicsWithoutFilename},
        {ZvTrNoop("Meta <title>"), 3, &TZvTopicAudits::GetTopicsWithoutMetaTitle},
        {ZvTrNoop("Meta <description>"), 4, &TZvTopicAudits::GetTopicsWithoutMetaDescr},
        {ZvTrNoop("ALT texts of images"), 5, &TZvTopicAudits::GetTopicsWithoutAltOnImages},
    };
    for (const auto& a : audits) {
      const QString topics = a.audit(s);
      add(ZvTr(a.caption), topics.isEmpty(), false, a.code, topics);
    }
    add(ZvTr("Sitemap file") + QStringLiteral(" (sitemap.xml)"), s.GetUseSitemap(), false, 6,
        AdviceDetails(s, zvAdvSitemap));
    const QDateTime lastOptim = s.GetLastImgOptimDate();
    const bool mediaChanged = s.MediaLib() && s.MediaLib()->Modified();
    // Whole days are compared: an optimization 29.9 days old counts as 29 and is still recent, one
    // of exactly 30 days is not. An invalid date or one at or before the epoch counts as never
    // done.
    const bool recentOptim =
        lastOptim.isValid() && lastOptim.toSecsSinceEpoch() > 0 &&
        std::floor(DaysBetween(lastOptim, QDateTime::currentDateTime())) < 30;
    // A recent optimization is not enough when the media library has changed since it was last
    // unmodified, because the new pictures may not have been reduced.
    add(ZvTr("Reduce images file sizes"), recentOptim && !mediaChanged, true, 7,
        AdviceDetails(s, zvAdvPictureOptimization));
    const QString menu = TZvMenuAdvice::GetMenuOptimizations(s);
    add(ZvTr("Site menu"), menu.isEmpty(), true, 8, menu);
    add(ZvTr("Google Site Verification"), s.GetGoogleDiagMethod() > 0, true, 9,
        AdviceDetails(s, zvAdvSiteVerification));
    add(ZvTr("Google Analytics"), !s.GetGoogleAnalyticsCode().isEmpty() || !s.GetGoogleUACode().isEmpty(), true, 10,
        AdviceDetails(s, zvAdvAnalytics));
    // Either an automatic robots.txt or a file of that name in the site's data folder satisfies
    // the check.
    const bool robots = s.GetRobotsAuto() || !QDir(s.DirData()).entryList({QStringLiteral("robots.txt")}, QDir::Files).isEmpty();
    add(QStringLiteral("robots.txt"), robots, true, 11, AdviceDetails(s, zvAdvRobots));
    const QString links = TZvExternalLinks::GetExternalURLs(s, true, true);
    // With external links present the line is not simply bad: AddOptimAdvice takes its state from
    // the last check through GetDeadLinkCheckState.
    add(ZvTr("Dead links"), links.isEmpty(), false, 12, links);
    add(QStringLiteral("RSS"), s.GetUseRSS(), true, 13, AdviceDetails(s, zvAdvRss));
    add(ZvTr("Custom error pages"), s.GetUseErrorPages(), true, 14, AdviceDetails(s, zvAdvErrorPages));
    add(ZvTr("Protection of email addresses"), s.GetEncryptEmails(), true, 15,
        AdviceDetails(s, zvAdvEmailProtection));
    if (s.GetComplyToGDPR()) {
      const QString topics = TZvTopicAudits::GetTopicsNotComplyingToGDPR(s);
      const QString legal = TZvLegalReport::GetLegalCompliantInfo(s);
      // Either text being non-empty makes the line unsatisfied. It is orange as long as the legal
      // report holds no U+26D4 sign, and red when it does.
      add(ZvTr("Users personal data consent") + u' ' + ZvTr("and") + u' ' + ZvTr("legal obligations"),
          topics.isEmpty() && legal.isEmpty(), !legal.contains(QStringLiteral("\u26D4")), 16, topics);
    }
    QString ssl;
    if (s.UseSSL()) {
      const QDateTime expires = s.GetSSLExpDate();
      // The text is filled when the certificate expires within the warning period: with 14 days of
      // warning and 10 left, 14 >= 10 holds. If more time is left, ssl stays empty and the line is
      // satisfied.
      if (s.GetOptimSSLExpWarningDays() >= DaysBetween(QDateTime::currentDateTime(), expires)) {
        QString text = ZvTr("A SSL certificate is installed on your hosting and expires on:");
        // The sentence is translated with its colon, which is taken out here so that the date
        // follows directly.
        ReplaceFirst(text, QStringLiteral(":"), QString());
        ssl = text + QStringLiteral(" <b>") + FormatDateTime(s.GetUserDateFormat(), expires) + QStringLiteral("</b>");
      }
    } else {
      ssl = ZvTr("Professional websites are usually secured by SSL (HTTPS) because this system provides an extra level "
                 "of security for those who connect to your website.") +
            u' ' +
            ZvTr("Furthermore, many Internet search engines such as Google values more the ranking of an HTTPS site "
                 "than an HTTP site.") +
            QStringLiteral(" <a:") + GetOnlineURL(OnlineLinkNumber(QStringLiteral("SecureSiteHlp"))) +
            QStringLiteral(">") + ZvTr("More...") + QStringLiteral("</a>");
    }
    // The icon for code 17 comes from GetSSLCheckState when ssl is not empty, by the same rules:
    // red for a site with a cart and no SSL, orange without a cart.
    add(ZvTr("Secure site") + QStringLiteral(" (SSL/HTTPS)"), ssl.isEmpty(), !s.UseSSL() && !s.IsCartUsed(), 17, ssl);
    const QString address = s.GetAbsoluteURL();
    if (!address.isEmpty() &&
        SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("IgnoreDomainCheck"), 0) != 1) {
      bool pending = false;
      const QString details = DomainLineDetails(SiteDomainOf(address), pending);
      // While the check is pending the details are empty but the line is passed as not satisfied.
      // That gives the caption its object name, by which this block and DomainCheckEnded find it
      // again.
      AddOptimAdvice(ZvTr("Domain name configuration"), details.isEmpty() && !pending, false, 18,
                     pending ? QString() : details, false);
      if (pending) {
        // Not verified until the check ends.
        QWidget* list = sbxOptimList->widget();
        if (auto* icon = list->findChild<QLabel*>(QStringLiteral("imgOptState18"))) {
          // Empty details made AddOptimAdvice build the line in state 1, which is not counted. As
          // it now moves to state 0, not verified, it becomes one more issue; the test keeps a
          // line already counted from being added twice.
          FOptimIssueCount += icon->property(kTagProperty).toInt() == 1 ? 1 : 0;
          SetStateIcon(icon, 0, false);
        }
        if (auto* caption = list->findChild<TDVLabel*>(QStringLiteral("lblOptName18"))) SetCaptionLink(caption, false);
      }
    }

    const bool issues = FOptimIssueCount > 0;
    imgOptimToolAlert->setVisible(issues);
    lblOptSiteOptimized->setVisible(!issues);
    btnSaveOptReport->setVisible(issues);
    ShowOptimBadgeCount();
    dvlSiteOptim->setText(issues ? imgOptimToolAlert->toolTip() : ZvTr("Website Optimizer"));
  }
  // isHidden tells whether the icon itself was hidden. isVisible would also be false while the
  // page around it is not displayed, and the number would then disappear.
  dvlOptimToolAlert->setVisible(!imgOptimToolAlert->isHidden());
  const QRect icon = imgOptimToolAlert->rect();
  const QRect mark = dvlOptimToolAlert->geometry();
  // Centres the number on the icon: an icon 24 wide and a number 8 wide give a left edge of (24 -
  // 8) / 2 = 8.
  dvlOptimToolAlert->move((icon.width() - mark.width()) / 2, (icon.height() - mark.height()) / 2);
}

void TZvMainFrameEnd::ShowOptimBadgeCount() {
  // Counts from 10 up are shown as "!" to fit the icon. The exact number is kept in the property,
  // where RefreshOptimState picks it up.
  dvlOptimToolAlert->setText(FOptimIssueCount > 9 ? QStringLiteral("!") : QString::number(FOptimIssueCount));
  dvlOptimToolAlert->setProperty(kTagProperty, FOptimIssueCount);
}

// Adds one line: state icon, caption and, for the dead links and the certificate, a reminder
// combo. The line's state decides whether it counts as an issue, so FOptimIssueCount is right only
// after the whole list has been added in one go, starting with bClear.
void TZvMainFrameEnd::AddOptimAdvice(const QString& Caption, bool bSatisfied, bool bOrange, int Code,
                                     const QString& Details, bool bClear) {
  TZvSite* site = CurrentSite();
  QWidget* list = sbxOptimList->widget();
  auto* lines = static_cast<QVBoxLayout*>(list->layout());
  if (bClear) {
    sbxOptimList->verticalScrollBar()->setValue(0);
    // Stops at one item because the last is the stretch added by BuildOptimizerPage.
    while (lines->count() > 1) {
      QLayoutItem* item = lines->takeAt(0);
      // Deleting a layout item does not delete its widget, so the row goes first, taking its icon,
      // caption and combo along.
      if (item->widget()) delete item->widget();
      delete item;
    }
    FOptimLineCount = 0;
    FOptimIssueCount = 0;
    // The captions listed here have just been deleted with their rows; keeping them would leave
    // dangling pointers.
    FchkIServices.clear();
  }
  auto* row = new QWidget(list);
  row->setObjectName(QStringLiteral("pnlOptLine%1").arg(FOptimLineCount));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  auto* icon = new QLabel(row);
  // These lines can change after they are built, and RefreshOptimState finds their icon by this
  // name. For another code it finds no icon and does nothing.
  if (Code == 12 || Code == 17 || Code == 18) icon->setObjectName(QStringLiteral("imgOptState%1").arg(Code));
  bool deadLinkResult = false;
  int state;
  if (Code == 18) state = Details.isEmpty() ? 1 : 2;
  else if (Code == 12) state = Details.isEmpty() ? 1 : GetDeadLinkCheckState(deadLinkResult);
  else if (Code == 17) state = Details.isEmpty() ? 1 : GetSSLCheckState();
  else state = bSatisfied ? 1 : (bOrange ? 3 : 2);
  SetStateIcon(icon, state, false);
  layout->addWidget(icon, 0, Qt::AlignVCenter);

  ++FOptimLineCount;
  // State 0, not verified, counts as an issue as well. Orange lines are left out when the site
  // ignores warnings.
  if (state != 1 && !(state == 3 && site && site->GetOptimIgnoreWarnings())) ++FOptimIssueCount;

  auto* caption = new TDVLabel(row);
  caption->setText(Caption);
  caption->setTextFormat(Qt::PlainText);
  caption->setProperty(kTagProperty, Code);
  const bool link = !bSatisfied || (Code == 12 && !Details.isEmpty());
  if (link) {
    caption->setObjectName(QStringLiteral("lblOptName%1").arg(Code));
    QString shown = Caption;
    // The hint is markup, so a caption such as "Meta <title>" would lose its last word as an
    // unknown tag. Similar-looking quotation marks replace the angle brackets; the caption itself
    // is plain text and keeps them.
    shown.replace(u'<', QChar(0x2039)).replace(u'>', QChar(0x203A));
    caption->setProperty(kHintProperty, QString(QStringLiteral("<b>") + shown + QStringLiteral("</b><br>") + Details));
  }
  SetCaptionLink(caption, link);
  // Optimizer pages: a caption in link form opens its advice (optimizer/).
  connect(caption, &TDVLabel::clicked, this, [this, caption] { if (caption->HyperLink()) OnMoreOptimization(caption); });
  FchkIServices.append({caption});
  layout->addWidget(caption, 0, Qt::AlignVCenter);
  layout->addSpacing(8);

  const auto label = [row, layout](const QString& text, const QString& name = QString()) {
    auto* l = new QLabel(text, row);
    if (!name.isEmpty()) l->setObjectName(name);
    layout->addWidget(l, 0, Qt::AlignVCenter);
    return l;
  };
  const auto combo = [this, row, layout, Code](const QStringList& items, const QString& stored, const char* name) {
    auto* box = new TValueCombo(row);
    box->setObjectName(QString::fromLatin1(name));
    box->setItemDelegate(new TValueItemDelegate(box));
    box->addItems(items);
    box->setProperty(kTagProperty, Code);
    // Selected before the signal is connected; activated also fires for the user's choices alone,
    // so showing the stored value writes nothing.
    box->setCurrentIndex(FindValueItem(box, stored));
    layout->addWidget(box, 0, Qt::AlignVCenter);
    layout->addSpacing(8);
    connect(box, &QComboBox::activated, this, [this, box] { cbxOptRemindFreqChange(box); });
    return box;
  };
  // The reminder makes sense once there are links and the last check did not fail: in state 2 the
  // line shows no combo, as the links need attention first.
  if (Code == 12 && (state == 0 || state == 1) && !Details.isEmpty() && site) {
    label(ZvTr("Reminder frequency") + u':');
    QStringList items{ZvTr("Automatic") + QStringLiteral("=automatic")};
    // The source words end with a space that is trimmed on both sides. The untranslated word
    // becomes the value, so "weekly " gives "Weekly=weekly" in English, and the stored setting
    // does not depend on the language.
    for (const char* f : {ZvTrNoop("daily "), ZvTrNoop("weekly "), ZvTrNoop("monthly "), ZvTrNoop("yearly ")})
      items << UpperFirstChar(ZvTr(f).trimmed()) + u'=' + QString::fromLatin1(f).trimmed();
    combo(items, site->GetOptimDeadLinkFrequency(), "cbxOptRemindFreq12");
    const QString age = GetDeadLinkCheckAge();
    if (!age.isEmpty())
      label(ZvTr("Last verification") + QStringLiteral(": ") + age, QStringLiteral("lblOptLastVerificationTime12"));
  }
  if (Code == 17 && site && site->UseSSL()) {
    label(ZvTr("Reminder before SSL certificate expiration") + u':');
    const QString week = ZvTr("week"), weeks = ZvTr("weeks"), months = ZvTr("months");
    // The values are days, which cbxOptRemindFreqChange converts back to a number. A stored period
    // outside this list leaves the combo without a selection.
    const QStringList items{
        QStringLiteral("1 ") + week + QStringLiteral("=7"),   QStringLiteral("2 ") + weeks + QStringLiteral("=14"),
        QStringLiteral("3 ") + weeks + QStringLiteral("=21"), QStringLiteral("1 ") + ZvTr("Month").toLower() + QStringLiteral("=31"),
        QStringLiteral("2 ") + months + QStringLiteral("=62"), QStringLiteral("3 ") + months + QStringLiteral("=93"),
    };
    combo(items, QString::number(site->GetOptimSSLExpWarningDays()), "cbxOptRemindFreq17");
  }
  layout->addStretch(1);
  // Inserted before the final stretch, which keeps the rows together at the top.
  lines->insertWidget(lines->count() - 1, row);
  // 25 pixels per line and 8 more.
  list->setMinimumHeight(25 * FOptimLineCount + 8);
}

// Updates one line in place, without rebuilding the list, and carries the change over to the
// badge. A negative State is worked out again for the dead links and the certificate, and becomes
// 0 for other codes.
void TZvMainFrameEnd::RefreshOptimState(int Code, int State) {
  bool lastResult = false;
  if (State < 0) State = Code == 12 ? GetDeadLinkCheckState(lastResult) : Code == 17 ? GetSSLCheckState() : 0;
  QWidget* list = sbxOptimList->widget();
  auto* icon = list->findChild<QLabel*>(QStringLiteral("imgOptState%1").arg(Code));
  if (!icon) return;
  const int old = icon->property(kTagProperty).toInt();
  SetStateIcon(icon, State, true);
  // The badge's count as it stands, whoever set it last.
  const int before = dvlOptimToolAlert->property(kTagProperty).toInt();
  FOptimIssueCount = before;
  // The count moves only when the line enters or leaves state 1: going from 1 to 2 adds an issue,
  // while going from 0 to 2 changes nothing because the line was already counted.
  if (State == 1 && old != 1) --FOptimIssueCount;
  else if (State != 1 && old == 1) ++FOptimIssueCount;
  FOptimIssueCount = std::max(0, FOptimIssueCount);
  if (FOptimIssueCount != before) {
    ShowOptimBadgeCount();
    const bool issues = FOptimIssueCount > 0;
    imgOptimToolAlert->setVisible(issues);
    dvlOptimToolAlert->setVisible(issues);
    lblOptSiteOptimized->setVisible(!issues);
    btnSaveOptReport->setVisible(issues);
    dvlSiteOptim->setText(issues ? imgOptimToolAlert->toolTip() : ZvTr("Website Optimizer"));
  }
  if (auto* caption = list->findChild<TDVLabel*>(QStringLiteral("lblOptName%1").arg(Code))) {
    const QString hint = caption->property(kHintProperty).toString();
    const qsizetype br = hint.indexOf(QLatin1String("<br>"));
    // The hint reads "<b>caption</b><br>details", and 4 is the length of "<br>". The caption
    // becomes a link if anything follows the first break, so the hint has to be updated before
    // this method is called.
    SetCaptionLink(caption, br >= 0 && br + 4 < hint.size());
  }
}

// ---- the rules of the dead-link and certificate lines ----

int TZvMainFrameEnd::GetDeadLinkCheckState(bool& LastResult) const {
  TZvSite* site = CurrentSite();
  const TXMLTag* area = site ? site->SettingsArea(kSiteGeneral) : nullptr;
  // Without a recorded check the state is unknown, and LastResult is left as the caller set it.
  if (!area || !area->FindTag(QStringLiteral("optimizer.deadlink.lastcheckdate"))) return 0;
  LastResult = area->ReadBool(QStringLiteral("optimizer.deadlink.lastcheckpassed"), false);
  if (!LastResult) return 2;
  const QString frequency = site->GetOptimDeadLinkFrequency();
  // With the automatic frequency a passed check never turns the line green here; it stays at 0,
  // not verified.
  if (frequency == QLatin1String("automatic")) return 0;
  const QDateTime when = area->ReadDateTime(QStringLiteral("optimizer.deadlink.lastcheckdate"));
  // A passed check expires after its period: with "weekly", 6.9 days give state 1 and 7 days give
  // 0.
  return DaysBetween(when, QDateTime::currentDateTime()) >= PeriodDays(frequency) ? 0 : 1;
}

int TZvMainFrameEnd::GetSSLCheckState() const {
  TZvSite* site = CurrentSite();
  if (!site) return 0;
  if (site->UseSSL()) {
    const double left = DaysBetween(QDateTime::currentDateTime(), site->GetSSLExpDate());
    // An expired certificate has a negative remainder and an invalid date gives 0, so both end in
    // state 2. With 14 days of warning, exactly 14 days left is already a warning, which agrees
    // with the text built in BuildOptimizerList.
    return left > 0 && left > site->GetOptimSSLExpWarningDays() ? 1 : 2;
  }
  return site->IsCartUsed() ? 2 : 3;
}

QString TZvMainFrameEnd::GetDeadLinkCheckAge() const {
  TZvSite* site = CurrentSite();
  const TXMLTag* area = site ? site->SettingsArea(kSiteGeneral) : nullptr;
  // The age is given for a check that passed; after a failure, or with no check yet, the string is
  // empty and no label is added.
  if (!area || !area->ReadBool(QStringLiteral("optimizer.deadlink.lastcheckpassed"), false)) return QString();
  const QDateTime when = area->ReadDateTime(QStringLiteral("optimizer.deadlink.lastcheckdate"));
  return FormatDuration(when.secsTo(QDateTime::currentDateTime()), true);
}

// ---- the options ----

void TZvMainFrameEnd::chkOptimIgnoreNotPublishedTopicsClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetOptimTopicsNotPublished(chkOptimIgnoreNotPublishedTopics->isChecked());
  BuildOptimizerList(true);
}

void TZvMainFrameEnd::chkOptimIgnoreNotSEOtopicsClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetOptimTopicsNotSEO(chkOptimIgnoreNotSEOtopics->isChecked());
  BuildOptimizerList(true);
}

// This option changes no state: orange lines stay orange, but AddOptimAdvice no longer counts
// them, so the list is rebuilt to get a new total.
void TZvMainFrameEnd::chkOptimIgnoreWarningsClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetOptimIgnoreWarnings(chkOptimIgnoreWarnings->isChecked());
  BuildOptimizerList(true);
}

void TZvMainFrameEnd::cbxOptRemindFreqChange(QComboBox* Sender) {
  TZvSite* site = CurrentSite();
  // A combo whose stored value matched no item has index -1; there is nothing to save then.
  if (FUpdating || !site || !Sender || Sender->currentIndex() < 0) return;
  const QString value = ValuePart(Sender->currentText());
  if (Sender->property(kTagProperty).toInt() == 12) {
    site->SetOptimDeadLinkFrequency(value);
    // Automatic gives state 0 at once; for another period, -1 has the state worked out from the
    // date of the last check.
    RefreshOptimState(12, value == QLatin1String("automatic") ? 0 : -1);
  } else if (Sender->property(kTagProperty).toInt() == 17) {
    bool ok = false;
    const int days = value.toInt(&ok);
    // A value that is not a number leaves the stored period as it is, and the icon is simply
    // worked out again.
    if (ok) site->SetOptimSSLExpWarningDays(days);
    RefreshOptimState(17, -1);
  }
}

// ---- the domain line ----

QString TZvMainFrameEnd::CheckSiteDomain(const QString& domain) {
  TZvSite* site = CurrentSite();
  TZvDomainCheckOptions options;
  options.UseSSL = site && site->UseSSL();
  options.InternetAvailable = FDomainInternetCheck;
  options.TimeoutMs = FDomainTimeoutMs;
  options.PublicOnly = !SiteOnLocalNetwork(domain);
  // The "::" selects the free function; without it the name would refer to this method. Unlike
  // DomainLineDetails, this call does the check on the calling thread and returns when it is over.
  return ::CheckSiteDomain(domain, options);
}

// Answers from the cheapest source first: an address on the free pages gets its finding without a
// request, then comes an earlier result for the domain, and last a check on a worker. In that last
// case pending is true and the empty result means "not known yet", not "no problem".
QString TZvMainFrameEnd::DomainLineDetails(const QString& domain, bool& pending) {
  pending = false;
  const QString suffix = FreePagesSuffix();
  if (!suffix.isEmpty() && domain.contains(suffix, Qt::CaseInsensitive)) return DomainNotAccessibleFinding(domain);
  // An empty entry is a valid result, a domain with no findings, and is not checked again.
  if (const auto it = FDomainFindings.constFind(domain); it != FDomainFindings.cend())
    return it->isEmpty() ? QString() : *it + kCrLf;
  pending = true;
  // A check of this domain is already under way, so rebuilding the list meanwhile does not start a
  // second one.
  if (FDomainRun && !FDomainRun->Applied && FDomainRun->Domain == domain) return QString();

  auto run = std::make_shared<TDomainCheckRun>();
  run->Domain = domain;
  // Everything that depends on the site is read here, on the frame's thread; the worker receives
  // its own copy of the options and never touches the site.
  TZvDomainCheckOptions options;
  TZvSite* site = CurrentSite();
  options.UseSSL = site && site->UseSSL();
  options.InternetAvailable = FDomainInternetCheck;
  options.TimeoutMs = FDomainTimeoutMs;
  run->Thread = QThread::create([run, options]() mutable {
    // Requests may reach the local network only when the site itself lives there.
    options.PublicOnly = !SiteOnLocalNetwork(run->Domain);
    run->Findings = ::CheckSiteDomain(run->Domain, options);
    // Set last, after Findings is complete, since the other thread takes it as permission to read
    // them.
    run->Done = true;
  });
  QThread* thread = run->Thread;
  // With the frame as context, the handler runs on the frame's thread rather than on the worker,
  // so it may change widgets; the connection also ends with the frame.
  connect(thread, &QThread::finished, this, [this, run] { DomainCheckEnded(run); });
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  // Replaces the run of another domain if one is still going. That one keeps its data through its
  // own handler and still stores its findings when it ends.
  FDomainRun = run;
  FDomainChecking = domain;
  thread->start();
  return QString();
}

// Reached from the thread's finished signal and from WaitForDomainCheck, whichever comes first;
// Applied turns the second call into a no-op.
void TZvMainFrameEnd::DomainCheckEnded(const std::shared_ptr<TDomainCheckRun>& run) {
  if (run->Applied || !run->Done) return;
  run->Applied = true;
  // A newer run for another domain may have taken the place by now, and must not be cleared by an
  // older one.
  if (FDomainRun == run) {
    FDomainRun.reset();
    FDomainChecking.clear();
  }
  // Stored before the tests on the display, so the result is kept even if the line is gone, and
  // the next rebuild finds it.
  FDomainFindings.insert(run->Domain, run->Findings);
  // The line shown may belong to another domain by now (the site changed): it then waits
  // for its own check.
  TZvSite* site = CurrentSite();
  if (!site || SiteDomainOf(site->GetAbsoluteURL()) != run->Domain) return;
  QWidget* list = sbxOptimList->widget();
  if (!list->findChild<QLabel*>(QStringLiteral("imgOptState18"))) return;
  auto* caption = list->findChild<TDVLabel*>(QStringLiteral("lblOptName18"));
  if (caption) {
    QString shown = caption->text();
    shown.replace(u'<', QChar(0x2039)).replace(u'>', QChar(0x203A));
    const QString details = run->Findings.isEmpty() ? QString() : run->Findings + kCrLf;
    // Same form as the hint built in AddOptimAdvice. It has to be in place before
    // RefreshOptimState, which decides from it whether the caption becomes a link.
    caption->setProperty(kHintProperty, QString(QStringLiteral("<b>") + shown + QStringLiteral("</b><br>") + details));
  }
  RefreshOptimState(18, run->Findings.isEmpty() ? 1 : 2);
}

TZvMainFrameEnd::~TZvMainFrameEnd() {
  // Lets the check in progress finish before the frame goes. The second test covers a thread
  // object that has already been deleted.
  if (FDomainRun && FDomainRun->Thread) FDomainRun->Thread->wait();
}

// Returns true when no result is outstanding, either because no check was running or because it
// has just been applied, and false if the wait ended before the check did.
bool TZvMainFrameEnd::WaitForDomainCheck() {
  // A copy of the pointer: events are handled during the wait, and DomainCheckEnded may reset
  // FDomainRun in the meantime.
  const std::shared_ptr<TDomainCheckRun> run = FDomainRun;
  if (!run || run->Applied) return true;
  // The requests run on their worker; the window goes on while this waits.
  TZvWaitOptions options;
  options.QuietMs = FDomainWaitQuietMs;
  options.Shown = &FDomainWaitDialog;
  ZvWaitWithoutBlocking(
      this, ZvTr("Domain name configuration") + QStringLiteral("..."), [run] { return run->Done.load(); }, options);
  if (!run->Done) return false;
  // Applied right away so that the caller sees the result on return, without waiting for the
  // finished signal to be delivered.
  DomainCheckEnded(run);
  return true;
}

// The captions in the order of the lines, including those that are not links. They belong to the
// rows, so the pointers are good until the next rebuild deletes them.
QList<TDVLabel*> TZvMainFrameEnd::OptimLineCaptions() const {
  QList<TDVLabel*> captions;
  for (const TOptimLine& line : FchkIServices) captions << line.Caption;
  return captions;
}
