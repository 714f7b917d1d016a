/*
 * Edits an abbreviation and produces the markup that replaces it. The constructor extracts term
 * and definition from the tagged link data, showEvent puts the focus where typing is likely to
 * start, and btnOKClick checks the term before AbbrMarkup builds the result. The result stays
 * empty until a valid OK, so a cancelled dialog yields no markup.
 */
#include "fzvDialogEditAbbr.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"

QString AbbrMarkup(const QString& selected, const QString& definition) {
  // The term is the editor's selected text, plain text: a "<" in it must not open a tag.
  QString term = selected;
  term.replace(u'<', QStringLiteral("&lt;"));
  term.replace(u'>', QStringLiteral("&gt;"));
  // Tested after the term has been escaped, so the bare term is as fit for the page as the one
  // inside the element. A definition of spaces only counts as blank.
  if (definition.trimmed().isEmpty()) return term;
  QString title = definition;
  // The attribute is delimited by single quotes, so an apostrophe in the definition, as in
  // "don't", would end it early.
  title.replace(u'\'', QStringLiteral("&#39;"));
  title.replace(u'"', QStringLiteral("&quot;"));
  return QStringLiteral("<abbr title='") + title + QStringLiteral("'>") + term + QStringLiteral("</abbr>");
}

TZvDialogEditAbbr::TZvDialogEditAbbr(QWidget* AOwner, const QString& AbbrData)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogEditAbbr"));
  setWindowTitle(ZvTrNoop("Abbreviation"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edtAbbr = new QLineEdit(this);
  edtAbbr->setObjectName(QStringLiteral("edtAbbr"));
  edtAbbr->setMinimumWidth(360);
  edtTitle = new QLineEdit(this);
  edtTitle->setObjectName(QStringLiteral("edtTitle"));
  auto* lblAbbr = new QLabel(ZvTrNoop("Term"), this);
  lblAbbr->setBuddy(edtAbbr);
  auto* lblTitle = new QLabel(ZvTrNoop("Definition"), this);
  lblTitle->setBuddy(edtTitle);
  form->addRow(lblAbbr, edtAbbr);
  form->addRow(lblTitle, edtTitle);
  root->addLayout(form);
  lblDeleteInfo = new QLabel(ZvTrNoop("Leave a blank definition and press OK to remove this abbreviation."), this);
  lblDeleteInfo->setObjectName(QStringLiteral("lblDeleteInfo"));
  lblDeleteInfo->setWordWrap(true);
  root->addWidget(lblDeleteInfo);
  // OK goes through btnOKClick, which calls accept() only once the term has been checked.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  root->setSizeConstraint(QLayout::SetFixedSize);
  FormCreated();

  FHtmlAbbr.clear();
  edtAbbr->setText(TextBetween(AbbrData, QStringLiteral("<ZVLK-ABBR>"), QStringLiteral("</ZVLK-ABBR>")));
  edtTitle->setText(TextBetween(AbbrData, QStringLiteral("<ZVLK-TITLE>"), QStringLiteral("</ZVLK-TITLE>")));
  // The hint concerns an abbreviation that exists already.
  lblDeleteInfo->setVisible(!edtTitle->text().isEmpty());
}

void TZvDialogEditAbbr::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  FormShow();
}

// With a term already taken from the editor's selection, the definition is what remains to be
// typed.
void TZvDialogEditAbbr::FormShow() {
  if (!edtAbbr->text().isEmpty())
    edtTitle->setFocus();
  else
    edtAbbr->setFocus();
}

void TZvDialogEditAbbr::btnOKClick() {
  if (edtAbbr->text().trimmed().isEmpty()) {
    // The replacement works on the translated text, so the catalogue key keeps its "can not"; a
    // translation without these words passes through unchanged.
    AppServices().MessageBox(ZvTr("The abbreviation can not be empty").replace(QStringLiteral("can not"), QStringLiteral("cannot")),
                             TZvMsgKind::Custom, mbOK, mbOK);
    edtAbbr->setFocus();
    return;
  }
  FHtmlAbbr = AbbrMarkup(edtAbbr->text(), edtTitle->text());
  accept();
}
