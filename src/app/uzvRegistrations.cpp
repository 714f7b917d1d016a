#include "uzvRegistrations.h"

#include <QtWidgets/QLineEdit>

#include "fzvDialogAIQuery.h"
#include "fzvDialogBrowseIcon.h"
#include "fzvDialogCalEvents.h"
#include "fzvDialogChangeTheme.h"
#include "fzvDialogGoTopButton.h"
#include "fzvDialogWatermark.h" // watermarks
#include "fzvDialogEditLink.h"
#include "fzvDialogEditImage.h"
#include "fzvDialogHost.h"
#include "fzvDialogSME.h"
#include "fzvDialogSiteFields.h"
#include "fzvDialogSiteMenu.h"
#include "fzvMainForm.h"
#include "fzvMainFrameBackOffice.h" // back-office frame
#include "fzvMainFrameEnd.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "fzvThemeExpertPage.h"
#include "uzvSettingsFrameRegistration.h"
#include "uzvShopFrameRegistration.h"
#include "uzvTopicsFrameRegistration.h"
#include "sDVColorDialog.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvBodyHooks.h"
#include "uzvCartFiles.h"
#include "uzvCodeEditors.h"
#include "uzvDesignURLs.h"
#include "uzvDirectories.h"
#include "uzvEditorDialogs.h"
#include "uzvFormContext.h"
#include "uzvGeneratePage.h"
#include "uzvGroupCalendarPages.h"
#include "uzvMediaLib.h"
#include "uzvMergeFinish.h"
#include "uzvMergeState.h"
#include "uzvPageFrame.h"
#include "uzvProductDialogs.h"
#include "uzvParagraphObjects.h"
#include "uzvRenderHooks.h"
#include "uzvSite.h"
#include "uzvSiteAuditHooks.h"
#include "uzvSiteBuildHooks.h"
#include "uzvServiceDialogs.h"
#include "uzvSiteServices.h"
#include "uzvSiteSettingsFooters.h"
#include "uzvSiteSettingsPage.h"
#include "uzvSiteTextExchange.h"
#include "uzvTheme.h"
#include "uzvTopicDialogs.h"
#include "uzvTopicManagement.h"
#include "uzvWorkFrames.h"

namespace {

constexpr TZvHookStage kStart = TZvHookStage::StartUp;
constexpr TZvHookStage kWindow = TZvHookStage::MainWindow;

bool AllParagraphObjectsRegistered() {
  for (int i = 0; i < ZvParaObjectCount; ++i)
    if (!IsParagraphObjectRegistered(TZvParaObject(i))) return false;
  return true;
}

bool BuiltWorkFramesRegistered() {
  for (const char* name :
       {"TZvMainFrameStart", "TZvMainFrameSiteProps", "TZvMainFrameBiz", "TZvMainFrameBackOffice", "TZvMainFrameTopics", "TZvMainFrameSettings",
        "TZvMainFrameEnd"})
    if (!IsWorkFrameClassRegistered(QString::fromLatin1(name))) return false;
  return true;
}

} // namespace

const std::vector<TZvHookEntry>& ProgramHooks() {
  // clang-format off
  static const std::vector<TZvHookEntry> table = {
      // The seam to the application.
      {"SetAppServices", "base", "main (window services)", kWindow, [] { return &AppServices() != &HeadlessAppServices(); }},
      // The site model.
      {"SetSiteThemeFactory", "model", "RegisterSiteTheme", kStart, HasSiteThemeFactory},
      {"SetSiteMediaLibFactory", "model", "RegisterMediaHooks", kStart, HasSiteMediaLibFactory},
      {"SetSiteCaptchaBuilder", "model", "RegisterMediaHooks", kStart, HasSiteCaptchaBuilder},
      {"SetSitePageFNFunc", "model", "RegisterRenderHooks", kStart, HasSitePageFNFunc},
      {"SetTopicPageFNFunc", "model", "RegisterRenderHooks", kStart, HasTopicPageFNFunc},
      {"SetSitePageFileNameFunc", "model", "RegisterRenderHooks", kStart, HasSitePageFileNameFunc},
      {"SetDesignToolbarBuilder", "model", "RegisterRenderHooks", kStart, HasDesignToolbarBuilder},
      {"SetSiteServiceFiles", "model", "RegisterBuilderHooks", kStart, HasSiteServiceFiles},
      {"TZvSiteAuditHooks::GetTopicsWithoutFilename", "model", "RegisterBuilderHooks", kStart, [] { return bool(SiteAuditHooks().GetTopicsWithoutFilename); }},
      {"TZvSiteAuditHooks::GetTopicsWithoutMetaTitle", "model", "RegisterBuilderHooks", kStart, [] { return bool(SiteAuditHooks().GetTopicsWithoutMetaTitle); }},
      {"TZvSiteAuditHooks::GetTopicsWithoutMetaDescr", "model", "RegisterBuilderHooks", kStart, [] { return bool(SiteAuditHooks().GetTopicsWithoutMetaDescr); }},
      {"TZvSiteAuditHooks::GetTopicsWithoutAltOnImages", "model", "RegisterBuilderHooks", kStart, [] { return bool(SiteAuditHooks().GetTopicsWithoutAltOnImages); }},
      {"TZvSiteAuditHooks::GetMenuOptimizations", "model", "RegisterBuilderHooks", kStart, [] { return bool(SiteAuditHooks().GetMenuOptimizations); }},
      {"TZvSiteAuditHooks::GetExternalURLs", "model", "RegisterBuilderHooks", kStart, [] { return bool(SiteAuditHooks().GetExternalURLs); }},
      {"SetSystemDarkModeProbe", "model", "RegisterAppHooks", kStart, HasSystemDarkModeProbe},
      {"SetSiteHost", "model", "TZvMainForm (constructor)", kWindow, HasSiteHost},
      {"SetGitOutputSink", "model", "TZvVersioningPage (while shown)", TZvHookStage::WhileShown, nullptr},
      {"SetSitePictureResizer", "model", "built in (Qt's scaling)", TZvHookStage::BuiltIn, nullptr},
      // The media library.
      {"TZvMediaSlideHooks::SlideList", "media", "RegisterSiteTheme", kStart, [] { return bool(MediaSlideHooks().SlideList); }},
      {"TZvMediaSlideHooks::ConvertSlides2WebP", "media", "RegisterSiteTheme", kStart, [] { return bool(MediaSlideHooks().ConvertSlides2WebP); }},
      {"SetMediaSlideHooks", "media", "RegisterSiteTheme", kStart, [] { return bool(MediaSlideHooks().SlideList); }},
      {"SetMediaPictureEditor", "media", "RegisterPictureEditor", kStart, HasMediaPictureEditor},
      // The theme.
      {"SetThemeLinkResolver", "theme", "RegisterRenderHooks", kStart, HasThemeLinkResolver},
      {"SetThemePictureCropper", "theme", "RegisterPictureEditor", kStart, HasThemePictureCropper},
      // The page renderer: the accounts step comes from the builder; the other entries join
      // parts of the renderer itself, kept as seams that its tests replace.
      {"TZvFinishHooks::AccountsStep", "render", "RegisterBuilderHooks", kStart, [] { return bool(FinishHooks().AccountsStep); }},
      {"TZvMergeHooks::FeatureBlocks", "render", "RegisterRenderHooks", kStart, [] { return bool(MergeHooks().FeatureBlocks); }},
      {"TZvMergeHooks::PageChrome", "render", "RegisterRenderHooks", kStart, [] { return bool(MergeHooks().PageChrome); }},
      {"TZvMergeHooks::Finish", "render", "RegisterRenderHooks", kStart, [] { return bool(MergeHooks().Finish); }},
      {"TZvFrameHooks::GetFatFooterHtml", "render", "RegisterRenderHooks", kStart, [] { return bool(FrameHooks().GetFatFooterHtml); }},
      {"TZvFrameHooks::GetSmallFooterHtml", "render", "RegisterRenderHooks", kStart, [] { return bool(FrameHooks().GetSmallFooterHtml); }},
      {"TZvFrameHooks::GetGoogleAnalyticsScript", "render", "RegisterRenderHooks", kStart, [] { return bool(FrameHooks().GetGoogleAnalyticsScript); }},
      {"TZvFrameHooks::GetFacebookPixelScript", "render", "RegisterRenderHooks", kStart, [] { return bool(FrameHooks().GetFacebookPixelScript); }},
      {"TZvBodyHooks::GeneratePage", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().GeneratePage); }},
      {"TZvBodyHooks::PseudoPageBody", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().PseudoPageBody); }},
      {"TZvBodyHooks::GroupBody", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().GroupBody); }},
      {"TZvBodyHooks::CalendarBody", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().CalendarBody); }},
      {"TZvBodyHooks::BookingBody", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().BookingBody); }},
      {"TZvBodyHooks::AlbumCataloguePage", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().AlbumCataloguePage); }},
      {"TZvBodyHooks::OrganizationJsonLD", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().OrganizationJsonLD); }},
      {"TZvBodyHooks::HeadExtras", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().HeadExtras); }},
      {"TZvBodyHooks::MergeWithFrame", "render", "RegisterRenderHooks", kStart, [] { return bool(BodyHooks().MergeWithFrame); }},
      {"SetPageGenerator", "render", "RegisterRenderHooks", kStart, HasPageGenerator},
      {"RegisterParagraphObject", "render", "RegisterRenderHooks", kStart, AllParagraphObjectsRegistered},
      {"SetCartFormGenerator", "render", "RegisterRenderHooks", kStart, HasCartFormGenerator},
      {"SetShareButtonsGenerator", "render", "RegisterRenderHooks", kStart, HasShareButtonsGenerator},
      {"SetFormParts", "render", "RegisterRenderHooks", kStart, HasFormParts},
      {"BookingWidgetBuilder", "render", "RegisterRenderHooks", kStart, [] { return bool(BookingWidgetBuilder()); }},
      {"SetPictureMedia", "render", "built in (the site's media library)", TZvHookStage::BuiltIn, nullptr},
      {"SetDefaultMapSource", "render", "built in (the map object)", TZvHookStage::BuiltIn, nullptr},
      {"SetSampleClock", "render", "built in (the current time)", TZvHookStage::BuiltIn, nullptr},
      // The site builder: its own steps, registered by its parts.
      {"TZvSiteBuildHooks::GenerateCartFiles", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().GenerateCartFiles); }},
      {"TZvSiteBuildHooks::PrepareSitemaps", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().PrepareSitemaps); }},
      {"TZvSiteBuildHooks::AddSitemapEntries", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().AddSitemapEntries); }},
      {"TZvSiteBuildHooks::WriteSitemaps", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().WriteSitemaps); }},
      {"TZvSiteBuildHooks::GenerateHtAccess", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().GenerateHtAccess); }},
      {"TZvSiteBuildHooks::BuildRSSFeed", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().BuildRSSFeed); }},
      {"TZvSiteBuildHooks::CopyWebsiteRobotsFilename", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().CopyWebsiteRobotsFilename); }},
      {"TZvSiteBuildHooks::GenerateRibbonCss", "builder", "RegisterBuilderHooks", kStart, [] { return bool(SiteBuildHooks().GenerateRibbonCss); }},
      {"TZvCartFileSteps::SaveIServFiles", "builder", "RegisterBuilderHooks", kStart, [] { return bool(CartFileSteps().SaveIServFiles); }},
      {"TZvCartFileSteps::SaveDataScripts", "builder", "RegisterBuilderHooks", kStart, [] { return bool(CartFileSteps().SaveDataScripts); }},
      {"TZvCartFileSteps::SaveCustomerFormData", "builder", "RegisterBuilderHooks", kStart, [] { return bool(CartFileSteps().SaveCustomerFormData); }},
      // The publication.
      {"SslProbeScriptRunner", "publish", "built in (the transfer tool)", TZvHookStage::BuiltIn, nullptr},
      // The windows.
      {"SetZvDialogParent", "ui", "ConnectMainWindow", kWindow, [] { return ZvDialogParent() != nullptr; }},
      {"SetColorDialogIni", "ui", "ConnectMainWindow", kWindow, [] { return ColorDialogIni() != nullptr; }},
      {"SetCodeEditorFactory", "ui", "TZvMainForm (constructor)", kWindow, HasCodeEditorFactory},
      {"SetThemeChooser", "ui", "RegisterAppHooks", kStart, HasThemeChooser},
      {"TZvEditorDialogs::Content", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().Content); }},
      {"TZvEditorDialogs::Theme", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().Theme); }},
      {"TZvEditorDialogs::Shop", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().Shop); }},
      {"TZvEditorDialogs::Settings", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().Settings); }},
      {"TZvEditorDialogs::AI", "ui", "RegisterAIQueryDialog", kStart, [] { return bool(EditorDialogs().AI); }},
      {"TZvEditorDialogs::SiteField", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().SiteField); }},
      {"TZvEditorDialogs::EditLink", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().EditLink); }},
      {"TZvEditorDialogs::BrowseIcon", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().BrowseIcon); }},
      {"TZvEditorDialogs::AIQuery", "ui", "RegisterAIQueryDialog", kStart, [] { return bool(EditorDialogs().AIQuery); }},
      {"TZvEditorDialogs::MorePrices", "ui", "RegisterAppHooks", kStart, [] { return bool(EditorDialogs().MorePrices); }},
      // The application's own frames.
      {"RegisterWorkFrameClass", "app", "RegisterAppHooks", kStart, BuiltWorkFramesRegistered},
      {"SetVersioningPageFactory", "app", "RegisterAppHooks", kStart, HasVersioningPageFactory},
      {"HostWizardFactory", "app", "RegisterAppHooks", kStart, [] { return bool(HostWizardFactory()); }},
      {"TZvMainForm::FRenderHomePage", "app", "ConnectMainWindow", kWindow, nullptr},
      {"AfterPublishSoundHook", "app", "built in (three system beeps)", TZvHookStage::BuiltIn, nullptr},
      {"PowerOffHook", "app", "built in (the login manager)", TZvHookStage::BuiltIn, nullptr},
      {"SiteBuildStandIn", "app", "built in (none: the build-progress window builds)", TZvHookStage::BuiltIn, nullptr},
  };
  // clang-format on
  return table;
}

void RegisterAppHooks() {
  // The desktop's colour scheme decides the dark palette.
  InstallDesktopColorSchemeProbe();
  // The site list frame, the site overview frame (with its versioning page), the topics
  // frame with its topic list and design preview, the shop frame, the settings frame and the
  // publish frame.
  RegisterStartFrame();
  RegisterSitePropsFrame();
  RegisterShopFrame();
  RegisterBackOfficeFrame(); // back-office frame
  RegisterTopicsFrame();
  RegisterSettingsFrame();
  RegisterPublishFrame();
  // The hosting wizard that the publish frame and the publication open.
  RegisterHostWizard();
  // The theme pages pick web themes in the theme chooser.
  RegisterThemeChooser();
  // AI assistant: the page editor and the add-paragraph wizard ask the AI query dialog.
  RegisterAIQueryDialog();
  // Topic dialogs: user accounts, share buttons and page metadata.
  RegisterTopicDialogs();
  // The website menu (Ctrl+M, the preview's menu commands) is the content request "sitemenu";
  // other content requests go on to what answered them before.
  EditorDialogs().Content = [previous = EditorDialogs().Content](QWidget* parent, TZvTopic* topic,
                                                                 const QString& request) {
    if (request != QLatin1String("sitemenu")) return TZvEditorDialogs::Run(previous, parent, topic, request);
    if (!AppServices().CurrentSite()) return false;
    TZvDialogSiteMenu dlg(parent, topic);
    return dlg.exec() == QDialog::Accepted;
  };
  // The services' option dialogs (polls, blog comments, forms, downloads, administrator login)
  // are settings requests; other settings requests go on to what answered them before.
  EditorDialogs().Settings = [previous = EditorDialogs().Settings](QWidget* parent, TZvTopic* topic,
                                                                   const QString& request) {
    TZvSite* site = AppServices().CurrentSite();
    const std::optional<bool> shown = site ? ShowServiceDialog(parent, *site, request) : std::nullopt;
    if (shown) return *shown;
    return TZvEditorDialogs::Run(previous, parent, topic, request);
  };
  // Watermarks: "watermark:1" stamps the pictures of the topic, "watermark:2" those of the
  // whole site; other theme requests go on to what answered them before.
  EditorDialogs().Theme = [previous = EditorDialogs().Theme](QWidget* parent, TZvTopic* topic, const QString& request) {
    const bool topicPictures = request == QLatin1String("watermark:1");
    if (!topicPictures && request != QLatin1String("watermark:2"))
      return TZvEditorDialogs::Run(previous, parent, topic, request);
    if (!AppServices().CurrentSite() || (topicPictures && !topic)) return false;
    TZvDialogWatermark dlg(parent, topicPictures ? 1 : 2, topic);
    return dlg.exec() == QDialog::Accepted;
  };
  // Back-to-top button dialog: "gotopbutton" (the design page's button command); other theme
  // requests go on to what answered them before.
  EditorDialogs().Theme = [previous = EditorDialogs().Theme](QWidget* parent, TZvTopic* topic, const QString& request) {
    if (request != QLatin1String("gotopbutton")) return TZvEditorDialogs::Run(previous, parent, topic, request);
    if (!AppServices().CurrentSite()) return false;
    TZvDialogGoTopButton dlg(parent);
    return dlg.exec() == QDialog::Accepted;
  };
  // Product dialogs: the paragraph editor's sub-products, product copies and more prices; other
  // shop requests go on to what answered them before.
  EditorDialogs().Shop = [previous = EditorDialogs().Shop](QWidget* parent, TZvTopic* topic, const QString& request) {
    if (const std::optional<bool> shown = ShowProductDialog(parent, topic, request)) return *shown;
    return TZvEditorDialogs::Run(previous, parent, topic, request);
  };
  EditorDialogs().MorePrices = ShowMorePricesDialog;
  // The page editor edits a site field it shows in the site fields dialog.
  EditorDialogs().SiteField = [](QWidget* parent, const QString& field) {
    TZvDialogSiteFields dlg(parent, field);
    return dlg.exec() == QDialog::Accepted ? dlg.edtFieldName->text() : QString();
  };
  // The page editor inserts the text link written in the link editor.
  EditorDialogs().EditLink = [](QWidget* parent, TZvTopic* topic, const QString& data, QString& html) {
    TZvDialogEditLink dlg(parent, topic, data, true, true);
    if (dlg.exec() != QDialog::Accepted) return false;
    html = dlg.Link().Html;
    return true;
  };
  // The page editor inserts the icon, symbol or picture chosen in the icon picker.
  EditorDialogs().BrowseIcon = [](QWidget* parent, const QString& defaultIcon, TZvIconChoice& choice) {
    TZvDialogBrowseIcon dlg(parent, defaultIcon, false);
    if (dlg.exec() != QDialog::Accepted) return false;
    choice.Icon = dlg.FSelIcon;
    choice.Symbol = dlg.FSelSymbol;
    choice.SymbolSize = dlg.FSymbolSize;
    choice.Pos = dlg.FSelPos;
    choice.Color = dlg.FSelColor;
    choice.FormerIconFont = dlg.FFormerIconFont;
    return true;
  };
  // Calendar events: the preview's event list of a calendar topic is the content request
  // "calevents"; other content requests go on to what answered them before.
  EditorDialogs().Content = [previous = EditorDialogs().Content](QWidget* parent, TZvTopic* topic, const QString& request) {
    if (request != QLatin1String("calevents") || !topic) return TZvEditorDialogs::Run(previous, parent, topic, request);
    TZvDialogCalEvents dlg(parent, topic);
    return dlg.exec() == QDialog::Accepted;
  };
}

void RegisterProgramHooks() {
  // Sites keep their pictures in the media library; the site check makes captcha pictures.
  RegisterMediaHooks();
  // Sites open their theme into its work folder; the media library counts its slides.
  RegisterSiteTheme();
  // Page names and design toolbars for the site model, slide links for the theme.
  RegisterRenderHooks();
  // The whole-site build's steps, the site audits and the service files.
  RegisterBuilderHooks();
  // The picture editor serves the media library's editing and the theme's slide cropping.
  RegisterPictureEditor();
  RegisterAppHooks();
}

void ConnectMainWindow(TZvMainForm& form) {
  // The home page snapshot of a save renders the page first.
  form.FRenderHomePage = [](TZvSite& site) {
    return GeneratePage(site, TZvTopicRef::Of(site.GetHomePage()), TZvItemRef());
  };
  // The colour dialog keeps its recent colours in the program settings.
  SetColorDialogIni(&SettingsIni());
  SetZvDialogParent(&form);
  // Product options: the paragraph editor's shop menu opens the selling countries here.
  EditorDialogs().Shop = [&form, previous = EditorDialogs().Shop](QWidget* parent, TZvTopic* topic, const QString& request) {
    if (request == QLatin1String("countries")) return form.SettingsBizCountries();
    // The stock update from an order e-mail (the product editor and the stock page).
    if (request == QLatin1String("updatestock")) return form.SettingsBizUpdateStockManually();
    return TZvEditorDialogs::Run(previous, parent, topic, request);
  };
}
