// Every window of the program on a laptop screen of 1366 x 768 pixels, at 100 % and at 125 %
// scale (1093 x 614 pixels for the windows): each top-level window, work frame and dialog opens
// inside the screen, leaving room for its title bar, with its OK, Cancel, Next, Finish and
// default buttons in view; the work frames fit the main window without scrolling. A table
// names every window class of the program; a window class the sources declare without a row
// fails the test, so a new dialog cannot be forgotten.
//
// The windows are opened by a second run of this program on a screen of that size (the
// platform's screen is chosen when the application starts): ScreenFitRun.DISABLED_* below.
// Run under xvfb-run with a 1366 x 768 screen and QT_QPA_PLATFORM=xcb (CTest ScreenFitXvfb),
// the windows open on that X display; otherwise on an offscreen screen of that size.
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <memory>

#include "fzvCustomForm.h"
#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVColorDialog.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvRegistrations.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvWindowAppServices.h"
#include "uzvTopic.h"
#include "uzvWorkFrames.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"

// The program's windows.
#include "fzvDialogAIQuery.h"
#include "fzvDialogAddFont.h"
#include "fzvDialogAddLanguage.h"
#include "fzvDialogAddLinkList.h"
#include "fzvDialogAddParagraph.h"
#include "fzvDialogAddPayment.h"
#include "fzvDialogAddProduct.h"
#include "fzvDialogBkgImgPos.h"
#include "fzvDialogBrowseIcon.h"
#include "fzvDialogBuildProgress.h"
#include "fzvDialogCalEvents.h"
#include "fzvDialogCaptcha.h"
#include "fzvDialogChangeTheme.h"
#include "fzvDialogChart.h"
#include "fzvDialogClausiaDocs.h"
#include "fzvDialogContact.h"
#include "fzvDialogCreateDirectory.h"
#include "fzvDialogCustItemStock.h"
#include "fzvDialogCustomSubProducts.h"
#include "fzvDialogDateSort.h"
#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogDuplicateItem.h"
#include "fzvDialogDuplicateProductInfo.h"
#include "fzvDialogEditAbbr.h"
#include "fzvDialogEditCard.h"
#include "fzvDialogEditImage.h"
#include "fzvDialogEditLink.h"
#include "fzvDialogEditLinkList.h"
#include "fzvDialogEditPlanPriceValue.h"
#include "fzvDialogEditTable.h"
#include "fzvDialogEditTimeline.h"
#include "fzvDialogEmailAccount.h"
#include "fzvDialogExportCatalogs.h"
#include "fzvDialogExportContacts.h"
#include "fzvDialogFormField.h"
#include "fzvDialogFormGDPR.h"
#include "fzvDialogFormSettings.h"
#include "fzvDialogGoTopButton.h"
#include "fzvDialogGoogleParam.h"
#include "fzvDialogHost.h"
#include "fzvDialogHtmlHead.h"
#include "fzvDialogISAdminLogin.h"
#include "fzvDialogISPollConfig.h"
#include "fzvDialogIServBlogConfig.h"
#include "fzvDialogIServDownloadFiles.h"
#include "fzvDialogIServFormConfig.h"
#include "fzvDialogIServMLConfig.h"
#include "fzvDialogImportCatalogs.h"
#include "fzvDialogImportOrderEmail.h"
#include "fzvDialogInput.h"
#include "fzvDialogLocaleSettings.h"
#include "fzvDialogLottieFiles.h"
#include "fzvDialogMegaMenuLinks.h"
#include "fzvDialogMetaProps.h"
#include "fzvDialogMondialRelayOptions.h"
#include "fzvDialogMorePrices.h"
#include "fzvDialogNotifyParams.h"
#include "fzvDialogOpenBkgVideo.h"
#include "fzvDialogOpenMediaPics.h"
#include "fzvDialogOrganizationInfo.h"
#include "fzvDialogParagPDFOptions.h"
#include "fzvDialogParagProps.h"
#include "fzvDialogPrintSaveAsPdf.h"
#include "fzvDialogProducts2Quiply.h"
#include "fzvDialogSearchReplace.h"
#include "fzvDialogSearchSelectTopic.h"
#include "fzvDialogSelectCountries.h"
#include "fzvDialogSelectUserAccounts.h"
#include "fzvDialogShareButtons.h"
#include "fzvDialogSiteMenu.h"
#include "fzvDialogSliderOptions.h"
#include "fzvDialogSplash.h"
#include "fzvDialogSupport.h"
#include "fzvDialogTitleAndText.h"
#include "fzvDialogToggleParagConfig.h"
#include "fzvDialogTopicMenu.h"
#include "fzvDialogTranslateMode.h"
#include "fzvDialogUpdateZarvo.h"
#include "fzvDialogWatermark.h"
#include "fzvFormImagePreview.h"
#include "uzvPictureDialogs.h"
#include "uzvServiceDialogs.h"

namespace test_ScreenFit {

// The site fields dialog, made in a file of its own (its header's names clash with those of
// the form field dialog).
QWidget* MakeSiteFieldsDialog(QWidget* owner);

namespace {

// Carries the tested scale from the ScreenFit test to the second run it starts. That run reads it
// back as a number: unset or not numeric gives 0, and the run then stops at its first assertion,
// so it cannot be started by hand without it.
const char* const kScreenFitScaleVariable = "ZV_SCREEN_FIT_SCALE";

// ---------------------------------------------------------------- what fits

// The room the window manager takes above a window for its title bar.
constexpr int kScreenFitTitleBar = 24;

// The command buttons of a window: those a user needs to end or go through it.
bool ScreenFitIsCommandButton(const QPushButton* b) {
  // Object names are compared with their exact case, which is why both "btnOK" and "btnOk" are
  // listed. A dialog that names such a button differently is still caught by its caption or by its
  // default flag.
  static const QSet<QString> names = {"btnOK",    "btnOk",  "btnCancel", "btnNext", "btnPrev",  "btnFinish",
                                      "btnClose", "btnYes", "btnNo",     "btnOK2",  "btnApply", "btnBack"};
  // English captions, as they read once the shortcut marks are taken out: "&Next >" is compared as
  // "Next >".
  static const QSet<QString> captions = {"OK", "Cancel", "Next >", "< Back", "Finish", "Close", "Yes", "No", "Apply"};
  QString caption = b->text();
  caption.remove(u'&');
  // One of the three signs is enough. A default button counts whatever its name and caption, so
  // "Send" or "Import" is checked too when Enter triggers it.
  return b->isDefault() || names.contains(b->objectName()) || captions.contains(caption.trimmed());
}

// The part of w that is on view: its rectangle cut by every container up to its window.
QRect ScreenFitShownPart(const QWidget* w) {
  // The rectangle stays in the coordinates of w through the whole walk, so the result can be
  // compared directly with w->rect().
  QRect r = w->rect();
  QPoint offset;
  // offset is the place of w inside the parent of p, so moving the parent's rectangle by -offset
  // puts it in the coordinates of w. An 80x25 button at 10,90 in a panel of 200x100 meets the
  // rectangle -10,-90 200x100 and keeps 80x10: its lower 15 rows are cut. The loop ends at the
  // window, so parentWidget() is not null inside it. Siblings lying over w are not considered.
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    offset += p->pos();
    r = r.intersected(p->parentWidget()->rect().translated(-offset));
  }
  // Empty when w lies wholly outside one of its containers, for example scrolled out of a scroll
  // area.
  return r;
}

// The window is of that class (also a class without meta-object of its own).
bool ScreenFitIsOfClass(const QWidget* w, const char* className) {
  // typeid of the dereferenced pointer gives the real class of the object, even when that class
  // has no Q_OBJECT. The comparison below relies on the name mangling of GCC and Clang, where a
  // class name is preceded by its length.
  const QByteArray mangled(typeid(*w).name());
  // "TZvDialogTaxes" has 14 letters and becomes "14TZvDialogTaxes". The length keeps a class with
  // a longer name that merely ends in the same letters from matching.
  QByteArray named = QByteArray::number(qstrlen(className));
  named.append(className);
  // A class inside a namespace has a closing E after its name in the mangled form, hence the
  // second ending. The meta-object reports the nearest class that has Q_OBJECT, so an object of a
  // subclass without it is also accepted under the name of its base.
  return QByteArray(w->metaObject()->className()) == className || mangled.endsWith(named) ||
         mangled.endsWith(QByteArray(named).append('E'));
}

// The page control of that name in frame (a QStackedWidget or a QTabWidget): the page it
// shows, then all its pages; empty when there is none.
QWidgetList ScreenFitPages(QWidget* frame, const char* name) {
  // The current page stands first and then appears again among all the pages: three pages give
  // four entries. Callers read entry 0 as the page on view and go through the pages from index 1.
  // A control without pages gives one null entry, not an empty list.
  QWidgetList pages;
  // The search goes through all descendants of the frame, and a stack of that name is preferred to
  // a tab control.
  if (auto* stack = frame->findChild<QStackedWidget*>(QLatin1String(name))) {
    pages << stack->currentWidget();
    for (int i = 0; i < stack->count(); ++i) pages << stack->widget(i);
  } else if (auto* tabs = frame->findChild<QTabWidget*>(QLatin1String(name))) {
    pages << tabs->currentWidget();
    for (int i = 0; i < tabs->count(); ++i) pages << tabs->widget(i);
  }
  return pages;
}

// The name of a page: the sheet a wrapping page stands for ("zvSheet"), else its own.
QString ScreenFitPageName(const QWidget* page) {
  // property() returns an invalid QVariant when the page has no such property; the page's own
  // object name is used then.
  const QVariant sheet = page->property("zvSheet");
  return sheet.isValid() ? sheet.toString() : page->objectName();
}

// Text for the failure messages: a rectangle of 1093 by 614 at the origin reads "1093x614 at 0,0".
QString ScreenFitRectText(const QRect& r) {
  return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What is wrong with a shown window on its screen; empty when it fits.
QStringList ScreenFitProblems(QWidget* window) {
  // The window must be shown and its layout settled before the call, since positions, frame and
  // button places are read as they are now.
  QStringList problems;
  // Screen and window sizes are both in device-independent pixels, so the scale needs no
  // conversion here. The available area leaves out what the desktop reserves, such as a panel.
  const QRect screen = window->screen()->availableGeometry();
  // The window with its frame lies on the screen; a window that is not maximised leaves room
  // for a title bar above it (the platform's own frame may be thinner than a desktop's).
  const QRect outline = window->frameGeometry();
  // One pixel for the rounding of a scaled screen (1366 / 1.25 = 1092.8).
  if (!screen.adjusted(-1, -1, 1, 1).contains(outline))
    problems << QStringLiteral("the window (%1) leaves the screen (%2)")
                    .arg(ScreenFitRectText(outline), ScreenFitRectText(screen));
  // With 614 pixels of available height a window may be at most 590 high (590 + 24 = 614); 591 is
  // reported. At 768 the limit is 744. This looks at the size alone; the position is covered by
  // the test above, and a maximised window is exempt because it fills the area by design.
  if (!window->isMaximized() &&
      (window->height() + kScreenFitTitleBar > screen.height() || window->width() > screen.width()))
    problems << QStringLiteral("the window (%1x%2) leaves no room for its title bar on the screen (%3)")
                    .arg(window->width())
                    .arg(window->height())
                    .arg(ScreenFitRectText(screen));
  // findChildren also returns the buttons of dialogs parented to this window, which b->window()
  // filters out. Buttons on hidden pages are skipped by isVisibleTo, so a window with several
  // pages has to be checked again on each page.
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (!b->isVisibleTo(window) || b->window() != window || !ScreenFitIsCommandButton(b)) continue;
    // The whole rectangle must be left: one pixel cut off by a container is already a problem.
    if (ScreenFitShownPart(b) != b->rect())
      problems << QStringLiteral("the button \"%1\" (%2) is not wholly in view").arg(b->text(), b->objectName());
  }
  // A window without command buttons gives no problem for that; only buttons that exist are
  // judged.
  return problems;
}

// ---------------------------------------------------------------- the program and its site

struct TFitContext {
  // Borrowed from the fixture, which owns the main window. The other pointers here belong to the
  // open site and are usable until the site is closed.
  TZvMainForm* Form = nullptr;
  TZvSite* Site = nullptr;
  // The home page of the site, handed to the dialogs that work on an ordinary page.
  TZvTopic* Page = nullptr;
  // The topic with the identifier "bakeShop", for the dialogs that need a shop page.
  TZvTopic* Shop = nullptr;
  // The first item of Page; BrickVal is looked up from it.
  TXMLTag* Item = nullptr;
  TXMLTag* BrickVal = nullptr;
  // The first item of Shop; ProductBrickVal is looked up from it, so the stock and sub-product
  // dialogs get data of a product and not of a plain paragraph.
  TXMLTag* Product = nullptr;
  TXMLTag* ProductBrickVal = nullptr;
  // Path of a real picture file of 1600x1200 pixels, larger than the screen both ways, so a window
  // that took the size of its picture would be reported.
  QString Picture;
  // Existing temporary directory that holds Picture; also given to the dialogs that ask for a
  // place to write to.
  QString Folder;
};

// How a row opens its window.
enum class TScreenFitOpen {
  Window, // made by the row, shown with show()
  Modal,  // opened modally by the row's function; checked while it is up
  Frame,  // a work frame of the main window (the row names the frame and its tags)
  // Docked and Base rows are there for the table test, which wants a row for each declared class;
  // both loops of the run pass over them.
  Docked, // a page docked in a work frame, checked with that frame
  Base,   // a base class that is never a window of its own
};

// Open decides which of the other members a row must fill in. The defaults let a row stop early: a
// Base row gives its name and kind and leaves the rest empty. Make and Run are called without a
// test, and calling an empty std::function throws, so a Window row needs Make and a Modal row
// needs Run.
struct TScreenFitRow {
  // The bare class name without namespace. It must be spelled as in the class declaration, because
  // it is compared with the scanned sources and with the class of the opened window.
  const char* ClassName;
  TScreenFitOpen Open;
  // Returns a new widget that is not yet shown. The run takes it over, shows it and deletes it
  // before the next row.
  std::function<QWidget*(TFitContext&)> Make = {}; // Window
  // Expected to return once its window is closed; the run closes the window from inside the modal
  // loop.
  std::function<void(TFitContext&)> Run = {};      // Modal
  // 0 stands for the main window's own row, which is checked separately before the frames.
  int FrameID = 0;                                 // Frame, Docked: the frame
  // Passed to GotoFrame one after the other, in this order. The order matters where a frame obeys
  // the tag at its first activation only.
  std::vector<int> Tags = {};                      // Frame: the pages to check
  // Frame: its page control, whose every page the tags and the side-menu buttons (clicked
  // once the frame shows) must show, but those that nothing shows.
  const char* PageControl = nullptr;
  // Object names of buttons, clicked in this order after the tags. Each must start with "dvl" and
  // show the page of the same name starting with "tab", since the run derives the page name that
  // way.
  std::vector<const char*> Menu = {};
  // Pages of PageControl that must stay out of view. The run fails if one of them shows up, so an
  // entry has to go once its page becomes reachable.
  std::vector<const char*> NeverShown = {};
};

// 60 sentences of 36 characters make 2160 characters, followed by 30 lines with forced breaks. A
// window that simply grows with its text is pushed past the screen in height, which a short
// message would not reveal.
QString ScreenFitLongText() {
  return QStringLiteral("A long message that a user may see. ").repeated(60) + QStringLiteral("<br><br>") +
         QStringLiteral("Another paragraph of the same message.<br>").repeated(30);
}

// Built at the first call and shared by the table test and the run. The functions in the rows do
// not run while the table is built, so the table test can read the names without a main window or
// an open site.
const std::vector<TScreenFitRow>& ScreenFitWindowTable() {
  using C = TFitContext;
  static const std::vector<TScreenFitRow> rows = {
      // The main window and its work frames (tags: the pages they show).
      {"TZvMainForm", TScreenFitOpen::Frame, {}, {}, 0, {}},
      {"TZvMainFrameStart", TScreenFitOpen::Frame, {}, {}, 10, {0}},
      {"TZvMainFrameSiteProps", TScreenFitOpen::Frame, {}, {}, 20, {0, 2, 3, 4, 6, 7}},
      {"TZvMainFrameBiz", TScreenFitOpen::Frame, {}, {}, 30, {0, 11, 3, 2, 4, 14, 12, 8, 5, 6, 10, 13},
       "tabECommerce"},
      {"TZvMainFrameBackOffice", TScreenFitOpen::Frame, {}, {}, 55, {0}},
      {"TZvMainFrameTopics", TScreenFitOpen::Frame, {}, {}, 40, {0, 1, 2, 60}},
      // Two pages have no tag: the side menu shows them.
      {"TZvMainFrameSettings", TScreenFitOpen::Frame, {}, {}, 45, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       "tabWebsiteSettings", {"dvlSmartPhone", "dvlSubscribe"}},
      // The tags choose a page at the first activation only; later the side menu does. The
      // template export page is never shown; the hosting button opens the hosting wizard.
      {"TZvMainFrameEnd", TScreenFitOpen::Frame, {}, {}, 50, {0, 2, 4}, "tabPublishMain",
       {"dvlPublish", "dvlLocalCopy", "dvlPerformances", "dvlOptimizationTools", "dvlNotify", "dvlPublish"},
       {"tabExportAsTemplate"}},
      // Pages docked in a frame: the frame's rows check them.
      {"TZvFrameBrick", TScreenFitOpen::Docked, {}, {}, 40},
      {"TZvDialogShopcartConfig", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogTaxes", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogPayments", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogShipments", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogRelatedProducts", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogOrderFormFields", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogOrganizationInfo", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogRebates", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogProducts", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogStockSettings", TScreenFitOpen::Docked, {}, {}, 30},
      {"TZvDialogIServWithdrawalConfig", TScreenFitOpen::Docked, {}, {}, 30},
      // Base classes.
      {"TZvCustomForm", TScreenFitOpen::Base},
      {"TZvCustomMainForm", TScreenFitOpen::Base},
      {"TZvShopPage", TScreenFitOpen::Base},
      // A frame shown only in place of one that could not be made.
      {"TZvPlaceholderFrame", TScreenFitOpen::Window,
       [](C&) -> QWidget* {
         // Made without an owner, so it is a top-level window; the context is not needed.
         return new TZvPlaceholderFrame(nullptr);
       }},
      // The dialogs.
      {"TZvDialogAIQuery", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         // The long text goes in as content, to see whether the dialog keeps its buttons in view
         // when there is much to show.
         return new TZvDialogAIQuery(c.Form, true, ScreenFitLongText(), QString("A question"), false);
       }},
      {"TZvDialogActivateCatalogCart", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogActivateCatalogCart(c.Form);
       }},
      {"TZvDialogAddFont", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogAddFont(c.Form);
       }},
      {"TZvDialogAddLanguage", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogAddLanguage(c.Form, QString(), QString(), QString());
       }},
      {"TZvDialogAddLinkList", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogAddLinkList(c.Form);
       }},
      {"TZvDialogAddParagraph", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogAddParagraph(c.Form, c.Page, 0, true);
       }},
      {"TZvDialogAddPayment", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogAddPayment(c.Form, QString());
       }},
      {"TZvDialogAddProduct", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogAddProduct(c.Form, c.Shop, -1);
       }},
      {"TZvDialogBkgImgPos", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogBkgImgPos(c.Form);
       }},
      {"TZvDialogBrowseIcon", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogBrowseIcon(c.Form, QString(), false);
       }},
      {"TZvDialogBuildProgress", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogBuildProgress(c.Form);
       }},
      {"TZvDialogCalEvents", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogCalEvents(c.Form, c.Page);
       }},
      {"TZvDialogCaptcha", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogCaptcha(c.Form, *c.Site);
       }},
      {"TZvDialogChangeTheme", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogChangeTheme(c.Form, false);
       }},
      {"TZvDialogChart", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogChart(c.Form, c.Page, c.BrickVal);
       }},
      {"TZvDialogClausiaDocs", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogClausiaDocs(c.Form);
       }},
      {"TZvDialogContact", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogContact(c.Form, 0);
       }},
      {"TZvDialogCreateDirectory", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogCreateDirectory(c.Form, "new site", "New site", c.Folder);
       }},
      {"TZvDialogCustItemStock", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         // Takes the value of a product in the shop; the chart and table rows use the one of the
         // home page instead.
         return new TZvDialogCustItemStock(c.Form, c.ProductBrickVal);
       }},
      {"TZvDialogCustomSubProducts", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogCustomSubProducts(c.Form, c.Shop, c.ProductBrickVal);
       }},
      {"TZvDialogDateSort", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogDateSort(c.Form, "News");
       }},
      {"TZvDialogDeleteTopicGroup", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogDeleteTopicGroup(c.Form, c.Page, true, false);
       }},
      {"TZvDialogDuplicateItem", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogDuplicateItem(c.Form, c.Page, 0);
       }},
      {"TZvDialogDuplicateProductInfo", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogDuplicateProductInfo(c.Form, c.Shop, c.Product);
       }},
      {"TZvDialogEditAbbr", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditAbbr(c.Form, "HTML");
       }},
      {"TZvDialogEditCard", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditCard(c.Form, c.Page, true, c.Picture);
       }},
      {"TZvDialogEditImage", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         // The last argument is a path for a result: OpenProgram writes photo.png into that
         // folder, but no edited.png.
         return new TZvDialogEditImage(c.Form, c.Picture, c.Picture, c.Folder + "/edited.png");
       }},
      {"TZvDialogEditLink", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditLink(c.Form, c.Page, QString(), true, true);
       }},
      {"TZvDialogEditLinkList", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditLinkList(c.Form, c.Page);
       }},
      {"TZvDialogEditPlanPriceValue", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditPlanPriceValue(c.Form, c.Page, true);
       }},
      {"TZvDialogEditTable", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditTable(c.Form, c.BrickVal);
       }},
      {"TZvDialogEditTimeline", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEditTimeline(c.Form, c.Page, true, c.Picture);
       }},
      {"TZvDialogEmailAccount", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogEmailAccount(c.Form);
       }},
      {"TZvDialogExportCatalogs", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogExportCatalogs(c.Form, c.Shop);
       }},
      {"TZvDialogExportContacts", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogExportContacts(c.Form, c.Site);
       }},
      {"TZvDialogFormField", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogFormField(c.Form, true, 1, false);
       }},
      {"TZvDialogFormGDPR", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogFormGDPR(c.Form);
       }},
      {"TZvDialogFormSettings", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogFormSettings(c.Form, c.Page);
       }},
      {"TZvDialogGoTopButton", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogGoTopButton(c.Form);
       }},
      {"TZvDialogGoogleParam", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogGoogleParam(c.Form, QString(), 0);
       }},
      {"TZvDialogHost", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogHost(c.Form);
       }},
      {"TzvDialogHtmlHead", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TzvDialogHtmlHead(c.Form, 0, QString("<meta name=\"x\" content=\"y\">"));
       }},
      {"TZvDialogISAdminLogin", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogISAdminLogin(c.Form, 0, *c.Site);
       }},
      {"TZvDialogISPollConfig", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogISPollConfig(c.Form, 0, *c.Site);
       }},
      {"TZvOkOnlyPollConfig",
       TScreenFitOpen::Modal,
       {},
       [](C& c) {
         // The window is made inside the called function, so there is no widget to return. The
         // driver in the run gets hold of it while it is up and checks its class there.
         ShowPollConfigDialog(c.Form, *c.Site, 0, true);
       }},
      {"TZvDialogIServBlogConfig", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogIServBlogConfig(c.Form, *c.Site);
       }},
      {"TZvDialogIServDownloadFiles", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogIServDownloadFiles(c.Form, *c.Site);
       }},
      {"TZvDialogIServFormConfig", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogIServFormConfig(c.Form, *c.Site);
       }},
      {"TZvDialogIServMLConfig", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogIServMLConfig(c.Form, *c.Site);
       }},
      {"TZvDialogImportCatalogs", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogImportCatalogs(c.Form, c.Shop, false);
       }},
      {"TZvDialogImportOrderEmail", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogImportOrderEmail(c.Form);
       }},
      {"TZvDialogInput", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogInput(c.Form, 0);
       }},
      {"TZvDialogLocaleSettings", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogLocaleSettings(c.Form, 1033, 0);
       }},
      {"TzvDialogLottieFiles", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TzvDialogLottieFiles(c.Form, 100);
       }},
      {"TZvDialogMegaMenuLinks", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogMegaMenuLinks(c.Form, QString(), false, QString());
       }},
      {"TZvDialogMetaProps", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogMetaProps(c.Form, c.Page, nullptr);
       }},
      {"TZvDialogMondialRelayOptions", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogMondialRelayOptions(c.Form);
       }},
      {"TZvDialogMorePrices", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogMorePrices(c.Form);
       }},
      {"TZvDialogNotifyParams", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogNotifyParams(c.Form);
       }},
      {"TZvDialogOpenBkgVideo", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogOpenBkgVideo(c.Form, c.Page, c.BrickVal);
       }},
      {"TZvDialogOpenMediaPics", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogOpenMediaPics(c.Form);
       }},
      {"TzvDialogParagPDFOptions", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TzvDialogParagPDFOptions(c.Form);
       }},
      {"TZvDialogParagProps", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogParagProps(c.Form, 0, c.Page, c.BrickVal, true);
       }},
      {"TZvDialogPrintSaveAsPdf", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogPrintSaveAsPdf(c.Form, c.Page);
       }},
      {"TZvDialogProducts2Quiply", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogProducts2Quiply(c.Form, *c.Site);
       }},
      {"TZvDialogSearchReplace", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSearchReplace(c.Form, "bread", c.Page);
       }},
      {"TZvDialogSearchSelectTopic", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSearchSelectTopic(c.Form, QString());
       }},
      {"TZvDialogSelectCountries", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSelectCountries(c.Form, "*", false);
       }},
      {"TZvDialogSelectUserAccounts", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSelectUserAccounts(c.Form, c.Page);
       }},
      {"TZvDialogShareButtons", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogShareButtons(c.Form, c.Page);
       }},
      {"TZvDialogSiteFields", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return MakeSiteFieldsDialog(c.Form);
       }},
      {"TZvDialogSiteMenu", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSiteMenu(c.Form, c.Page);
       }},
      {"TZvDialogSliderOptions", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSliderOptions(c.Form);
       }},
      {"TZvDialogSplash", TScreenFitOpen::Window,
       [](C&) -> QWidget* {
         // No owner, so the splash is a top-level window of its own and is not tied to the main
         // window.
         return new TZvDialogSplash(nullptr);
       }},
      {"TZvDialogSupport", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogSupport(c.Form);
       }},
      {"TZvDialogTitleAndText", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogTitleAndText(c.Form);
       }},
      {"TZvDialogToggleParagConfig", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogToggleParagConfig(c.Form);
       }},
      {"TZvDialogTopicMenu", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogTopicMenu(c.Form, c.Page, true);
       }},
      {"TZvDialogTranslateMode", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogTranslateMode(c.Form);
       }},
      {"TZvDialogUpdateZarvo", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogUpdateZarvo(c.Form, "14.0.1.100", "14.0.5.120");
       }},
      {"TZvDialogWatermark", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvDialogWatermark(c.Form, 0, c.Page);
       }},
      {"TZvFormImagePreview", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvFormImagePreview(c.Form, c.Picture);
       }},
      {"TDVColorDialog", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TDVColorDialog(c.Form, 0x3366CC, true);
       }},
      {"TZvSysDialogBrowsePicture", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         return new TZvSysDialogBrowsePicture(c.Form, c.Picture);
       }},
      {"TZvInputQueryForm", TScreenFitOpen::Window,
       [](C& c) -> QWidget* {
         // The prompt is the long text, so the input field and the buttons have to stay in view
         // below or beside it.
         return new TZvInputQueryForm("Zarvo", ScreenFitLongText(), "value", {}, c.Form);
       }},
      // The message boxes, as the program opens them: a long message.
      {"TZvMessageBox",
       TScreenFitOpen::Modal,
       {},
       [](C&) {
         // The row needs a box that really opens, so it uses a window services object of its own
         // instead of the HeadlessAppServices() the fixture resets. The object has to live until
         // the call returns, which is after the box is closed.
         TZvWindowAppServices services;
         services.MessageBox(ScreenFitLongText(), TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes);
       }},
      {"TZvDialogSME",
       TScreenFitOpen::Modal,
       {},
       [](C&) {
         // Blocks until the driver rejects the box; the answer is of no interest here.
         SMEMessageDlg(mtInformation, ScreenFitLongText(), smeOkCancel);
       }},
  };
  return rows;
}

// ---------------------------------------------------------------- the classes of the sources

// Every window class the sources of the program declare: the classes that derive, directly or
// through others, from a window class of Qt.
QStringList ScreenFitDeclaredWindowClasses() {
  // When the variable is not set, the folders below become "/src/app" and "/src/ui" at the root of
  // the disk. The scan then normally finds nothing, and the table test fails on the classes it
  // knows must be there.
  const QString source = qEnvironmentVariable("ZV_SOURCE_DIR");
  // Class name to the name of its first public base, as written in the source. Two classes of the
  // same name share one entry, and the one read last stays.
  QHash<QString, QString> parentOf;
  // A text match, not a parse: "class A final : public QDialog" gives A and QDialog. A struct, a
  // class whose first base is not public, or one with a macro between "class" and its name is not
  // matched, so a window declared like that would go unnoticed by the table test.
  const QRegularExpression declaration(QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+([\\w:]+)"));
  for (const char* folder : {"/src/app", "/src/ui"}) {
    // The .cpp files are read as well, because a dialog may be declared next to the function that
    // opens it.
    QDirIterator it(source + QLatin1String(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString text = QString::fromUtf8(zvtest::ReadBytes(it.next()));
      for (auto m = declaration.globalMatch(text); m.hasNext();) {
        const auto d = m.next();
        parentOf.insert(d.captured(1), d.captured(2));
      }
    }
  }
  // Where the walk up the bases has to end. Plain QWidget and QFrame are left out, so a class
  // derived from them is not taken for a window class.
  static const QSet<QString> qtWindows = {"QDialog", "QMainWindow",  "QFileDialog",  "QMessageBox", "QProgressDialog",
                                          "QWizard", "QInputDialog", "QColorDialog", "QFontDialog"};
  QStringList windows;
  // The map must be complete before this loop, since a class may be read before its base.
  for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
    QString base = it.value();
    // Climbs from base to base: with A from B and B from QDialog, the base of A goes from B to
    // QDialog, and A is listed. A base that was not scanned gives an empty name and ends the walk.
    // The limit of 20 steps ends it when names lead round in a circle.
    for (int depth = 0; depth < 20 && !base.isEmpty() && !qtWindows.contains(base); ++depth)
      base = parentOf.value(base);
    if (qtWindows.contains(base)) windows << it.key();
  }
  // A hash has no fixed order; sorting gives the failure messages the same order in each run.
  windows.sort();
  return windows;
}

// Compares the table with the sources both ways. It opens no window, so it needs neither the
// laptop screen nor the second process.
TEST(ScreenFitTable, NamesEveryWindowClassOfTheSources) {
  // The names checked next guard against a scan that finds too little: with an empty list, the
  // search for missing rows would pass without looking at anything.
  const QStringList declared = ScreenFitDeclaredWindowClasses();
  // The scan finds the kinds of windows it looks for.
  for (const char* known : {"TZvMainForm", "TZvDialogSiteMenu", "TDVColorDialog", "TZvMainFrameTopics",
                            "TZvSysDialogBrowsePicture", "TZvDialogTaxes"})
    EXPECT_TRUE(declared.contains(QLatin1String(known))) << known;
  QSet<QString> rows;
  for (const TScreenFitRow& row : ScreenFitWindowTable()) {
    // A second row for a class would vanish in the set, so it is looked for before the insertion.
    EXPECT_FALSE(rows.contains(QLatin1String(row.ClassName))) << "two rows for " << row.ClassName;
    rows.insert(QLatin1String(row.ClassName));
  }
  // This direction catches a new window class without a row.
  for (const QString& name : declared)
    EXPECT_TRUE(rows.contains(name)) << "no row for the window class " << name.toStdString();
  // This direction catches a row left behind after its class was renamed or removed. It also
  // catches a misspelt name, which would otherwise just look like an extra row.
  for (const QString& name : rows)
    EXPECT_TRUE(declared.contains(name)) << "a row for a class the sources no longer declare: " << name.toStdString();
}

// ---------------------------------------------------------------- the runs

// A screen of 1366 x 768 pixels; the windows see it divided by the scale.
QString ScreenFitScreenConfig(const QString& folder) {
  // A ratio of 1 keeps the screen at its full 1366x768, and QT_SCALE_FACTOR alone makes the scale:
  // at 1.25 the windows see 1366 / 1.25 = 1092.8 by 768 / 1.25 = 614.4, rounded to whole pixels.
  QJsonObject screen{{"name", "laptop"},     {"x", 0},  {"y", 0}, {"width", 1366}, {"height", 768}, {"logicalDpi", 96},
                     {"logicalBaseDpi", 96}, {"dpr", 1}};
  // The offscreen platform reads the file when the second run starts, so the folder has to outlive
  // that start; the caller passes its own test folder.
  const QString file = folder + QStringLiteral("/screen.json");
  zvtest::WriteBytes(file, QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
  return file;
}

// The parameter is the scale as text, so that the very same characters go into the environment and
// no number formatting comes between.
class ScreenFit : public zvtest::TempDirTest, public ::testing::WithParamInterface<const char*> {};

// Platform and scale are read when the application object is made, so the running process cannot
// change them for itself. The test prepares an environment, starts this same program in it for the
// one disabled test, and judges that run by its output and exit code.
TEST_P(ScreenFit, EveryWindowFitsALaptopScreen) {
  QProcess child;
  // A copy of the own environment, so whatever the tests need from it, such as library paths,
  // reaches the second run too.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // On an X display of that size (CTest's ScreenFitXvfb: xvfb-run -s "-screen 0 1366x768x24")
  // the windows open on it; elsewhere on an offscreen screen of that size.
  const QScreen* own = QGuiApplication::primaryScreen();
  // Both conditions are needed: on an X display of another size the second run would stop at its
  // check of the screen, so it gets an offscreen one instead.
  const bool display = QGuiApplication::platformName() == QLatin1String("xcb") && own &&
                       own->geometry().size() == QSize(1366, 768);
  if (display)
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  else
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + ScreenFitScreenConfig(Path()));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(GetParam()));
  // These two would change the result behind the tested scale: screen factors multiply with
  // QT_SCALE_FACTOR, and a font resolution makes texts and with them the layouts larger or
  // smaller.
  env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
  env.remove(QStringLiteral("QT_FONT_DPI"));
  env.insert(QString::fromLatin1(kScreenFitScaleVariable), QString::fromLatin1(GetParam()));
  // The sandbox of the Chromium engine does not start for the root user or in many containers,
  // where such tests often run.
  env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
  // Home and the XDG folders point into the test's folder, so settings stored by the user, for
  // example window sizes, do not decide the outcome, and the run leaves nothing in the real home.
  env.insert(QStringLiteral("HOME"), PathOf("home"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), PathOf("home/.config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), PathOf("home/.local/share"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), PathOf("home/.cache"));
  // Has to come before start(), which hands the environment to the new process.
  child.setProcessEnvironment(env);
  // Puts the test report and the warnings of Qt into one text, in the order they came.
  child.setProcessChannelMode(QProcess::MergedChannels);
  // Both arguments are needed: the filter picks the test, and without the other one a test with
  // the DISABLED_ prefix is not run even when it is named.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=ScreenFitRun.DISABLED_EveryWindowFits")});
  ASSERT_TRUE(child.waitForStarted());
  // The limit is in milliseconds, 6 minutes 40 seconds for all the windows together.
  const bool ended = child.waitForFinished(400000);
  // Read before the process is killed and also after a timeout, so the message shows how far the
  // run came.
  const QString output = QString::fromUtf8(child.readAll());
  if (!ended) child.kill();
  ASSERT_TRUE(ended) << "the windows' run did not end\n" << output.toStdString();
  // An exit code of 0 is not enough: GoogleTest also returns 0 when the filter matches no test,
  // for example after a rename. The text asks for exactly one passed test.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}

// One test for each scale: 100 % and 125 %.
INSTANTIATE_TEST_SUITE_P(Scales, ScreenFit, ::testing::Values("1", "1.25"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "1.25" becomes "1_25".
                           return QString::fromLatin1(info.param).replace(u'.', u'_').toStdString();
                         });

// The run on the laptop screen, started by ScreenFit above.
class ScreenFitRun : public zvtest::TempDirTest {
 protected:
  // The order matters: the folders are redirected first, then the settings are renewed and
  // written, and the hooks and the data module come last, before OpenProgram makes the main
  // window.
  void SetUp() override {
    // The folders are shared by the whole program, so the former ones are kept for TearDown.
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = zvtest::DataDir();
    f.DataDir = PathOf("user");
    f.SitesDir = PathOf("sites") + u'/';
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    QDir().mkpath(PathOf("sites"));
    // Nothing reaches out: the links file is local, the news check done.
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\n");
    // Drops the settings in use, so the writes below are made after the change of folders and do
    // not go to settings opened earlier.
    SetSettingsIni(nullptr);
    SettingsIni().WriteInteger("Updates", "BlogPostCount", 0);
    SettingsIni().WriteDateTime("Updates", "LastBlogPostCountCheck", QDateTime::currentDateTime());
    SetMainFormArguments({});
    HeadlessAppServices().Reset();
    RegisterProgramHooks();
    // Made before the main window and, in TearDown, released after it.
    FDataModule = std::make_unique<TDataModule1>();
  }
  // Undoes SetUp and OpenProgram in reverse: site, main window, data module, then the shared
  // state. The order keeps things alive for those that still use them.
  void TearDown() override {
    // The main window is missing when the test stopped before OpenProgram, as it does without the
    // scale variable.
    if (FForm) {
      FForm->CloseSite(true);
      FForm.reset();
    }
    FDataModule.reset();
    ClearWorkFrameClasses();
    // The site is gone by now, so the services must not keep a pointer to it.
    AppServices().SetCurrentSite(nullptr);
    HeadlessAppServices().Reset();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
    // Comes last, once the windows and settings that use files in the temporary folder are closed.
    TempDirTest::TearDown();
  }

  // The main window on a site of the template gallery (pages and a shop).
  void OpenProgram(TFitContext& c) {
    // An ASSERT in here leaves this method but not the test that called it. c.Form is set only
    // after the site has opened, which is what the caller looks at.
    FForm = std::make_unique<TZvMainForm>();
    FForm->FNoSound = true;
    // Ends in a slash, because the name of the site file is appended to it directly.
    const QString root = PathOf("sites/bakery/");
    // RestoreSite returns a text, and an empty one is taken as success; otherwise the comparison
    // prints what it returned.
    ASSERT_EQ(TZvSiteArchives::RestoreSite(zvtest::DataDir() + "/gallery/bakery/bakery.zva", root), QString());
    ASSERT_TRUE(FForm->OpenSite(root + "site14.xml", false, false, false));
    c.Form = FForm.get();
    c.Site = FForm->CurrentSite();
    ASSERT_NE(c.Site, nullptr);
    // Gives the headless services the same site the main window has open; TearDown takes it back.
    HeadlessAppServices().SetCurrentSite(c.Site);
    c.Page = c.Site->GetHomePage();
    c.Shop = c.Site->GetTopicFromUID("bakeShop");
    ASSERT_NE(c.Page, nullptr);
    ASSERT_NE(c.Shop, nullptr);
    const TXMLTags items = c.Page->Item_GetAllItems();
    // front() on an empty list is undefined, so the list is checked first; the same goes for the
    // products below.
    ASSERT_FALSE(items.empty());
    c.Item = items.front();
    c.BrickVal = c.Page->Item_GetFirstBrickVal(c.Item);
    const TXMLTags products = c.Shop->Item_GetAllItems();
    ASSERT_FALSE(products.empty());
    c.Product = products.front();
    c.ProductBrickVal = c.Shop->Item_GetFirstBrickVal(c.Product);
    // Drawn here, so the test needs no picture file of its own.
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    c.Folder = PathOf("pictures");
    // QImage::save does not create directories, so the folder is made before the picture is saved.
    QDir().mkpath(c.Folder);
    c.Picture = c.Folder + "/photo.png";
    ASSERT_TRUE(picture.save(c.Picture));
  }

  TZvFolders FSaved;
  // Declared before FForm: members are destroyed in reverse order, so the main window goes first
  // even if TearDown did not release it.
  std::unique_ptr<TDataModule1> FDataModule;
  std::unique_ptr<TZvMainForm> FForm;
};

// Checks the main window, then its work frames page by page, then each dialog. One problem does
// not stop the run: most findings are added as failures, so a single run reports as many windows
// as possible.
TEST_F(ScreenFitRun, DISABLED_EveryWindowFits) {
  const double scale = qEnvironmentVariable(kScreenFitScaleVariable).toDouble();
  ASSERT_GT(scale, 0) << "started by ScreenFit";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Proves that screen and scale took effect; on a larger screen the checks below would pass
  // without meaning anything. The tolerance of 1 is for the rounding: 1092.8 may appear as 1093.
  ASSERT_NEAR(screen.width(), 1366 / scale, 1);
  ASSERT_NEAR(screen.height(), 768 / scale, 1);
  TFitContext c;
  OpenProgram(c);
  ASSERT_NE(c.Form, nullptr);

  // The main window, as it opens at the first start, and each frame on each of its pages:
  // the frame needs no scrolling and its command buttons are in view.
  TZvMainForm& w = *c.Form;
  // The window must be shown before the frames are visited, because hidden widgets do not get
  // their final layout.
  w.show();
  QApplication::processEvents();
  for (const QString& p : ScreenFitProblems(&w)) ADD_FAILURE() << "TZvMainForm: " << p.toStdString();
  for (const TScreenFitRow& row : ScreenFitWindowTable()) {
    // Leaves out the row of the main window itself, whose frame number is 0 and which was checked
    // just above.
    if (row.Open != TScreenFitOpen::Frame || row.FrameID == 0) continue;
    // Names of the pages this frame has shown so far, in lower case; the tags and the menu buttons
    // both add to it through check().
    QSet<QString> shown;
    // The frame as it shows now: it fits the window, and the page its page control shows is
    // counted.
    const auto check = [&] {
      // Several passes, because handling a layout event can post further ones; after a single pass
      // the sizes could still be changing.
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      TZvCustomMainForm* frame = w.GetActiveFrame();
      // An ASSERT in the lambda ends this one check only; the loops around it go on with the next
      // page.
      ASSERT_NE(frame, nullptr);
      ASSERT_EQ(frame->FFrameID, row.FrameID);
      EXPECT_TRUE(ScreenFitIsOfClass(frame, row.ClassName));
      // Notes the page that really came up, not the one that was asked for, so a tag that leads to
      // the wrong page does not count as coverage.
      if (row.PageControl) {
        const QWidgetList pages = ScreenFitPages(frame, row.PageControl);
        ASSERT_FALSE(pages.isEmpty()) << row.PageControl;
        ASSERT_NE(pages.first(), nullptr);
        shown << ScreenFitPageName(pages.first()).toLower();
      }
      // The frame sits in a scroll area. The maximum of its scroll bar is the part that does not
      // fit: 650 pixels of content in a view of 600 give 50, and 0 means no scrolling is needed.
      auto* sheet = qobject_cast<QScrollArea*>(w.PageControlMain->currentWidget());
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->verticalScrollBar()->maximum(), 0)
          << "the frame takes " << sheet->widget()->height() << " pixels of height, the window gives "
          << sheet->viewport()->height();
      EXPECT_EQ(sheet->horizontalScrollBar()->maximum(), 0)
          << "the frame takes " << sheet->widget()->width() << " pixels of width, the window gives "
          << sheet->viewport()->width();
      // The main window is examined again for each page, since the command buttons of that page
      // are visible only now.
      for (const QString& p : ScreenFitProblems(&w)) ADD_FAILURE() << p.toStdString();
    };
    for (int tag : row.Tags) {
      SCOPED_TRACE(QStringLiteral("%1, page %2").arg(QLatin1String(row.ClassName)).arg(tag).toStdString());
      w.GotoFrame(row.FrameID, tag);
      check();
    }
    // Runs after the tags, when the frame is already the active one; the button is looked up in it
    // each time.
    for (const char* button : row.Menu) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(row.ClassName), QLatin1String(button)).toStdString());
      auto* b = w.GetActiveFrame()->findChild<QAbstractButton*>(QLatin1String(button));
      ASSERT_NE(b, nullptr);
      // click() also works on a hidden button, so without this check a page the user cannot reach
      // would count as shown.
      ASSERT_TRUE(b->isVisibleTo(w.GetActiveFrame()));
      b->click();
      check();
      // The button shows its own page ("dvlNotify": "tabNotify").
      EXPECT_TRUE(shown.contains(QString(QLatin1String("tab") + QLatin1String(button).mid(3)).toLower()));
    }
    // Without a page control there is nothing to compare with the pages shown.
    if (!row.PageControl) continue;
    // Entry 0 repeats the current page, so the loop starts at 1, and a size above 1 means that the
    // control has at least one page.
    const QWidgetList pages = ScreenFitPages(w.GetActiveFrame(), row.PageControl);
    ASSERT_GT(pages.size(), 1) << row.PageControl;
    for (int i = 1; i < pages.size(); ++i) {
      const QString page = ScreenFitPageName(pages.at(i)).toLower();
      // Without a name a page could not be told from the others in the set.
      ASSERT_FALSE(page.isEmpty()) << row.ClassName << ": a page without a name";
      const bool never = std::any_of(row.NeverShown.begin(), row.NeverShown.end(),
                                     [&](const char* n) { return page == QString::fromLatin1(n).toLower(); });
      // Fails both ways: for a page that neither a tag nor a button brought up, and for one listed
      // as never shown that did come up. A page newly added to a frame thus asks for a tag, a
      // button or an entry in the list.
      EXPECT_EQ(shown.contains(page), !never)
          << row.ClassName << ": the page " << page.toStdString() << (never ? " was shown" : " was never shown");
    }
  }

  // The dialogs, each on its own.
  for (const TScreenFitRow& row : ScreenFitWindowTable()) {
    // Adds the class name to each failure below, whose own texts speak only of "the window".
    SCOPED_TRACE(row.ClassName);
    if (row.Open == TScreenFitOpen::Window) {
      // Becomes null by itself if the window is deleted while events are handled, so the deletion
      // at the end does not touch a dead object.
      QPointer<QWidget> window;
      {
        // What a window asks while it is made (a hint, a file to open) is answered Cancel.
        const zvtest::ModalDriver::Step cancel = [](QWidget* asked) {
          if (auto* d = qobject_cast<QDialog*>(asked)) d->done(QDialog::Rejected);
        };
        // Eight equal steps, for a constructor that asks more than once. The driver ends with this
        // block, before the window is shown, so it cannot dismiss the very window under test.
        zvtest::ModalDriver answers(std::vector<zvtest::ModalDriver::Step>(8, cancel));
        window = row.Make(c);
      }
      ASSERT_FALSE(window.isNull());
      EXPECT_TRUE(ScreenFitIsOfClass(window, row.ClassName));
      window->show();
      // The same passes as for the frames, to let the layout settle before measuring.
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      for (const QString& p : ScreenFitProblems(window)) ADD_FAILURE() << p.toStdString();
      if (window) {
        window->hide();
        // Deleted at once and not left to the main window that owns most of them, so an old dialog
        // is not still around when the next row opens.
        delete window.data();
      }
    } else if (row.Open == TScreenFitOpen::Modal) {
      // Filled while the window is up and reported after Run has returned, when the window itself
      // may be gone.
      QStringList problems;
      bool seen = false;
      // The step is called from inside the modal loop that Run starts; it refers to local
      // variables, which outlive that call.
      zvtest::ModalDriver driver({[&](QWidget* box) {
        seen = true;
        EXPECT_TRUE(ScreenFitIsOfClass(box, row.ClassName));
        problems = ScreenFitProblems(box);
        // Ends the modal loop; without it Run would not come back.
        if (auto* d = qobject_cast<QDialog*>(box)) d->done(QDialog::Rejected);
      }});
      row.Run(c);
      // If the function returned without opening a window, the list of problems would be empty and
      // look like a fit, so the opening is checked separately.
      EXPECT_TRUE(seen) << "the window did not open";
      for (const QString& p : problems) ADD_FAILURE() << p.toStdString();
    }
  }
}

} // namespace

} // namespace test_ScreenFit
