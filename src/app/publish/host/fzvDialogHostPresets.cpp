// The hosting wizard's provider presets: the provider list and its drawing, the templates a
// provider fills the fields from, the expansion of the identifier and the update of the list.
#include <QtCore/QCryptographicHash>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>

#include "fzvDataModule.h"
#include "fzvDialogHost.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "uzvViewerLaunch.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvHostPresets.h"
#include "uzvSiteLanguages.h"
#include "uzvSite.h"
#include "uzvSiteSettingsServices.h"

namespace {

// Draws a provider with the PHP mark when it declares PHP.
class TZvProviderDelegate : public QStyledItemDelegate {
 public:
  // The site is borrowed, not owned, and may be null, in which case no mark is drawn. The parent
  // handed to the base owns the delegate.
  TZvProviderDelegate(QObject* parent, const TZvSite* site) : QStyledItemDelegate(parent), FSite(site) {}

 protected:
  // The base call comes first because it fills the option from the index, and the icon set
  // afterwards has to win. The section name is read back from the user role, where
  // FillProviderList stored it.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString section = index.data(Qt::UserRole).toString();
    if (FSite && FSite->GetHostIServCap(ProviderDisplayName(section), QStringLiteral("php")) == 0 && DataModule1) {
      option->icon = DataModule1->Icon(QStringLiteral("language-php"), 16);
      // Without this flag the style leaves no room for the icon and does not paint it.
      option->features |= QStyleOptionViewItem::HasDecoration;
    }
  }

 private:
  const TZvSite* FSite;
};

} // namespace

// Gives the section name held as item data, not the "Name (Country)" text shown, so the result can
// go straight to ReadHostPreset. It is empty while nothing is selected.
QString TZvDialogHost::SelectedProvider() const {
  return cbxWebHost->currentIndex() < 0 ? QString() : cbxWebHost->currentData().toString();
}

// The result is also the section that ReadHostMemory looks up for the last identifier and
// protected paths. In manual mode it is a translated text, so it varies with the interface
// language.
QString TZvDialogHost::PresetName() const {
  if (rbtHostManual->isChecked()) return ZvTr("<Customize>");
  return SelectedProvider();
}

// Clearing and refilling the list changes its current index, so FUpdating keeps cbxWebHostChange
// from loading a preset midway. The old value is restored rather than set to false, because a
// caller may already hold the flag.
void TZvDialogHost::FillProviderList() {
  const bool old = FUpdating;
  FUpdating = true;
  cbxWebHost->clear();
  // The country names are loaded on first use and kept for later refills. The test is for a null
  // text, so a file that loaded as empty but not null is not read again.
  if (FCountries.isNull()) FCountries = LoadTextFileAuto(GetCountriesFile(LCIDFromLanguageCode(GetUILangCode())));
  // Each item shows "Name (Country)" and holds the section name.
  for (const QString& name : HostProviderNames(HostsIni()))
    cbxWebHost->addItem(ProviderListText(name, CountryNameOf(FCountries, ReadHostPreset(HostsIni(), name).Country.toUpper())),
                        name);
  // No provider until one is chosen, so that the default one can be picked.
  cbxWebHost->setCurrentIndex(-1);
  // The delegate belongs to the combo box and survives clear(), so later refills reuse it.
  if (!FProviderDelegate) {
    FProviderDelegate = new TZvProviderDelegate(cbxWebHost, FSite);
    cbxWebHost->setItemDelegate(FProviderDelegate);
  }
  dvlUpdateHosts->setVisible(!HostsPresetsUrl().isEmpty());
  FUpdating = old;
}

// findData gives -1 when the default provider is not in the list, and setting that index leaves
// nothing selected. Callers therefore test currentIndex() afterwards. FUpdating stops the
// selection from re-entering cbxWebHostChange, which itself calls this method.
void TZvDialogHost::SelectDefaultProvider() {
  const QStringList names = HostProviderNames(HostsIni());
  const int i = cbxWebHost->findData(DefaultHostProvider(names, GetUILangCode()));
  const bool old = FUpdating;
  FUpdating = true;
  cbxWebHost->setCurrentIndex(i);
  FUpdating = old;
}

// Reacts to a new provider or mode in a fixed order: make sure something is chosen, load the
// templates, expand them with the identifier, then refresh the display. The display compares the
// expanded login with the identifier, so it has to come last.
void TZvDialogHost::cbxWebHostChange() {
  if (FUpdating) return;
  if (rbtHostPreset->isChecked() && cbxWebHost->currentIndex() < 0) {
    SelectDefaultProvider();
    if (cbxWebHost->currentIndex() < 0) {
      // With no default provider to offer, the wizard falls back to manual entry. FUpdating is
      // still false here, so handlers of the radio button are not held back.
      rbtHostManual->setChecked(true);
      return;
    }
  }
  // An activation found for the previous host says nothing about the new one, so it is dropped.
  // ShowProviderIServ, reached through LoadPreset, may set it again when the new provider declares
  // PHP.
  if (FIServStatus == issActivated || FIServStatus == issActivatedWithNoMail) FIServStatus = issNeverActivated;
  FUpdating = true;
  LoadPreset();
  ExpandHostAndLogin();
  FUpdating = false;
  UpdateProviderDisplay(true);
}

// Fills the templates (FHost, FRemoteSite, FLogin and so on), not the visible server fields, which
// ExpandHostAndLogin handles afterwards. In manual mode the login template stays "[ID]", so the
// login is the identifier itself.
void TZvDialogHost::LoadPreset() {
  FLogin = QStringLiteral("[ID]");
  const QString name = PresetName();
  // The name is empty only when a provider is expected but none is selected. The other templates
  // then keep their former values.
  if (name.isEmpty()) return;
  if (rbtHostManual->isChecked()) {
    const TZvHostMemory m = ReadHostMemory(name);
    FHost = m.Host;
    FPort = m.Port;
    FRemoteSite = m.Site;
    FHostSite = m.Web;
    FPassiveFTP = m.PassiveFtp;
  } else {
    const TZvHostPreset p = ReadHostPreset(HostsIni(), name);
    FHost = p.Ftp;
    FPort = p.Port;
    FRemoteSite = p.Site;
    FHostSite = p.Web;
    FLogin = p.Login;
    FPassiveFTP = p.PassiveFtp;
    ShowProviderIServ(name);
  }
  const TZvHostMemory m = ReadHostMemory(name);
  const bool old = FUpdating;
  FUpdating = true;
  // A remembered identifier replaces the typed one, but when none is remembered the typed one
  // survives the change of provider. The protected paths are replaced in both cases, even by an
  // empty text.
  if (!m.LastId.isEmpty()) edtID->setText(m.LastId);
  mmoXFiles->setPlainText(m.LastXFiles);
  FUpdating = old;
}

// Capability 0 means supported, 1 not supported, and anything else unknown, which is also assumed
// without a site. An unknown provider leaves FIServStatus as it was and only asks for a test.
void TZvDialogHost::ShowProviderIServ(const QString& provider) {
  const int php = FSite ? FSite->GetHostIServCap(provider, QStringLiteral("php")) : 2;
  imgIServ->setVisible(php == 0);
  if (php == 0) {
    if (DataModule1) imgIServ->setPixmap(DataModule1->Icon(QStringLiteral("language-php"), 16).pixmap(16, 16));
    FIServStatus = issActivated;
    lblIServ->setText(FSite && FSite->GetHostIServCap(provider, QStringLiteral("phpmail")) == 0
                          ? ZvTr("This provider may support all i-Services features of Zarvo.")
                          : ZvTr("This provider may support some i-Services features of Zarvo."));
  } else if (php == 1) {
    FIServStatus = issNotSupported;
    lblIServ->setText(ZvTr("This provider may NOT support the i-Services features of Zarvo."));
  } else {
    lblIServ->setText(
        ZvTr("You have to run a test to verify if this provider supports the i-Services features of Zarvo."));
  }
}

bool TZvDialogHost::PresetUsesWebspaceName() const {
  if (rbtHostManual->isChecked() || SelectedProvider().isEmpty()) return false;
  return ReadHostPreset(HostsIni(), SelectedProvider()).UsesWebspaceName;
}

// When the preset has no separate web space name, the identifier is passed in its place, so both
// arguments of the template are the same text.
void TZvDialogHost::ExpandRemoteSite() {
  const QString id = edtID->text();
  edtRemoteSite->setText(
      ExpandSiteTemplate(FRemoteSite, id, PresetUsesWebspaceName() ? edtWebspaceName->text() : id));
}

// Refreshes what depends on the provider, re-reading its preset. With webspaceName false, the web
// space name and the remote folder are left alone, so a text being typed there is not overwritten.
void TZvDialogHost::UpdateProviderDisplay(bool webspaceName) {
  const bool custom = rbtHostManual->isChecked();
  const QString name = PresetName();
  TZvHostPreset p;
  if (!custom && !name.isEmpty()) {
    p = ReadHostPreset(HostsIni(), name);
    FHostPresetSSL = p.Ssl;
    // Mode 1 selects FTPS, 2 SFTP and any other value plain FTP, the same numbering as
    // SchemePrefixOfMode.
    FHostPresetFTPMode = p.FtpMode;
    (p.FtpMode == 1 ? rbtFTPS : p.FtpMode == 2 ? rbtSFTP : rbtFTP)->setChecked(true);
    chkEncodePassword->setChecked(p.EncodePassword);
    cbxSSL->setCurrentIndex(p.Ssl ? 1 : 0);
  }
  const bool activation = !custom && !p.Activate.isEmpty();
  pnlSupport->setVisible(activation);
  // This label's text carries markup, so the provider name is escaped before it is inserted; an
  // "&" or "<" in it would otherwise be read as HTML.
  if (activation)
    lblSupport->setText(
        ZvTr("<b>%s</b> requires that you first activate your personal web space manually to be able to use it. To "
             "modify or verify the status of your web space, click on the button below:")
            .replace(QLatin1String("%s"), name.toHtmlEscaped()));
  lblIServ->setVisible(!custom);
  if (custom) imgIServ->hide();
  lblID->setText(custom ? ZvTr("Your FTP username") : ZvTr("Your %s username").replace(QLatin1String("%s"), name));
  const QString id = edtID->text();
  // The hint appears only when expansion changes the identifier: "bob" expanded to "bob@host"
  // shows it, "bob" expanded to "bob" does not.
  const bool hint = !custom && !id.isEmpty() && edtLogin->text() != id;
  lblExpandedID->setText(hint ? ZvTr("(Zarvo will expand it as %s)").replace(QLatin1String("%s"), edtLogin->text())
                              : QString());
  lblExpandedID->setVisible(hint);

  // The addresses are kept in the "zvUrl" property of each link, where dvlUrlClick finds them. An
  // empty address hides its link.
  const QString support = custom || p.Support.isEmpty() ? QString() : EnsureUrlScheme(p.Support, false);
  const QString web = custom || p.Web.isEmpty() ? QString() : EnsureUrlScheme(p.Web, false);
  dvlUrl2->setText(ZvTr("%s online help...").replace(QLatin1String("%s"), name));
  dvlUrl2->setProperty("zvUrl", support);
  dvlUrl2->setVisible(!support.isEmpty());
  dvlUrl1->setText(ZvTr("%s home page...").replace(QLatin1String("%s"), name));
  dvlUrl1->setProperty("zvUrl", web);
  dvlUrl1->setVisible(!web.isEmpty());

  if (!webspaceName) return;
  // This separate guard makes edtWebspaceNameChange ignore the texts set below; otherwise it would
  // reset the test status and expand the fields as if the user had typed.
  const bool old = FUpdatingAutoComplete;
  FUpdatingAutoComplete = true;
  FAutoCompleteWebspaceName = false;
  const bool shown = !custom && PresetUsesWebspaceName();
  dvlWebspaceName->setVisible(shown);
  edtWebspaceName->setVisible(shown);
  if (shown) {
    if (edtWebspaceName->text().isEmpty() && FSite)
      edtWebspaceName->setText(TextBeforeAt(FSite->ReadStrSetting(
          QStringLiteral("site.host"), QStringLiteral("subdomain"),
          SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("Subdomain"), QString()))));
    FAutoCompleteWebspaceName = edtWebspaceName->text().isEmpty() || edtWebspaceName->text() == id;
    if (edtWebspaceName->text().isEmpty()) edtWebspaceName->setText(TextBeforeAt(id));
  }
  FUpdatingAutoComplete = old;
  // The remote folder may contain the web space name, so it is expanded only once that name is
  // settled.
  if (!FRemoteSite.isEmpty()) ExpandRemoteSite();
}

// A name typed by hand invalidates an earlier activation and stops following the identifier,
// unless it equals it: with "bob" as identifier, typing "shop" ends the link and typing "bob"
// restores it.
void TZvDialogHost::edtWebspaceNameChange() {
  if (FUpdatingAutoComplete) return;
  if (FIServStatus == issActivated || FIServStatus == issActivatedWithNoMail) FIServStatus = issUndefined;
  FAutoCompleteWebspaceName = edtWebspaceName->text() == edtID->text();
  ExpandHostAndLogin();
}

void TZvDialogHost::dvlUrlClick(TDVLabel* link) {
  const QString url = link->property("zvUrl").toString();
  OpenAddressOrTell(FShellOpen, url);
}

void TZvDialogHost::btnHostAccountClick() {
  const QString provider = SelectedProvider();
  if (provider.isEmpty() || rbtHostManual->isChecked()) return;
  const QString activate = ReadHostPreset(HostsIni(), provider).Activate;
  if (!activate.isEmpty()) OpenAddressOrTell(FShellOpen, EnsureUrlScheme(activate, false));
}

void TZvDialogHost::btnUpdateHostsClick() {
  const QString url = HostsPresetsUrl();
  if (url.isEmpty()) return;
  if (!IsInternetAvailable(3000, true)) {
    AppServices().MessageBox(ZvTr("Please connect your computer to Internet before checking for host list update."),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  const TDVHttpAnswer answer = HttpGetAnswer(url, 10000, 60000, 4 * 1024 * 1024);
  // A failed download is only logged; no message is shown to the user.
  if (!answer.answered || answer.status != 200 || answer.body.isEmpty()) {
    AppServices().Log(QStringLiteral("The host list could not be fetched: ") + answer.error);
    return;
  }
  const QString local = HostsIniFileName();
  // The download is compared with the file the presets are now read from, while InstallPresets
  // writes to HostsIniFileName(); the two paths need not be the same.
  if (!PresetsDiffer(answer.body, HostsIni().FileName())) {
    AppServices().MessageBox(ZvTr("The host list is up to date."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  if (AppServices().MessageBox(
          ZvTr("Zarvo has detected a newer version of the web hosting list, do you want to download it ?"),
          TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) != mbYes)
    return;
  // An empty text means success. Otherwise it gives the reason for the refusal, which goes to the
  // log while the user sees a general message.
  const QString fault = InstallPresets(answer.body, local);
  if (!fault.isEmpty()) {
    AppServices().Log(QStringLiteral("The host list was refused: ") + fault);
    AppServices().MessageBox(ZvTr("The downloaded host list is not valid; the current list is kept."),
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  // The order matters: the list is filled from the reloaded presets, filling clears the selection,
  // and LoadFromSite then puts the site's own host back. The default provider is chosen only if
  // that leaves none selected.
  ReloadHostsIni();
  FillProviderList();
  LoadFromSite();
  if (cbxWebHost->currentIndex() < 0) SelectDefaultProvider();
  AppServices().MessageBox(ZvTr("The host list has been successfully updated."), TZvMsgKind::Information, mbOK, mbOK);
}
