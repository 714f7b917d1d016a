// The tool buttons of the paragraph editor that hand work to dialogs, to other frames or to
// web pages: the more-prices dialog of a shop item, the item's page file name with the check
// of its search-engine texts, the table dialog, the download of the services' data from the
// host, related products, the e-mailing service and two help icons.
#include "fzvBrickDesignPage.h"
#include "fzvBrickFormOptions.h"
#include "fzvFrameBrick.h"

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogEditTable.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvControlHelpers.h"

namespace {

// Link numbers of the maker's link table.
constexpr int kParagDatestampHelpLink = 62;
constexpr int kParallaxHelpLink = 70;
// The shop frame and its related-products page.
constexpr int kShopFrame = 30;
constexpr int kRelatedProductsPage = 13;

QToolButton* TextButton(QWidget* parent, const char* name, const char* caption, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(ZvTr(caption));
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return b;
}

// The body's column, made when the page has none yet.
QVBoxLayout* ToolsColumn(QWidget* body) {
  if (auto* l = qobject_cast<QVBoxLayout*>(body->layout())) return l;
  auto* l = new QVBoxLayout(body);
  l->setContentsMargins(8, 0, 4, 4);
  return l;
}

// Red, or the text colour of the style in use.
void SetWarningColor(QWidget* label, bool red) {
  if (!label) return;
  QPalette p = QApplication::palette(label);
  if (red) p.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(p);
}

// A price as typed: kept when it is a number with "." as decimal mark, else empty.
QString CheckedPrice(const QString& text) {
  bool ok = false;
  QLocale::c().toDouble(text.trimmed(), &ok);
  return ok ? text.trimmed() : QString();
}

} // namespace

void TZvFrameBrick::BuildToolButtons() {
  QWidget* body = Body(cpParaPrice);
  btnMorePrices = TextButton(body, "btnMorePrices", ZvTrNoop("More prices"), "cash-multiple");
  btnRelProds = TextButton(body, "btnRelProds", ZvTrNoop("Related products"), "link-variant");
  AddWidgetRow(ToolsColumn(body), {btnMorePrices, btnRelProds});

  body = Body(cpParaTable);
  btnEditTable = TextButton(body, "btnEditTable", ZvTrNoop("Edit"), "table-edit");
  updTableCols = new QSpinBox(body);
  updTableCols->setObjectName(QStringLiteral("updTableCols"));
  updTableCols->setRange(2, 20);
  updTableCols->setValue(4);
  updTableCols->setAccessibleName(ZvTr("Columns"));
  AddWidgetRow(ToolsColumn(body), {btnEditTable, updTableCols});

  body = Body(cpParaBlog);
  btnIServBlogBackupData = TextButton(body, "btnIServBlogBackupData", ZvTrNoop("Download latest comments"), "download");
  AddWidgetRow(ToolsColumn(body), {btnIServBlogBackupData});

  connect(btnMorePrices, &QToolButton::clicked, this, [this] { btnMorePricesClick(); });
  connect(btnRelProds, &QToolButton::clicked, this, [this] { btnRelProdsClick(); });
  connect(btnEditTable, &QToolButton::clicked, this, [this] { btnEditTableClick(); });
  connect(btnIServBlogBackupData, &QToolButton::clicked, this,
          [this] { btnIServBlogBackupDataClick(btnIServBlogBackupData); });
  for (QToolButton* b : {btnParagDisplayHelp, DesignPage().btnParallaxHelp})
    connect(b, &QToolButton::clicked, this, [this, b] { btnParagDisplayHelpClick(b); });
  connect(btnTFValidate, &QToolButton::clicked, this, [this] { btnTFValidateClick(); });
  connect(edtMETATitle, &QLineEdit::textChanged, this, [this] { CheckItemSEO(); });
  connect(mmoMETADescription, &QPlainTextEdit::textChanged, this, [this] { CheckItemSEO(); });
}

int TZvFrameBrick::ExecDialog(QDialog& dialog) { return FExecDialog ? FExecDialog(dialog) : dialog.exec(); }

bool TZvFrameBrick::OpenWebAddress(const QString& url) {
  // Only absolute web addresses leave the program.
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty()) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(url));
    return false;
  }
  return FOpenUrl ? FOpenUrl(url.trimmed()) : ShellOpenWebAddress(url.trimmed());
}

// ---- prices ----

void TZvFrameBrick::btnMorePricesClick() {
  if (!FBound.Topic() || !FBound.Item()) return;
  const auto& dialog = EditorDialogs().MorePrices;
  if (!dialog) {
    AppServices().MessageBox(ZvTr("The prices dialog is not available yet."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  TXMLTag* shopinfo = FBound.Item()->FindTag(QStringLiteral("shopinfo"), true);
  const QString storedStriked = shopinfo->ReadString(QStringLiteral("strikedprice"));
  const QString storedRules = shopinfo->ReadString(QStringLiteral("prices_qty"));
  QString striked = TrimLeadingZeros(storedStriked);
  QStringList lines{QStringLiteral("1:") + TrimLeadingZeros(shopinfo->ReadString(QStringLiteral("price")))};
  if (!storedRules.isEmpty()) lines += storedRules.split(u';');
  if (!dialog(this, striked, lines)) return;

  const QString newStriked = TrimLeadingZeros(CheckedPrice(striked));
  if (newStriked != storedStriked) {
    shopinfo->WriteString(QStringLiteral("strikedprice"), newStriked);
    if (FBound.Topic()->GetUseCart()) {
      // The cart's call carries the prices: the page is made again.
      Q_EMIT ReloadPreviewRequested();
    } else if (!newStriked.isEmpty()) {
      TZvSite* site = FBound.Topic()->ParentSite();
      if (site)
        RunJS(QStringLiteral("$(\"{PARA} .zv-price.striked\").replaceWith(\"{VALUE}\")"),
              site->FormatPriceToHTML(newStriked, true));
    } else {
      RunJS(QStringLiteral("$(\"{PARA} .zv-price.striked\").html(\"\")"));
    }
  }
  const QString newRules = lines.mid(1).join(u';');
  if (newRules != storedRules) {
    shopinfo->WriteString(QStringLiteral("prices_qty"), newRules);
    Q_EMIT ReloadPreviewRequested();
  }
  FBound.Changed(TZvPreviewScope::None);
}

void TZvFrameBrick::btnRelProdsClick() {
  if (FGotoFrame) FGotoFrame(kShopFrame, kRelatedProductsPage);
}

// ---- the item page's file name and search-engine texts ----

void TZvFrameBrick::btnTFValidateClick() {
  if (!FBound.Topic() || !FBound.Item()) return;
  // Blanks around the name are no part of it.
  const QString name = edtTF->text().trimmed();
  if (!name.isEmpty()) {
    const QString error = FBound.Topic()->IsTopicHTMLFilenameValid(name, FBound.Item());
    if (!error.isEmpty()) {
      AppServices().MessageBox(error, TZvMsgKind::Warning, mbOK, mbOK);
      return;
    }
  }
  FBound.Topic()->Item_SetMeta(FBound.Item(), QStringLiteral("filename"), name);
  {
    const auto updating = FBound.Update();
    if (edtTF->text() != name) edtTF->setText(name);
  }
  btnTFValidate->setEnabled(false);
  edtTF->setPalette(QPalette());
  FBound.Changed(TZvPreviewScope::None);
  CheckItemSEO();
}

void TZvFrameBrick::CheckItemSEO() {
  const int title = int(edtMETATitle->text().size());
  SetWarningColor(lblMETATitle, title < 10 || title >= 70);
  SetWarningColor(lblMETADescription, mmoMETADescription->toPlainText().size() >= 268);
  bool noFileName = false;
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (FBound.Topic() && site && !site->IsMainTopic(FBound.Topic(), nullptr, QString()))
    noFileName =
        !FBound.Item() || FBound.Topic()->Item_GetMeta(FBound.Item(), QStringLiteral("filename"), QString()).isEmpty();
  SetWarningColor(lblTF, noFileName);
}

// ---- the table ----

void TZvFrameBrick::btnEditTableClick() { EditTable(); }

void TZvFrameBrick::EditTable() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  TZvDialogEditTable dialog(this, FBound.BrickVal());
  dialog.FMaxCols = updTableCols->maximum();
  dialog.FMaxRows =
      FormOptions().updTableRows ? FormOptions().updTableRows->maximum() : dialog.FMaxRows; // table size limits
  if (ExecDialog(dialog) != mrOk) return;
  FBound.Changed(TZvPreviewScope::Object);
}

// ---- services, outside pages ----

void TZvFrameBrick::btnIServBlogBackupDataClick(QObject* Sender) {
  // The main window runs the download; it reports its end or failure itself.
  if (FBackupServicesData) FBackupServicesData();
  // The comments button and the subscribe form's download fetch the same data; the contact
  // lists are not filled again.
  Q_UNUSED(Sender);
}

void TZvFrameBrick::btnParagDisplayHelpClick(QObject* Sender) {
  if (Sender == btnParagDisplayHelp) OpenWebAddress(GetOnlineURL(kParagDatestampHelpLink));
  else if (Sender == DesignPage().btnParallaxHelp)
    OpenWebAddress(GetOnlineURL(kParallaxHelpLink));
}

void TZvFrameBrick::mmoMETADescriptionChange() {
  // Loading the item shows its description without storing it again.
  if (FBound.Updating() || !FBound.Item() || !FBound.Topic()) return;
  FBound.Topic()->Item_SetMeta(FBound.Item(), QStringLiteral("description"), mmoMETADescription->toPlainText());
  CheckItemSEO();
  FBound.Changed(TZvPreviewScope::None);
}
