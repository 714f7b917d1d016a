// The abbreviation dialog of the page editor: a term and its definition become an abbr
// element, or the bare term when the definition is left blank (which removes the
// abbreviation). After OK Markup() gives what replaces the editor's selection.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The markup of a term and its definition: <abbr title='definition'>term</abbr>, the
// definition's "'" written &#39; and its double quotes &quot;; the term alone when the
// definition is blank. Both are used as typed.
QString AbbrMarkup(const QString& term, const QString& definition);

class TZvDialogEditAbbr : public TZvCustomForm {
  Q_OBJECT
public:
  // AbbrData: the editor's link data, with the term between <ZVLK-ABBR> and </ZVLK-ABBR>
  // and the definition between <ZVLK-TITLE> and </ZVLK-TITLE>.
  TZvDialogEditAbbr(QWidget* AOwner, const QString& AbbrData);

  // After OK: the abbr element of the term and its definition, or the bare term (see
  // AbbrMarkup); empty before OK.
  QString Markup() const { return FHtmlAbbr; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  // Refuses a blank term (message, focus on the term, the dialog stays open).
  void btnOKClick();

  QString FHtmlAbbr;
  QLineEdit* edtAbbr;
  QLineEdit* edtTitle;
  QLabel* lblDeleteInfo;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
