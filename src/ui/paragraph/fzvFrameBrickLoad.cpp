// Loading a paragraph into the panel: which pages show, and the values of the layout page,
// the product message and the search-engine and comments pages. Nothing here writes to the
// site, except the poll that the insertion of a poll object asks to attach.
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "fzvBrickCommands.h"
#include "fzvBrickFormOptions.h"
#include "fzvBrickMediaOptions.h"
#include "fzvBrickObjectSettings.h"
#include "fzvBrickWidgetOptions.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvControlHelpers.h"
#include "uzvItems.h"
#include "uzvParagraphPanelRules.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

QString Album() { return QStringLiteral("album"); }

// The data of every entry of a list ("caption=value" entries).
QStringList EntryData(const QComboBox* box) {
  QStringList entries;
  entries.reserve(box->count());
  for (int i = 0; i < box->count(); ++i) entries << box->itemData(i).toString();
  return entries;
}

QStringList EntryTexts(const QComboBox* box) {
  QStringList entries;
  entries.reserve(box->count());
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

// The id of the first of the site's polls, "" when it has none; found tells whether one of
// them has the id wanted.
QString SitePolls(TZvSite* site, const QString& wanted, bool& found) {
  found = false;
  const TXMLTag* polls = site ? site->XMLData()->FindTag(QStringLiteral("site.iserv.polls")) : nullptr;
  if (!polls || polls->Count() == 0) return {};
  for (const TXMLTag* poll : polls->Children())
    if (!wanted.isEmpty() && poll->GetAttr(QStringLiteral("id")) == wanted) found = true;
  return polls->Child(0)->GetAttr(QStringLiteral("id"));
}

} // namespace

void TZvFrameBrick::Load() {
  QScopedValueRollback<bool> updating(FUpdating, true);
  ResetValueLists();
  if (!FBrickVal || !FTopic) {
    SetControlsEnabled(this, {this}, false, true);
    return;
  }
  sbxFrameBrick->hide();
  const bool album = FTopic->GetType() == Album();
  for (QWidget* page : FPages) page->hide();
  SetControlsEnabled(this, {this}, true, true);
  const bool sidePanel = FTopic->BrickVal_GetPos(FBrickVal) == ZvBrickPosPanel;
  UpdateParagTitleLabel();
  LoadGeneralKeys(sidePanel);

  cbxParaObj->setEnabled(!album);
  btnGeneralizeTitle->hide();
  cbxParaObj->setCurrentIndex(0);
  LoadPicture(0, true);
  LoadObjectPages(album);
  FillObjectValueLists();
  WidgetOptions().LoadWidgetOptions();
  FormOptions().LoadChartTableForm();    // chart, table and form options
  ObjectSettings().LoadObjectSettings(); // object settings (paragraph/objects/)
  MediaOptions().LoadMediaOptions();     // media options (paragraph/objects/)

  FCurrentAdditionalObject = cbxParaObj->currentIndex();
  if (FCurrentAdditionalObject == 0 && !album) cpParaAddObject->show();
  cbxBrickLayout->setVisible(FCurrentAdditionalObject != 0);
  spinBrickLayout->setVisible(FCurrentAdditionalObject != 0);

  LoadItemPages(album);
  LoadComments(sidePanel);
  ParagraphCommands().LoadCommandControls();
  MediaOptions().LoadPlayerOptions();
  cpParaSettings->setVisible(!album);
  sbxFrameBrick->show();
  CollapseLabel(DVLabel1, IsCollapsed(cpParaSettings));
}

void TZvFrameBrick::LoadGeneralKeys(bool sidePanel) {
  TXMLTag* bv = FBrickVal;
  const bool album = FTopic->GetType() == Album();

  const QString layout = QString::number(bv->ReadInteger(QStringLiteral("design.layout"), FTopic->GetDefaultLayout()));
  cbxBrickLayout->setCurrentIndex(cbxBrickLayout->findText(layout));
  spinBrickLayout->setValue(qMax(0, cbxBrickLayout->currentIndex()));
  const int offset = bv->ReadInteger(QStringLiteral("design.offset"), 0);
  tbOffset->setValue(offset);
  tbWidth->setMaximum(12 - offset);
  tbWidth->setValue(bv->ReadInteger(QStringLiteral("design.width"), 12));

  cbxParaStyle->setEnabled(!album);
  btnEditCSSStyle->setEnabled(!album);
  if (cbxParaStyle->isEnabled())
    cbxParaStyle->setCurrentIndex(StyleEntryIndex(EntryData(cbxParaStyle), FTopic->BrickVal_GetCSSParaStyle(bv)));
  const int alert = cbxParagAlertColor->findText(bv->ReadString(QStringLiteral("design.alert.style"), QStringLiteral("alert-info")));
  cbxParagAlertColor->setCurrentIndex(qMax(0, alert));
  chkParagAlertShadow->setChecked(bv->ReadBool(QStringLiteral("design.alert.shadow"), false));
  chkParagAlertClose->setChecked(bv->ReadBool(QStringLiteral("design.alert.closebtn"), false));

  // The tab button: none in the side panel; inside a tab it takes the paragraph out.
  sbtParagTab->setVisible(!sidePanel);
  const bool insideTab = !sidePanel && FTopic->BrickVal_IsInsideTab(bv);
  sbtParagTab->setProperty("ImageIndex", insideTab ? 40 : 39);
  sbtParagTab->setToolTip(insideTab ? ZvTr("Remove this paragraph from the tab") : ZvTr("Add this paragraph to a tab"));
  tbWidth->setEnabled(!insideTab);
  tbOffset->setEnabled(!insideTab);

  cbxParaDisplay->setCurrentIndex(
      DisplayModeEntry(ReadSiteLocString(bv, QStringLiteral("generatedmode"), QStringLiteral("visible")), EntryTexts(cbxParaDisplay)));
  chkNoParagBSMargin->show();
  chkNoParagBSMargin->setEnabled(tbWidth->value() < 12);
  chkNoParagBSMargin->setChecked(bv->ReadBool(QStringLiteral("design.nomargin"), false));
  chkParagDarkText->setChecked(bv->ReadBool(QStringLiteral("design.darktext"), true));
  chkParagFullHeight->setChecked(bv->ReadBool(QStringLiteral("design.fullheight"), false));
  chkParagSlideEffect->setChecked(bv->ReadBool(QStringLiteral("design.bkg.fixed"), true));
  chkParagTopText->setChecked(bv->ReadBool(QStringLiteral("design.toptext"), false));
  const int opacity = bv->ReadInteger(QStringLiteral("design.bkg.opacity"), 10) - 1;
  cbxParagImgOpacity->setCurrentIndex(opacity >= 0 && opacity < cbxParagImgOpacity->count() ? opacity : -1);
  const int kind = !bv->ReadString(QStringLiteral("design.bkg.muid_mp4")).isEmpty() ? 2
                   : !bv->ReadString(QStringLiteral("design.bkg.muid")).isEmpty()   ? 1
                                                                                    : 0;
  cbxBkgParag->setCurrentIndex(kind);
  clrParagBkg1->SetSelected(HexToColor(bv->ReadString(QStringLiteral("design.bkg.color"), QStringLiteral("#000001"))));
  clrParagBkg2->SetSelected(HexToColor(bv->ReadString(QStringLiteral("design.bkg.color2"), QStringLiteral("#000001"))));
  chkParagBlurEffect->setChecked(bv->ReadInteger(QStringLiteral("design.bkg.blur"), 0) > 0);
  UpdateParallaxEnablers();
}

void TZvFrameBrick::LoadObjectPages(bool album) {
  TZvSite* site = FTopic->ParentSite();
  // The e-mailing service's button, which the subscription page depends on.
  btnQuiply->setVisible(site && site->GetIsQuiplyUsed() && !QuiplyHost().isEmpty());
  const bool pictureShown = !cpParaPic->isHidden();
  for (const TZvParagraphObjectRow& row : ParagraphObjectRows()) {
    QWidget* page = nullptr;
    for (QWidget* p : FPages)
      if (p->objectName() == QLatin1String(row.Page)) page = p;
    const QString element = QString::fromLatin1(row.Element);
    bool shown = !album && TZvTopic::BrickVal_GetFieldUsed(FBrickVal, element, false) &&
                 !(row.NeedsNoPicture && pictureShown);
    if (shown && element == QLatin1String("poll")) {
      shown = site && site->GetUseISPoll();
      if (shown) {
        const QString uid = FBrickVal->ReadString(QStringLiteral("poll.uid"));
        bool found = false;
        const QString first = SitePolls(site, uid, found);
        // Right after a poll object was inserted the site's first poll is attached. A poll
        // that is no longer among the site's hides the page but stays in the paragraph.
        if (!found && FPollCreate && !first.isEmpty()) {
          FBrickVal->WriteString(QStringLiteral("poll.uid"), first);
          found = true;
        }
        shown = found;
      }
    } else if (shown && element == QLatin1String("mailinglist")) {
      shown = (site && site->GetUseISMailingList()) || !btnQuiply->isHidden();
    }
    page->setVisible(shown);
    if (shown) cbxParaObj->setCurrentIndex(row.Entry);
  }
}

void TZvFrameBrick::LoadItemPages(bool album) {
  TZvSite* site = FTopic->ParentSite();
  TXMLTag* shopinfo = FItem ? FItem->FindTag(QStringLiteral("shopinfo")) : nullptr;
  chkUseProdMsg->setChecked(shopinfo && shopinfo->ReadBool(QStringLiteral("custom_msg_used"), false));
  const QString prompt = site ? site->_LC(QStringLiteral("User comments: post form message prompt")) : QString();
  edtProdTextLabel->setText(shopinfo ? ReadSiteLocString(shopinfo, QStringLiteral("custom_msg_label"), prompt) : prompt);
  edtProdTextDefaultValue->setText(shopinfo ? ReadSiteLocString(shopinfo, QStringLiteral("custom_msg_defval"), QString()) : QString());
  for (QWidget* w : std::initializer_list<QWidget*>{edtProdTextLabel, edtProdTextDefaultValue, lblProdTextLabel,
                                                     lblProdTextDefaultValue})
    w->setEnabled(chkUseProdMsg->isChecked());
  ShowPrice();

  const bool seo = album || (FTopic->GetType() == QLatin1String("catalogue") && FTopic->BrickVal_IsFirst(FBrickVal));
  cpParaItemSEO->setVisible(seo);
  if (seo && FItem) {
    edtMETATitle->setText(FTopic->Item_GetMeta(FItem, QStringLiteral("title"), QString()));
    mmoMETADescription->setPlainText(FTopic->Item_GetMeta(FItem, QStringLiteral("description"), QString()));
    edtTF->setText(FTopic->Item_GetMeta(FItem, QStringLiteral("filename"), QString()));
    edtTF->setPalette(QPalette());
    btnTFValidate->setEnabled(false);
    CheckItemSEO();
  }
}

TXMLTag* TZvFrameBrick::CommentTarget() const {
  if (!FTopic) return nullptr;
  const QString mode = FTopic->XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems"));
  return CommentOptionsOnParagraph(FTopic->GetType(), mode) ? FBrickVal : FItem;
}

void TZvFrameBrick::LoadComments(bool sidePanel) {
  const bool shown = !sidePanel && FTopic->GetEnableISBlog();
  cpParaBlog->setVisible(shown);
  if (!shown) return;
  const QString type = FTopic->GetType();
  TZvSite* site = FTopic->ParentSite();
  const bool expandedDefault =
      site && site->XMLData()->ReadBool(QStringLiteral("site.iserv.blog.config.expanded"), false);
  const bool onParagraph =
      CommentOptionsOnParagraph(type, FTopic->XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems")));
  TXMLTag* from = nullptr;
  if (type == QLatin1String("page")) {
    chkISNoBlog->setText(ZvTr("Disable the user comments for this paragraph"));
    chkISBlogClosed->setText(onParagraph ? ZvTr("Close comment posting on this paragraph (visitors can only read comments)")
                                         : ZvTr("Close comment posting on this page (visitors can only read comments)"));
    chkISNoBlog->setEnabled(onParagraph);
    chkISNoBlog->setChecked(onParagraph && FBrickVal->ReadBool(QStringLiteral("iserv.blog.disabled"), false));
    from = onParagraph ? FBrickVal : FItem;
  } else if (type == Album() || type == QLatin1String("catalogue")) {
    const bool pictures = type == Album();
    chkISNoBlog->setText(pictures ? ZvTr("Disable the user comments for this picture")
                                  : ZvTr("Disable the user comments for this item"));
    chkISBlogClosed->setText(pictures ? ZvTr("Close comment posting on this picture (visitors can only read comments)")
                                      : ZvTr("Close comment posting on this item (visitors can only read comments)"));
    chkISNoBlog->setChecked(FItem && FItem->ReadBool(QStringLiteral("iserv.blog.disabled"), false));
    from = FItem;
  } else {
    chkISNoBlog->setEnabled(false);
  }
  if (from) {
    chkISBlogClosed->setChecked(from->ReadBool(QStringLiteral("iserv.blog.closed"), false));
    chkISBlogExpanded->setChecked(from->ReadBool(QStringLiteral("iserv.blog.expanded"), expandedDefault));
  }
  chkISBlogClosed->setEnabled(!chkISNoBlog->isChecked());
  chkISBlogExpanded->setEnabled(!chkISNoBlog->isChecked());
}
