// The dead-link page of the site optimizer: the external links of the site with the topic
// that holds each, and their check, one link after the other on a worker; each row shows its
// answer as it arrives. The check's result is kept in the site and drives the optimizer's
// "Dead links" line.
#include <QtCore/QDateTime>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "fzvDataModule.h"
#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvOptimReport.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvStepToolbar.h"
#include "uzvFrameIds.h"

namespace {

// The row's state (TZvLinkState) and the uid of its topic, kept in the first column.
const int kStateRole = Qt::UserRole;
// Empty when the link belongs to no topic of the site; the double click and the Enter key rely on
// that.
const int kTopicRole = Qt::UserRole + 1;
const QColor kDeadColor(0xd3, 0x2f, 0x2f);

// The picture of a state (16 x 16 in the rows and beside the status).
QPixmap StatePicture(int state, qreal ratio) {
  // Indexed by the number of the TZvLinkState, so the order here must follow that enum. A state
  // outside 0 to 3 is clamped to the nearest entry.
  static const struct {
    const char* icon;
    const char* color;
  } pictures[] = {
      {"help-circle", "#808080"},
      {"check-circle", "#2e7d32"},
      {"close-circle", "#d32f2f"},
      {"alert-circle", "#ef6c00"},
  };
  const auto& p = pictures[std::clamp(state, 0, 3)];
  const QString svg = GetSVGIconAsText(QString::fromLatin1(p.icon), false);
  // Without the icon an empty pixmap is returned, and the row is drawn with its text alone.
  if (svg.isEmpty()) return QPixmap();
  // Rendered in device pixels, then marked with the ratio: at 1.5 the pixmap is 24 pixels wide but
  // still takes up 16 in the layout.
  QPixmap pixmap = RenderSVG(RecolorSVG(svg, QColor(QString::fromLatin1(p.color))), qRound(16 * ratio));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// A row: a selected dead row on red with white text, another selected row in the highlight
// colours, an unselected dead row in red text; the state picture before the first column's
// text; each text on one line, cut with an ellipsis.
class TLinkRowDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole cell without calling the base class, so background, grid, picture and text all
  // have to be done here, in that order.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Read from the first column whatever cell is painted, so that the whole row shares the
    // colours of its state.
    const int state = index.siblingAtColumn(0).data(kStateRole).toInt();
    const bool dead = state == int(TZvLinkState::Dead);
    const bool selected = option.state & QStyle::State_Selected;
    QColor back = option.palette.color(QPalette::Base), text = option.palette.color(QPalette::Text);
    // Tested before plain selection, otherwise a selected dead row would lose its red.
    if (selected && dead) {
      back = kDeadColor;
      text = Qt::white;
    } else if (selected) {
      back = option.palette.color(QPalette::Highlight);
      text = option.palette.color(QPalette::HighlightedText);
    } else if (dead) {
      text = kDeadColor;
    }
    painter->save();
    painter->fillRect(option.rect, back);
    // The grid.
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    QRect r = option.rect;
    if (index.column() == 0) {
      const QPixmap picture = StatePicture(state, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
      // Centred in height: in a row of 22 the picture starts 3 pixels below the top.
      painter->drawPixmap(r.left() + 2, r.top() + (r.height() - 16) / 2, picture);
      // 2 pixels of margin, 16 of picture and 6 of gap before the text.
      r.setLeft(r.left() + 24);
    } else {
      r.setLeft(r.left() + 4);
    }
    r.setRight(r.right() - 4);
    painter->setPen(text);
    painter->setFont(option.font);
    // Cut to the width left after the picture and margins, so it has to come after both edges of r
    // are set.
    const QString shown = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Leaves at least 3 pixels above and below the 16 pixel picture, even with a small font.
    s.setHeight(std::max(s.height(), 22));
    return s;
  }
};

// Sets text and style together, so an empty style also removes the colour left by an earlier
// result.
void SetStatus(QLabel* label, const QString& text, const QString& style) {
  label->setText(text);
  label->setStyleSheet(style);
}

} // namespace

// Builds the page once and wires the check to it. The check is a child of the frame and is deleted
// with it.
void TZvMainFrameEnd::BuildDeadLinksPage() {
  FDeadLinkCheck = new TZvDeadLinkCheck(this);
  // With the frame as context, Qt runs these handlers in the frame's thread even when the signal
  // comes from the worker; they change widgets, which is allowed only there.
  connect(FDeadLinkCheck, &TZvDeadLinkCheck::RowChecked, this,
          [this](int row, const TZvLinkVerdict& v) { DeadLinkRowChecked(row, v); });
  connect(FDeadLinkCheck, &TZvDeadLinkCheck::Finished, this,
          [this](int dead, bool stoppedEarly) { DeadLinkCheckEnded(dead, stoppedEarly); });

  auto* page = new QVBoxLayout(tabOTDeadLinks);
  lblDeadLinksTitle = new QLabel(ZvTr("Dead links verification"), tabOTDeadLinks);
  lblDeadLinksTitle->setObjectName(QStringLiteral("lblDeadLinksTitle"));
  QFont title = lblDeadLinksTitle->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.2);
  lblDeadLinksTitle->setFont(title);
  htmlOptDeadLinkIntro = new TDVHtmlLabel(tabOTDeadLinks);
  htmlOptDeadLinkIntro->setObjectName(QStringLiteral("htmlOptDeadLinkIntro"));

  auto* check = new QHBoxLayout();
  btnStartDeadLinkCheck = new QPushButton(ZvTr("Start"), tabOTDeadLinks);
  btnStartDeadLinkCheck->setObjectName(QStringLiteral("btnStartDeadLinkCheck"));
  const qreal ratio = devicePixelRatioF();
  // Makes a hidden result picture; DeadLinkCheckEnded shows one of the two, and a new check or a
  // new visit hides both.
  const auto picture = [this, ratio](const char* name, TZvLinkState state) {
    auto* l = new QLabel(tabOTDeadLinks);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(StatePicture(int(state), ratio));
    l->setFixedSize(16, 16);
    l->hide();
    return l;
  };
  imgOptOK = picture("imgOptOK", TZvLinkState::Working);
  imgOptKO = picture("imgOptKO", TZvLinkState::Dead);
  lblDeadLinkCheckStatus = new QLabel(tabOTDeadLinks);
  lblDeadLinkCheckStatus->setObjectName(QStringLiteral("lblDeadLinkCheckStatus"));
  imgOptDeadlinkWait = new QProgressBar(tabOTDeadLinks);
  imgOptDeadlinkWait->setObjectName(QStringLiteral("imgOptDeadlinkWait"));
  // An empty range makes Qt draw a moving busy bar, as opposed to pgbOptLinkScan, which shows the
  // real progress.
  imgOptDeadlinkWait->setRange(0, 0);
  imgOptDeadlinkWait->setTextVisible(false);
  imgOptDeadlinkWait->setFixedWidth(48);
  imgOptDeadlinkWait->setMaximumHeight(8);
  imgOptDeadlinkWait->hide();
  pgbOptLinkScan = new QProgressBar(tabOTDeadLinks);
  pgbOptLinkScan->setObjectName(QStringLiteral("pgbOptLinkScan"));
  pgbOptLinkScan->setTextVisible(false);
  pgbOptLinkScan->hide();
  check->addWidget(btnStartDeadLinkCheck);
  check->addSpacing(8);
  check->addWidget(imgOptOK);
  check->addWidget(imgOptKO);
  check->addWidget(lblDeadLinkCheckStatus);
  check->addSpacing(24);
  check->addWidget(imgOptDeadlinkWait);
  check->addSpacing(24);
  check->addWidget(pgbOptLinkScan, 1);
  check->addStretch(0);

  lvwExternalLinks = new QTreeWidget(tabOTDeadLinks);
  lvwExternalLinks->setObjectName(QStringLiteral("lvwExternalLinks"));
  lvwExternalLinks->setRootIsDecorated(false);
  lvwExternalLinks->setUniformRowHeights(true);
  lvwExternalLinks->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwExternalLinks->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwExternalLinks->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // setItemDelegate does not take ownership, so the tree is given as the parent to delete it.
  lvwExternalLinks->setItemDelegate(new TLinkRowDelegate(lvwExternalLinks));
  lvwExternalLinks->setColumnCount(4);
  // The rows must keep the order they were filled in, because the check reports its answers by row
  // number; header clicks therefore do nothing.
  lvwExternalLinks->header()->setSectionsClickable(false);
  lvwExternalLinks->header()->setSortIndicatorShown(false);
  const int widths[] = {240, 390, 270, 240};
  for (int i = 0; i < 4; ++i) lvwExternalLinks->setColumnWidth(i, widths[i]);
  connect(lvwExternalLinks, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int column) { lvwExternalLinksDblClick(item, column); });
  // Enter opens the row's topic, or its address when the link is not in a topic.
  OnEnterKey(lvwExternalLinks, [this] {
    QTreeWidgetItem* item = lvwExternalLinks->currentItem();
    // Passes the column that the double click would have: 1 opens the address, 3 the topic.
    if (item) lvwExternalLinksDblClick(item, item->data(0, kTopicRole).toString().isEmpty() ? 1 : 3);
  });

  btnOTDeadLinkBack = new QPushButton(ZvTr("< Back"), tabOTDeadLinks);
  btnOTDeadLinkBack->setObjectName(QStringLiteral("btnOTDeadLinkBack"));
  connect(btnStartDeadLinkCheck, &QPushButton::clicked, this, [this] { btnStartDeadLinkCheckClick(); });
  connect(btnOTDeadLinkBack, &QPushButton::clicked, this, [this] { btnOTDeadLinkBackClick(); });

  page->addWidget(lblDeadLinksTitle);
  page->addWidget(htmlOptDeadLinkIntro);
  page->addLayout(check);
  page->addWidget(lvwExternalLinks, 1);
  page->addWidget(btnOTDeadLinkBack, 0, Qt::AlignLeft);
  setTabOrder(btnStartDeadLinkCheck, lvwExternalLinks);
  setTabOrder(lvwExternalLinks, btnOTDeadLinkBack);
}

// Fills and shows the page. linksText is the part of the optimizer line's hint after the heading,
// one link per row once parsed.
void TZvMainFrameEnd::ShowDeadLinksPage(const QString& linksText) {
  TZvSite* site = CurrentSite();
  QString intro = site ? GetAdviceMsg(*site, zvAdvDeadLinks, true, true) + QStringLiteral("<br>") : QString();
  intro += ZvTr("Please verify you have access to the Internet before to start a verification.");
  if (site) intro += u' ' + site->GetOptLastVerification();
  htmlOptDeadLinkIntro->SetMarkup(intro);
  // Reuses the existing translation of "Location :" and strips the colon, which does not belong in
  // a column header.
  QString location = ZvTr("Location :");
  location.remove(u':');
  lvwExternalLinks->setHeaderLabels(
      {UpperFirstChar(ZvTr("state")), QStringLiteral("URL"), ZvTr("Text of the link"), location.trimmed()});
  // Must come before the count below, which is taken from the filled rows.
  FillExternalLinks(linksText);
  QString found = ZvTr("%d links found on your website");
  ReplaceFirst(found, QStringLiteral("%d"), QString::number(lvwExternalLinks->topLevelItemCount()));
  // The empty style clears the red or green of an earlier check.
  SetStatus(lblDeadLinkCheckStatus, found, QString());
  imgOptOK->hide();
  imgOptKO->hide();
  pgcOTtests->setCurrentWidget(tabOTDeadLinks);
}

void TZvMainFrameEnd::FillExternalLinks(const QString& text) {
  lvwExternalLinks->clear();
  TZvSite* site = CurrentSite();
  for (const TZvExternalLinkRow& row : ParseExternalLinkRows(text)) {
    // The column order is fixed for the other methods: the check reads the address from column 1,
    // the double click the language from column 3, and the report all four.
    auto* item = new QTreeWidgetItem(lvwExternalLinks, {ZvTr("Not verified yet"), row.Url, row.Text, row.Location});
    item->setData(0, kStateRole, int(TZvLinkState::NotVerified));
    // The uid is stored only if the site still has that topic, so a link elsewhere falls back to
    // its address on Enter.
    if (site && !row.TopicUid.isEmpty() && site->GetTopicFromUID(row.TopicUid))
      item->setData(0, kTopicRole, row.TopicUid);
    AppServices().ProcessMessages();
  }
}

// Also false before BuildDeadLinksPage has created the check.
bool TZvMainFrameEnd::IsDeadLinkCheckRunning() const { return FDeadLinkCheck && FDeadLinkCheck->IsRunning(); }

// Sends the addresses of all rows to the worker and returns at once; DeadLinkRowChecked and
// DeadLinkCheckEnded do the rest as the signals arrive.
void TZvMainFrameEnd::btnStartDeadLinkCheckClick() {
  if (IsDeadLinkCheckRunning()) return;
  EnableDeadLinkCheckControls(false);
  SetStatus(lblDeadLinkCheckStatus, ZvTr("Search in progress, please wait..."), QString());
  imgOptOK->hide();
  imgOptKO->hide();
  imgOptDeadlinkWait->show();
  const int rows = lvwExternalLinks->topLevelItemCount();
  // The bar is set to the row number, which starts at 0: with 5 rows the range is 0 to 4 and the
  // last row fills it. The lower bound covers an empty list, where rows - 1 is -1.
  pgbOptLinkScan->setRange(0, std::max(0, rows - 1));
  pgbOptLinkScan->setValue(0);
  pgbOptLinkScan->show();
  QStringList urls;
  // Position in this list equals the row number, which is how an answer finds its row.
  for (int i = 0; i < rows; ++i) urls << lvwExternalLinks->topLevelItem(i)->text(1);
  FDeadLinkCount = 0;
  // Works on a copy, so the site's address filled in below is not kept for a later check on
  // another site. An address already set in the options has priority.
  TZvDeadLinkCheckOptions options = FDeadLinkOptions;
  if (TZvSite* site = CurrentSite(); site && options.SiteAddress.isEmpty()) options.SiteAddress = site->GetAbsoluteURL();
  FDeadLinkCheck->Start(urls, options);
}

// Handles one answer: the state stored here drives the row's colours and picture, and later the
// report.
void TZvMainFrameEnd::DeadLinkRowChecked(int row, const TZvLinkVerdict& verdict) {
  QTreeWidgetItem* item = lvwExternalLinks->topLevelItem(row);
  // An answer for a row that no longer exists is ignored.
  if (!item) return;
  pgbOptLinkScan->setValue(row);
  item->setText(0, verdict.Text);
  item->setData(0, kStateRole, int(verdict.State));
  if (verdict.State == TZvLinkState::Dead) ++FDeadLinkCount;
  lvwExternalLinks->scrollToItem(item);
}

// Ends the check: shows the result, records it in the site and gives the controls back.
void TZvMainFrameEnd::DeadLinkCheckEnded(int dead, bool stoppedEarly) {
  imgOptDeadlinkWait->hide();
  pgbOptLinkScan->hide();
  if (dead > 0) {
    QString text;
    // A number of dead links is shown only if the check ran to its end and the Internet answers;
    // otherwise the links may have failed for want of a connection, and the user is asked to
    // verify it. FInternetAvailable replaces the real test when it is set.
    if (!stoppedEarly && (FInternetAvailable ? FInternetAvailable() : IsInternetAvailable(3000, false))) {
      text = ZvTr("%d dead link(s) found");
      ReplaceFirst(text, QStringLiteral("%d"), QString::number(dead));
    } else {
      text = ZvTr("Please verify you have access to the Internet before to start a verification.");
    }
    SetStatus(lblDeadLinkCheckStatus, text, QStringLiteral("color:#d32f2f;font-weight:bold;"));
    imgOptKO->show();
  } else {
    SetStatus(lblDeadLinkCheckStatus, ZvTr("No dead link. Test successfully passed !"),
              QStringLiteral("color:#008000;font-weight:bold;"));
    imgOptOK->show();
  }
  if (TZvSite* site = CurrentSite()) {
    // Kept without marking the site modified; a site without other changes is saved now.
    TXMLTag* general = site->SettingsArea(QStringLiteral("site.general"));
    general->WriteDateTime(QStringLiteral("optimizer.deadlink.lastcheckdate"), QDateTime::currentDateTime());
    general->WriteBool(QStringLiteral("optimizer.deadlink.lastcheckpassed"), dead == 0);
    // With other changes pending, saving here would also write edits the user has not chosen to
    // save, so the result waits for the next save.
    if (!site->GetModified()) site->Save(true);
  }
  // Comes after the save, so the user cannot leave the page or start again before the result is
  // stored.
  EnableDeadLinkCheckControls(true);
}

// Called with false at the start and true at the end of a check. Blocking the back button, the
// tool buttons and the main window's steps keeps the user on the page, so the rows stay matched to
// the numbers the worker sends.
void TZvMainFrameEnd::EnableDeadLinkCheckControls(bool enable) {
  btnStartDeadLinkCheck->setEnabled(enable);
  btnOTDeadLinkBack->setEnabled(enable);
  for (QToolButton* b : {dvlPublish, dvlHost, dvlNotify, dvlLocalCopy, dvlOptimizationTools}) b->setEnabled(enable);
  // The frame can exist without a main window; then only its own buttons are switched.
  if (FMainForm) {
    FMainForm->EnabledStepButtons(enable, enable, enable, enable, enable);
    FMainForm->EnableBuildButtons(enable, enable, enable);
  }
}

void TZvMainFrameEnd::lvwExternalLinksDblClick(QTreeWidgetItem* item, int column) {
  // The state column opens nothing; column 1 opens the address, and the text and location columns
  // open the topic.
  if (!item || column <= 0) return;
  if (column == 1) {
    OpenAddress(item->text(1));
    return;
  }
  const QString uid = item->data(0, kTopicRole).toString();
  TZvSite* site = CurrentSite();
  // The topic is looked up again because it may have been deleted since the list was filled.
  if (uid.isEmpty() || !site || !site->GetTopicFromUID(uid)) return;
  if (site->GetSiteIsMultilingual()) {
    // The language comes from the location text; when none is found there, the current language
    // stays.
    const QString code = ExternalLinkLanguage(item->text(3));
    if (!code.isEmpty()) SelectSiteLanguage(code);
  }
  OpenOptimizerTopic(uid);
}

void TZvMainFrameEnd::btnOTDeadLinkBackClick() {
  pgcOTtests->setCurrentIndex(0);
  // Rebuilt on the way back so that the "Dead links" line shows the result of the check just made.
  BuildOptimizerList(true);
}

void TZvMainFrameEnd::SelectSiteLanguage(const QString& code) {
  if (!FMainForm || !FMainForm->pnlToolbar) return;
  const int index = FMainForm->GetLangIndex(code);
  // A code that is not among the site's languages changes nothing, and the topic then opens in the
  // current one.
  if (index < 0) return;
  FMainForm->pnlToolbar->cbxLangs->setCurrentIndex(index);
  // The language being edited follows; the frames refill at their next activation.
  if (TZvSite* site = CurrentSite()) site->SetFMLVars(code, false);
  FMainForm->ResetSkipActivates();
}

// Returns false, without moving, when there is no site, no main window or no topic with this uid.
bool TZvMainFrameEnd::OpenOptimizerTopic(const QString& uid) {
  TZvSite* site = CurrentSite();
  if (!site || !FMainForm) return false;
  const int index = site->GetTopicIndexFromUID(uid);
  if (index < 0) return false;
  // Topic entries are numbered from ztFirstTopic in the order of the site's topics: the topic at
  // index 2 is ztFirstTopic + 2.
  FMainForm->GotoFrame(zfTopics, ztFirstTopic + index);
  return true;
}

QString TZvMainFrameEnd::GetDeadLinksReport() const {
  QList<TZvDeadLinkReportRow> dead;
  for (int i = 0; i < lvwExternalLinks->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvwExternalLinks->topLevelItem(i);
    // Relies on the state kept in the row, not on the shown text, which is translated. Rows not
    // yet checked are left out.
    if (item->data(0, kStateRole).toInt() == int(TZvLinkState::Dead))
      dead.append({item->text(0), item->text(1), item->text(2), item->text(3)});
  }
  // The leading :: is needed: this method has the same name and hides the free function that
  // writes the report.
  return ::GetDeadLinksReport(dead);
}
