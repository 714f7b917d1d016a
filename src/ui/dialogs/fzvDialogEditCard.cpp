/*
 * Edits one card or rating and converts the card's link between the forms it needs. ReadCardAnchor
 * splits an anchor into parts, CardLinkSpec writes them as the description the link editor opens
 * with, and WriteCardAnchor builds a new anchor from the editor's answer; btnLinkClick runs the
 * three in that order. The hidden edtLink holds the anchor between edits, and Result hands it out.
 * The picture is only a path, which SetPicture passes to the picture box, and the box draws it
 * through CardPicture and keeps the scaled image until the path or its size changes.
 */
#include "fzvDialogEditCard.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogEditLink.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvPictureDialogs.h"
#include "uzvPictureFiles.h"

namespace {

// Named and numeric character references of an attribute value.
QString DecodeAttrValue(const QString& value) {
  if (!value.contains(u'&')) return value;
  // The digit limits keep toUInt from overflowing: at most 9999999 in decimal and FFFFFF in
  // hexadecimal. A reference without its semicolon does not match and stays as plain text.
  static const QRegularExpression ref(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z]+);"));
  QString out;
  qsizetype from = 0;
  for (auto it = ref.globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Copies the plain text since the last reference. For "a&amp;b" this adds "a", the reference
    // adds "&", and the "b" comes from the tail after the loop.
    out += QStringView(value).mid(from, m.capturedStart() - from);
    const QString name = m.captured(1);
    QString ch;
    if (name.startsWith(u'#')) {
      bool ok = false;
      // The pattern guarantees a character after the "#", so at(1) is in range. "#x41" is read as
      // 41 in base 16 and "#65" as decimal, both giving 65, the letter A.
      const uint code = name.at(1) == u'x' || name.at(1) == u'X' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
      // Zero and numbers past the last Unicode code point leave ch empty, which keeps the
      // reference as it was written.
      if (ok && code > 0 && code <= 0x10FFFF) {
        const char32_t c = code;
        ch = QString::fromUcs4(&c, 1);
      }
    } else if (name == u"apos") {
      ch = QStringLiteral("'");
    } else {
      // An unchanged result means the name is not known to the decoder; ch then stays empty and
      // the original text is kept.
      const QString decoded = HtmlDecodeEntities(m.captured(0));
      if (decoded != m.captured(0)) ch = decoded;
    }
    out += ch.isEmpty() ? m.captured(0) : ch;
    from = m.capturedEnd();
  }
  out += QStringView(value).mid(from);
  return out;
}

QString EncodeSpecTitle(QString title) {
  // The ampersand has to go first, or the one in a fresh "&quot;" would be escaped a second time.
  return title.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"));
}

// The link editor's title is written for an attribute: back to its plain text.
QString DecodeEditorTitle(QString title) {
  // The reverse order of EncodeSpecTitle: "&amp;" comes last, so that "&amp;quot;" ends as the
  // text "&quot;" and not as a quote mark.
  return title.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Pairs the caption shown with the value stored. The last entry is also the one SetRatingValue
// falls back to.
const struct {
  const char* text;
  const char* value;
} kRatings[] = {{"0", "0"},   {"½", "0.5"}, {"1", "1"},   {"1 ½", "1.5"}, {"2", "2"}, {"2 ½", "2.5"},
                {"3", "3"},   {"3 ½", "3.5"}, {"4", "4"}, {"4 ½", "4.5"}, {"5", "5"}};

} // namespace

// Walks the start tag with one index that moves forward on each turn of the loop. Text without an
// anchor gives empty parts, and a start tag that never ends gives the attributes read so far with
// an empty Text.
TZvCardLink ReadCardAnchor(const QString& anchor) {
  TZvCardLink link;
  // The lookahead keeps "<abbr" or "<article" from passing as an anchor, and leaves the character
  // after "<a" for the loop to read.
  static const QRegularExpression start(QStringLiteral("<a(?=[\\s>/])"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = start.match(anchor);
  if (!m.hasMatch()) return link;
  const qsizetype n = anchor.size();
  qsizetype i = m.capturedEnd();
  QSet<QString> seen;
  auto skipSpaces = [&] {
    while (i < n && anchor.at(i).isSpace()) ++i;
  };
  while (true) {
    skipSpaces();
    if (i >= n) return link; // no end of the start tag: no content
    if (anchor.at(i) == u'>') {
      ++i;
      break;
    }
    // A slash between attributes only separates them.
    if (anchor.at(i) == u'/') {
      ++i;
      continue;
    }
    // The name is empty when a stray "=" stands here. The "=" and its value are still consumed
    // below, so the loop cannot stall.
    const qsizetype nameStart = i;
    while (i < n && !anchor.at(i).isSpace() && anchor.at(i) != u'=' && anchor.at(i) != u'>' && anchor.at(i) != u'/') ++i;
    const QString name = anchor.mid(nameStart, i - nameStart).toLower();
    skipSpaces();
    QString value;
    if (i < n && anchor.at(i) == u'=') {
      ++i;
      skipSpaces();
      if (i < n && (anchor.at(i) == u'"' || anchor.at(i) == u'\'')) {
        const QChar quote = anchor.at(i++);
        const qsizetype end = anchor.indexOf(quote, i);
        // A quote that is never closed takes the rest of the text as the value; the next turn then
        // stops at the end of the text.
        const qsizetype stop = end < 0 ? n : end;
        value = anchor.mid(i, stop - i);
        i = end < 0 ? n : end + 1;
      } else {
        // A slash belongs to a bare value, so href=a/b is read whole; only a space or ">" ends it.
        const qsizetype valueStart = i;
        while (i < n && !anchor.at(i).isSpace() && anchor.at(i) != u'>') ++i;
        value = anchor.mid(valueStart, i - valueStart);
      }
      value = DecodeAttrValue(value);
    }
    // The first of a repeated attribute counts, as in browsers.
    QString* field = name == u"href" ? &link.Href : name == u"title" ? &link.Title : name == u"rel" ? &link.Rel
                   : name == u"target" ? &link.Target : nullptr;
    // The name is remembered even when its value is empty, so in "title title=x" the title stays
    // empty.
    if (field && !seen.contains(name)) *field = value;
    seen.insert(name);
  }
  const qsizetype close = anchor.indexOf(QLatin1String("</a>"), i, Qt::CaseInsensitive);
  // Without a closing tag the length of -1 takes everything up to the end of the text.
  link.Text = anchor.mid(i, close < 0 ? -1 : close - i);
  return link;
}

// Only the title is encoded here; the other parts go between their markers unchanged.
QString CardLinkSpec(const TZvCardLink& link) {
  return QStringLiteral("<ZVLK-TEXT>") + link.Text + QStringLiteral("</ZVLK-TEXT><ZVLK-HREF>") + link.Href +
         QStringLiteral("</ZVLK-HREF><ZVLK-TITLE>") + EncodeSpecTitle(link.Title) +
         QStringLiteral("</ZVLK-TITLE><ZVLK-REL>") + link.Rel + QStringLiteral("</ZVLK-REL><ZVLK-TARGET>") +
         link.Target + QStringLiteral("</ZVLK-TARGET>");
}

// Takes the title as plain text, because it is escaped here. That is why btnLinkClick first
// decodes the title it gets from the editor.
QString WriteCardAnchor(const QString& href, const QString& title, const QString& rel, const QString& target,
                        const QString& content) {
  QString a = QStringLiteral("<a href=\"") + HtmlEscape(href) + u'"';
  if (!title.isEmpty()) a += QStringLiteral(" title=\"") + HtmlEscape(title) + u'"';
  if (!rel.isEmpty()) a += QStringLiteral(" rel=\"") + HtmlEscape(rel) + u'"';
  if (!target.isEmpty()) a += QStringLiteral(" target=\"") + HtmlEscape(target) + u'"';
  return a + u'>' + content + QStringLiteral("</a>");
}

QImage CardPicture(const QString& fileName, const QSize& size) {
  QImage picture;
  try {
    LoadPictureFile(picture, fileName);
  } catch (const EZvPictureError&) {
    return {};
  }
  if (picture.isNull()) return {};
  // Flattening before scaling means the resampler blends opaque pixels only, with white already
  // behind the transparent parts.
  FlattenBitmapOnColor(picture, Qt::white);
  ResizeBitmap32(picture, size.width(), size.height(), QStringLiteral("TLinearResampler"));
  return picture;
}

// ---- TZvCardPictureBox ----

TZvCardPictureBox::TZvCardPictureBox(QWidget* parent, TZvDialogEditCard* dialog) : QWidget(parent), FDialog(dialog) {
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(120, 80);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TZvCardPictureBox::SetFile(const QString& file) {
  FFile = file;
  update();
}

void TZvCardPictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QString& file = FFile;
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  p.fillRect(rect(), Qt::white);
  const qreal ratio = devicePixelRatioF();
  // The picture is scaled in device pixels to stay sharp: a box of 240 by 160 at a ratio of 1.5
  // asks for 360 by 240.
  const QSize device = (QSizeF(size()) * ratio).toSize();
  if (file != FCachedFile || device != FCachedSize) {
    FCached = CardPicture(file, device);
    // The key is stored even when the picture came back null, so an unreadable file is not loaded
    // again at each repaint.
    FCachedFile = file;
    FCachedSize = device;
  }
  if (FCached.isNull()) return;
  // Back to logical units for drawing. An image 300 device pixels wide at a ratio of 1.5 shows 200
  // wide, and in a box of 240 it starts at 20.
  const QSizeF shown = QSizeF(FCached.size()) / ratio;
  p.drawImage(QRectF(QPointF(qRound((width() - shown.width()) / 2), qRound((height() - shown.height()) / 2)), shown),
              FCached);
}

void TZvCardPictureBox::mousePressEvent(QMouseEvent*) { FDialog->btnBrowseImgClick(); }

// ---- TZvDialogEditCard ----

TZvDialogEditCard::TZvDialogEditCard(QWidget* owner, TZvTopic* currentTopic, bool newVal, const QString& imgFile)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogEditCard"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  root->addLayout(form, 1);

  auto* nameRow = new QHBoxLayout;
  edtName = Named(new QLineEdit(this), "edtName");
  nameRow->addWidget(edtName, 1);
  pnlRating = Named(new QWidget(this), "pnlRating");
  auto* ratingRow = new QHBoxLayout(pnlRating);
  ratingRow->setContentsMargins(0, 0, 0, 0);
  lblRating = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Rating")), pnlRating), "lblRating");
  cbxRating = Named(new QComboBox(pnlRating), "cbxRating");
  // The caption is UTF-8 because of the half sign; the stored value travels as item data, which
  // RatingValue returns.
  for (const auto& r : kRatings) cbxRating->addItem(QString::fromUtf8(r.text), QString::fromLatin1(r.value));
  lblRating->setBuddy(cbxRating);
  ratingRow->addWidget(lblRating);
  ratingRow->addWidget(cbxRating);
  pnlRating->hide();
  nameRow->addWidget(pnlRating);
  lblName = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Name")), this), "lblName");
  lblName->setBuddy(edtName);
  form->addRow(lblName, nameRow);

  mmoText = Named(new QPlainTextEdit(this), "mmoText");
  mmoText->setTabChangesFocus(true);
  lblText = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Description")), this), "lblText");
  lblText->setBuddy(mmoText);
  form->addRow(lblText, mmoText);

  auto* linkRow = new QHBoxLayout;
  edtLink = Named(new QLineEdit(this), "edtLink");
  // Stays hidden for good: it serves as the store for the anchor, not as a field to type in.
  edtLink->hide();
  btnLink = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Link")), this), "btnLink");
  imgUnlink = Named(new QToolButton(this), "imgUnlink");
  imgUnlink->setAutoRaise(true);
  imgUnlink->setText(QStringLiteral("x"));
  if (DataModule1) {
    btnLink->setIcon(DataModule1->Icon(QStringLiteral("link-variant"), 20));
    imgUnlink->setIcon(DataModule1->Icon(QStringLiteral("trash-can-outline"), 20));
  }
  // Keeps Enter in a text field from pressing this button in place of the dialog's default one.
  btnLink->setAutoDefault(false);
  imgUnlink->hide();
  linkRow->addWidget(btnLink);
  linkRow->addWidget(imgUnlink);
  linkRow->addStretch(1);
  form->addRow(QString(), linkRow);

  auto* pictureRow = new QHBoxLayout;
  auto* pictureArea = new QVBoxLayout;
  pbxPicture = Named(new TZvCardPictureBox(this, this), "pbxPicture");
  lblNoPicture = Named(new QLabel(QString::fromUtf8(ZvTrNoop("No picture")), this), "lblNoPicture");
  lblNoPicture->setAlignment(Qt::AlignCenter);
  lblNoPicture->setMinimumHeight(80);
  // The box and the label have equal stretch and SetPicture shows just one of them, so they take
  // turns in the same space.
  pictureArea->addWidget(pbxPicture, 1);
  pictureArea->addWidget(lblNoPicture, 1);
  pictureRow->addLayout(pictureArea, 1);
  auto* pictureButtons = new QVBoxLayout;
  btnBrowseImg = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), this), "btnBrowseImg");
  btnDeleteImg = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Delete")), this), "btnDeleteImg");
  for (QPushButton* b : {btnBrowseImg, btnDeleteImg}) {
    b->setAutoDefault(false);
    pictureButtons->addWidget(b);
  }
  pictureButtons->addStretch(1);
  pictureRow->addLayout(pictureButtons);
  auto* lblPicture = new QLabel(QString::fromUtf8(ZvTrNoop("Picture")), this);
  lblPicture->setBuddy(btnBrowseImg);
  form->addRow(lblPicture, pictureRow);

  AddOkCancelButtons(this, root, btnOK, btnCancel);
  FormCreated();

  FCurrentTopic = currentTopic;
  // Has to follow the creation of the picture box, its label and the delete button, since
  // SetPicture uses all three.
  SetPicture(imgFile);
  setWindowTitle((newVal ? ZvTr("Add") : ZvTr("Edit")) + u' ' + ZvTr("Card").toLower());
  imgUnlink->setToolTip(ZvTr("Delete") + u' ' + ZvTr("Link").toLower());

  connect(btnLink, &QPushButton::clicked, this, [this] { btnLinkClick(); });
  connect(imgUnlink, &QToolButton::clicked, this, [this] { imgUnlinkClick(); });
  connect(btnBrowseImg, &QPushButton::clicked, this, [this] { btnBrowseImgClick(); });
  connect(btnDeleteImg, &QPushButton::clicked, this, [this] { btnDeleteImgClick(); });
  FRunLinkEditor = [](TZvDialogEditLink& d) { return d.exec() == QDialog::Accepted; };
  // FNewImg is read when the function runs, so each opening starts from the picture chosen at that
  // moment.
  FBrowsePicture = [this] {
    TZvSysDialogBrowsePicture d(this, FNewImg);
    d.SetMultiSel(false);
    return d.exec() == QDialog::Accepted ? d.SelectedPics() : QStringList();
  };
}

void TZvDialogEditCard::SetRatingValue(const QString& aVal) {
  setWindowTitle(ZvTr("Rating"));
  lblName->setText(ZvTr("Author"));
  lblText->setText(ZvTr("Message"));
  // With btnLink hidden, SetUnlinkVisible keeps the unlink button hidden as well, so a later Load
  // cannot bring it back.
  btnLink->hide();
  imgUnlink->hide();
  // Tries the stored value first, then the caption: "1.5" and "1 ½" both select the fourth entry.
  // Something unknown such as "7" selects the last one, 5.
  int at = cbxRating->findData(aVal);
  if (at < 0) at = cbxRating->findText(aVal);
  cbxRating->setCurrentIndex(at >= 0 ? at : cbxRating->count() - 1);
  pnlRating->show();
}

QString TZvDialogEditCard::RatingValue() const { return cbxRating->currentData().toString(); }

void TZvDialogEditCard::Load(const TZvCardEntry& entry) {
  edtName->setText(entry.Name);
  mmoText->setPlainText(entry.Text);
  edtLink->setText(entry.Link);
  SetUnlinkVisible(!entry.Link.isEmpty());
}

TZvCardEntry TZvDialogEditCard::Result() const {
  // The values follow the field order of TZvCardEntry, so the two must change together.
  return {edtName->text(), mmoText->toPlainText(), edtLink->text(), FNewImg};
}

// Asks isHidden and not isVisible, because a child of a dialog not yet on screen is never visible,
// and Load may run before that.
void TZvDialogEditCard::SetUnlinkVisible(bool visible) { imgUnlink->setVisible(visible && !btnLink->isHidden()); }

// An empty edtLink gives empty parts, so the same path also creates a new link. Cancelling the
// editor leaves the stored anchor as it was.
void TZvDialogEditCard::btnLinkClick() {
  const TZvCardLink parts = ReadCardAnchor(edtLink->text());
  TZvDialogEditLink editor(this, FCurrentTopic, CardLinkSpec(parts), false, true);
  if (!FRunLinkEditor(editor)) return;
  const TZvLinkMarkup link = editor.Link();
  edtLink->setText(WriteCardAnchor(link.Href, DecodeEditorTitle(link.Title), link.Rel, link.Target, link.Content));
  SetUnlinkVisible(true);
}

void TZvDialogEditCard::imgUnlinkClick() {
  edtLink->clear();
  imgUnlink->hide();
}

void TZvDialogEditCard::btnBrowseImgClick() {
  const QStringList files = FBrowsePicture();
  // A cancelled choice or a path that is no file keeps the present picture.
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  SetPicture(files.first());
}

void TZvDialogEditCard::btnDeleteImgClick() { SetPicture(QString()); }

// The one place that changes FNewImg, which keeps the path, the drawing and the delete button in
// step. An empty path only forgets the picture; the file on disk is not touched.
void TZvDialogEditCard::SetPicture(const QString& file) {
  FNewImg = file;
  pbxPicture->SetFile(file);
  const bool shown = !file.isEmpty();
  btnDeleteImg->setEnabled(shown);
  pbxPicture->setVisible(shown);
  lblNoPicture->setVisible(!shown);
}
