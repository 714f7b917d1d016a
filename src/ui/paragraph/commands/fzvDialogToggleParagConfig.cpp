/*
 * Lets the user choose how the folded paragraphs of a topic behave when clicked, and opens help
 * pages by key. ConfigureParagFolding runs the whole exchange: it ticks the folding check box,
 * loads the topic's setting into the dialog, and writes it back only when the dialog is accepted.
 * OpenHelpLinkKey stands apart from the dialog and serves other dialogs as well.
 */
#include "fzvDialogToggleParagConfig.h"

#include <QtCore/QUrl>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvControlHelpers.h"
#include "uzvServiceLinks.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

// Searches the numbered links for the key and opens the address of the first match. That match
// decides: if its address is refused, the result is false and the search does not go on.
bool OpenHelpLinkKey(const QString& key, const std::function<bool(const QString& url)>& open) {
  for (int n = 2; n < 1000; ++n) {
    const QString k = OnlineLinkKey(n);
    // Gaps in the numbering are tolerated up to 200: an empty key at 150 is skipped, one at 201
    // ends the search.
    if (k.isEmpty() && n > 200) break;
    if (k != key) continue;
    const QString url = GetOnlineURL(n);
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // Only a complete http or https address with a host reaches the opener.
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty())
      return false;
    return open ? open(url) : ShellOpenWebAddress(url);
  }
  return false;
}

// Takes the word for "configure" out of a text that is already translated: what stands between the
// first ">" and the next full stop. The English text gives "configure", so the title is "Folding
// Configure"; for "de" the two words change places.
QString TZvDialogToggleParagConfig::CaptionFor(const QString& uiLang) {
  const QString social = ZvTr("Social buttons (<a href=\"dummy\">configure...</a>)");
  const qsizetype gt = social.indexOf(u'>');
  QString word;
  if (gt >= 0) {
    const qsizetype dot = social.indexOf(u'.', gt + 1);
    // Without a full stop the length is -1, which takes the rest of the text.
    word = social.mid(gt + 1, dot < 0 ? -1 : dot - gt - 1);
  }
  word = UpperFirstChar(word);
  const QString folding = ZvTr("Folding");
  return uiLang == QLatin1String("de") ? word + u' ' + folding : folding + u' ' + word;
}

TZvDialogToggleParagConfig::TZvDialogToggleParagConfig(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogToggleParagConfig"));
  auto* root = new QVBoxLayout(this);
  Label1 = Named(new QLabel(ZvTrNoop("Topic settings"), this), "Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  root->addWidget(Label1);
  rbtAccordeonUnfoldDefault =
      Named(new QRadioButton(ZvTrNoop("Leave all paragraphs unfolded when clicked"), this), "rbtAccordeonUnfoldDefault");
  rbtAccordeonUnfoldOnlyOne =
      Named(new QRadioButton(ZvTrNoop("Fold all paragraphs except the last one clicked"), this), "rbtAccordeonUnfoldOnlyOne");
  root->addWidget(rbtAccordeonUnfoldDefault);
  root->addWidget(rbtAccordeonUnfoldOnlyOne);
  rbtAccordeonUnfoldDefault->setChecked(true);
  root->addStretch();
  btnDirectPublish = Named(new QPushButton(ZvTrNoop("Help"), this), "btnDirectPublish");
  // Keeps the Enter key from triggering Help.
  btnDirectPublish->setAutoDefault(false);
  connect(btnDirectPublish, &QPushButton::clicked, this, [this] { btnDirectPublishClick(); });
  root->addWidget(btnDirectPublish, 0, Qt::AlignLeft);
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  FormCreated();
  setWindowTitle(CaptionFor(GetUILangCode()));
}

void TZvDialogToggleParagConfig::Load(bool unfoldOnlyOne) {
  (unfoldOnlyOne ? rbtAccordeonUnfoldOnlyOne : rbtAccordeonUnfoldDefault)->setChecked(true);
}

bool TZvDialogToggleParagConfig::UnfoldOnlyOne() const { return rbtAccordeonUnfoldOnlyOne->isChecked(); }

void TZvDialogToggleParagConfig::btnDirectPublishClick() { OpenHelpLinkKey(QStringLiteral("FoldingParagHlp"), FOpenUrl); }

bool ConfigureParagFolding(TZvTopic& topic, QCheckBox* chkToogleParags, const std::function<int(QDialog&)>& exec,
                           QWidget* owner) {
  // A missing check box counts as ticked, so the pointer is used below only when it is not null.
  const bool wasTicked = !chkToogleParags || chkToogleParags->isChecked();
  if (!wasTicked) chkToogleParags->setChecked(true);
  TZvDialogToggleParagConfig dialog(owner);
  dialog.Load(topic.GetAccordeonUnfoldOnlyOne());
  // A given exec replaces the modal loop. It must return only once the choice is made, because the
  // dialog is read right after it and is destroyed when this function returns.
  if ((exec ? exec(dialog) : dialog.exec()) != QDialog::Accepted) {
    // Cancelling takes back only a tick made here; a box that was ticked before stays ticked.
    if (!wasTicked) chkToogleParags->setChecked(false);
    return false;
  }
  topic.SetAccordeonUnfoldOnlyOne(dialog.UnfoldOnlyOne());
  return true;
}
