// Builds the sites whose published pages the output checks read: the gallery's templates as
// a new site gets them, and a site in English and German made the way a user makes one, with
// a topic of every kind the new-topic page offers (each with its starting content), a shop,
// the site search, the protected page and the services pages, and a page holding every
// paragraph object the add-paragraph wizard offers.
#include "../model/zvSiteTestSupport.h"

#include <QtCore/QDateTime>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "zvFrameControls.h"
#include "fzvBrickValueLists.h"
#include "fzvDialogAddLinkList.h"
#include "fzvFrameBrick.h"
#include "sDVFiles.h"
#include "shop/zvShopFixture.h"
#include "uzvBookingTemplates.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvMediaLib.h"
#include "uzvMessagePage.h"
#include "uzvNewParagraph.h"
#include "uzvObjectSamples.h"
#include "uzvPageNames.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteServices.h"
#include "uzvStartingContent.h"
#include "uzvStartingKinds.h"
#include "uzvTheme.h"
#include "uzvTopicItemRules.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvOutputSites.h"
#include "zvFrameControls.h"

namespace test_OutputSites {

namespace {

// The name of the list page: markup a visitor must never see run.
const QString kMarkupName = QStringLiteral("Our <img src=x onerror=zvNameRan()> <i>fresh</i> breads");

// A progress that never stops the builders.
class TQuietProgress : public IZvStartingProgress {
 public:
  void Begin(const QString&, int) override {}
  void Step(const QString&) override {}
  bool Stop(const QString&) override { return false; }
};

class OutputSites : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = zvtest::DataDir();
    f.SitesDir = zvtest::OutputSitesDir();
    SetZvFolders(f);
    // The layers' registrations, in the order the program runs them.
    RegisterMediaHooks();
    RegisterSiteTheme();
    RegisterRenderHooks();
    RegisterBuilderHooks();
    ResetEditorFlags();
    // The site messages of both languages, as the program ships them.
    for (const char* lang : {"en", "de"}) {
      const QString name = QStringLiteral("LCSiteMessages-%1.default.txt").arg(QLatin1String(lang));
      QFile::copy(zvtest::DataDir() + QStringLiteral("/locale/") + name, LocaleDir() + name);
    }
  }
  void TearDown() override {
    HeadlessAppServices().SetCurrentSite(nullptr);
    SetSiteThemeFactory({});
    SetSiteMediaLibFactory({});
    SetSiteCaptchaBuilder({});
    SetSiteServiceFiles(nullptr);
    SetThemeLinkResolver({});
    ResetEditorFlags();
    SiteTest::TearDown();
  }

  // A picture file of a few colours (a photograph stand-in), written once.
  QString Picture(const QString& name, const QColor& colour) {
    const QString file = PathOf(QStringLiteral("pictures/") + name);
    if (QFileInfo::exists(file)) return file;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(colour);
    QPainter p(&img);
    p.fillRect(0, 0, 320, 240, colour.darker(150));
    p.fillRect(320, 240, 320, 240, colour.lighter(130));
    p.end();
    EXPECT_TRUE(img.save(file, "JPEG", 85)) << file.toStdString();
    return file;
  }
  QStringList Pictures() {
    return {Picture(QStringLiteral("Harbour.jpg"), QColor(0x2a, 0x6f, 0x97)),
            Picture(QStringLiteral("Meadow.jpg"), QColor(0x4c, 0x8c, 0x3a)),
            Picture(QStringLiteral("Sunset.jpg"), QColor(0xd9, 0x7a, 0x2b)),
            Picture(QStringLiteral("Stone.jpg"), QColor(0x80, 0x80, 0x80))};
  }

  // A topic of the kind and starting template, filled as the new-topic page fills it.
  TZvTopic* NewTopic(TZvSite& site, TZvTopicChoice choice, const QString& templateName, const QString& name,
                     const std::function<void(TZvKindSpec&)>& answers = {}) {
    const TZvNewTopicKind kind = NewTopicKindOf(choice, templateName);
    TZvTopic* topic = site.AddTopic(kind.Type, name, name, choice == TZvTopicChoice::Catalogue, true);
    EXPECT_NE(topic, nullptr) << name.toStdString();
    if (!topic) return nullptr;
    if (!kind.GroupType.isEmpty()) topic->SetTopicGroupType(kind.GroupType);
    TZvKindSpec spec;
    spec.Page.Choice = choice;
    spec.Page.TemplateName = templateName;
    spec.Page.ParagIndex = 2;
    spec.Page.PagePictures = Pictures().mid(0, 3);
    spec.Page.PanelCount = 1;
    if (answers) answers(spec);
    TQuietProgress progress;
    using C = TZvTopicChoice;
    const bool card = templateName.startsWith(QLatin1String("Card"));
    bool made = true;
    if (choice == C::Article || choice == C::Group) {
      GroupContent(*topic, spec);
    } else if ((choice == C::Album || choice == C::Collection) && card) {
      made = CardListContent(*topic, spec, progress);
    } else if (choice == C::Album && templateName.startsWith(QLatin1String("Portfolio"))) {
      made = PortfolioContent(*topic, spec, progress);
    } else if (choice == C::Collection && templateName.startsWith(QLatin1String("Videos"))) {
      QStringList skipped;
      made = MediaListContent(*topic, spec, progress, &skipped);
      EXPECT_TRUE(skipped.isEmpty()) << skipped.join(u' ').toStdString();
    } else if (choice == C::Page && templateName == QLatin1String("Card")) {
      made = PageCardsContent(*topic, spec, progress);
    } else if ((choice == C::Page || choice == C::Intro) && templateName == QLatin1String("CV")) {
      made = CVContent(*topic, spec, progress);
    } else if (choice == C::Page || choice == C::Intro) {
      made = PageStartingContent(*topic, spec.Page).ContentMade;
    } else if (choice == C::Album) {
      PrepareAlbum(*topic, spec.AlbumOpenFullSize);
      AddPictureItems(*topic, spec.AlbumPictures);
    } else if (choice == C::Catalogue || choice == C::Collection) {
      const bool sell = choice == C::Catalogue;
      SetCatalogueLayout(*topic, sell, templateName);
      DeleteAllItems(*topic);
      AddPictureItems(*topic, spec.CataloguePictures);
      SetCatalogueItemTexts(*topic, sell, templateName, false);
    } else if (choice == C::Calendar) {
      QString error;
      CalendarContent(*topic, spec, QDateTime(QDate(2025, 6, 2), QTime(10, 0)), &error);
      EXPECT_EQ(error, QString());
    } else if (choice == C::Booking) {
      BookingContent(*topic, spec);
    }
    EXPECT_TRUE(made) << name.toStdString();
    topic->SetModified(true);
    return topic;
  }
  // The pictures as items of an album or catalogue, added by the topics frame's command.
  static void AddPictureItems(TZvTopic& topic, const QStringList& files) {
    EXPECT_EQ(AddPicturesAsItemsTo(topic, files, -1, false, nullptr), files.size())
        << topic.GetTopicTitle().toStdString();
  }

  // The paragraph editor bound to a paragraph, as the topics frame binds it when the user
  // clicks the paragraph in the preview.
  static std::unique_ptr<TZvFrameBrick> Editor(TZvTopic& topic, TXMLTag* bv) {
    topic.ParentSite()->SetMode(QStringLiteral("design"));
    auto panel = std::make_unique<TZvFrameBrick>();
    panel->Binding().SetTopic(&topic);
    panel->MapToBrickVal(bv);
    return panel;
  }

  // A page with one paragraph per object of the add-paragraph wizard, each with the answers a
  // user gives (and what the user then sets in the paragraph editor where the wizard asks
  // nothing), and a few text paragraph designs. contact is the topic a link of the link list
  // points to.
  void ObjectsPage(TZvSite& site, TZvTopic* contact) {
    TZvTopic* topic =
        site.AddTopic(QStringLiteral("page"), QStringLiteral("Objects"), QStringLiteral("Objects"), false, true);
    ASSERT_NE(topic, nullptr);
    TXMLTag* item = topic->Item_GetAllItems().first();
    const QStringList pics = Pictures();
    const auto media = [](const char* element, const char* ext) {
      const QString file = SampleMediaFile(QLatin1String(element), QLatin1String(ext));
      return QFileInfo::exists(file) ? file : QString();
    };
    // Links added to a link list in the paragraph editor's dialog: a page of the site, checked
    // in its list of topics, and a typed address of another site; then the list's design.
    const auto links = [contact](const char* design) {
      return [contact, design](TZvFrameBrick& editor) {
        struct TAddLinks : IZvObjectDialogs {
          void* Contact;
          explicit TAddLinks(void* contact) : Contact(contact) {}
          bool Run(QDialog& dialog) override {
            auto* d = qobject_cast<TZvDialogAddLinkList*>(&dialog);
            if (!d) return false;
            QTreeWidget* topics = zvtest::Ctl<QTreeWidget>(*d, "lvwTopics");
            for (int i = 0; i < topics->topLevelItemCount(); ++i)
              if (topics->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == Contact)
                topics->topLevelItem(i)->setCheckState(0, Qt::Checked);
            zvtest::Ctl<QPlainTextEdit>(*d, "mmoLinks")
                ->setPlainText(QStringLiteral("Guide & tips=https://www.example.com/guide"));
            zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
            return d->result() == QDialog::Accepted;
          }
        } addLinks(contact);
        editor.SetObjectDialogs(&addLinks);
        editor.ValueLists().ValueList(TZvValueList::Link).Add->click();
        editor.SetObjectDialogs(nullptr);
        auto* box = editor.findChild<QComboBox*>(QStringLiteral("cbxMultiLinkDesign"));
        ASSERT_NE(box, nullptr);
        const int at = box->findData(QLatin1String(design));
        ASSERT_GE(at, 0) << design;
        box->setCurrentIndex(at);
        Q_EMIT box->activated(at);
      };
    };
    // TikTok's embed code, copied from TikTok and pasted with the editor's paste button.
    const auto tiktok = [](TZvFrameBrick& editor) {
      QGuiApplication::clipboard()->setText(QStringLiteral(
          "<blockquote class=\"tiktok-embed\" "
          "cite=\"https://www.tiktok.com/@scout2015/video/6718335390845095173\" "
          "data-video-id=\"6718335390845095173\" style=\"max-width: 605px;min-width: 325px;\" > <section> "
          "<a target=\"_blank\" title=\"@scout2015\" href=\"https://www.tiktok.com/@scout2015?refer=embed\">"
          "@scout2015</a> Scramble up ur name &amp; I’ll try to guess it <a title=\"foryoupage\" "
          "target=\"_blank\" href=\"https://www.tiktok.com/tag/foryoupage?refer=embed\">#foryoupage</a> "
          "</section> </blockquote> <script async src=\"https://www.tiktok.com/embed.js\"></script>"));
      editor.findChild<QToolButton*>(QStringLiteral("PngSpeedButton25"))->click();
      QGuiApplication::clipboard()->clear();
    };
    struct Case {
      const char* name;
      std::function<void(TZvNewParagraphSpec&)> answers;
      std::function<void(TZvFrameBrick&)> edited = {};
    } cases[] = {
        {"Photo_1",
         [&](auto& s) {
           s.Pictures = pics.mid(0, 1);
           s.PhotoHoverText = true;
         }},
        {"Photo_zoom",
         [&](auto& s) {
           s.Pictures = pics.mid(0, 1);
         }},
        {"Photo_zoom",
         [&](auto& s) {
           s.Pictures = pics;
           s.Portfolio = true;
           s.PortfolioWidth = 4;
           s.PortfolioTexts = true;
         }},
        {"Info_1",
         [&](auto& s) {
           s.Pictures = pics.mid(1, 1);
         }},
        {"Info_2",
         [&](auto& s) {
           s.Pictures = pics.mid(1, 1);
         }},
        {"Introduction_1",
         [&](auto& s) {
           s.Pictures = pics.mid(2, 1);
           s.LinkStyle = QStringLiteral("Link=btn btn-link");
         }},
        {"Introduction_3",
         [&](auto& s) {
           s.Pictures = pics.mid(2, 1);
           s.LinkStyle = QStringLiteral("Button=btn btn-primary");
         }},
        {"Slider",
         [&](auto& s) {
           s.Pictures = pics;
         }},
        {"Card",
         [&](auto& s) {
           s.Pictures = pics.mid(0, 3);
         }},
        {"Form",
         [](auto& s) {
           s.FormFirstName = s.FormLastName = s.FormEmail = s.FormDate = s.FormURL = s.FormMsg = true;
         }},
        {"Google Map",
         [](auto& s) {
           s.MapLatLong = QStringLiteral("48.85,2.35");
           s.MapTitle = QStringLiteral("Office");
           s.Address = QStringLiteral("1 Main Street");
         }},
        {"Chart_1",
         [](auto& s) {
           s.ChartName1 = QStringLiteral("2024");
           s.ChartName2 = QStringLiteral("2025");
           s.ChartColor1 = 0x2a6f97;
           s.ChartColor2 = 0xd97a2b;
         }},
        {"Chart_2",
         [](auto& s) {
           s.ChartName1 = QStringLiteral("Sales");
           s.ChartName2 = QStringLiteral("Costs");
         }},
        {"Chart_3",
         [](auto& s) {
           s.ChartName1 = QStringLiteral("Visits");
           s.ChartName2 = QStringLiteral("Orders");
         }},
        {"Poll",
         [](auto& s) {
           s.PollTitle = QStringLiteral("Which day suits you?");
           s.PollChoices = {QStringLiteral("Monday"), QStringLiteral("Friday")};
         }},
        {"HTML5_Audio",
         [&](auto& s) {
           s.Mp3 = media("audio", "mp3");
           s.Ogg = media("audio", "ogg");
         }},
        {"HTML5_Video",
         [&](auto& s) {
           s.Mp4 = media("video", "mp4");
           s.WebM = media("video", "webm");
         }},
        {"YouTube",
         [](auto& s) {
           s.VideoAddress = QStringLiteral("https://www.youtube.com/watch?v=aqz-KE-bpKQ");
         }},
        {"Vimeo",
         [](auto& s) {
           s.VideoAddress = QStringLiteral("https://vimeo.com/76979871");
         }},
        {"Note",
         [](auto& s) {
           s.NoteTitle = QStringLiteral("Remember");
           s.NoteText = QStringLiteral("Closed on Sunday");
           s.NoteAuthor = QStringLiteral("Ann");
         }},
        {"Percentage",
         [](auto& s) {
           s.Percentages = {{{true, QStringLiteral("Design"), QStringLiteral("80")},
                             {true, QStringLiteral("Code"), QStringLiteral("60")},
                             {false, {}, {}}}};
         }},
        {"Key figure",
         [](auto& s) {
           s.KeyFigures = {{{true, QStringLiteral("Customers"), QStringLiteral("1200")},
                            {true, QStringLiteral("Cups"), QStringLiteral("35")},
                            {false, {}, {}}}};
         }},
        {"Key figure_2",
         [](auto& s) {
           s.KeyFigureIcons = true;
           s.KeyFigures = {{{true, QStringLiteral("Staff"), QStringLiteral("12")},
                            {true, QStringLiteral("Shops"), QStringLiteral("3")},
                            {false, {}, {}}}};
         }},
        {"Plan&Price",
         [](auto& s) {
           s.Plans = {{{true, QStringLiteral("Basic"), QStringLiteral("9 $")},
                       {true, QStringLiteral("Pro"), QStringLiteral("29 $")},
                       {true, QStringLiteral("Team"), QStringLiteral("99 $")}}};
         }},
        {"Ratings",
         [](auto& s) {
           s.Rating = QStringLiteral("Four stars=4");
           s.RatingName = QStringLiteral("Ann");
           s.RatingText = QStringLiteral("Friendly and quick.");
         }},
        {"Timeline",
         [](auto& s) {
           s.TimelineCount = 3;
           s.TimelineSort = QStringLiteral("Ascending");
           s.TimelineMilestones = true;
           s.TimelineBubble = true;
         }},
        {"Table",
         [](auto& s) {
           s.TableCols = 3;
           s.TableRows = 4;
           s.TableCaption = QStringLiteral("Opening hours");
         }},
        {"Time counter",
         [](auto& s) {
           s.CountdownLabel = QStringLiteral("Opening");
           s.CountdownDate = QDateTime(QDate(2030, 1, 2), QTime(9, 0));
         }},
        {"Multi Links", {}, links("bullet")},
        {"Multi Links", {}, links("button")},
        {"Lottie_1",
         [](auto& s) {
           s.Address = QStringLiteral("https://example.com/anim.lottie");
         }},
        {"Tiktok", {}, tiktok},
        {"PDF viewer", {}},
        {"Sitemap", {}},
    };
    for (const Case& c : cases) {
      TXMLTag* bv = topic->Item_AddBrickVal(item);
      ASSERT_NE(bv, nullptr);
      TZvNewParagraphSpec spec;
      spec.Page = TZvNewParagraphPage::Object;
      spec.ObjectName = QLatin1String(c.name);
      spec.Text = QStringLiteral("A few words about this.\r\nAnd a second line.");
      if (c.answers) c.answers(spec);
      NewParagraphContent(*topic, bv, spec);
      bv->WriteString(QStringLiteral("title"), QLatin1String(c.name));
      if (c.edited) c.edited(*Editor(*topic, bv));
    }
    // The tweets of an account: the object the wizard does not offer, chosen in the editor's
    // list of objects for a paragraph of text, the account's address answered when asked.
    TXMLTag* tweets = topic->Item_AddBrickVal(item);
    {
      TZvNewParagraphSpec spec;
      spec.Text = QStringLiteral("What we post.");
      NewParagraphContent(*topic, tweets, spec);
      tweets->WriteString(QStringLiteral("title"), QStringLiteral("Tweets"));
      HeadlessAppServices().QueueInput(QStringLiteral("https://twitter.com/example"));
      Editor(*topic, tweets)->SetParagObject(TZvParaObject::Tweets, nullptr);
      EXPECT_EQ(tweets->ReadString(QStringLiteral("tweets.url")), QStringLiteral("https://twitter.com/example"));
    }
    // Text paragraphs: an alert, a coloured background, a full-height one.
    for (const auto& [alert, colour, full] :
         {std::tuple{true, false, false}, {false, true, false}, {false, false, true}}) {
      TXMLTag* bv = topic->Item_AddBrickVal(item);
      TZvNewParagraphSpec spec;
      spec.Text = QStringLiteral("Fresh bread every morning.");
      spec.BkgAlert = alert;
      spec.AlertStyle = QStringLiteral("alert-info");
      spec.BkgColor = colour;
      spec.FullHeight = full;
      NewParagraphContent(*topic, bv, spec);
      bv->WriteString(QStringLiteral("title"), QStringLiteral("Text"));
    }
    topic->SetModified(true);
  }

  // The site with every kind of page, in English and German.
  void MakeFixtureSite(TZvSite& site) {
    site.AddLanguage(QStringLiteral("de"));
    site.SetSiteIsMultilingual(true);
    site.SetUseSitemap(true);
    site.SetUseSitemapImg(true);
    site.SetUseRSS(true);
    using C = TZvTopicChoice;
    const QStringList pics = Pictures();
    NewTopic(site, C::Page, QStringLiteral("Columns_2"), QStringLiteral("Columns"), [](TZvKindSpec& s) {
      s.Page.ParagLinks = true;
      s.Page.PanelCount = 2;
      s.Page.PanelLinks = true;
    });
    NewTopic(site, C::Page, QStringLiteral("Introduction"), QStringLiteral("Introduction"));
    NewTopic(site, C::Page, QStringLiteral("Slider"), QStringLiteral("Slider"));
    NewTopic(site, C::Page, QStringLiteral("Sidebar"), QStringLiteral("Sidebar"));
    NewTopic(site, C::Page, QStringLiteral("FAQ"), QStringLiteral("FAQ"));
    // A page name with markup, as topic packages and machine translation bring them: its
    // formatting shows in every menu, its script runs nowhere (the checkers see no console
    // error and no request for its picture).
    if (TZvTopic* list = NewTopic(site, C::Page, QStringLiteral("List"), QStringLiteral("List")))
      list->SetTopicName(kMarkupName);
    NewTopic(site, C::Page, QStringLiteral("Comments"), QStringLiteral("Comments"));
    TZvTopic* contact = NewTopic(site, C::Page, QStringLiteral("Contact"), QStringLiteral("Contact"));
    NewTopic(site, C::Page, QStringLiteral("Parallax_2"), QStringLiteral("Parallax"), [&](TZvKindSpec& s) {
      s.Page.Parallax = true;
      s.Page.ParagIndex = 3;
      s.Page.Bkg = TZvParallaxBkg::Picture;
      s.Page.BkgPictures = pics;
      s.Page.Colors = {QStringLiteral("#1d3557"), QStringLiteral("#457b9d"), QStringLiteral("#a8dadc"),
                       QStringLiteral("#f1faee"), QStringLiteral("#e63946")};
    });
    NewTopic(site, C::Page, QStringLiteral("Parallax_3"), QStringLiteral("Colours"), [](TZvKindSpec& s) {
      s.Page.Parallax = true;
      s.Page.ParagIndex = 3;
      s.Page.Bkg = TZvParallaxBkg::Color;
      s.Page.Gradient = true;
      s.Page.Colors = {QStringLiteral("#1d3557"), QStringLiteral("#457b9d"), QStringLiteral("#a8dadc"),
                       QStringLiteral("#f1faee"), QStringLiteral("#e63946")};
    });
    TZvTopic* gate =
        NewTopic(site, C::Intro, QStringLiteral("Site access"), QStringLiteral("Gate"), [](TZvKindSpec& s) {
          s.Page.IntroAgreement = true;
          s.Page.IntroExitLink = true;
        });
    TZvTopic* cards = NewTopic(site, C::Page, QStringLiteral("Card"), QStringLiteral("Team"));
    NewTopic(site, C::Album, QStringLiteral("Portfolio"), QStringLiteral("Portfolio"),
             [&](TZvKindSpec& s) { s.AlbumPictures = pics; });
    NewTopic(site, C::Album, QStringLiteral("Card"), QStringLiteral("Places"),
             [&](TZvKindSpec& s) { s.AlbumPictures = pics; });
    const auto media = [](const char* element, const char* ext) {
      return SampleMediaFile(QLatin1String(element), QLatin1String(ext));
    };
    NewTopic(site, C::Collection, QStringLiteral("Videos"), QStringLiteral("Videos"),
             [&](TZvKindSpec& s) { s.CataloguePictures = {media("video", "mp4")}; });
    TZvTopic* cv = NewTopic(site, C::Page, QStringLiteral("CV"), QStringLiteral("Curriculum"));
    NewTopic(site, C::Album, QStringLiteral("Album"), QStringLiteral("Album"),
             [&](TZvKindSpec& s) { s.AlbumPictures = pics; });
    TZvTopic* shop = NewTopic(site, C::Catalogue, QStringLiteral("Products"), QStringLiteral("Shop"),
                              [&](TZvKindSpec& s) { s.CataloguePictures = pics.mid(0, 3); });
    NewTopic(site, C::Collection, QStringLiteral("Catalog_2"), QStringLiteral("Collection"),
             [&](TZvKindSpec& s) { s.CataloguePictures = pics.mid(1, 3); });
    NewTopic(site, C::Article, QStringLiteral("Article"), QStringLiteral("Article"), [](TZvKindSpec& s) {
      s.ArticleNewPages = true;
      s.NewPageIndex = 0;
      s.NewParagIndex = 1;
      s.NavTop = 1;
      s.NavBottom = 3;
    });
    NewTopic(site, C::Group, QStringLiteral("Group"), QStringLiteral("About"), [&](TZvKindSpec& s) {
      s.Members = {cards, cv};
    });
    NewTopic(site, C::Calendar, QStringLiteral("Calendar"), QStringLiteral("Events"));
    const QList<TBookingTemplate> bookings = LoadBookingTemplates(QStringLiteral("en"));
    ASSERT_FALSE(bookings.isEmpty());
    NewTopic(site, C::Booking, QStringLiteral("Booking_Hours"), QStringLiteral("Booking"), [&](TZvKindSpec& s) {
      s.BookingID = bookings.first().ID;
      s.BookingConfigJSON = bookings.first().ConfigJSON;
    });
    TZvTopic* secret = NewTopic(site, C::Page, QString(), QStringLiteral("Members"));
    secret->SetIsProtected(true);
    secret->SetProtectionMode(QStringLiteral("password"));
    secret->SetPassword(QStringLiteral("open sesame"));
    ObjectsPage(site, contact);
    // A second topic of the same name: its pages are named apart from the first one's.
    NewTopic(site, C::Page, QStringLiteral("Contact"), QStringLiteral("Contact"));
    // The mailing list's subscription form, in a paragraph of its own page.
    TZvTopic* news =
        NewTopic(site, C::Page, QString(), QStringLiteral("Newsletter"), [](TZvKindSpec& s) { s.Page.ParagIndex = 0; });
    site.SetUseISMailingList(true);
    TXMLTag* ml = news->Item_AddBrickVal(news->Item_GetAllItems().first());
    WriteObjectSample(*news, ml, TZvParaObject::MailingList);
    news->BrickVal_SetFieldUsed(ml, QStringLiteral("mailinglist"), true, false);
    ml->WriteString(QStringLiteral("title"), QStringLiteral("Stay informed"));

    // The poll of the objects page once more, in a page of its own: exported as a paragraph
    // package and imported there.
    TZvTopic* objects = site.TopicList()->Topic(site.TopicList()->Count() - 1);
    for (TZvTopic* t : *site.TopicList())
      if (t->GetTopicTitle() == QLatin1String("Objects")) objects = t;
    TXMLTag* pollPara = nullptr;
    for (TXMLTag* bv : objects->Item_GetBrickVals(objects->Item_GetAllItems().first(), ZvBrickPosAll))
      if (objects->BrickVal_GetFieldUsed(bv, QStringLiteral("poll"), false)) pollPara = bv;
    ASSERT_NE(pollPara, nullptr);
    const QString package = PathOf(QStringLiteral("poll-package"));
    ASSERT_TRUE(objects->BrickVal_Export(pollPara, package));
    TXMLTag* imported = news->BrickVal_Add(news->Item_GetAllItems().first(), 0);
    ASSERT_TRUE(news->BrickVal_Import(package + QStringLiteral(".zvp"), imported, false, true, false));
    ASSERT_NE(imported->ReadString(QStringLiteral("poll.uid")), pollPara->ReadString(QStringLiteral("poll.uid")));

    // The shop, its checkout, the site search and the pages of the services.
    zvtest::PutFixtureShopSettings(site);
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    // The first product's price pasted into the paragraph editor's price field, written with a
    // thousands separator.
    {
      const QLocale saved;
      QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
      TXMLTag* product = shop->Item_GetEnabledItems().first();
      std::unique_ptr<TZvFrameBrick> editor = Editor(*shop, shop->Item_GetFirstBrickVal(product));
      QLineEdit* price = zvtest::Ctl<QLineEdit>(*editor, "edtPrice");
      QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
      price->selectAll();
      price->paste();
      Q_EMIT price->editingFinished();
      QGuiApplication::clipboard()->clear();
      QLocale::setDefault(saved);
      EXPECT_EQ(product->ReadString(QStringLiteral("shopinfo.price")), QStringLiteral("1000"));
    }
    site.SetUseISForm2mail(true);
    site.SetUseISForm2mailForOrders(true);
    site.SetSE_Type(QStringLiteral("basic"));
    site.SetComplyToGDPR(true);
    site.SetUseISPoll(true);
    // Advertisements whose markup the author pasted in, in every slot.
    TXMLTag* general = site.XMLData()->FindTag(QStringLiteral("site.general"), true);
    general->WriteBool(QStringLiteral("ads.enabled"), true);
    general->WriteString(QStringLiteral("ads.provider"), QStringLiteral("other"));
    for (const char* slot : {"banner468", "square200", "skyscraper160"})
      general->WriteString(
          QStringLiteral("ads.other.scripts.") + QLatin1String(slot),
          QStringLiteral("<a href=\"https://www.example.com/offer\">Spring offer: 20% off every course</a>"));
    // The feeds list every paragraph of two pages and the products of the catalogue.
    for (TZvTopic* fed : {contact, shop, cards})
      if (fed && fed->XMLData())
        fed->XMLData()->WriteString(QStringLiteral("general.rss.publishmode"), QStringLiteral("all"));
    // The gate is kept as a page of its own: the checks read every page, not one behind it.
    if (gate) site.SetSiteIntroPageUID(QString());
  }

  // The page name with markup shows its text and formatting in the menu of the home page of
  // both languages, and nothing of its picture.
  static void ExpectMarkupNameShown(TZvSite& site) {
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("de")}) {
      SCOPED_TRACE(lang.toStdString());
      const QString file =
          QFileInfo(site.SiteFileName()).absolutePath() + QStringLiteral("/Publish/") +
          GetPageFN(site, QStringLiteral("publish"), lang, TZvTopicRef::Of(site.GetMainTopic()), TZvItemRef::None());
      const QString page = QString::fromUtf8(zvtest::ReadBytes(file));
      ASSERT_FALSE(page.isEmpty()) << file.toStdString();
      EXPECT_TRUE(page.contains(QLatin1String("\">Our  <i>fresh</i> breads</a></li>"))) << file.toStdString();
      EXPECT_FALSE(page.contains(QLatin1String("zvNameRan"))) << file.toStdString();
    }
  }

  // Each object of the objects page shows its marker in the published page of both languages,
  // and the poll its form posting to the poll script of the page's language: the one the
  // wizard made there, and the one the package import brought into the newsletter's page.
  static void ExpectObjectsPublished(TZvSite& site) {
    TZvTopic *objects = nullptr, *news = nullptr;
    for (TZvTopic* t : *site.TopicList()) {
      if (t->GetTopicTitle() == QLatin1String("Objects")) objects = t;
      if (t->GetTopicTitle() == QLatin1String("Newsletter")) news = t;
    }
    ASSERT_TRUE(objects && news);
    const auto pollOf = [](TZvTopic* t) {
      for (TXMLTag* bv : t->Item_GetBrickVals(t->Item_GetAllItems().first(), ZvBrickPosAll))
        if (t->BrickVal_GetFieldUsed(bv, QStringLiteral("poll"), false))
          return bv->ReadString(QStringLiteral("poll.uid"));
      return QString();
    };
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("de")}) {
      SCOPED_TRACE(lang.toStdString());
      const QString suffix = lang == QLatin1String("en") ? QString() : QStringLiteral("-") + lang;
      for (TZvTopic* t : {objects, news}) {
        const QString file = QFileInfo(site.SiteFileName()).absolutePath() + QStringLiteral("/Publish/") +
                             GetPageFN(site, QStringLiteral("publish"), lang, TZvTopicRef::Of(t), TZvItemRef::None());
        const QString page = QString::fromUtf8(zvtest::ReadBytes(file));
        ASSERT_FALSE(page.isEmpty()) << file.toStdString();
        const QString form =
            QStringLiteral("<form class=\"form-horizontal\" id=\"poll%1\" action=\"_iserv/poll/poll%2.php\"")
                .arg(pollOf(t), suffix);
        EXPECT_TRUE(page.contains(form)) << file.toStdString() << " shows no " << form.toStdString();
      }
    }
  }

  // The product whose price was pasted as "1,000" is priced 1000 where the panel showed it:
  // in the shop's data script of every language and in the server's price list.
  static void ExpectPriceCharged(TZvSite& site) {
    TZvTopic* shop = nullptr;
    for (TZvTopic* t : *site.TopicList())
      if (t->GetTopicTitle() == QLatin1String("Shop")) shop = t;
    ASSERT_NE(shop, nullptr);
    const QString id = shop->ShopItem_GetPUID(shop->Item_GetEnabledItems().first());
    const QString publish = QFileInfo(site.SiteFileName()).absolutePath() + QStringLiteral("/Publish/");
    for (const char* data : {"_zvsc/zvsc.data.js", "_zvsc/zvsc.data-de.js"}) {
      const QString script = QString::fromUtf8(zvtest::ReadBytes(publish + QLatin1String(data)));
      const qsizetype row = script.indexOf(QStringLiteral("['") + id + QStringLiteral("',"));
      ASSERT_GE(row, 0) << data;
      EXPECT_TRUE(script.mid(row, script.indexOf(u'[', row + 1) - row).contains(QLatin1String(",\"1000\",")))
          << data << ": " << script.mid(row, 200).toStdString();
    }
    const QString list = QString::fromUtf8(zvtest::ReadBytes(publish + QStringLiteral("_iserv/zvsc/data/catalog.php")));
    const qsizetype entry = list.indexOf(QStringLiteral("'") + id + QStringLiteral("' => array("));
    ASSERT_GE(entry, 0) << list.left(2000).toStdString();
    const qsizetype price = list.indexOf(QStringLiteral("'price' => "), entry);
    EXPECT_EQ(list.mid(price, 17), QStringLiteral("'price' => 1000,\n")) << list.mid(entry, 300).toStdString();
  }

  // Builds the site into its publish folder; the folder of the site is its name's.
  static void Publish(TZvSite& site) {
    HeadlessAppServices().SetCurrentSite(&site);
    // The address of the host the site is published to (its sitemaps and feeds name it).
    site.SettingsArea(QStringLiteral("site.host"))
        ->WriteString(QStringLiteral("remote_site"), QStringLiteral("https://www.example.com/"));
    ASSERT_TRUE(GenerateSite(site, QStringLiteral("publish"), nullptr, QString()));
    ASSERT_TRUE(site.Save());
    // The message page of every language with a message, as a form's answer sends visitors
    // to it.
    QStringList visits, langs{site.GetSiteISO639Code()}, subs;
    if (site.GetSiteIsMultilingual()) site.FillLanguageList(subs);
    langs << subs;
    site.SetMode(QStringLiteral("publish"));
    for (const QString& lang : langs) {
      site.SetFMLVars(lang, false);
      const QString url = MakeMsgPageURL(site, QStringLiteral("Thank you"), QString(),
                                         QStringLiteral("Your message has been sent."), true);
      visits << url.section(u'?', 0, 0) + u'\t' + url;
    }
    zvtest::WriteBytes(zvtest::OutputVisitsFile(site.DirOutput()), visits.join(u'\n').toUtf8());
  }
};

TEST_F(OutputSites, Build) {
  const QString out = zvtest::OutputSitesDir();
  QDir(out).removeRecursively();
  QDir().mkpath(out);

  // The gallery's templates, each as the new-site creation makes it.
  const QString gallery = zvtest::DataDir() + QStringLiteral("/gallery/");
  const QStringList names = QDir(gallery).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_EQ(names.size(), 3) << gallery.toStdString();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString root = out + QStringLiteral("gallery-") + name + u'/';
    ASSERT_EQ(TZvSiteArchives::RestoreSite(gallery + name + u'/' + name + QStringLiteral(".zva"), root), QString());
    HeadlessAppServices().SetCurrentSite(nullptr);
    TZvSite site(root + QStringLiteral("site14.xml"), true);
    HeadlessAppServices().SetCurrentSite(&site);
    site.ConvertToMonoLang(QStringLiteral("en"));
    site.UpdateTemplateData();
    // The name a user types for the new site, with a character that markup escapes.
    const QString typed = QStringLiteral("Anna & Sons ") + name;
    site.NameNewSite(name, typed);
    Publish(site);
    // The home page's title names the new site, not the template; no page is titled after the
    // template any more.
    const QString publish = root + QStringLiteral("Publish/");
    const QStringList pages = QDir(publish).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(pages.isEmpty()) << publish.toStdString();
    QStringList titles;
    for (const QString& page : pages) {
      const QString html = QString::fromUtf8(zvtest::ReadBytes(publish + page));
      titles << html.section(QStringLiteral("<title>"), 1).section(QStringLiteral("</title>"), 0, 0);
    }
    EXPECT_TRUE(titles.contains(typed) || titles.contains(QString(typed).replace(u'&', QStringLiteral("&amp;"))))
        << titles.join(QStringLiteral(" | ")).toStdString();
    for (const QString& title : std::as_const(titles))
      EXPECT_NE(title.compare(name, Qt::CaseInsensitive), 0) << "a page is titled after the template";
    HeadlessAppServices().SetCurrentSite(nullptr);
  }

  // The site with every kind of page.
  HeadlessAppServices().SetCurrentSite(nullptr);
  const QString folder = TZvSiteArchives::NewSiteFolderFor(QStringLiteral("every-kind"));
  TZvSiteArchives::CreateNewSite(QStringLiteral("every-kind"), folder);
  {
    TZvSite site(folder + QStringLiteral("site14.xml"), true);
    HeadlessAppServices().SetCurrentSite(&site);
    MakeFixtureSite(site);
    Publish(site);
    ExpectObjectsPublished(site);
    ExpectMarkupNameShown(site);
    ExpectPriceCharged(site);
    HeadlessAppServices().SetCurrentSite(nullptr);
  }

  const QStringList folders = zvtest::OutputPublishFolders();
  ASSERT_EQ(folders.size(), 4);
  for (const QString& folder : folders)
    EXPECT_GE(zvtest::OutputFiles({folder}, {QStringLiteral("*.html")}).size(), 3) << folder.toStdString();
  zvtest::WriteBytes(zvtest::OutputSitesStamp(), QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8());
}

} // namespace

} // namespace test_OutputSites
