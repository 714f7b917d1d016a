#include "fzvDialogEditLinkList.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvDialogSearchSelectTopic.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvLinkFormRules.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

TZvDialogEditLinkList::TZvDialogEditLinkList(QWidget* owner, TZvTopic* topic) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogEditLinkList"));
  setWindowTitle(ZvTr("Edit") + QStringLiteral(" (") + ZvTr("Link") + u')');
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  root->addLayout(form);
  edtLinkName = Named(new QLineEdit(this), "edtLinkName");
  auto* nameLabel = new QLabel(ZvTr("Text of the link"), this);
  nameLabel->setBuddy(edtLinkName);
  form->addRow(nameLabel, edtLinkName);

  edtLinkURL = Named(new QLineEdit(this), "edtLinkURL");
  edtLinkURL->setMinimumWidth(320);
  sbtPicLink = Named(new QToolButton(this), "sbtPicLink");
  sbtPicLink->setAutoRaise(true);
  sbtPicLink->setToolTip(ZvTr("Open link"));
  sbtPicLink->setAccessibleName(sbtPicLink->toolTip());
  imgError = Named(new QLabel(this), "imgError");
  imgError->setToolTip(ZvTr("%s is not valid").replace(QLatin1String("%s"), QStringLiteral("URL")));
  imgError->setAccessibleName(imgError->toolTip());
  const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
  if (DataModule1) {
    sbtPicLink->setIcon(DataModule1->Icon(QStringLiteral("open-in-new"), 20));
    imgError->setPixmap(DataModule1->Icon(QStringLiteral("alert-circle"), 20).pixmap(iconSize, iconSize));
  } else {
    sbtPicLink->setText(QStringLiteral(">"));
    imgError->setText(QStringLiteral("!"));
  }
  auto* urlRow = new QHBoxLayout;
  urlRow->addWidget(edtLinkURL, 1);
  urlRow->addWidget(sbtPicLink);
  urlRow->addWidget(imgError);
  lblLinkURL = Named(new QLabel(ZvTr("URL"), this), "lblLinkURL");
  lblLinkURL->setBuddy(edtLinkURL);
  form->addRow(lblLinkURL, urlRow);

  pnlTopic = Named(new QWidget(this), "pnlTopic");
  auto* topicRow = new QHBoxLayout(pnlTopic);
  topicRow->setContentsMargins(0, 0, 0, 0);
  auto* topicLabel = new QLabel(ZvTr("Topic"), pnlTopic);
  cbxTopics = Named(new QComboBox(pnlTopic), "cbxTopics");
  topicLabel->setBuddy(cbxTopics);
  btnSearchTopic = Named(new QToolButton(pnlTopic), "btnSearchTopic");
  btnSearchTopic->setAutoRaise(true);
  btnSearchTopic->setToolTip(ZvTr("Search and select a topic..."));
  btnSearchTopic->setAccessibleName(btnSearchTopic->toolTip());
  if (DataModule1)
    btnSearchTopic->setIcon(DataModule1->Icon(QStringLiteral("magnify"), 20));
  else
    btnSearchTopic->setText(QStringLiteral("..."));
  topicRow->addWidget(topicLabel);
  topicRow->addWidget(cbxTopics, 1);
  topicRow->addWidget(btnSearchTopic);
  root->addWidget(pnlTopic);
  root->addStretch(1);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  FRunTopicPicker = [](TZvDialogSearchSelectTopic& d) { return d.exec() == QDialog::Accepted; };
  FOpenAddress = [](const QString& address) { return ShellOpenWebAddress(address); };

  FTopicMode = topic != nullptr;
  if (FTopicMode) {
    if (const TZvSite* site = AppServices().CurrentSite())
      if (const TZvTopicList* topics = site->TopicList())
        for (int i = 0; i < topics->Count(); ++i)
          cbxTopics->addItem(LinkListTopicCaption(*topics->Topic(i)),
                             QVariant::fromValue(static_cast<void*>(topics->Topic(i))));
    const int at = cbxTopics->findData(QVariant::fromValue(static_cast<void*>(topic)));
    cbxTopics->setCurrentIndex(at >= 0 ? at : (cbxTopics->count() > 0 ? 0 : -1));
    for (QWidget* w : std::initializer_list<QWidget*>{lblLinkURL, edtLinkURL, imgError, sbtPicLink}) w->hide();
  } else {
    pnlTopic->hide();
  }
  connect(edtLinkURL, &QLineEdit::textChanged, this, [this] { edtLinkURLChange(); });
  connect(sbtPicLink, &QToolButton::clicked, this, [this] { sbtPicLinkClick(); });
  connect(btnSearchTopic, &QToolButton::clicked, this, [this] { btnSearchTopicClick(); });
  edtLinkName->setFocus();
  if (!FTopicMode) edtLinkURLChange();
}

void TZvDialogEditLinkList::Load(const TZvListLink& link) {
  edtLinkName->setText(link.Name);
  edtLinkURL->setText(link.Url);
}

TZvListLink TZvDialogEditLinkList::Result() const {
  if (!FTopicMode) return {edtLinkName->text(), edtLinkURL->text().trimmed()};
  const TZvTopic* chosen = SelectedTopic();
  return {edtLinkName->text(), chosen ? kTopicRef + chosen->GetTopicUID() : QString()};
}

TZvTopic* TZvDialogEditLinkList::SelectedTopic() const {
  return FTopicMode && cbxTopics->currentIndex() >= 0 ? static_cast<TZvTopic*>(cbxTopics->currentData().value<void*>())
                                                      : nullptr;
}

void TZvDialogEditLinkList::edtLinkURLChange() {
  if (FTopicMode) return;
  const QString address = edtLinkURL->text().trimmed();
  const bool valid = IsLinkListAddressValid(address);
  sbtPicLink->setVisible(valid);
  // Only web addresses are opened from here; a page-relative one is kept but not opened.
  sbtPicLink->setEnabled(CanOpenLinkListAddress(address));
  imgError->setVisible(!valid);
}

void TZvDialogEditLinkList::sbtPicLinkClick() {
  const QString address = edtLinkURL->text().trimmed();
  if (!CanOpenLinkListAddress(address)) return;
  if (FOpenAddress) FOpenAddress(address);
}

void TZvDialogEditLinkList::btnSearchTopicClick() {
  TZvDialogSearchSelectTopic picker(ZvDialogParent(), QString());
  if (!FRunTopicPicker || !FRunTopicPicker(picker) || !picker.ChosenTopic()) return;
  const int at = cbxTopics->findData(QVariant::fromValue(static_cast<void*>(picker.ChosenTopic())));
  if (at >= 0) cbxTopics->setCurrentIndex(at);
}

void TZvDialogEditLinkList::btnOKClick() {
  if (FTopicMode) {
    if (!SelectedTopic()) return;
    accept();
    return;
  }
  const QString trimmed = edtLinkURL->text().trimmed();
  if (trimmed != edtLinkURL->text()) edtLinkURL->setText(trimmed);
  if (trimmed.isEmpty() || !imgError->isHidden()) return;
  accept();
}
