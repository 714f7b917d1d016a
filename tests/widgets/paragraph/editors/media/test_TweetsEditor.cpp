// The tweets editor through its interface: the sizes as typed are stored within their bounds,
// the switches written; the address is taken only on the service's own host (the caption turns
// red on another); the page entered is opened from its button, another address said to be
// refused.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvPanelHost.h"

namespace test_TweetsEditor {

namespace {

class TweetsEditor : public zvtest::ObjectEditorTest {
 public:
  QLineEdit* Address() const { return Control<QLineEdit>("edtTweetsURL"); }
  // The user's text in an editable list, taken as typed.
  static void Type(QComboBox* box, const char* text) {
    box->setCurrentText(QString::fromLatin1(text));
    // Setting the text from code does not make Qt emit textEdited, which stands for the user's
    // typing, so it is emitted by hand.
    Q_EMIT box->lineEdit()->textEdited(box->currentText());
  }
};

} // namespace

TEST_F(TweetsEditor, SizesAndSwitches) {
  Open(TZvParaObject::Tweets, QStringLiteral("<url>https://twitter.com/zarvo</url>"));
  const int n = OneRefresh();
  // 600px is cut to the upper bound 520 and stored without its unit; a text without a number gives
  // 520 as well; an empty text stays empty.
  const std::pair<const char*, const char*> widths[] = {{"600px", "520"}, {"abc", "520"}, {"", ""}};
  for (const auto& [typed, stored] : widths) {
    // Emptied in each round, so that n is compared with the scripts of this one width.
    FView.Scripts.clear();
    Type(Control<QComboBox>("cbxTweetsWidth"), typed);
    EXPECT_EQ(Key(QStringLiteral("tweets.width")), QString::fromLatin1(stored)) << typed;
    EXPECT_EQ(int(FView.Scripts.size()), n) << typed;
  }
  // 150 lies below the lower bound and is raised to 200.
  Type(Control<QComboBox>("cbxTweetsHeight"), "150px");
  EXPECT_EQ(Key(QStringLiteral("tweets.height")), QStringLiteral("200"));
  Pick(Control<QComboBox>("cbxTweetsMax"), 5);
  EXPECT_EQ(Key(QStringLiteral("tweets.tweetlimit")), QStringLiteral("5"));
  const std::pair<const char*, const char*> switches[] = {{"chkTweetsNoHeader", "tweets.no_header"},
                                                          {"chkTweetsNoFooter", "tweets.no_footer"},
                                                          {"chkTweetsTransparent", "tweets.transparent"},
                                                          {"chkTweetsDarkTheme", "tweets.dark_theme"}};
  for (const auto& [name, key] : switches) {
    // A check box signals only a change, so the write counted below depends on each of these boxes
    // being off after the load.
    Control<QCheckBox>(name)->setChecked(true);
    EXPECT_EQ(Key(QString::fromLatin1(key)), QStringLiteral("1")) << name;
  }
  // Three widths, one height, one limit and four switches make nine: each input is one write, even
  // "abc", which leaves 520 in place.
  EXPECT_EQ(Written(), 9);
  // Loaded again, the options show as stored.
  FPanel->MapToBrickVal(A());
  // The unit missing from the stored value is put back for display.
  EXPECT_EQ(Control<QComboBox>("cbxTweetsHeight")->currentText(), QStringLiteral("200px"));
  EXPECT_EQ(Control<QComboBox>("cbxTweetsMax")->currentIndex(), 5);
  EXPECT_TRUE(Control<QCheckBox>("chkTweetsDarkTheme")->isChecked());
}

TEST_F(TweetsEditor, OnlyTheServicesAddressesAreTaken) {
  Open(TZvParaObject::Tweets, QStringLiteral("<url>https://twitter.com/zarvo</url>"));
  auto* caption = Control<QLabel>("lblTweetURL");
  // The path looks right but the host is another one, so the address stored before stays and
  // nothing is written.
  Address()->setText(QStringLiteral("https://x.example/zarvo/status/1"));
  EXPECT_EQ(Key(QStringLiteral("tweets.url")), QStringLiteral("https://twitter.com/zarvo"));
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(Written(), 0);
  Address()->setText(QStringLiteral("https://twitter.com/Zarvo/status/99"));
  // The address is stored in lower case: Zarvo becomes zarvo.
  EXPECT_EQ(Key(QStringLiteral("tweets.url")), QStringLiteral("https://twitter.com/zarvo/status/99"));
  EXPECT_NE(caption->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(Written(), 1);
}

TEST_F(TweetsEditor, TheButtonOpensThePageEntered) {
  Open(TZvParaObject::Tweets, QString());
  QStringList opened;
  // Takes the place of opening a page: the address asked for is kept, and true is returned as the
  // answer.
  zvtest::PanelHost(*FPanel).Url = [&](const QString& url) {
    opened << url;
    return true;
  };
  // The second address has 25 characters, so it is refused for its host and not for its length;
  // the first, with 21, is just long enough. From the embed code only the account is opened,
  // without /status/123.
  const struct {
    const char* entered;
    const char* opened; // none: refused, and said so
  } cases[] = {
      {"https://twitter.com/a", "https://twitter.com/a"},
      {"https://twitter.co/abcdef", nullptr},
      {"HTTPS://Twitter.com/Zarvo", "https://twitter.com/zarvo"},
      {"<blockquote><a href=\"https://twitter.com/zarvo/status/123\">x</a></blockquote>", "https://twitter.com/zarvo"},
      // Exactly 20 characters is refused.
      {"https://twitter.com/", nullptr},
  };
  for (const auto& c : cases) {
    opened.clear();
    // Messages add up, so those of a refused address would be counted in the next round. The reset
    // comes before the text is set, so a message given while it is entered would count as well.
    HeadlessAppServices().Reset();
    Address()->setText(QString::fromLatin1(c.entered));
    Control<QToolButton>("sbtGetTweetsID")->click();
    EXPECT_EQ(opened, c.opened ? QStringList{QString::fromLatin1(c.opened)} : QStringList()) << c.entered;
    EXPECT_EQ(HeadlessAppServices().Messages().size(), c.opened ? 0 : 1) << c.entered;
  }
}

} // namespace test_TweetsEditor
