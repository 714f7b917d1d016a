// "Add a Payment Mode": the payment templates of the interface language, grouped by type
// (online, offline, user script), with the presentation of the template under the cursor.
// An online provider whose callback the site already uses is not offered again. The dialog
// writes nothing; the payments page loads the chosen template.
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"
#include "uzvPaymentModes.h"

class QListWidget;
class QPushButton;
class TDVHtmlLabel;

class TZvDialogAddPayment : public TZvCustomForm {
  Q_OBJECT
public:
  // callbacksAlreadyUsed: the callbacks of the site's online modes, as UsedOnlineCallbacks
  // writes them.
  TZvDialogAddPayment(QWidget* owner, const QString& callbacksAlreadyUsed);

  // The file name (without folder) of the selected template; empty without one.
  QString SelectedTemplate() const;
  // The full path of the chosen template after OK; empty before.
  QString FPaymentTemplate;

  // The offered templates, in file-name order.
  const QList<TZvPaymentTemplate>& Templates() const { return FTemplates; }

  QListWidget* lbxPaymentTypes;
  QListWidget* lbPaymentTemplates;
  TDVHtmlLabel* htmPresentation;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // Handlers, reachable for the tests.
  void lbxPaymentTypesClick();
  void lbPaymentTemplatesClick();
  void btnOKClick();

private:
  void FillTemplateList(const QString& type);

  QList<TZvPaymentTemplate> FTemplates;
};
