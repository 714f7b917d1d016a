// The order form page offscreen on the authored shop site (which has no order settings yet):
// what a write stores and leaves alone, stored values outside the lists, the submission
// channel and the BCC choice, the custom fields' working copy, the logo copied only when
// picked, and the checkout's customer-form script made from fields added on the page.
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogOrderFormFields.h"
#include "uzvSiteSettingsBase.h"
#include "uzvCustomerForm.h"
#include "uzvSiteServices.h"
#include "zvShopFrameFixture.h"

namespace test_OrderFormPage {

using zvtest::HaveTool;
using zvtest::ReadBytes;
using zvtest::RunTool;
using zvtest::ShopFrameTest;
using zvtest::WriteBytes;

namespace {

const QString kFields = QStringLiteral("site.shopcart.order.form.formfields");

class OrderFormPage : public ShopFrameTest {
protected:
  // The frame showing the order form page, loaded from the site.
  TZvDialogOrderFormFields& Page() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 4);
    auto* page = qobject_cast<TZvDialogOrderFormFields*>(FFrame->DockedPage(QStringLiteral("tabOrderform")));
    EXPECT_NE(page, nullptr);
    // The form field dialog stands in: a new field gets the next label of the queue.
    page->RunFieldDialog = [this](QWidget*, TXMLTag* field, bool adding) {
      if (FLabels.isEmpty()) return false;
      field->WriteString(QStringLiteral("label"), FLabels.takeFirst());
      if (adding) field->WriteString(QStringLiteral("type"), QStringLiteral("input"));
      return true;
    };
    return *page;
  }
  TXMLTag* Find(const QString& path) const { return FSite->XMLData()->FindTag(path, false); }
  QStringList StoredLabels() const {
    QStringList labels;
    if (TXMLTag* fields = Find(kFields))
      for (TXMLTag* f : fields->Children()) labels << f->ReadString(QStringLiteral("label"));
    return labels;
  }
  QString Picture(const QString& name, int w, int h) const {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = PathOf(name);
    EXPECT_TRUE(image.save(file));
    return file;
  }

  QStringList FLabels;
};

TEST_F(OrderFormPage, WriteWithoutChangesStoresNoStandardField) {
  // (Opening the site may leave an empty element of the older place's move.)
  FSite->XMLData()->DeleteTag(kSiteOrder);
  ASSERT_EQ(Find(kSiteOrder), nullptr);
  TZvDialogOrderFormFields& p = Page();
  // The defaults of a site without order settings.
  for (QCheckBox* used : {p.chkFirstnameRequired, p.chkLastNameRequired, p.chkAddressRequired, p.chkCityRequired,
                          p.chkPostalCodeRequired, p.chkCountryRequired})
    EXPECT_TRUE(used->isChecked()) << used->objectName().toStdString();
  for (QCheckBox* mandatory : {p.chkFirstNameMandatory, p.chkLastNameMandatory, p.chkAddressMandatory,
                               p.chkCityMandatory, p.chkPostalCodeMandatory})
    EXPECT_TRUE(mandatory->isChecked()) << mandatory->objectName().toStdString();
  EXPECT_FALSE(p.chkPersonTitleRequired->isChecked());
  EXPECT_TRUE(p.chkEmailRequired->isChecked() && !p.chkEmailRequired->isEnabled());
  EXPECT_TRUE(p.chkEmailMandatory->isChecked() && !p.chkEmailMandatory->isEnabled());
  p.SetOrderFormFields();
  EXPECT_TRUE(FSite->GetModified());
  const TXMLTag* form = Find(kSiteOrder + QStringLiteral(".form"));
  ASSERT_NE(form, nullptr); // holds the (empty) custom fields
  for (const TXMLTag* child : form->Children())
    EXPECT_FALSE(child->Name().endsWith(QLatin1String("_required")) || child->Name().endsWith(QLatin1String("_mandatory")) ||
                 child->Name() == QLatin1String("notes"))
        << child->Name().toStdString();
  // A real change is stored.
  p.chkCompanyRequired->click();
  EXPECT_TRUE(FSite->GetOrderFormCompanyRequired());
  EXPECT_NE(Find(kSiteOrder + QStringLiteral(".form.company_required")), nullptr);
}

TEST_F(OrderFormPage, StoredValuesOutsideTheChoicesAreWrittenBackNormalised) {
  FSite->XMLData()->FindTag(kSiteOrder + QStringLiteral(".form.intro_type"), true)->SetAsString(QStringLiteral("7"));
  FSite->XMLData()
      ->FindTag(kSiteOrder + QStringLiteral(".form.introalign"), true)
      ->SetAsString(QStringLiteral("justify"));
  TZvDialogOrderFormFields& p = Page();
  for (QRadioButton* r : {p.rbtIntroPredefNone, p.rbtIntroPredefTitle, p.rbtIntroPredefHeader, p.rbtIntroPredefFooter,
                          p.rbtIntroCustom})
    EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
  EXPECT_FALSE(p.mmoOrderIntroCustom->isEnabled());
  EXPECT_EQ(p.cbxLogoIntroAlign->currentText(), "Center");
  p.SetOrderFormFields();
  EXPECT_EQ(Find(kSiteOrder + QStringLiteral(".form.intro_type"))->AsString(), "0");
  EXPECT_EQ(Find(kSiteOrder + QStringLiteral(".form.introalign"))->AsString(), "center");
  // The custom introduction is editable only with its radio.
  p.rbtIntroCustom->click();
  EXPECT_TRUE(p.mmoOrderIntroCustom->isEnabled());
  EXPECT_EQ(FSite->GetOrderIntroType(), 4);
}

TEST_F(OrderFormPage, EmailOnlyCaptionHoldsTheServiceNoteOnce) {
  for (int i = 0; i < 3; ++i) {
    TZvDialogOrderFormFields& p = Page();
    EXPECT_EQ(p.rbtOrderEmailOnly->text(), "I only want to receive the orders by email (recommended)");
  }
}

TEST_F(OrderFormPage, SubmissionChannelSwitchesTheFormService) {
  TZvDialogOrderFormFields& p = Page();
  ASSERT_TRUE(p.rbtISOrder2mail->isChecked());
  EXPECT_FALSE(p.edtSubmitScript->isEnabled());
  p.rbtSubmitScript->click();
  EXPECT_TRUE(p.edtSubmitScript->isEnabled());
  EXPECT_FALSE(p.rbtOrderEmailAndBcc->isEnabled());
  EXPECT_TRUE(p.lblWarningUseIServ->isVisibleTo(&p));
  p.edtSubmitScript->setText("https://example.com/order.php");
  EXPECT_EQ(FSite->GetOrderFormSubmitAction(), "script");
  EXPECT_EQ(FSite->GetOrderFormSubmitScript(), "https://example.com/order.php");
  p.rbtISOrder2mail->click();
  EXPECT_TRUE(FSite->GetUseISForm2mail());
  EXPECT_TRUE(FSite->GetUseISForm2mailForOrders());
  EXPECT_EQ(FSite->GetOrderFormSubmitAction(), "order2mail");
  EXPECT_FALSE(p.edtSubmitScript->isEnabled());
  // The next load shows no script address, but the site keeps it.
  EXPECT_TRUE(Page().edtSubmitScript->text().isEmpty());
  // Back to the script: the service stays on, its use for orders goes, and the stored
  // address comes back instead of being overwritten with nothing.
  p.rbtSubmitScript->click();
  EXPECT_TRUE(FSite->GetUseISForm2mail());
  EXPECT_FALSE(FSite->GetUseISForm2mailForOrders());
  EXPECT_EQ(p.edtSubmitScript->text(), "https://example.com/order.php");
  EXPECT_EQ(FSite->GetOrderFormSubmitScript(), "https://example.com/order.php");
  EXPECT_EQ(Page().edtSubmitScript->text(), "https://example.com/order.php");
}

TEST_F(OrderFormPage, BccChoiceFollowsTheHostsMailFunction) {
  const struct {
    int Cap;
    bool BccShown, StoredAfterWrite;
  } cases[] = {
      {iscUndetermined, true, true},
      {iscSupported, true, true},
      {iscNotSupported, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Cap);
    FSite->SetMerchantEmailBcc(true);
    FSite->SetIServCap(QStringLiteral("phpmail"), c.Cap);
    for (int load = 0; load < 2; ++load) {
      TZvDialogOrderFormFields& p = Page();
      EXPECT_EQ(p.rbtOrderEmailAndBcc->isChecked(), c.BccShown);
      p.SetOrderFormFields();
    }
    EXPECT_EQ(FSite->GetMerchantEmailBcc(), c.StoredAfterWrite);
  }
}

TEST_F(OrderFormPage, CustomFieldsReplaceTheSiteElementOnlyWhenChanged) {
  TZvDialogOrderFormFields& p = Page();
  // The first write turns the form service on; a write that changes nothing then keeps the
  // element and the shop scripts.
  p.SetOrderFormFields();
  QCoreApplication::processEvents();
  PutScript();
  const QString before = QString::fromUtf8(SiteXml());
  p.SetOrderFormFields();
  QCoreApplication::processEvents();
  EXPECT_EQ(QString::fromUtf8(SiteXml()), before);
  EXPECT_TRUE(ScriptExists());
  // Adding a field replaces it and deletes the scripts.
  FLabels = {"Size", "Colour", "Gift note"};
  for (int i = 0; i < 3; ++i) p.btnFormAddField->click();
  QCoreApplication::processEvents(); // the scripts go once the event turn ends
  EXPECT_EQ(StoredLabels(), QStringList({"Size", "Colour", "Gift note"}));
  EXPECT_FALSE(ScriptExists());
  EXPECT_EQ(p.lvsFormFields->topLevelItemCount(), 3);
  EXPECT_EQ(p.lvsFormFields->topLevelItem(1)->text(1), "Custom");
  // Cancelling the dialog adds nothing.
  p.btnFormAddField->click();
  EXPECT_EQ(StoredLabels().size(), 3);
  // A move is stored at once; the first field cannot go up.
  p.lvsFormFields->setCurrentItem(p.lvsFormFields->topLevelItem(0));
  PutScript();
  p.imgFieldMoveUp->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(StoredLabels(), QStringList({"Size", "Colour", "Gift note"}));
  EXPECT_TRUE(ScriptExists());
  p.imgFieldMoveDown->click();
  EXPECT_EQ(StoredLabels(), QStringList({"Colour", "Size", "Gift note"}));
  EXPECT_EQ(p.lvsFormFields->currentItem()->text(0), "Size");
  // Removing asks first; No keeps the field.
  HeadlessAppServices().QueueButton(mbNo);
  p.btnFormRemoveField->click();
  EXPECT_EQ(StoredLabels().size(), 3);
  HeadlessAppServices().QueueButton(mbYes);
  p.btnFormRemoveField->click();
  EXPECT_EQ(StoredLabels(), QStringList({"Colour", "Gift note"}));
  // Leaving and coming back shows what the site holds.
  EXPECT_EQ(Page().lvsFormFields->topLevelItemCount(), 2);
}

TEST_F(OrderFormPage, LogoIsCopiedOnlyWhenPicked) {
  TZvDialogOrderFormFields& p = Page();
  p.PickLogo(Picture("brand.PNG", 300, 400));
  ASSERT_EQ(FSite->GetOrderLogoFilename(), "logo.png");
  const QString logo = FSite->DirShopcart() + QStringLiteral("logo.png");
  EXPECT_EQ(QImageReader(logo).size(), QSize(150, 200));
  const QByteArray bytes = ReadBytes(logo);
  const QDateTime written = QFileInfo(logo).lastModified();
  for (int i = 0; i < 10; ++i) p.edtPaymentEmail->setText(QStringLiteral("shop%1@example.com").arg(i));
  EXPECT_EQ(FSite->GetOrderFormEmail(), "shop9@example.com");
  EXPECT_EQ(ReadBytes(logo), bytes);
  EXPECT_EQ(QFileInfo(logo).lastModified(), written);
  // A small logo keeps its size; a file that is no picture leaves the logo as it is.
  p.PickLogo(Picture("small.png", 50, 30));
  EXPECT_EQ(QImageReader(logo).size(), QSize(50, 30));
  HeadlessAppServices().QueueButton(mbOK);
  p.PickLogo(WriteFile("fake.png", "not a picture"));
  EXPECT_EQ(FSite->GetOrderLogoFilename(), "logo.png");
  EXPECT_TRUE(p.btnLogoDelete->isEnabled());
  p.btnLogoDelete->click();
  EXPECT_EQ(FSite->GetOrderLogoFilename(), "");
  EXPECT_FALSE(p.btnLogoDelete->isEnabled());
}

TEST_F(OrderFormPage, CustomerFormScriptOfPageFieldsPassesNode) {
  zvtest::NeedPeer("node");
  TZvDialogOrderFormFields& p = Page();
  FLabels = {QStringLiteral("Say \"hi\" \\ </script>"), QStringLiteral("L'étiquette ((tag))")};
  p.btnFormAddField->click();
  p.btnFormAddField->click();
  p.chkPhoneRequired->click();
  const QString source = zvtest::DataDir() + QStringLiteral("/templates/shopcart/zvsc.custform.js");
  ASSERT_TRUE(QFileInfo::exists(source)) << source.toStdString();
  WriteBytes(ShopcartDir() + QStringLiteral("zvsc.custform.js"), ReadBytes(source));
  if (FSite->FML_LangISO639.isEmpty()) FSite->FML_LangISO639 = QStringLiteral("en");
  SaveCustomerFormData(*FSite);
  const QString script = FSite->DirOutput() + QStringLiteral("_zvsc/zvsc.custform.js");
  ASSERT_TRUE(QFileInfo::exists(script));
  QString output;
  EXPECT_EQ(RunTool(QStringLiteral("node"), {QStringLiteral("--check"), script}, &output), 0) << output.toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(script)).contains(QStringLiteral("tag")));
}

} // namespace

} // namespace test_OrderFormPage
