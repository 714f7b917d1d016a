/*
 * Builds a form in which the user picks the range of texts to translate; it translates nothing
 * itself and ends with mrOk or mrCancel. The constructor first creates the widgets with an
 * introduction that names no service, then looks up the service in the maker's options file and
 * puts its link into that introduction. The radio buttons and the text field hold the choice, for
 * the caller to read after mrOk.
 */
#include "fzvDialogTranslateMode.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVTranslator.h"
#include "uzvServiceLinks.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// The service's logo: its name in bold.
QLabel* Logo(QWidget* parent, const char* name, const QString& text) {
  auto* logo = Named(new QLabel(text, parent), name);
  QFont f = logo->font();
  f.setBold(true);
  logo->setFont(f);
  logo->setTextFormat(Qt::PlainText);
  // Hidden explicitly, so that showing the parent window doesn't reveal it; the constructor shows
  // a logo once the service is known.
  logo->hide();
  return logo;
}

} // namespace

TZvDialogTranslateMode::TZvDialogTranslateMode(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogTranslateMode"));
  setWindowTitle(ZvTrNoop("Automatic Translation"));
  auto* root = new QVBoxLayout(this);

  HTMLabelIntro = Named(new TDVHtmlLabel(this), "HTMLabelIntro");
  HTMLabelIntro->setWordWrap(true);
  HTMLabelIntro->SetMarkup(ZvTrNoop("Select below the range of texts to translate with the %s. Please keep in mind that the most sophisticated software doesn't approach the skill of a professional translator, therefore the translated texts need to be reviewed by a human."));
  root->addWidget(HTMLabelIntro);

  rbtSelText = Named(new QRadioButton(ZvTrNoop("Translate the selected text (you may change it below before translation)"), this), "rbtSelText");
  // The four radio buttons share this window as parent, so Qt makes them exclusive: checking
  // another one clears this default.
  rbtSelText->setChecked(true);
  mmoUText = Named(new QPlainTextEdit(this), "mmoUText");
  mmoUText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rbtEmptyTextOnly = Named(new QRadioButton(ZvTrNoop("Translate only the untranslated texts"), this), "rbtEmptyTextOnly");
  rbtEmptyAndFuzzyTextOnly = Named(new QRadioButton(ZvTrNoop("Translate ALL the untranslated and approximately translated texts"), this), "rbtEmptyAndFuzzyTextOnly");
  rbtAllTexts = Named(new QRadioButton(ZvTrNoop("Translate ALL the texts (WARNING: this will replace all the translated texts)"), this), "rbtAllTexts");
  root->addWidget(rbtSelText);
  // Stretch 1 gives the text field the extra height when the window grows.
  root->addWidget(mmoUText, 1);
  for (QRadioButton* r : {rbtEmptyTextOnly, rbtEmptyAndFuzzyTextOnly, rbtAllTexts}) root->addWidget(r);

  auto* bottom = new QHBoxLayout;
  Label5 = Named(new QLabel(ZvTrNoop("Powered by"), this), "Label5");
  imgGoogle = Logo(this, "imgGoogle", QStringLiteral("Google"));
  imgBing = Logo(this, "imgBing", QStringLiteral("Microsoft Bing"));
  bottom->addWidget(Label5);
  bottom->addSpacing(4);
  bottom->addWidget(imgGoogle);
  bottom->addWidget(imgBing);
  bottom->addStretch();
  btnOK = Named(new QPushButton(ZvTrNoop("Translate"), this), "btnOK");
  btnOK->setDefault(true);
  btnCancel = Named(new QPushButton(ZvTrNoop("Cancel"), this), "btnCancel");
  // Otherwise Cancel would become the default button while it has the focus, and Enter would
  // dismiss the window instead of pressing btnOK.
  btnCancel->setAutoDefault(false);
  bottom->addWidget(btnOK);
  bottom->addWidget(btnCancel);
  root->addLayout(bottom);
  connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, &TZvDialogTranslateMode::reject);

  FormCreated();

  // The service's link in the introduction, and its logo (MyMemory has none of its own).
  QString link;
  // Stays null when no service is in use, which leaves the introduction untouched below.
  QLabel* logo = nullptr;
  switch (TranslatorServiceFromName(ReadTranslatorServiceName(MakerOptionsFile()))) {
  case TDVTranslatorService::Google:
    link = ZvTr("<a:https://translate.google.com/>Google translate service</a>");
    logo = imgGoogle;
    break;
  case TDVTranslatorService::Bing:
    link = ZvTr("<a:https://www.bing.com/translator>Microsoft Bing Translator</a>");
    logo = imgBing;
    break;
  case TDVTranslatorService::MyMemory:
    link = ZvTr("<a:https://mymemory.translated.net/>MyMemory Translator</a>");
    logo = imgBing;
    break;
  case TDVTranslatorService::None:
    break;
  }
  if (logo) {
    // The link replaces the %s in the text read back from the label, so this must come after the
    // introduction is set.
    HTMLabelIntro->SetMarkup(FormatPercentS(HTMLabelIntro->Markup(), {link}));
    logo->show();
  }
  // 947 by 506 pixels at 144 pixels per inch.
  resize(631, 337);
}

// Ends with mrCancel in place of Qt's own Rejected code, so the caller can test the result against
// the mr constants.
void TZvDialogTranslateMode::reject() { done(mrCancel); }
