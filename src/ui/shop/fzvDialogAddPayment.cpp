/*
 * Loads the payment templates once, shows those of the chosen type and hands back the path of the
 * one picked. A change of type refills the template list from FTemplates, and a change of template
 * shows its presentation. Each list item carries its template's file name, which links the
 * selection to the presentation and to the final path. Nothing is stored in FPaymentTemplate until
 * OK is handled with a template selected.
 */
#include "fzvDialogAddPayment.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <iterator>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvPaymentControls.h"
#include "uzvShopControls.h"

using namespace ShopControls;

namespace {

// The item text is the template's display name; the file name under this role identifies it.
constexpr int kFileRole = Qt::UserRole;
const QSize kIconBox(48, 28);

// The template types in the order of the type list.
const char* const kTypes[] = {"online", "offline", "script"};

} // namespace

TZvDialogAddPayment::TZvDialogAddPayment(QWidget* owner, const QString& callbacksAlreadyUsed)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogAddPayment"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Add a Payment Mode")));
  auto* v = new QVBoxLayout(this);
  v->addWidget(Label(this, "lblPaymentType", ZvTrNoop("What type of payment mode would you like to add?")));
  lbxPaymentTypes = new QListWidget(this);
  lbxPaymentTypes->setObjectName(QStringLiteral("lbxPaymentTypes"));
  // List contents are not translated with the window.
  lbxPaymentTypes->addItems({ZvTr("Online payments"), ZvTr("Offline payments"), ZvTr("User payment script")});
  // Room for three rows, the frame above and below and 4 spare pixels. The rows must already be
  // there, since sizeHintForRow(0) gives -1 for an empty list.
  lbxPaymentTypes->setMaximumHeight(lbxPaymentTypes->sizeHintForRow(0) * 3 + 2 * lbxPaymentTypes->frameWidth() + 4);
  v->addWidget(lbxPaymentTypes);
  v->addWidget(Label(this, "lblPaymentTemplates", ZvTrNoop("Select the payment mode to add to your website")));
  lbPaymentTemplates = new QListWidget(this);
  lbPaymentTemplates->setObjectName(QStringLiteral("lbPaymentTemplates"));
  QFont bold = lbPaymentTemplates->font();
  bold.setBold(true);
  lbPaymentTemplates->setFont(bold);
  lbPaymentTemplates->setIconSize(kIconBox);
  v->addWidget(lbPaymentTemplates, 1);
  v->addWidget(Label(this, "lblPresentation", ZvTrNoop("Information on selected payment :")));
  htmPresentation = new TDVHtmlLabel(this);
  htmPresentation->setObjectName(QStringLiteral("htmPresentation"));
  htmPresentation->setWordWrap(true);
  htmPresentation->setMinimumHeight(htmPresentation->fontMetrics().height() * 4);
  htmPresentation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(htmPresentation);
  AddOkCancelButtons(this, v, btnOK, btnCancel, [this] { btnOKClick(); });
  btnOK->setText(QString::fromUtf8(ZvTrNoop("Add")));
  resize(480, 520);

  // Has to be filled before the first type is selected below, because that selection fills the
  // template list from it.
  FTemplates = ListPaymentTemplates(GetUILangCode(), callbacksAlreadyUsed);

  connect(lbxPaymentTypes, &QListWidget::currentRowChanged, this, [this] { lbxPaymentTypesClick(); });
  connect(lbPaymentTemplates, &QListWidget::currentRowChanged, this, [this] { lbPaymentTemplatesClick(); });
  connect(lbPaymentTemplates, &QListWidget::itemDoubleClicked, this, [this] { btnOKClick(); });
  FormCreated();

  // Selecting the row runs lbxPaymentTypesClick through the signal connected above. If that leaves
  // no online template to offer, the offline type is selected instead.
  lbxPaymentTypes->setCurrentRow(0);
  if (lbPaymentTemplates->count() == 0) lbxPaymentTypes->setCurrentRow(1);
}

QString TZvDialogAddPayment::SelectedTemplate() const {
  const QListWidgetItem* item = lbPaymentTemplates->currentItem();
  return item ? item->data(kFileRole).toString() : QString();
}

void TZvDialogAddPayment::lbxPaymentTypesClick() {
  const int row = lbxPaymentTypes->currentRow();
  // The row number indexes kTypes, so the captions added in the constructor must keep the same
  // order as that array.
  if (row >= 0 && row < int(std::size(kTypes))) FillTemplateList(QString::fromLatin1(kTypes[row]));
}

void TZvDialogAddPayment::FillTemplateList(const QString& type) {
  {
    // Clearing and refilling would otherwise signal row changes while the list is half built.
    const QSignalBlocker block(lbPaymentTemplates);
    lbPaymentTemplates->clear();
    for (const TZvPaymentTemplate& t : FTemplates) {
      if (t.Type != type) continue;
      auto* item = new QListWidgetItem(t.Name, lbPaymentTemplates);
      item->setData(kFileRole, t.FileName);
      const QPixmap icon = PaymentIconPixmap(t.Icon, kIconBox);
      if (!icon.isNull()) item->setIcon(QIcon(icon));
    }
  }
  // With no template of the type, the button is disabled and the message replaces the presentation
  // of the previous selection.
  if (lbPaymentTemplates->count() == 0) {
    btnOK->setEnabled(false);
    htmPresentation->SetMarkup(QStringLiteral("<b>") + ZvTr("No predefined payment of that type are available") +
                               QStringLiteral("</b>"));
    return;
  }
  lbPaymentTemplates->setCurrentRow(0);
  // Called directly so that the presentation is right even if setCurrentRow() signalled no change.
  lbPaymentTemplatesClick();
  btnOK->setEnabled(true);
}

void TZvDialogAddPayment::lbPaymentTemplatesClick() {
  const QString file = SelectedTemplate();
  if (file.isEmpty()) return;
  for (const TZvPaymentTemplate& t : FTemplates)
    if (t.FileName == file) htmPresentation->SetMarkup(PaymentMarkupToHtml(t.Presentation));
}

void TZvDialogAddPayment::btnOKClick() {
  const QString file = SelectedTemplate();
  // Without a selected template the dialog closes as cancelled, so an accepted dialog has a path.
  if (file.isEmpty()) {
    reject();
    return;
  }
  // The two parts are joined without a separator, so the folder has to end with one.
  FPaymentTemplate = ShopcartDir() + file;
  accept();
}
