// The card and rating dialog offscreen: the rating list, the anchor written after the link editor
// and read back for the next edit (checked with Python's HTML parser), unlinking, and the picture
// drawn shrunk and centred over white.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogEditCard.h"
#include "fzvDialogEditLink.h"
#include "zvFrameControls.h"

namespace test_fzvDialogEditCard {

namespace {

// These tests drive the dialog without a user: they find its widgets by object name, call its
// slots or click its buttons, and read the outcome back through Result, RatingValue or the link
// field. The link editor and the file chooser are replaced by lambdas, which have to be set before
// the click that runs them. Anchors the dialog writes are read back by a separate parser, so a
// mistake shared by its own writing and reading still shows.
class EditCardTest : public zvtest::SiteTest {
protected:
  // The attributes and content of the first anchor, as Python's html.parser reads them: one
  // "name=value" line each, then "content=" and the content.
  QStringList ParsedByPython(const QString& anchor) {
    const QString file = WriteFile(QStringLiteral("anchor.html"), anchor.toUtf8());
    // The parser undoes character references in attribute values as well as in the content, so
    // callers compare against plain text. The closing p.close() flushes text still held back at
    // the end of input. Nothing is written after the content line, so the later split yields no
    // empty last entry.
    const QString script = QStringLiteral(
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(self):\n"
        "    super().__init__(convert_charrefs=True); self.out = []; self.inside = False; self.text = ''\n"
        "  def handle_starttag(self, tag, attrs):\n"
        "    if tag == 'a' and not self.out:\n"
        "      self.out = ['%s=%s' % (k, v if v is not None else '') for k, v in attrs]; self.inside = True\n"
        "  def handle_endtag(self, tag):\n"
        "    if tag == 'a': self.inside = False\n"
        "  def handle_data(self, data):\n"
        "    if self.inside: self.text += data\n"
        "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()\n"
        "sys.stdout.write('\\n'.join(p.out + ['content=' + p.text]))\n");
    QString out;
    // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
    // here and the split goes on with whatever was printed.
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, file}, &out), 0) << out.toStdString();
    return out.split(u'\n');
  }
  // A picture file: the left half opaque red, the right half transparent.
  QString HalfRedPng(const QString& name, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the right half would be
    // random.
    image.fill(Qt::transparent);
    // The painter is a temporary, so it has finished with the image before save reads it.
    QPainter(&image).fillRect(0, 0, w / 2, h, Qt::red);
    const QString file = PathOf(name);
    EXPECT_TRUE(image.save(file));
    return file;
  }
  static QLineEdit* Link(QWidget* d) { return d->findChild<QLineEdit*>(QStringLiteral("edtLink")); }
};

TEST_F(EditCardTest, CaptionsOfCardsAndRatings) {
  TZvDialogEditCard add(nullptr, nullptr, true, QString());
  EXPECT_EQ(add.windowTitle(), "Add card");
  EXPECT_EQ(add.findChild<QToolButton*>("imgUnlink")->toolTip(), "Delete link");
  // The dialog is never shown here, so isVisible would be false for every child. isHidden tells
  // whether the widget itself was hidden.
  EXPECT_TRUE(add.findChild<QWidget*>("pnlRating")->isHidden());
  EXPECT_FALSE(add.findChild<QPushButton*>("btnDeleteImg")->isEnabled());
  TZvDialogEditCard edit(nullptr, nullptr, false, QStringLiteral("/pictures/card.png"));
  EXPECT_EQ(edit.windowTitle(), "Edit card");
  EXPECT_TRUE(edit.findChild<QPushButton*>("btnDeleteImg")->isEnabled());
}

TEST_F(EditCardTest, LoadedItemComesBackAsTyped) {
  TZvDialogEditCard d(nullptr, nullptr, false, QStringLiteral("/pictures/card.png"));
  // The fields are filled by position: Name, Text, Link, Picture. The picture differs from the
  // constructor's on purpose, to show below which of the two Result returns.
  TZvCardEntry card{"Ann", "First line\nsecond", R"(<a href="https://ab.cd">x</a>)", "/elsewhere.png"};
  d.Load(card);
  EXPECT_FALSE(d.findChild<QToolButton*>("imgUnlink")->isHidden()) << "a link can be removed";
  TZvCardEntry shown = d.Result();
  EXPECT_EQ(shown.Name, card.Name);
  EXPECT_EQ(shown.Text, card.Text);
  EXPECT_EQ(shown.Link, card.Link);
  EXPECT_EQ(shown.Picture, "/pictures/card.png") << "the picture the dialog was made with";
  d.findChild<QLineEdit*>("edtName")->setText("Anna");
  EXPECT_EQ(d.Result().Name, "Anna");

  // Loading an empty entry over a filled one must clear the earlier name, text and link, and hide
  // the unlink button again.
  d.Load(TZvCardEntry());
  EXPECT_TRUE(d.findChild<QToolButton*>("imgUnlink")->isHidden());
  shown = d.Result();
  EXPECT_TRUE(shown.Name.isEmpty());
  EXPECT_TRUE(shown.Text.isEmpty());
  EXPECT_TRUE(shown.Link.isEmpty());
}

// A stored value may be the number or the text as listed: both "4.5" style and "4 ½" are
// understood. A value outside the list, such as "7", or an empty one selects 5, while "0" stays a
// rating of its own.
TEST_F(EditCardTest, RatingListChoosesTheStoredValue) {
  const struct {
    const char* stored;
    const char* shown;
    const char* value;
  } cases[] = {{"3.5", "3 ½", "3.5"}, {"7", "5", "5"}, {"0", "0", "0"}, {"0.5", "½", "0.5"},
               {"4 ½", "4 ½", "4.5"}, {"", "5", "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // A fresh dialog for each case keeps one selection from passing as the result of the next.
    TZvDialogEditCard d(nullptr, nullptr, false, QString());
    d.SetRatingValue(QString::fromUtf8(c.stored));
    auto* list = d.findChild<QComboBox*>("cbxRating");
    EXPECT_EQ(list->currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(d.RatingValue(), QString::fromUtf8(c.value));
    // Eleven entries fit 0 to 5 in half steps: 5 / 0.5 + 1.
    EXPECT_EQ(list->count(), 11);
    EXPECT_EQ(d.windowTitle(), "Rating");
    EXPECT_EQ(d.findChild<QLabel*>("lblName")->text(), "Author");
    EXPECT_EQ(d.findChild<QLabel*>("lblText")->text(), "Message");
    EXPECT_TRUE(d.findChild<QPushButton*>("btnLink")->isHidden());
    EXPECT_FALSE(d.findChild<QWidget*>("pnlRating")->isHidden());
  }
}

TEST_F(EditCardTest, LinkWithoutExtrasIsAnHrefAlone) {
  TZvDialogEditCard d(nullptr, nullptr, false, QString());
  QString spec;
  // btnLinkClick hands the prepared editor to this lambda instead of running it modally; the
  // returned bool says whether the edit was confirmed.
  d.SetLinkEditorRunner([&](TZvDialogEditLink& editor) {
    EXPECT_TRUE(editor.findChild<QLineEdit*>("edtText")->isHidden()) << "a picture link";
    // The index is the enum value itself, so the list order has to match TZvLinkEditKind.
    zvtest::Ctl<QComboBox>(editor, "cbxLinkType")->setCurrentIndex(int(TZvLinkEditKind::Url));
    editor.cbxLinkTypeChange();
    editor.findChild<QLineEdit*>("edtURL")->setText("https://example.com/shop?a=1&b=2");
    zvtest::Ctl<QComboBox>(editor, "cbxLinkRel")->setCurrentIndex(0);
    editor.btnOKClick();
    return editor.result() == QDialog::Accepted;
  });
  d.btnLinkClick();
  EXPECT_EQ(Link(&d)->text(), "<a href=\"https://example.com/shop?a=1&amp;b=2\"></a>");
  EXPECT_FALSE(d.findChild<QToolButton*>("imgUnlink")->isHidden());
  // The whole list is compared, so a stray empty title, rel or target attribute would fail here.
  // The &amp; in the raw text comes back as a plain ampersand.
  EXPECT_EQ(ParsedByPython(Link(&d)->text()), QStringList({"href=https://example.com/shop?a=1&b=2", "content="}));

  // Removing the link leaves nothing.
  d.imgUnlinkClick();
  EXPECT_TRUE(Link(&d)->text().isEmpty());
  EXPECT_TRUE(d.findChild<QToolButton*>("imgUnlink")->isHidden());
  // A cancelled editor changes nothing.
  d.SetLinkEditorRunner([](TZvDialogEditLink&) { return false; });
  d.btnLinkClick();
  EXPECT_TRUE(Link(&d)->text().isEmpty());
}

TEST_F(EditCardTest, TitleWithQuotesSurvivesTwoEdits) {
  TZvDialogEditCard d(nullptr, nullptr, false, QString());
  // Quotes, ampersand and angle brackets would each upset the markup or change its meaning if
  // written unescaped.
  const QString title = QStringLiteral("Say \"hi\" & <bye>");
  const QString url = QStringLiteral("https://example.com/?q=\"x\"&y=1");
  d.SetLinkEditorRunner([&](TZvDialogEditLink& editor) {
    zvtest::Ctl<QComboBox>(editor, "cbxLinkType")->setCurrentIndex(int(TZvLinkEditKind::Url));
    editor.cbxLinkTypeChange();
    editor.findChild<QLineEdit*>("edtURL")->setText(url);
    editor.findChild<QLineEdit*>("edtTitle")->setText(title);
    QComboBox* rel = zvtest::Ctl<QComboBox>(editor, "cbxLinkRel");
    rel->setCurrentIndex(rel->findText("nofollow"));
    QComboBox* target = zvtest::Ctl<QComboBox>(editor, "cbxLinkTarget");
    // The target is looked up by the item's data, not by its caption.
    target->setCurrentIndex(target->findData("_blank"));
    editor.btnOKClick();
    return true;
  });
  d.btnLinkClick();
  const QStringList first = ParsedByPython(Link(&d)->text());
  // The order of the attributes counts too. Quotes in the address come back as %22, whereas those
  // in the title come back as quotes.
  EXPECT_EQ(first, QStringList({"href=https://example.com/?q=%22x%22&y=1", "title=" + title, "rel=nofollow",
                                "target=_blank", "content="}))
      << Link(&d)->text().toStdString();

  // The second edit opens with the same parts and, confirmed, writes them again.
  d.SetLinkEditorRunner([&](TZvDialogEditLink& editor) {
    EXPECT_EQ(editor.Kind(), TZvLinkEditKind::Url);
    EXPECT_EQ(editor.findChild<QLineEdit*>("edtTitle")->text(), title);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(editor, "cbxLinkRel")->currentText(), "nofollow");
    EXPECT_EQ(zvtest::Ctl<QComboBox>(editor, "cbxLinkTarget")->currentData().toString(), "_blank");
    editor.btnOKClick();
    return true;
  });
  const QString before = Link(&d)->text();
  d.btnLinkClick();
  // An exact match rules out escaping that piles up with each edit, such as &amp; growing into
  // &amp;amp; or %22 into %2522.
  EXPECT_EQ(Link(&d)->text(), before);
  EXPECT_EQ(ParsedByPython(Link(&d)->text()), first);
}

TEST_F(EditCardTest, StoredAnchorsAreReadByTheirAttributes) {
  // Between them the cases cover single, double and missing quotes, attributes in another order,
  // upper case names, a > inside a quoted value, a data-title that must not pass for title, a
  // missing end tag and empty input.
  const struct {
    const char* anchor;
    TZvCardLink parts;
  } cases[] = {
      {"<a href=\"https://a.example/\" title=\"x &quot;y&quot; z\">Go</a>", {"Go", "https://a.example/", "x \"y\" z", "", ""}},
      {"<a target='_top' href='page.html' rel=nofollow>two &gt; one</a>", {"two &gt; one", "page.html", "", "nofollow", "_top"}},
      {"<A HREF=\"x.html\" title=\"a > b\">T</A>", {"T", "x.html", "a > b", "", ""}},
      {"<a data-title=\"no\" href=\"y.html\" title=\"it&#39;s &amp; &apos;\">", {"", "y.html", "it's & '", "", ""}},
      {"", {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    const TZvCardLink link = ReadCardAnchor(QString::fromUtf8(c.anchor));
    // The content is kept as markup, so "two &gt; one" stays escaped, while references in the
    // title are decoded.
    EXPECT_EQ(link.Text, c.parts.Text);
    EXPECT_EQ(link.Href, c.parts.Href);
    EXPECT_EQ(link.Title, c.parts.Title);
    EXPECT_EQ(link.Rel, c.parts.Rel);
    EXPECT_EQ(link.Target, c.parts.Target);
  }
}

TEST_F(EditCardTest, PictureIsShrunkCentredAndOverWhite) {
  // Shrunk to fit, keeping its proportions; a small picture keeps its size.
  const QImage big = CardPicture(HalfRedPng("big.png", 400, 200), QSize(100, 100));
  EXPECT_EQ(big.size(), QSize(100, 50));
  const QImage small = CardPicture(HalfRedPng("small.png", 20, 10), QSize(100, 100));
  // This one is fatal because the pixel reads below need an image of that size.
  ASSERT_EQ(small.size(), QSize(20, 10));
  EXPECT_EQ(QColor(small.pixel(2, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(small.pixel(17, 5)), QColor(Qt::white)) << "transparent parts are white";
  // A file that cannot be decoded gives a null image.
  EXPECT_TRUE(CardPicture(WriteFile("broken.png", "not a picture"), QSize(100, 100)).isNull());

  const QString file = HalfRedPng("card.png", 40, 20);
  TZvDialogEditCard d(nullptr, nullptr, false, QString());
  d.resize(500, 400);
  auto* area = d.findChild<QWidget*>("pbxPicture");
  EXPECT_TRUE(area->isHidden());
  EXPECT_FALSE(d.findChild<QLabel*>("lblNoPicture")->isHidden());
  // An empty list stands for a cancelled chooser.
  d.SetPictureFileChooser([] { return QStringList(); });
  d.btnBrowseImgClick();
  EXPECT_TRUE(d.Result().Picture.isEmpty()) << "cancelled";
  d.SetPictureFileChooser([&] { return QStringList({file}); });
  // Clicking the button, unlike the direct call above, also checks that it is connected to the
  // slot.
  d.findChild<QPushButton*>("btnBrowseImg")->click();
  EXPECT_EQ(d.Result().Picture, file);
  EXPECT_TRUE(d.findChild<QPushButton*>("btnDeleteImg")->isEnabled());
  // Showing the dialog lets the layout give the picture area its real size, which the positions
  // below depend on.
  d.show();
  ASSERT_FALSE(area->isHidden());
  ASSERT_GT(area->width(), 40);
  const QImage shown = area->grab().toImage();
  const int w = shown.width(), h = shown.height();
  // With an area 200 wide, left is (200 - 40) / 2 = 80: the picture covers 80 to 119 and its red
  // half 80 to 99. The samples then fall at 85 in the red, 115 in the transparent half and 78 just
  // outside. Stretched over the full width, red would reach 78 as well.
  const int left = qRound((w - 40) / 2.0), top = qRound((h - 20) / 2.0);
  EXPECT_EQ(QColor(shown.pixel(left + 5, top + 10)), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(left + 35, top + 10)), QColor(Qt::white));
  EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(Qt::white));
  EXPECT_EQ(QColor(shown.pixel(left - 2, top + 10)), QColor(Qt::white)) << "centred, not stretched";

  d.findChild<QPushButton*>("btnDeleteImg")->click();
  EXPECT_TRUE(d.Result().Picture.isEmpty());
  EXPECT_FALSE(d.findChild<QPushButton*>("btnDeleteImg")->isEnabled());
  EXPECT_TRUE(area->isHidden());
}

} // namespace

} // namespace test_fzvDialogEditCard
