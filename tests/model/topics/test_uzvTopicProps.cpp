/*
 * Checks the property accessors of a topic against small sites built from XML strings. The helpers
 * assemble the XML, the fixture opens it as a site, and the tests call getters and setters, then
 * compare the results with the text stored in the topic's XML and with the modified marks. Simple
 * properties run through one table and one loop; those that depend on the parent group, the
 * language, the site settings or the publishing mode have tests of their own. Tests share no site,
 * but some switch global state, such as PdfExportActive or the current site, and put it back.
 * Marks pile up, so they are cleared before a step whose marking is checked.
 */
#include <functional>

#include "uzvTopicProps.h"
#include "zvTopicTestSupport.h"

namespace test_uzvTopicProps {

using zvtest::TopicTest;

// Both texts go into one arg() call, which fills the places in a single pass, so a "%1" inside
// inner would not be expanded again.
QString Bv(const QString& uid, const QString& inner = QString()) {
  return QString(R"(<brickval uid = "%1">%2</brickval>)").arg(uid, inner);
}
// attrs lands directly behind the closing quote of the uid, so a text that isn't empty has to
// bring its own leading space.
QString Item(const QString& uid, const QString& brickvals, const QString& attrs = QString()) {
  return QString(R"(<item uid = "%1"%2><brickvals>%3</brickvals></item>)").arg(uid, attrs, brickvals);
}
// general, items and extra are inserted as raw XML. Markup meant as text must be escaped by the
// caller, as in "&lt;b&gt;". extra ends up beside general and data, which is where a topic's own
// iserv element belongs.
QString TopicXml(const QString& uid, const QString& type, const QString& general = QString(),
                 const QString& items = QString(), const QString& extra = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general><data><items>%4</items></data>%5</topic>)")
      .arg(type, uid, general, items, extra);
}
// Builds a uid of 32 equal digits, so ItemUid(1) is thirty-two ones. n must be 0 to 9, because 10
// would already give the character after '9'.
QString ItemUid(int n) { return QString(32, QChar('0' + n)); }

// The stored text at a path ("a.b" an element, "a.b@attr" an attribute); "<missing>" when
// there is none.
QString Stored(TXMLTag* root, const QString& path) {
  // "general.grouplink@used" is split into the element "general.grouplink" and the attribute
  // "used"; without an "@" the whole path names the element.
  const qsizetype at = path.indexOf('@');
  // Through a const pointer only a const FindTag can be chosen. The "<missing>" checks depend on a
  // lookup that doesn't create what it looks for.
  const TXMLTag* tag = static_cast<const TXMLTag*>(root)->FindTag(at < 0 ? path : path.left(at));
  if (!tag) return "<missing>";
  if (at < 0) return tag->AsString();
  // The attribute list is asked first, so an absent attribute can be told apart from one that is
  // present but empty.
  return tag->AttrNames().contains(path.mid(at + 1), Qt::CaseInsensitive) ? tag->GetAttr(path.mid(at + 1)) : "<missing>";
}

// How a setter treats the modified mark. Marks: a write marks the topic even if the value stays
// the same. OnChange: a write counts only if it differs from what the getter returns now,
// including the default of a missing element.
enum class Kind { Marks, OnChange, NoMark };

// One row of the property table. Values travel as text in both directions, so that strings,
// booleans and integers can go through the same loop.
struct Prop {
  const char* name;
  std::function<QString(TZvTopic&)> get;
  std::function<void(TZvTopic&, const QString&)> set;
  QString path; // where the main-language value is stored
  QString def;  // what a page without the element reads
  // Has to differ from def in the OnChange rows, or the setter would see no change and store
  // nothing.
  QString value;
  // Often the same as value, but not in all rows: UseGroupLink "0" is stored as "no", UseKeywords
  // "1" as "yes", and NoMenuButton "1" as "0", because its element says whether the button is
  // visible.
  QString stored; // what the setter stores for value
  Kind kind;
};

// Expands to the first three members of a Prop: the name, the getter and the setter. It pastes Get
// and Set before N, so it fits only accessors spelled that way; ToggleParags is written out
// because its setter is SetToogleParags.
#define STR(N) #N, [](TZvTopic& t) { return t.Get##N(); }, [](TZvTopic& t, const QString& v) { t.Set##N(v); }
// Booleans appear as "1" and "0"; on the way in, anything but "1" becomes false.
#define BOOL(N)                                                                                     \
  #N, [](TZvTopic& t) { return QString(t.Get##N() ? "1" : "0"); },                                  \
      [](TZvTopic& t, const QString& v) { t.Set##N(v == "1"); }
// toInt() yields 0 for text that is no number, so a mistyped value in a row would be written as 0
// without complaint.
#define INT(N) #N, [](TZvTopic& t) { return QString::number(t.Get##N()); }, [](TZvTopic& t, const QString& v) { t.Set##N(v.toInt()); }

const std::vector<Prop>& Props() {
  // Built on the first call and shared from then on. A new property needs only a row here, with
  // the default it reads on a page whose general element is empty.
  static const std::vector<Prop> props = {
      {STR(TopicName), "general.name", "topic", "Shop", "Shop", Kind::Marks},
      {STR(TopicTitle), "general.title", "", "<b>Hi</b>", "<b>Hi</b>", Kind::Marks},
      {STR(TopicGroupName), "general.groupname", "", "More", "More", Kind::Marks},
      {STR(PDFTitle), "general.pdf.title", "", "Print", "Print", Kind::Marks},
      {STR(PDFText), "general.pdf.text", "", "Intro", "Intro", Kind::Marks},
      {BOOL(NoCache), "general.nocache", "0", "1", "1", Kind::Marks},
      {"ToggleParags", [](TZvTopic& t) { return QString(t.GetToggleParags() ? "1" : "0"); },
       [](TZvTopic& t, const QString& v) { t.SetToogleParags(v == "1"); }, "general.toggleparags", "0", "1", "1",
       Kind::Marks},
      {BOOL(AccordeonUnfoldOnlyOne), "general.toggleonlyone", "0", "1", "1", Kind::Marks},
      {BOOL(NoFrame), "general.noframe", "0", "1", "1", Kind::Marks},
      {BOOL(NoFooter), "general.nofooter", "0", "1", "1", Kind::Marks},
      {INT(DefaultLayout), "general.defaultlayout", "0", "3", "3", Kind::Marks},
      {STR(METADescription), "general.meta.description", "", "About", "About", Kind::Marks},
      {BOOL(METADisableRobots), "general.meta.disablerobots", "0", "1", "1", Kind::Marks},
      {STR(Date), "general.meta.datetime.date", "", "2024-01-02", "2024-01-02", Kind::Marks},
      {STR(DateFormat), "general.meta.datetime.datefmt", "M", "L", "L", Kind::OnChange},
      {STR(AuthorName), "general.meta.author.name", "", "Ann", "Ann", Kind::OnChange},
      {STR(AuthorPictureShape), "general.meta.author.img.shape", "circle", "square", "square", Kind::OnChange},
      {STR(KeywordColor), "general.keyword.style", "label-default", "label-info", "label-info", Kind::OnChange},
      {BOOL(UseGroupLink), "general.grouplink@used", "1", "0", "no", Kind::OnChange},
      {STR(GroupLinkStyle), "general.grouplink.style", "btn btn-primary", "btn", "btn", Kind::OnChange},
      {STR(GroupLinkAlign), "general.grouplink.align", "left", "right", "right", Kind::OnChange},
      {STR(GroupImgSize), "general.grouplink.imgsize", "", "50", "50", Kind::OnChange},
      {STR(GroupImgMaxHeight), "general.grouplink.imgmaxheight", "", "9em", "9em", Kind::OnChange},
      {BOOL(GroupTextFade), "general.grouplink.fade", "0", "1", "1", Kind::OnChange},
      {BOOL(GroupTextBlack), "general.grouplink.blacktext", "1", "0", "0", Kind::OnChange},
      {BOOL(GroupCentered), "general.grouplink.centered", "1", "0", "0", Kind::OnChange},
      {STR(ReadingMinutes), "general.reading.minutes", "0", "4", "4", Kind::OnChange},
      {BOOL(UseReadingTime), "general.reading_time.show", "0", "1", "1", Kind::OnChange},
      {BOOL(UseKeywords), "general.meta.tags@used", "0", "1", "yes", Kind::OnChange},
      {BOOL(UseKeywordFilter), "general.meta.tags.filter", "0", "1", "1", Kind::OnChange},
      {STR(Keywords), "general.meta.tags.keywords", "", "a", "a", Kind::OnChange},
      {STR(AIDescription), "general.meta.tags.aidescription", "", "d", "d", Kind::OnChange},
      {STR(CustomHEAD), "general.meta.custom", "", "<meta>", "<meta>", Kind::Marks},
      {BOOL(UseParentCustomHead), "general.meta.use_parent_custom_head", "1", "0", "0", Kind::OnChange},
      {BOOL(UseOGMeta), "general.meta.og.used", "1", "0", "0", Kind::Marks},
      {STR(OGDesc), "general.meta.og.desc", "", "og", "og", Kind::Marks},
      {STR(OGImg), "general.meta.og.img", "favicon", "firstimg", "firstimg", Kind::OnChange},
      {BOOL(DisableLocalSearchEng), "general.searcheng.disabled", "0", "1", "1", Kind::Marks},
      {STR(ProtectionMode), "general.privacy.mode", "password", "users", "users", Kind::Marks},
      {BOOL(UseShowPerPage), "general.showperpage.used", "0", "1", "1", Kind::OnChange},
      {STR(ShowPerPage), "general.showperpage.count", "10", "20", "20", Kind::OnChange},
      {STR(ShowMoreStyle), "general.showperpage.style", "btn btn-success", "btn", "btn", Kind::OnChange},
      {STR(AlbumMode), "general.albummode", "photoswipe_direct", "colorbox", "colorbox", Kind::Marks},
      {BOOL(AlbumIndexPortfolioGrid), "general.portfolio.used", "1", "0", "0", Kind::OnChange},
      {STR(AlbumIndexPortfolioSpacing), "general.portfolio.spacing", ".5vw", "1px", "1px", Kind::OnChange},
      {STR(AlbumIndexPortfolioMaxWidth), "general.portfolio.maxwidth", "", "80%", "80%", Kind::OnChange},
      {STR(AlbumIndexPortfolioMaxCols), "general.portfolio.maxcols", "4", "3", "3", Kind::OnChange},
      {BOOL(HideMenuButton), "general.hidemenubutton", "0", "1", "1", Kind::Marks},
      {BOOL(HideImageTextTitle), "general.hideimagetext", "0", "1", "1", Kind::Marks},
      {BOOL(ExternalOpenNew), "general.externalopennew", "0", "1", "1", Kind::Marks},
      {INT(SitemapPriority), "general.sitemap.priority", "-1", "5", "5", Kind::Marks},
      {STR(SitemapChangeFreq), "general.sitemap.changefreq", "auto", "daily", "daily", Kind::Marks},
      {BOOL(NoItemNavbar), "general.noitemnavbar", "0", "1", "1", Kind::Marks},
      {BOOL(NoNavStruct), "general.nonav", "0", "1", "1", Kind::Marks},
      {BOOL(NoMenuButton), "general.visible", "0", "1", "0", Kind::Marks},
      {BOOL(ForceRefresh), "general.forcerefresh", "0", "1", "1", Kind::Marks},
      {INT(RefreshInterval), "general.refreshinterval", "60", "30", "30", Kind::Marks},
      {BOOL(MaximizedText), "general.maximizedtext", "0", "1", "1", Kind::Marks},
      {BOOL(UsePrice), "general.useprice", "0", "1", "1", Kind::Marks},
      {STR(CartObjWidth), "general.cartobjflex", "1", "2", "2", Kind::Marks},
      {STR(ISMailingListUsed), "iserv.mailinglist.brickuid", "", "abcdefgh", "abcdefgh", Kind::Marks},
      {INT(CompactLayout), "general.compactlayout", "0", "3", "3", Kind::Marks},
      {STR(DefaultParagPos), "general.defaultparagpos", "bottom", "top", "top", Kind::Marks},
      {BOOL(IsDefaultParagDateUsed), "general.defaultparagdateused", "0", "1", "1", Kind::Marks},
      {STR(ParentTopicUID), "general.parenttopicuid", "", "zzzzzzzz", "zzzzzzzz", Kind::Marks},
  };
  return props;
}

class TopicPropsTest : public TopicTest {
protected:
  // Owns the open site and with it the topics that the tests point to. Assigning a new site
  // creates it before the old one is destroyed, hence the reset() calls ahead of a reopening.
  std::unique_ptr<TZvSite> FSite;
  // Points into FSite without owning anything. It dangles after FSite.reset() until OpenOnePage
  // sets it again.
  TZvTopic* FPage = nullptr;

  // Opens two topics, in spite of the name: page0001, which takes the arguments and becomes FPage,
  // and a plain page0002 behind it.
  void OpenOnePage(const QString& general = QString(), const QString& type = "page") {
    FSite = OpenSiteWithTopics(TopicXml("page0001", type, general, Item(ItemUid(1), Bv("bv000001"))) +
                               TopicXml("page0002", "page", "", Item(ItemUid(2), Bv("bv000002"))));
    FPage = TopicByUid(*FSite, "page0001");
    // Drops a modified flag left from opening, so that a test sees only the effect of its own
    // calls.
    FSite->SetModified(false);
  }
  // The site flag alone wouldn't tell which topic was touched, so the topic's own tag must be -1
  // as well. A missing tag reads as 0 and counts as not marked.
  bool Marked(TZvTopic* t) {
    return FSite->GetModified() && t->XMLData()->ReadInteger("general.modified_tag", 0) == -1;
  }
  // Clears the site flag and the tag of all topics, since changing one topic can mark its parent
  // too. The tag is deleted rather than set to 0, so that a later check can expect it to be
  // missing.
  void Unmark() {
    FSite->SetModified(false);
    for (TZvTopic* t : *FSite->TopicList()) t->XMLData()->DeleteTag("general.modified_tag");
  }
};

// Takes each row through four steps on a fresh site: read the default, write that default, write a
// new value, write the new value again. The two repeated writes are what separates Marks from
// OnChange.
TEST_F(TopicPropsTest, EveryAccessorReadsItsDefaultWritesItsElementAndMarksByKind) {
  for (const Prop& p : Props()) {
    SCOPED_TRACE(p.name);
    OpenOnePage();
    EXPECT_EQ(p.get(*FPage), p.def);

    // Writing the value a missing element already reads.
    Unmark();
    p.set(*FPage, p.def);
    // DateFormat reads "M" without an element, so setting "M" must leave the element missing.
    // TopicName is of the other kind: setting its default "topic" marks the page all the same.
    if (p.kind == Kind::OnChange) {
      EXPECT_EQ(Stored(FPage->XMLData(), p.path), "<missing>");
      EXPECT_FALSE(FSite->GetModified());
    } else {
      EXPECT_TRUE(Marked(FPage));
    }

    // Without this the mark from writing the default could pass for the mark of the next write.
    Unmark();
    p.set(*FPage, p.value);
    EXPECT_EQ(Stored(FPage->XMLData(), p.path), p.stored);
    EXPECT_EQ(p.get(*FPage), p.value);
    EXPECT_EQ(Marked(FPage), p.kind != Kind::NoMark);

    Unmark();
    p.set(*FPage, p.value);
    // The value is stored by now, so an OnChange setter has nothing to do, while a Marks setter
    // marks again.
    EXPECT_EQ(FSite->GetModified(), p.kind == Kind::Marks);
    // Closes this site before the next round opens one. FPage is invalid from here until
    // OpenOnePage runs again.
    FSite.reset();
  }
}

TEST_F(TopicPropsTest, PerLanguageValuesFollowTheEditedLanguage) {
  OpenOnePage("<name>Home</name>");
  // The suffix is added to the element name: with "-de" the title goes to "general.name-de". Until
  // that element exists the getter falls back to "Home", and writing it leaves the main language
  // alone.
  FSite->FML_LangISO639Ext = "-de";
  EXPECT_EQ(FPage->GetTopicName(), "Home");
  FPage->SetTopicName("Start");
  EXPECT_EQ(FPage->GetTopicName(), "Start");
  FSite->FML_LangISO639Ext.clear();
  EXPECT_EQ(FPage->GetTopicName(), "Home");
  EXPECT_EQ(Stored(FPage->XMLData(), "general.name-de"), "Start");

  // Values that go through the site open in the main window: none open reads the default
  // and writes nothing, but the topic is still marked.
  AppServices().SetCurrentSite(nullptr);
  // Written directly into the XML to get past the setter. The getter still answers false, which
  // shows that it doesn't reach the stored value while no site is current.
  FPage->XMLData()->WriteString("general.hidemenubutton", "1");
  EXPECT_FALSE(FPage->GetHideMenuButton());
  Unmark();
  FPage->SetHideMenuButton(false);
  // The stored "1" survives although false was set, yet the page counts as modified.
  EXPECT_EQ(Stored(FPage->XMLData(), "general.hidemenubutton"), "1");
  EXPECT_TRUE(Marked(FPage));
  // With the site current again the untouched "1" becomes visible to the getter.
  AppServices().SetCurrentSite(FSite.get());
  EXPECT_TRUE(FPage->GetHideMenuButton());
}

// page0001 has a parent and uses prices, page0002 has neither. The plain page goes first, because
// the change to page0001 deletes the script whose survival is checked before.
TEST_F(TopicPropsTest, ModifiedMarksParentsAndMakesShopScriptsStale) {
  FSite = OpenSiteWithTopics(TopicXml("group001", "group") +
                             TopicXml("page0001", "page", "<parenttopicuid>group001</parenttopicuid><useprice>1</useprice>") +
                             TopicXml("page0002", "page"));
  TZvTopic* group = TopicByUid(*FSite, "group001");
  TZvTopic* page = TopicByUid(*FSite, "page0001");
  TZvTopic* other = TopicByUid(*FSite, "page0002");
  const QString cartFile = FSite->DirOutput() + "_zvsc/cart.php";
  QDir().mkpath(FSite->DirOutput() + "_zvsc");
  QFile f(cartFile);
  // An empty cart.php is enough, as only its existence is checked. The ASSERT ends the test here
  // if the file can't be created, since the later checks would mean nothing.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  Unmark();

  // Passing false neither marks the topic nor leaves an empty tag behind.
  page->SetModified(false);
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Stored(page->XMLData(), "general.modified_tag"), "<missing>");

  other->SetModified(true);
  EXPECT_TRUE(Marked(other));
  EXPECT_FALSE(Marked(group));
  EXPECT_TRUE(QFile::exists(cartFile));

  // An ordinary setter has the full effect: it marks the page, marks its group and removes the
  // generated script.
  page->SetNoCache(true);
  EXPECT_TRUE(Marked(page));
  EXPECT_TRUE(Marked(group));
  EXPECT_FALSE(QFile::exists(cartFile));
}

// The parents form a chain, page0002 to page0001 to group001, and group values are looked up at
// its top. page0003 has no parent, and loop0001 names itself as its parent, so the search has to
// end without finding a group instead of running in circles.
TEST_F(TopicPropsTest, GroupValuesAreReadAndWrittenInTheGroup) {
  FSite = OpenSiteWithTopics(TopicXml("group001", "group", "<navtypetop>tabs</navtypetop>") +
                             TopicXml("page0001", "page", "<parenttopicuid>group001</parenttopicuid>") +
                             TopicXml("page0002", "page", "<parenttopicuid>page0001</parenttopicuid>") +
                             TopicXml("page0003", "page") +
                             TopicXml("loop0001", "page", "<parenttopicuid>loop0001</parenttopicuid>"));
  TZvTopic* group = TopicByUid(*FSite, "group001");
  TZvTopic* article = TopicByUid(*FSite, "page0001");
  TZvTopic* nested = TopicByUid(*FSite, "page0002");
  TZvTopic* loose = TopicByUid(*FSite, "page0003");
  TZvTopic* loop = TopicByUid(*FSite, "loop0001");

  // The group stores no type, so "portal" is the default, and the article sees the same through
  // its parent.
  EXPECT_EQ(group->GetTopicGroupType(), "portal");
  EXPECT_EQ(article->GetTopicGroupType(), "portal");
  EXPECT_EQ(nested->GetArticleNavTypeTop(), "tabs");
  EXPECT_EQ(loose->GetTopicGroupType(), "");
  EXPECT_EQ(loose->GetArticleNavTypeBottom(), "");
  EXPECT_EQ(loop->GetTopicGroupType(), "");

  Unmark();
  // Set on the article but stored in the group. Only the group is marked, as nothing in the
  // article's own XML changes.
  article->SetArticleNavTypeBottom("arrows");
  EXPECT_EQ(Stored(group->XMLData(), "general.navtypebottom"), "arrows");
  EXPECT_EQ(Stored(group->XMLData(), "general.navtypetop"), "tabs");
  EXPECT_EQ(Stored(article->XMLData(), "general.navtypebottom"), "<missing>");
  EXPECT_TRUE(Marked(group));
  EXPECT_FALSE(Marked(article));

  // Written two levels below the group and read back from one level below, so both must arrive at
  // the same element.
  nested->SetTopicGroupType("article");
  EXPECT_EQ(article->GetTopicGroupType(), "article");
  EXPECT_EQ(group->GetCompactLayout(), 0); // only a portal group lays out compactly by default

  Unmark();
  // Without a group there is no place to store the value, so the call has no effect and marks
  // nothing.
  loose->SetTopicGroupType("article");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(TopicPropsTest, ArticleNavLabelHasNoFallBackToTheMainLanguage) {
  FSite = OpenSiteWithTopics(TopicXml("group001", "group", "<navlabel>Read on</navlabel>") +
                             TopicXml("page0001", "page", "<parenttopicuid>group001</parenttopicuid>") +
                             TopicXml("page0002", "page"));
  // Supplies the text that stands in for a missing label; "Summary" below comes from this line.
  FSite->FML_LC_SiteDef = "Article: summary title=Summary\r\n";
  TZvTopic* group = TopicByUid(*FSite, "group001");
  TZvTopic* article = TopicByUid(*FSite, "page0001");
  EXPECT_EQ(article->GetArticleNavLabel(), "Read on");
  EXPECT_EQ(TopicByUid(*FSite, "page0002")->GetArticleNavLabel(), "Summary");
  FSite->FML_LangISO639Ext = "-de";
  // "Read on" exists in the main language, but under "-de" it isn't used; the getter goes to the
  // language text instead. Compare GetTopicName, which does fall back to the main language.
  EXPECT_EQ(group->GetArticleNavLabel(), "Summary");
  article->SetArticleNavLabel("Weiter");
  EXPECT_EQ(Stored(group->XMLData(), "general.navlabel-de"), "Weiter");
  EXPECT_EQ(group->GetArticleNavLabel(), "Weiter");
  // A label stored as exactly these five characters counts as not set, so the getter returns the
  // language text again.
  group->XMLData()->WriteString("general.navlabel-de", QString::fromUtf8("²²²²²"));
  EXPECT_EQ(group->GetArticleNavLabel(), "Summary");
}

TEST_F(TopicPropsTest, QualifiedSwitches) {
  OpenOnePage("<toggleparags>1</toggleparags><localmenu><used>1</used></localmenu>");
  EXPECT_TRUE(FPage->GetToggleParags());
  // A global that the getter consults at each call. It has to go back to false, or the checks that
  // follow would run as if during an export. The EXPECT before that doesn't leave the test when it
  // fails, so the line is reached.
  PdfExportActive = true;
  EXPECT_FALSE(FPage->GetToggleParags());
  PdfExportActive = false;

  // The local menu shows only on a page without frame and navigation.
  EXPECT_FALSE(FPage->GetUseLocalMenu());
  FPage->SetNoFrame(true);
  EXPECT_FALSE(FPage->GetUseLocalMenu());
  // The stored "used" was 1 from the start; it takes effect only now that both switches are on,
  // NoFrame alone was not enough.
  FPage->SetNoNavStruct(true);
  EXPECT_TRUE(FPage->GetUseLocalMenu());
  // A missing element counts as switched on, so removing it changes nothing; only an explicit
  // false hides the menu.
  FPage->XMLData()->DeleteTag("general.localmenu");
  EXPECT_TRUE(FPage->GetUseLocalMenu());
  FPage->SetUseLocalMenu(false);
  EXPECT_FALSE(FPage->GetUseLocalMenu());

  Unmark();
  // -1 is ignored: nothing is stored and nothing marked, although DefaultLayout otherwise marks on
  // any write of the table test.
  FPage->SetDefaultLayout(-1);
  EXPECT_EQ(Stored(FPage->XMLData(), "general.defaultlayout"), "<missing>");
  EXPECT_FALSE(FSite->GetModified());

  // Cart needs prices; the cart form follows the cart unless set.
  FPage->XMLData()->WriteBool("general.usecart", true);
  // The cart is switched on in the XML but reads false until UsePrice is set. The form has no
  // value of its own here, so it changes together with the cart.
  EXPECT_FALSE(FPage->GetUseCart());
  EXPECT_FALSE(FPage->GetShowShoppingCartForm());
  FPage->SetUsePrice(true);
  EXPECT_TRUE(FPage->GetUseCart());
  EXPECT_TRUE(FPage->GetShowShoppingCartForm());

  // Blogs are a group's business.
  Unmark();
  // FPage is of type "page", so the setter drops the value before it reaches the XML.
  FPage->SetIsBlog(true);
  EXPECT_FALSE(FPage->GetIsBlog());
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Stored(FPage->XMLData(), "general.isblog"), "<missing>");
}

// A null stored means no compactlayout element, which shows the default of the type: 2 for a
// catalogue, 5 for a group, 0 for page and album. A stored 4 is returned as it is for a page but
// as 1 for an album.
TEST_F(TopicPropsTest, CompactLayoutDefaultsByType) {
  struct Case { const char* type; const char* stored; int expected; } cases[] = {
      {"catalogue", nullptr, 2}, {"group", nullptr, 5}, {"page", nullptr, 0}, {"album", nullptr, 0},
      {"album", "4", 1},         {"page", "4", 4},
  };
  for (const Case& c : cases) {
    // Adding a null pointer to a std::string is undefined, so the missing value is replaced by an
    // empty text for the trace.
    SCOPED_TRACE(std::string(c.type) + (c.stored ? c.stored : ""));
    OpenOnePage(c.stored ? QString("<compactlayout>%1</compactlayout>").arg(c.stored) : QString(), c.type);
    EXPECT_EQ(FPage->GetCompactLayout(), c.expected);
    FSite.reset();
  }
}

TEST_F(TopicPropsTest, DateAndAuthorSwitches) {
  FSite = OpenSiteWithTopics(TopicXml("group001", "group") + TopicXml("page0001", "page"));
  TZvTopic* group = TopicByUid(*FSite, "group001");
  TZvTopic* page = TopicByUid(*FSite, "page0001");
  // With nothing stored, a group shows date and author while a page doesn't show the date.
  EXPECT_TRUE(group->GetUseDate());
  EXPECT_FALSE(page->GetUseDate());
  EXPECT_TRUE(group->GetUseAuthor());
  // The true argument creates the element if it is missing. The switch says yes, but without an
  // author name the getter still answers false.
  page->XMLData()->FindTag("general.meta.author", true)->SetAttr("used", "yes");
  EXPECT_FALSE(page->GetUseAuthor()); // no author name
  page->XMLData()->FindTag("general.meta.author")->SetAttr("used", "no");
  Unmark();
  // With no name to show, the switch stays "no" in the XML, though the page is marked. After
  // SetAuthorName the same call takes effect.
  page->SetUseAuthor(true);
  EXPECT_EQ(Stored(page->XMLData(), "general.meta.author@used"), "no");
  EXPECT_TRUE(Marked(page));
  page->SetAuthorName("Ann");
  page->SetUseAuthor(true);
  EXPECT_TRUE(page->GetUseAuthor());
  group->SetUseDate(false);
  EXPECT_EQ(Stored(group->XMLData(), "general.meta.datetime@used"), "no");
  EXPECT_FALSE(group->GetUseDate());
  // Reading the banner values leaves the empty containers in the document.
  EXPECT_EQ(Stored(page->XMLData(), "general.grouplink"), "<missing>");
  // Called only for its side effect. The element then exists with empty text, which Stored reports
  // as "" instead of "<missing>".
  page->GetGroupLinkAlign();
  EXPECT_EQ(Stored(page->XMLData(), "general.grouplink"), "");
}

TEST_F(TopicPropsTest, MetaValuesAndTheirFallBacks) {
  // The parser turns the escaped title into "<b>Big</b> news", and the text title drops the tags.
  // META title and OG title follow it until a META title is set, which then feeds the OG title
  // too.
  OpenOnePage("<title>&lt;b&gt;Big&lt;/b&gt; news</title>");
  EXPECT_EQ(FPage->GetTopicTextTitle(), "Big news");
  EXPECT_EQ(FPage->GetMETATitle(), "Big news");
  EXPECT_EQ(FPage->GetOGTitle(), "Big news");
  FPage->SetMETATitle("Meta");
  EXPECT_EQ(FPage->GetOGTitle(), "Meta");
  FPage->SetMETADescription("Desc");
  EXPECT_EQ(FPage->GetOGDesc(), "Desc");

  // Robots: the site-wide switch wins, except on the cookie banner's "more" page.
  FSite->XMLData()->FindTag("site.general", true)->WriteBool("disablerobots", true);
  EXPECT_TRUE(FPage->GetMETADisableRobots());
  // Names this very page as the "more" page, which turns the result round although the site switch
  // remains on.
  FSite->XMLData()->FindTag("site.general")->WriteString("cookieconsent.uidtopicmore", "page0001");
  EXPECT_FALSE(FPage->GetMETADisableRobots());

  // AI keywords are stored cleaned, and only on a change.
  Unmark();
  // Each line break becomes one comma and the quotes disappear before storing. The second write
  // passes the cleaned text, which equals the stored one, so it doesn't mark.
  FPage->SetAIKeywords("a\r\nb\r\n'c'");
  EXPECT_EQ(FPage->GetAIKeywords(), "a,b,c");
  Unmark();
  FPage->SetAIKeywords("a,b,c");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(TopicPropsTest, KeywordLists) {
  // Runs of commas are shortened, not reduced to one: "a,,,b" keeps two. Quotes, angle brackets
  // and surrounding white space are dropped.
  struct Case { const char* in; const char* out; } cases[] = {
      {"a\r\nb\r\nc", "a,b,c"}, {"a,,,b", "a,,b"}, {"  it's <x>\t", "its x"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(CleanKeywordList(c.in), c.out) << c.in;

  OpenOnePage();
  FPage->SetKeywords("a\r\nb\r\nc");
  // The list is stored but stays out of the page until UseKeywords is on.
  EXPECT_EQ(FPage->GetMetaKeywords(nullptr), ""); // keywords not used
  FPage->SetUseKeywords(true);
  EXPECT_EQ(FPage->GetMetaKeywords(nullptr), "a,b,c");
  FPage->SetKeywords("l'eau\r\n\r\nb,\r\n");
  // The blank line between the entries leaves two commas, while the comma and line break at the
  // end vanish.
  EXPECT_EQ(FPage->GetMetaKeywords(nullptr), "leau,,b");
}

TEST_F(TopicPropsTest, ProtectionAndPassword) {
  OpenOnePage();
  EXPECT_EQ(FPage->GetUsers(), ""); // "all" on a site without user accounts
  // One account is enough for an unset user list to read as "all".
  FSite->FUsers << "ann=x";
  EXPECT_EQ(FPage->GetUsers(), "all");
  EXPECT_FALSE(FPage->GetIsProtected());

  FPage->SetPassword("secret");
  // The stored form starts with "x" and is not the plain text behind it; GetPassword turns it back
  // into what was set.
  EXPECT_TRUE(Stored(FPage->XMLData(), "general.privacy.password").startsWith("x"));
  EXPECT_NE(Stored(FPage->XMLData(), "general.privacy.password"), "xsecret");
  EXPECT_EQ(FPage->GetPassword(), "secret");
  // A password alone doesn't protect the page. In password mode the switch and a password that
  // isn't empty are both needed.
  EXPECT_FALSE(FPage->GetIsProtected());
  FPage->SetIsProtected(true);
  EXPECT_TRUE(FPage->GetIsProtected());
  FPage->SetPassword("");
  EXPECT_FALSE(FPage->GetIsProtected());
  // Even an empty password leaves some text in the element, so an empty element is no test for "no
  // password"; GetPassword is.
  EXPECT_FALSE(Stored(FPage->XMLData(), "general.privacy.password").isEmpty());

  // The password is still empty here, so in this mode it isn't asked for. User accounts are needed
  // instead, and clearing them ends the protection.
  FPage->SetProtectionMode("users");
  EXPECT_TRUE(FPage->GetIsProtected());
  FSite->FUsers.clear();
  EXPECT_FALSE(FPage->GetIsProtected());
}

TEST_F(TopicPropsTest, BookingValuesAreWrapped) {
  OpenOnePage();
  EXPECT_EQ(FPage->GetBookingConfigJSON(), "");
  EXPECT_EQ(FPage->GetBookingText(), "");
  FPage->SetBookingConfigJSON(R"({"a":1})");
  // The CDATA wrapper is part of the stored text; the getter takes it off again.
  EXPECT_EQ(Stored(FPage->XMLData(), "general.booking.config_json"), R"(<![CDATA[{"a":1}]]>)");
  EXPECT_EQ(FPage->GetBookingConfigJSON(), R"({"a":1})");
  // A value without the wrapper reads as empty, so anything that writes this element directly must
  // add the wrapper.
  FPage->XMLData()->WriteString("general.booking.config_json", "{}");
  EXPECT_EQ(FPage->GetBookingConfigJSON(), "");
  FPage->SetBookingText("Book now");
  FSite->FML_LangISO639Ext = "-de";
  // No German text exists yet, so the main language answers; the next write creates
  // "general.booking.text-de" beside it.
  EXPECT_EQ(FPage->GetBookingText(), "Book now");
  FPage->SetBookingText("Buchen");
  EXPECT_EQ(Stored(FPage->XMLData(), "general.booking.text-de"), "<![CDATA[Buchen]]>");
  Unmark();
  // The comparison has to allow for the wrapper: the plain text equals what the getter returns, so
  // nothing is marked.
  FPage->SetBookingText("Buchen");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(TopicPropsTest, UnderConstructionNeedsASecondTopic) {
  OpenOnePage("<underconstruction>1</underconstruction>");
  EXPECT_TRUE(FPage->GetUnderConstruction());
  PdfExportActive = true;
  EXPECT_FALSE(FPage->GetUnderConstruction());
  PdfExportActive = false;
  FSite->XMLData()->FindTag("site.general", true)->WriteString("siteintropage", "page0001");
  EXPECT_FALSE(FPage->GetUnderConstruction());
  // The intro page setting is taken back first, so that the missing second topic is the only
  // reason left for the last result.
  FSite->XMLData()->FindTag("site.general")->DeleteTag("siteintropage");
  // Index 1 is page0002. FPage points to the topic at index 0 and stays valid.
  FSite->TopicList()->Delete(1);
  EXPECT_FALSE(FPage->GetUnderConstruction());
}

TEST_F(TopicPropsTest, ShowParagLinkButtonDependsOnSiteAndType) {
  OpenOnePage();
  EXPECT_FALSE(FPage->GetShowParagLinkBtn());
  Unmark();
  // The button is off already because the site switch is off, so setting false is no change.
  FPage->SetShowParagLinkBtn(false);
  EXPECT_FALSE(FSite->GetModified());
  FSite->XMLData()->FindTag("site.general", true)->WriteBool("showparaglinkbtn.used", true);
  EXPECT_TRUE(FPage->GetShowParagLinkBtn());
  FSite.reset();
  // The type is given when the topic is built, so a new site is opened. For an album the setter
  // stores nothing, even with the site switch on.
  OpenOnePage("", "album");
  FSite->XMLData()->FindTag("site.general", true)->WriteBool("showparaglinkbtn.used", true);
  FPage->SetShowParagLinkBtn(false);
  EXPECT_EQ(Stored(FPage->XMLData(), "general.showparaglinkbtn"), "<missing>");
}

// --- page file names ---

TEST_F(TopicPropsTest, PageFileNameIsDerivedFromNameTitleOrUid) {
  // Shows the order of sources: an explicit file name, the title without its tags, the topic name,
  // then the uid. A title like "?!?" leaves no usable character and is passed over. Names are put
  // in lower case with hyphens for spaces, and an explicit ".php" is kept.
  struct Case { const char* general; const char* uid; const char* expected; } cases[] = {
      {"<htmlfilename>My Page.php</htmlfilename><title>T</title>", "page0001", "my-page.php"},
      {"<title>&lt;b&gt;Hello World&lt;/b&gt;</title><name>N</name>", "page0001", "hello-world.html"},
      {"<title>?!?</title><name>About us</name>", "page0001", "about-us.html"},
      {"<title>?!?</title><name>!!!</name>", "AbC12345", "abc12345.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    FSite = OpenSiteWithTopics(TopicXml(c.uid, "page", c.general));
    EXPECT_EQ(FSite->TopicList()->Topic(0)->GetTopicHTMLFilename(), c.expected);
    FSite.reset();
  }
}

// The extension is worked out at each call from the current mode, so switching to "publish" and
// back changes no stored name. home0001 comes first to keep page0001 from being the home page.
TEST_F(TopicPropsTest, ProtectedPagesArePhpOnlyWhenPublishing) {
  FSite = OpenSiteWithTopics(TopicXml("home0001", "page", "<name>Home</name>") +
                             TopicXml("page0001", "page",
                                      "<name>Secret</name><privacy><protected>1</protected></privacy>"));
  TZvTopic* page = TopicByUid(*FSite, "page0001");
  // Set through the setter because the stored form differs from the plain text. The XML brings
  // only the switch.
  page->SetPassword("pw");
  EXPECT_EQ(page->GetTopicHTMLFilename(), "secret.html");
  FSite->SetMode("preview");
  EXPECT_EQ(page->GetTopicHTMLFilename(), "secret.html");
  FSite->SetMode("publish");
  EXPECT_EQ(page->GetTopicHTMLFilename(), "secret.php");
  page->SetTopicHTMLFilename("hidden.htm");
  // Publishing replaces the extension of an explicit name too, but "hidden.htm" is still what is
  // stored, as design mode shows.
  EXPECT_EQ(page->GetTopicHTMLFilename(), "hidden.php");
  FSite->SetMode("design");
  EXPECT_EQ(page->GetTopicHTMLFilename(), "hidden.htm");
  // An empty name removes the explicit one, and the name is derived from "Secret" again.
  page->SetTopicHTMLFilename("");
  EXPECT_EQ(page->GetTopicHTMLFilename(), "secret.html");
}

// The first topic is the home page and is called index, with the language as suffix unless it is
// the site's own. The language may be given with or without the hyphen.
TEST_F(TopicPropsTest, TopicFilenameOfALanguage) {
  FSite = OpenSiteWithTopics(TopicXml("home0001", "page", "<name>Home</name>") +
                             TopicXml("page0001", "page", "<name>About</name><name-de>Uber uns</name-de>"));
  TZvTopic* home = TopicByUid(*FSite, "home0001");
  TZvTopic* page = TopicByUid(*FSite, "page0001");
  EXPECT_EQ(home->GetTopicFilename(""), "index.html");
  EXPECT_EQ(home->GetTopicFilename("de"), "index-de.html");
  EXPECT_EQ(home->GetTopicFilename("en"), "index.html"); // the site language
  EXPECT_EQ(page->GetTopicFilename("-de"), "uber-uns.html");
  // Asking for the name in another language must not leave the site switched to that language.
  EXPECT_EQ(FSite->FML_LangISO639Ext, "");
}

TEST_F(TopicPropsTest, PageFileNameValidation) {
  FSite = OpenSiteWithTopics(
      TopicXml("home0001", "page", "<name>Home</name>") +
      TopicXml("page0001", "page", "<name>About</name>") +
      TopicXml("cat00001", "catalogue", "<name>Shop</name>",
               QString(R"(<item uid = "%1"><itemmeta><filename>Product.html</filename></itemmeta></item>)").arg(ItemUid(3))));
  TZvTopic* home = TopicByUid(*FSite, "home0001");
  TZvTopic* page = TopicByUid(*FSite, "page0001");
  // This item carries a file name of its own, "Product.html", which takes part in the search for
  // duplicates.
  TXMLTag* product = TopicByUid(*FSite, "cat00001")->Item_GetAllItems()[0];
  const QString used = "The filename %1 is already used by another topic";
  // An empty result means the name may be used, otherwise it is the message to show. The extension
  // is checked with regard to case, so "page.HTML" fails, while reserved and used names are
  // compared without it: "HOME.html" collides with the name derived from "Home". exclude leaves
  // out the item being renamed, so that it doesn't collide with itself.
  struct Case { TZvTopic* topic; const char* name; TXMLTag* exclude; QString expected; } cases[] = {
      {page, "new.html", nullptr, ""},
      {page, "new.php", nullptr, ""},
      {page, "new.asp", nullptr, ""},
      {page, "Index.htm", nullptr, "A topic filename should have the .html or .php extension"},
      {page, "page.HTML", nullptr, "A topic filename should have the .html or .php extension"},
      {page, "noext", nullptr, "A topic filename should have the .html or .php extension"},
      {page, "Google.html", nullptr, "Google.html is a reserved filename"},
      {page, "INDEX.html", nullptr, "INDEX.html is a reserved filename"},
      {home, "index.php", nullptr,
       "index.php is a reserved filename.\r\n\r\nPlease choose a different filename with a \".php\" file extension. "
       "Zarvo will automatically generate your homepage using the \"index.php\" filename."},
      {page, "HOME.html", nullptr, used.arg("HOME.html")},
      {page, "about.html", nullptr, ""}, // its own name
      {page, "product.HTML", nullptr, "A topic filename should have the .html or .php extension"},
      {page, "PRODUCT.html", nullptr, used.arg("PRODUCT.html")},
      {page, "product.html", product, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.topic->IsTopicHTMLFilenameValid(c.name, c.exclude), c.expected) << c.name;
}

// --- paragraph facts ---

TEST_F(TopicPropsTest, ParagraphsInTheSiteMenuRoundTrip) {
  FSite = OpenSiteWithTopics(TopicXml(
      "page0001", "page", "<name>Home</name>",
      Item(ItemUid(1), Bv("bv000001", "<title>First</title>") + Bv("bv000002", "<title>Second</title>") +
                           Bv("bv000003", "<title>A rather long paragraph title</title><inmainmenu>1</inmainmenu>"))));
  TZvTopic* page = FSite->TopicList()->Topic(0);
  const QString infos = page->GetParagsInMenu();
  // Each entry is the uid, on or off in brackets, the menu name and a semicolon. The first
  // paragraph isn't listed. The long title is replaced by the topic name and a number, "Home.0",
  // which has six characters just like "Second".
  EXPECT_EQ(infos, "bv000002(off)Second;bv000003(on)Home.0;");
  EXPECT_EQ(page->GetParagsInMenuMaxNameLength(), 6);

  page->ResetParagsInMenu(false);
  EXPECT_EQ(page->GetParagsInMenu(), "");
  // An entry with nothing behind the bracket gives no menu name, so bv000003 reads as "Home.0"
  // again.
  page->SetParagsInMenu("bv000002(on)Two;bv000003(off);");
  const TXMLTags bvs = page->Item_GetBrickVals(page->Item_GetAllItems()[0], ZvBrickPosAll);
  EXPECT_TRUE(bvs[1]->ReadBool("inmainmenu"));
  EXPECT_FALSE(bvs[2]->ReadBool("inmainmenu"));
  EXPECT_EQ(page->BrickVal_GetMenuName(bvs[1]), "Two");
  EXPECT_EQ(page->BrickVal_GetMenuName(bvs[2]), "Home.0");
  page->SetParagsInMenu(infos);
  EXPECT_EQ(page->GetParagsInMenu(), infos);
}

TEST_F(TopicPropsTest, PortfolioStyle) {
  auto pic = [](int width, const char* text = "") {
    return QString("<picture used = \"yes\"/><design><width>%1</width></design><text>%2</text>").arg(width).arg(text);
  };
  FSite = OpenSiteWithTopics(TopicXml(
      "page0001", "page", "",
      Item(ItemUid(1), Bv("a", pic(12)) + Bv("b", pic(4, "x")) + Bv("c", pic(4, "y")) + Bv("d", "<title>t</title>"))));
  TZvTopic* page = FSite->TopicList()->Topic(0);
  const TXMLTags bvs = page->Item_GetBrickVals(page->Item_GetAllItems()[0], ZvBrickPosAll);
  int span = -1;
  bool useText = true;
  EXPECT_FALSE(page->IsPortfolioStyle(span, useText, nullptr)); // the last paragraph is no picture
  // The span is filled in even though the answer is no, so callers must not take a changed span
  // for a yes.
  EXPECT_EQ(span, 4);
  EXPECT_TRUE(page->IsPortfolioStyle(span, useText, bvs[2]));
  EXPECT_EQ(span, 4);
  EXPECT_TRUE(useText);
  // Only "b" loses its text, "c" still has one, and that is enough to turn useText off. The 12
  // wide "a" had no text from the start and didn't matter.
  bvs[1]->WriteString("text", "");
  EXPECT_TRUE(page->IsPortfolioStyle(span, useText, bvs[2]));
  EXPECT_FALSE(useText);
  page->XMLData()->SetAttr("type", "album");
  // A value that none of the widths would give, to show that an album is turned down before span
  // is written.
  span = 7;
  EXPECT_FALSE(page->IsPortfolioStyle(span, useText, bvs[2]));
  EXPECT_EQ(span, 7);
}

TEST_F(TopicPropsTest, PanelsCaptchaBlogPollAndTables) {
  FSite = OpenSiteWithTopics(TopicXml(
      "page0001", "page", "",
      Item(ItemUid(1),
           Bv("a", "<design><position>panel</position></design><iserv><blog><disabled>1</disabled></blog></iserv>") +
               Bv("b", "<form used = \"yes\"><submit><nocaptcha>1</nocaptcha></submit></form>") +
               Bv("c", "<design><position>panel</position></design><poll used = \"no\"/>") +
               Bv("d", "<table used = \"yes\"><responsive>1</responsive></table>")),
      "<iserv><blog><enabled>1</enabled><mode>allparas</mode></blog></iserv>"));
  TZvTopic* page = FSite->TopicList()->Topic(0);
  const TXMLTags bvs = page->Item_GetBrickVals(page->Item_GetAllItems()[0], ZvBrickPosAll);
  // Panels are "a" and "c". Their index counts panels only, so "c" is 1 although it is the third
  // paragraph; null gives -1.
  EXPECT_EQ(page->GetPanelCount(), 2);
  EXPECT_EQ(page->GetPanelIndex(bvs[0]), 0);
  EXPECT_EQ(page->GetPanelIndex(bvs[2]), 1);
  EXPECT_EQ(page->GetPanelIndex(nullptr), -1);
  EXPECT_EQ(page->GetPageIndexFromBrickId("a"), page->Item_GetAllItems()[0]);
  EXPECT_EQ(page->GetPageIndexFromBrickId("b"), nullptr);
  EXPECT_TRUE(page->UseResponsiveTable());
  EXPECT_FALSE(page->UseISPoll());

  EXPECT_TRUE(page->GetEnableISBlog());
  EXPECT_TRUE(page->GetUseISBlog()); // "b" is a body paragraph with comments on
  EXPECT_FALSE(page->GetUseCaptcha()); // the site has no captcha
  TXMLTag* general = FSite->XMLData()->FindTag("site.general", true);
  general->WriteBool("enablecaptcha", true);
  // The form "b" refuses a captcha, so this yes comes from the blog comments alone. The next steps
  // silence the blog, then let the form ask for one, to test both sources apart.
  EXPECT_TRUE(page->GetUseCaptcha()); // blog comments ask for one
  FSite->XMLData()->FindTag("site.iserv", true)->WriteBool("blog.config.nocaptcha", true);
  EXPECT_FALSE(page->GetUseCaptcha()); // the form says no captcha
  bvs[1]->WriteBool("form.submit.nocaptcha", false);
  EXPECT_TRUE(page->GetUseCaptcha());
  // The site setting overrides the page, which still has its own blog enabled.
  FSite->XMLData()->FindTag("site.iserv")->WriteBool("blog.enabled", false);
  EXPECT_FALSE(page->GetEnableISBlog());
}

} // namespace test_uzvTopicProps
#undef STR
#undef BOOL
#undef INT
