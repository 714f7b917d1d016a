/*
 * Edits the tweets.* values of a timeline widget. Choose asks for an address before the object
 * becomes this kind; afterwards Load fills the controls, and AddressChanged and OptionChanged
 * write the changes back. The four check boxes take another path: Build binds them to Options(),
 * which Load also asks to load. Sizes are stored in another form than the lists show, Load adding
 * the "px". The address is stored only while it is valid, so the field can hold text that differs
 * from the stored value.
 */
#include "fzvTweetsEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMediaEditorControls.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSamples.h"
#include "uzvParagraphPanelRules.h"
#include "uzvTopic.h"

namespace {

// The page address of a tweet from an address or pasted embed code: what precedes
// "/status/", from the address it belongs to.
QString TweetPageAddress(const QString& text) {
  // In embed code where "http" starts at 9 and "/status/" at 33, the result is the 24 characters
  // from 9 to 32, without the tweet's number.
  const qsizetype status = text.indexOf(QLatin1String("/status/"));
  // Text without "/status/" is taken as a page address already.
  if (status < 0) return text.trimmed();
  // The search runs backwards from "/status/", so the nearest address before it is found and
  // earlier ones in the pasted markup are passed over.
  const qsizetype start = text.lastIndexOf(QLatin1String("http"), status);
  return start < 0 ? text.left(status).trimmed() : text.mid(start, status - start);
}

} // namespace

TZvTweetsEditor::TZvTweetsEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvTweetsEditor::~TZvTweetsEditor() = default;

void TZvTweetsEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  // The address and its button, under their caption.
  FAddress = Named(new QLineEdit(body), "edtTweetsURL");
  FAddress->setAccessibleName(ZvTr("Twitter page"));
  FOpen = zvmedia::Tool(body, "sbtGetTweetsID", ZvTrNoop("Open this twitter page"), "open-in-new");
  FCaption = Named(zvmedia::Caption(body, ZvTrNoop("Tweet address"), FAddress), "lblTweetURL");
  column->addWidget(FCaption);
  auto* row = new QHBoxLayout;
  row->addWidget(FAddress);
  row->addWidget(FOpen);
  column->addLayout(row);
  // The widget.
  QFormLayout* form = zvmedia::Rows(body);
  QStringList widths, heights, max{ZvTr("Default")};
  for (int w : {180, 230, 280, 330, 380, 430, 480, 520}) widths << QString::number(w) + QStringLiteral("px");
  for (int h = 200; h <= 700; h += 100) heights << QString::number(h) + QStringLiteral("px");
  // "Default" is at index 0, so each number n lands at index n and the index itself can be stored
  // as the limit. An entry put in between would shift the stored meaning.
  for (int n = 1; n <= 20; ++n) max << QString::number(n);
  FWidth = zvmedia::List(body, "cbxTweetsWidth", widths, true);
  FHeight = zvmedia::List(body, "cbxTweetsHeight", heights, true);
  FMax = zvmedia::List(body, "cbxTweetsMax", max, false);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Width"), FWidth), FWidth);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Height"), FHeight), FHeight);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Tweets"), FMax), FMax);
  FNoHeader = Check(body, "chkTweetsNoHeader", ZvTrNoop("Hide timeline header"));
  FNoFooter = Check(body, "chkTweetsNoFooter", ZvTrNoop("Hide timeline footer and Tweet box"));
  FTransparent = Check(body, "chkTweetsTransparent", ZvTrNoop("Transparency"));
  FDarkTheme = Check(body, "chkTweetsDarkTheme", ZvTrNoop("Dark theme"));
  for (QCheckBox* c : {FNoHeader, FNoFooter, FTransparent, FDarkTheme}) form->addRow(c);
  Options().Bind(FNoHeader, zvoptions::kTweetsNoHeader);
  Options().Bind(FNoFooter, zvoptions::kTweetsNoFooter);
  Options().Bind(FTransparent, zvoptions::kTweetsTransparent);
  Options().Bind(FDarkTheme, zvoptions::kTweetsDarkTheme);
  // Both signals come only from the user, so filling the lists in Load doesn't write the sizes
  // back.
  for (QComboBox* box : {FWidth, FHeight}) {
    connect(box, &QComboBox::activated, this, [this, box] { OptionChanged(box); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box] { OptionChanged(box); });
  }
  connect(FMax, &QComboBox::activated, this, [this] { OptionChanged(FMax); });
  connect(FAddress, &QLineEdit::textChanged, this, [this] { AddressChanged(); });
  connect(FOpen, &QToolButton::clicked, this, [this] { OpenPage(); });
}

void TZvTweetsEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  FAddress->setText(bv->ReadString(QStringLiteral("tweets.url")));
  const QString width = bv->ReadString(QStringLiteral("tweets.width"), QStringLiteral("520"));
  const QString height = bv->ReadString(QStringLiteral("tweets.height"), QStringLiteral("120"));
  // An empty value must stay empty, or the list would show a bare "px"; "520" becomes "520px".
  zvmedia::SelectEntry(FWidth, width.isEmpty() ? QString() : QString(width + QStringLiteral("px")));
  zvmedia::SelectEntry(FHeight, height.isEmpty() ? QString() : QString(height + QStringLiteral("px")));
  const int limit = bv->ReadInteger(QStringLiteral("tweets.tweetlimit"), 0);
  // The list has 21 entries, so limits from 0 to 20 select their own index; a negative one or 25
  // shows "Default".
  FMax->setCurrentIndex(limit >= 0 && limit < FMax->count() ? limit : 0);
  Options().Load();
  // This has to follow the setText above, which can run AddressChanged and turn the caption red
  // for an empty address. A loaded object starts unmarked.
  zvmedia::SetRed(FCaption, false, QPalette::WindowText);
}

TZvObjectChoice TZvTweetsEditor::Choose(TXMLTag* bv) {
  TZvTopic* topic = FBinding.Topic();
  QString url;
  const bool given = AppServices().InputBox(
      QStringLiteral("Tweets URL"),
      ZvTr("Please enter the URL of a twitter page starting with %s").replace(QLatin1String("%s"), TweetsHomeAddress()),
      url);
  // The test comes before anything is cleared, so a cancelled box or a refused address leaves the
  // object's former content in place.
  if (!given || !TweetsAddressAccepted(url)) return TZvObjectChoice::RefusedReload;
  ClearBrickValObjects(*topic, bv);
  topic->BrickVal_SetFieldUsed(bv, ParagraphObjectName(Kind()), true, false);
  bv->WriteString(QStringLiteral("tweets.url"), url);
  return TZvObjectChoice::Taken;
}

void TZvTweetsEditor::AddressChanged() {
  if (!BrickVal() || !FBinding.Topic()) return;
  // The text is put in lower case before it is normalized and compared, so capitals in a typed
  // address don't matter to the prefix test.
  const QString url = NormalizeTweetURL(FAddress->text().toLower());
  // Either form of the home address may begin the text, but 20 characters are still too few; at
  // least 21 are needed.
  const bool valid =
      url.size() > 20 && (url.startsWith(TweetHomeAddress(true)) || url.startsWith(TweetHomeAddress(false)));
  // The caption is coloured before Updating is checked, so it follows the text even during a fill,
  // while the write below doesn't happen then.
  zvmedia::SetRed(FCaption, !valid, QPalette::WindowText);
  if (!valid || FBinding.Updating()) return;
  BrickVal()->WriteString(QStringLiteral("tweets.url"), url);
  Write(TZvPreviewScope::Object);
}

void TZvTweetsEditor::OpenPage() {
  if (!BrickVal()) return;
  // The page comes from the field and not from the stored value, so text that AddressChanged
  // refused is judged here again and answered with a message.
  const QString url = TweetPageAddress(FAddress->text().toLower());
  const QString secure = TweetsHomeAddress();
  QString plain = secure;
  // The http form is derived from the https one, so both prefixes keep to the same home address.
  plain.replace(QLatin1String("https://"), QLatin1String("http://"));
  if (url.size() <= 20 || (!url.startsWith(secure) && !url.startsWith(plain))) {
    AppServices().MessageBox(
        ZvTr("Please enter the URL of a twitter page starting with %s").replace(QLatin1String("%s"), secure),
        TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  Q_EMIT WebAddressRequested(url);
}

// The control's pointer selects the one value to write, so changing the width doesn't rewrite the
// height or the limit. An unknown control returns before the preview is renewed.
void TZvTweetsEditor::OptionChanged(QObject* changed) {
  if (!Writable()) return;
  TXMLTag* bv = BrickVal();
  if (changed == FWidth)
    bv->WriteString(QStringLiteral("tweets.width"), TweetsWidthValue(FWidth->currentText()));
  else if (changed == FHeight)
    bv->WriteString(QStringLiteral("tweets.height"), TweetsHeightValue(FHeight->currentText()));
  else if (changed == FMax)
    bv->WriteInteger(QStringLiteral("tweets.tweetlimit"), FMax->currentIndex());
  else
    return;
  Write(TZvPreviewScope::Object);
}
