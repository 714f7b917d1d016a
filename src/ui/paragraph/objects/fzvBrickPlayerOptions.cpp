// The HTML5 video player's options (size, controls, start, loop, preload) and the tweets
// page's address with its button that opens it.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickMediaOptions.h"
#include "fzvDataModule.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmbeddedMediaRules.h" // the stored video heights
#include "uzvNamedWidget.h"
#include "uzvParagraphPanelRules.h"
#include "uzvTopic.h"

namespace {

// The page address of a tweet from an address or pasted embed code: what precedes
// "/status/", from the address it belongs to.
QString ExtractTweetURL(const QString& text) {
  // Everything from "/status/" on is cut off; text without it is only trimmed. The search is
  // case-sensitive, which suits the lower-cased text the click handler passes.
  const qsizetype status = text.indexOf(QLatin1String("/status/"));
  if (status < 0) return text.trimmed();
  // Searches backwards from "/status/", so in embed code holding several addresses the nearest
  // preceding one is taken.
  const qsizetype start = text.lastIndexOf(QLatin1String("http"), status);
  // Without "http" before it, all the text in front is kept: "ann/status/7" gives "ann", which the
  // caller's prefix test then judges.
  return start < 0 ? text.left(status).trimmed() : text.mid(start, status - start);
}

// The column of a page's body, made when the body has none yet.
QBoxLayout* PlayerPageColumn(QWidget* body) {
  // Accepts a horizontal or vertical box alike; callers only append a layout to it.
  if (auto* column = qobject_cast<QBoxLayout*>(body->layout())) return column;
  if (QLayout* other = body->layout()) {
    // Another kind of layout: the new rows go into a widget of their own below it.
    auto* holder = new QWidget(body);
    // A later call for the same body finds the other layout again and adds one more holder, so a
    // caller should keep the column it got.
    other->addWidget(holder);
    return new QVBoxLayout(holder);
  }
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  return column;
}

} // namespace

void TZvBrickMediaOptions::OnVideoH5Change() {
  // The width box stands for all six controls, since BuildPlayerOptions makes them together. The
  // Updating test keeps a load from writing half-filled controls back to the XML.
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal() || !cbxVideoH5playerW) return;
  FBound.BrickVal()->WriteString(QStringLiteral("video.width"), cbxVideoH5playerW->currentText());
  // The height is converted on its way into the XML; LoadPlayerOptions converts it back with
  // ShownVideoHeight. The width is stored as shown.
  FBound.BrickVal()->WriteString(QStringLiteral("video.height"), StoredVideoHeight(cbxVideoH5playerH->currentText()));
  FBound.BrickVal()->WriteBool(QStringLiteral("video.controls"), chkVideoH5Controls->isChecked());
  FBound.BrickVal()->WriteBool(QStringLiteral("video.autoplay"), chkVideoH5Autoplay->isChecked());
  FBound.BrickVal()->WriteBool(QStringLiteral("video.loop"), chkVideoH5Loop->isChecked());
  FBound.BrickVal()->WriteBool(QStringLiteral("video.preload"), chkVideoH5Preload->isChecked());
  // Reported once, after all six values are written, so that a refresh finds the complete set.
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickMediaOptions::sbtGetTweetsIDClick() {
  // The address is only opened, not written to the XML; the bound value is merely required to
  // exist.
  if (!FBound.BrickVal() || !edtTweetsURL) return;
  // Lower-cased first, so that the search for "/status/" and the prefix tests below work whatever
  // case was typed.
  const QString url = ExtractTweetURL(edtTweetsURL->text().toLower());
  const QString secure = TweetsHomeAddress();
  QString plain = secure;
  // The same home address with plain http is accepted too.
  plain.replace(QLatin1String("https://"), QLatin1String("http://"));
  // Both conditions must hold: more than 20 characters and one of the two prefixes. An empty edit
  // fails on length and gets the message.
  if (url.size() <= 20 || (!url.startsWith(secure) && !url.startsWith(plain))) {
    AppServices().MessageBox(
        ZvTr("Please enter the URL of a twitter page starting with %s").replace(QLatin1String("%s"), secure),
        TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  FFrame.OpenWebAddress(url);
}

// Makes the controls of the video and tweets pages and connects them. Must run before
// LoadPlayerOptions can fill anything, and only once, as each run adds a new set of controls.
void TZvBrickMediaOptions::BuildPlayerOptions() {
  const auto tool = [](QWidget* parent, const char* name, const char* hint, const char* icon) {
    auto* b = Named(new QToolButton(parent), name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    // Without the data module the button is still made, just without an icon.
    if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
    return b;
  };
  {
    QWidget* body = FFrame.Body(FFrame.cpParaH5Video);
    auto* form = new QFormLayout;
    PlayerPageColumn(body)->addLayout(form);
    cbxVideoH5playerW = Named(new QComboBox(body), "cbxVideoH5playerW");
    // Editable, so the lists are suggestions: other sizes can be typed, and a stored value outside
    // the list can still be shown by the load.
    cbxVideoH5playerW->setEditable(true);
    cbxVideoH5playerW->addItems({QStringLiteral("425px"), QStringLiteral("480px"), QStringLiteral("640px"),
                                 QStringLiteral("960px"), QStringLiteral("100%"), QStringLiteral("75%"),
                                 QStringLiteral("50%")});
    cbxVideoH5playerH = Named(new QComboBox(body), "cbxVideoH5playerH");
    cbxVideoH5playerH->setEditable(true);
    cbxVideoH5playerH->addItems({QStringLiteral("16:9"), QStringLiteral("4:3"), QStringLiteral("3:4"),
                                 QStringLiteral("9:16"), QStringLiteral("349px"), QStringLiteral("390px"),
                                 QStringLiteral("510px"), QStringLiteral("750px")});
    auto* w = new QLabel(QString::fromUtf8(ZvTrNoop("Width")), body);
    auto* h = new QLabel(QString::fromUtf8(ZvTrNoop("Height")), body);
    w->setBuddy(cbxVideoH5playerW);
    h->setBuddy(cbxVideoH5playerH);
    form->addRow(w, cbxVideoH5playerW);
    form->addRow(h, cbxVideoH5playerH);
    chkVideoH5Controls = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Controls")), body), "chkVideoH5Controls");
    chkVideoH5Autoplay = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Auto Start")), body), "chkVideoH5Autoplay");
    chkVideoH5Loop = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Loop")), body), "chkVideoH5Loop");
    chkVideoH5Preload = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Auto Preload")), body), "chkVideoH5Preload");
    for (QCheckBox* c : {chkVideoH5Controls, chkVideoH5Autoplay, chkVideoH5Loop, chkVideoH5Preload}) {
      form->addRow(c);
      // toggled also fires when code changes a box, as the load does; only the handler's Updating
      // test tells the two apart.
      connect(c, &QCheckBox::toggled, this, [this] { OnVideoH5Change(); });
    }
    for (QComboBox* c : {cbxVideoH5playerW, cbxVideoH5playerH}) {
      // activated reports a picked entry and editingFinished a completed typed text, so the XML is
      // not rewritten at each keystroke. Setting the text from code raises neither.
      connect(c, &QComboBox::activated, this, [this] { OnVideoH5Change(); });
      connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnVideoH5Change(); });
    }
  }
  {
    QWidget* body = FFrame.Body(FFrame.cpParaTweets);
    auto* row = new QHBoxLayout;
    PlayerPageColumn(body)->addLayout(row);
    edtTweetsURL = Named(new QLineEdit(body), "edtTweetsURL");
    edtTweetsURL->setAccessibleName(QString::fromUtf8(ZvTrNoop("Twitter page")));
    sbtGetTweetsID = tool(body, "sbtGetTweetsID", ZvTrNoop("Open this twitter page"), "open-in-new");
    row->addWidget(edtTweetsURL);
    row->addWidget(sbtGetTweetsID);
    connect(sbtGetTweetsID, &QToolButton::clicked, this, [this] { sbtGetTweetsIDClick(); });
  }
}

// Fills the video controls from the bound value, with defaults for missing keys. The binding must
// be updating meanwhile: otherwise a change of the controls box would call OnVideoH5Change, which
// would store the former paragraph's start, loop and preload states before they are read here.
void TZvBrickMediaOptions::LoadPlayerOptions() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  // One test covers all six controls, as in the change handler; before the build there is nothing
  // to fill.
  if (cbxVideoH5playerW) {
    cbxVideoH5playerW->setCurrentText(
        FBound.BrickVal()->ReadString(QStringLiteral("video.width"), QStringLiteral("100%")));
    // The default is the height of a 16:9 picture as a share of its width: 9 / 16 = 0.5625, so
    // 56.25%.
    cbxVideoH5playerH->setCurrentText(
        ShownVideoHeight(FBound.BrickVal()->ReadString(QStringLiteral("video.height"), QStringLiteral("56.25%"))));
    // Controls are on unless stored otherwise; the other three options are off by default.
    chkVideoH5Controls->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("video.controls"), true));
    chkVideoH5Autoplay->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("video.autoplay"), false));
    chkVideoH5Loop->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("video.loop"), false));
    chkVideoH5Preload->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("video.preload"), false));
  }
}
