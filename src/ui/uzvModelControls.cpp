/*
 * Marks labels with a new-feature hint and fills the combo box of e-mail accounts.
 * ShowNewFeatureHint keeps a link number in a property of the label and puts an event filter on
 * it; at a click the filter reads the number back, and OnlineLinkUrl turns it into an address
 * through the key table and the maker's options file. The address is thus looked up at the click,
 * not when the label is set up.
 */
#include "uzvModelControls.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvEmailAccounts.h"
#include "uzvServiceLinks.h"
#include "uzvSiteLanguages.h"
#include "uzvViewerLaunch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys of the maker's link table, by link number (1 is the section).
const QString kLinkKeys[] = {
    u"General"_s, u"WebSite"_s, u""_s, u"ProductInfo"_s, u"MailSupport"_s, u"Help"_s,
    u"PublishHelp"_s, u"Download"_s, u""_s, u"OrderConfigHlp"_s, u"FeatureChart"_s,
    u"VersionHistory"_s, u"SearchEngineInfo"_s, u""_s, u"ShopcartSettings"_s, u"JSRegExp"_s,
    u"MetatagHelp"_s, u"SysFieldHelp"_s, u"MultilingualHelp"_s, u"HostsHlp"_s, u"SiteProblems"_s,
    u"LanguageHlp"_s, u"NoStart"_s, u"ExportHelp"_s, u"IServiceHelp"_s, u"ISBlogHelp"_s,
    u"ISFormHelp"_s, u"ISMailingHelp"_s, u"ECommerceHelp"_s, u"ShipmentHelp"_s,
    u"EmailOrderHelp"_s, u"GoogleHelp"_s, u"AdsHelp"_s, u"BackupHelp"_s, u"StartStepHelp"_s,
    u"ThemeStepHelp"_s, u"TopicStepHelp"_s, u"OptionStepHelp"_s, u"PublishStepHelp"_s,
    u"NewVerFeatures"_s, u"Translator"_s, u"RebatesHelp"_s, u"ZVOrder2Mail"_s, u"DataLostHelp"_s,
    u"SubProductHelp"_s, u"ISPollHelp"_s, u"V5MigrationHelp"_s, u"SitesTemplates"_s,
    u"WatermarkHelp"_s, u"ISDownloadFilesHelp"_s, u"LinksHelp"_s, u"SiteMenuHelp"_s,
    u"SiteFooterHelp"_s, u"SiteOptimizerHelp"_s, u"TopicGroupHelp"_s, u"TopicArticleHelp"_s,
    u"SiteRobotsHelp"_s, u"SiteHTaccessHelp"_s, u"SiteErrorsHelp"_s, u"SitePageIntroHelp"_s,
    u"ParagDisplayHelp"_s, u"ParagDatestampHelp"_s, u"GAIpMaskingHelp"_s, u"MetaGeneratorHelp"_s,
    u"BrowserColorHelp"_s, u"GoogleMapsHelp"_s, u"SmartphoneRules"_s, u"SmartphoneLinks"_s,
    u"PlanPriceHlp"_s, u"ParallaxHlp"_s, u"ParagImportHlp"_s, u"TopicLocalMenu"_s,
    u"SecureSiteHlp"_s, u"PayPalUploadHlp"_s, u"GDPRHelp"_s, u"FoldingParagHlp"_s,
    u"SitemapHlp"_s, u"BkgVideoHlp"_s, u"WebFontHlp"_s, u"FBPixelHlp"_s, u"CaptchaHlp"_s,
    u"SaleFilesHelp"_s, u"RealtimeStockHlp"_s, u"SmartphoneFloatObjHlp"_s, u"BkgParagImgHelp"_s,
    u"CustomSLHelp"_s, u"SliderHelp"_s, u"WebPHelp"_s, u"LazyLoadHelp"_s, u"LottieHelp"_s, u""_s,
    u"SavePdfHelp"_s, u"QRCodeHelp"_s, u"SubProdcutImgHelp"_s, u"BizAccountsHelp"_s,
    u"ParagLinkBtnHelp"_s, u"AuthorDateHelp"_s, u"VideoObjHelp"_s, u"VersioningHelp"_s,
    u"JPEGPHelp"_s, u"OnlineOrdersHlp"_s, u"FileAttachmentsHlp"_s, u"BookingsHlp"_s
};

// The address of a numbered link: its key in [General] of the maker's options file, the
// interface language put in where the address asks for it.
QString OnlineLinkUrl(int linkId) {
  // Link numbers count from 1 and the array from 0, so link 2 reads kLinkKeys[1], "WebSite".
  // Number 1 is the section name and is refused, as are numbers past the table's end and those
  // with an empty key; the result is then an empty text.
  if (linkId < 2 || linkId >= int(std::size(kLinkKeys)) + 1 || kLinkKeys[linkId - 1].isEmpty()) return QString();
  QString url = ReadIniString(MakerOptionsFile(), kLinkKeys[0], kLinkKeys[linkId - 1], QString(), 200);
  // An address that already holds one of these language parts is returned before either marker is
  // looked for.
  if (url.contains("/fr"_L1) || url.contains("/en"_L1)) return url;
  // The marker's 5 characters are cut out and the address returned at once, so a "$LC" in the same
  // address stays.
  const qsizetype nop = url.indexOf("$NOP$"_L1, 0, Qt::CaseInsensitive);
  if (nop >= 0) return url.remove(nop, 5);
  // Only the first "$LC", in whatever case, is replaced: with the language code "en", "x/$LC/y"
  // becomes "x/en/y".
  const qsizetype lc = url.indexOf("$LC"_L1, 0, Qt::CaseInsensitive);
  if (lc >= 0) url.replace(lc, 3, GetUILangCode());
  return url;
}

const char* const kLinkProperty = "zvNewFeatureLink";

// Opens the link kept in the label's property when the label is clicked.
class TNewFeatureClick : public QObject {
public:
  explicit TNewFeatureClick(QObject* parent) : QObject(parent) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The base class does not consume the event, so the label still handles the release itself.
    // The number is read at each click, so a later change of the property takes effect; a missing
    // property reads as 0 and opens nothing.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      const int linkId = watched->property(kLinkProperty).toInt();
      if (linkId > 0) {
        OpenWebAddressOrTell(OnlineLinkUrl(linkId));
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

void ShowNewFeatureHint(QLabel* control, int position, int linkId, const QDate& today) {
  if (!control) return;
  if (!IsNewFeaturePeriod(today)) {
    control->hide();
    return;
  }
  if (linkId > 0) {
    control->setCursor(Qt::PointingHandCursor);
    control->setProperty(kLinkProperty, linkId);
    if (!control->findChild<TNewFeatureClick*>(QString(), Qt::FindDirectChildrenOnly))
      control->installEventFilter(new TNewFeatureClick(control));
  }
  const QString text = NewFeatureHintText(control->text(), position);
  // The label moves only together with a change of its text; when the text is already right, its
  // place is left alone.
  if (text != control->text()) {
    control->setText(text);
    if (position > 0) control->move(position, control->y());
  }
}

void FillComboBoxWithAccounts(QComboBox* AComboBox, bool ASelectDefault) {
  if (!AComboBox) return;
  const QStringList choices = TZvEmailAccount::GetAccountChoices();
  AComboBox->clear();
  AComboBox->addItems(choices);
  // Only the caption shown in row 0 is translated. The default is looked up in the untouched
  // choices, whose positions equal the combo's rows because they were added in the same order.
  AComboBox->setItemText(0, ZvTr("PHP mail() function of your host"));
  AComboBox->setCurrentIndex(TZvEmailAccount::GetAccountChoiceIndex(choices, ASelectDefault));
}
