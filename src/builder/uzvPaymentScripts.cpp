/*
 * Turns a payment mode's fields into two blocks of text, PHP constants and page script variables,
 * and writes the mode's files into the site's output. GeneratePaymentScripts builds the blocks
 * first, copies the pictures, adds the notification address to both blocks and only then goes
 * through the scripts, because each script takes in the finished block. Page scripts get the
 * variables in front, PHP scripts get the constants in place of a placeholder. Names are checked
 * before they enter code or paths, and values are quoted for the language they go to.
 */
#include "uzvPaymentScripts.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvSiteTextExchange.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvUpgradeServices.h"

namespace {

// Names that become a PHP constant and a script variable must be plain identifiers: a name
// from a site file could otherwise end the statement it sits in.
bool IsScriptName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(name).hasMatch();
}

// A value written bare (switches, offsets) must be a number; anything else is quoted.
bool IsBareNumber(const QString& value) {
  // "-1" and "0.5" may stand bare; "1,5" and an empty value are quoted, as they would break the
  // statement.
  static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
  return re.match(value).hasMatch();
}

// The parts match anywhere in the name, so an ending after "_SECRET" changes nothing.
// BuildPaymentConstantBlocks gives such a field a PHP constant but no script variable, which would
// put its value into the page.
bool IsSecretName(const QString& name) {
  return name.contains(QLatin1String("_MERCHANT_KEY")) || name.contains(QLatin1String("_PRIVATEKEY")) ||
         name.contains(QLatin1String("_SECRET"));
}

QString PhpQuoted(const QString& value) { return u'"' + EscapePHPString(value) + u'"'; }
QString JsQuoted(const QString& value) { return u'"' + EscapeJSString(value, QStringLiteral("\\r\\n")) + u'"'; }

class TBlocks {
public:
  // The value must already be a PHP literal or expression; it is written as it comes.
  void Define(const QString& name, const QString& value) {
    FOut.Defines += QStringLiteral("define( \"") + name + QStringLiteral("\", ") + value + QStringLiteral(" );") + kCrLf;
  }
  void Variable(const QString& name, const QString& value) {
    FOut.Variables += name + QStringLiteral(" = ") + value + u';' + kCrLf;
  }
  // A text for both blocks, each in its own literal form.
  void Both(const QString& name, const QString& text) {
    Define(name, PhpQuoted(text));
    Variable(name, JsQuoted(text));
  }
  TZvPaymentConstantBlocks FOut;
};

// The site address ending in exactly one "/", with a scheme; empty when the site has none.
QString SiteAddress(const TZvSite& site) {
  const QString def = SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString());
  QString url = site.ReadStrSetting(QStringLiteral("site.host"), QStringLiteral("remote_site"), def).trimmed();
  url.replace(u'\\', u'/');
  while (url.endsWith(u'/')) url.chop(1);
  // Tested after the slashes are cut, so an address made only of slashes also counts as none
  // instead of becoming "/".
  if (url.isEmpty()) return QString();
  return EnsureUrlScheme(url, site.FGP_SSL) + u'/';
}

// The address of a topic's page; empty when no topic has that uid.
QString TopicAddress(TZvSite& site, const QString& uid) {
  TZvTopic* topic = site.GetTopicFromUID(uid);
  if (!topic) return QString();
  return SiteAddress(site) + SitePageFileName(site, topic, nullptr);
}

// A file of the shop templates folder.
QString TemplateFile(const QString& name) { return FileIn(ShopcartDir(), name); }

// The copy reports failure as a text; raising it keeps a missing file from passing unnoticed.
void CopyOver(const QString& source, const QString& dest) {
  const QString error = CopyFileReplacing(source, dest);
  if (!error.isEmpty()) throw EDVFileError(error);
}

// Replaces the first occurrence only. The searched text must not be empty: it would be found at 0
// and the new text put in front. The callers pass an extension already known to be there, or the
// placeholder.
QString FirstReplaced(const QString& text, const QString& what, const QString& with) {
  const qsizetype at = text.indexOf(what);
  if (at < 0) return text;
  return text.left(at) + with + text.mid(at + what.size());
}

// The page script that stands in for a mode in a site exported as a template.
QString DemoNotice(const TZvPayment& payment) {
  QString notice = ZvTr("This Zarvo site template is a demo.") + u' ' +
                   ZvTr("Products can not be ordered and therefore payment is not possible.");
  // The notice ends up inside single quotes, both in the script and in the alert it builds, so an
  // apostrophe would end the string early.
  notice.replace(u'\'', QStringLiteral("\u00B4"));
  // The function keeps the mode's callback name, so the page's call still works. It returns the
  // button's HTML and, given an element id, also puts it into that element.
  return QStringLiteral("function ") + payment.GetJSCallbackFunction() +
         QStringLiteral("(divid){var pform='<input type=\"button\" class=\"btn btn-primary\" value=\"") +
         EscapeJSString(payment.GetButtonText(), QStringLiteral("<br>")) +
         QStringLiteral("\" onclick=\"javascript:alert(\\'';pform+='") + notice +
         QStringLiteral("';pform+='\\')\" >';if(divid)$(\"#\"+divid).html( pform );return pform;}");
}

} // namespace

QString PaymentMaskKey(TZvSite& site) { return MD5Hex(site.GetCtrSalt()); }

// XORs the UTF-8 bytes with the key, repeated as often as needed, and writes them as upper-case
// hex: "AB" with key "1" is 41 42 XOR 31 31, so "7073". The same XOR on the decoded bytes gives
// the value back. An empty key gives an empty text.
QString MaskPaymentValue(const QString& value, const QString& key) {
  const QByteArray k = key.toUtf8();
  if (k.isEmpty()) return QString();
  QByteArray bytes = value.toUtf8();
  for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(bytes[i] ^ k[i % k.size()]);
  return QString::fromLatin1(bytes.toHex()).toUpper();
}

TZvPaymentConstantBlocks BuildPaymentConstantBlocks(const TZvPayment& payment, TZvSite& site) {
  TBlocks b;
  if (payment.Ffields.isEmpty()) return b.FOut;
  const bool masking =
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("PKCrypt"), QStringLiteral("1")).trimmed() ==
      QLatin1String("1");
  // A preview gets its fields unmasked, whatever the setting says.
  const bool maskHere = masking && !site.FGP_Preview;
  bool saltWritten = false;
  // The salt is written at the first masked value and only once, as PHP does not let a constant be
  // defined again. The call runs before the Define that uses its result, so the salt's line comes
  // first in the block.
  auto masked = [&](const QString& value) {
    // The server needs the salt to rebuild the key.
    if (!saltWritten) {
      b.Define(QStringLiteral("PAYMENT_MASK_SALT"), PhpQuoted(site.GetCtrSalt()));
      saltWritten = true;
    }
    return PhpQuoted(MaskPaymentValue(value, PaymentMaskKey(site)));
  };

  b.Define(QStringLiteral("WEBMASTER_LANG"), PhpQuoted(GetUILangCode()));
  const QString offset = payment.GetTimeOffset();
  b.Define(QStringLiteral("PAYMENT_TIME_SERVER"), IsBareNumber(offset) ? offset : PhpQuoted(offset));
  b.Define(QStringLiteral("PAYMENT_TIME_OFFSET"), payment.GetUseServerTime() ? QStringLiteral("-1") : QStringLiteral("0"));

  for (TXMLTag* field : payment.Ffields) {
    const QString name = field->ReadString(QStringLiteral("var_name"));
    if (name.isEmpty() || !IsScriptName(name)) continue;
    QString value = field->GetAttr(QStringLiteral("localized")) == QLatin1String("yes")
                        ? site.ReadLocString(field, QStringLiteral("value"), QString())
                        : field->ReadString(QStringLiteral("value"));

    // The key pair is tied to this field: a mode without it gets no key constants. The keys are
    // generated before either is read.
    if (!site.FGP_Preview && name == QLatin1String("PW_PAYPAL_MERCHANT_ID")) {
      site.GenerateKeys(false);
      const QString privateKey = site.GetPrivateKey(true);
      if (masking) {
        b.Define(QStringLiteral("ENCRYPT_KEY"), QStringLiteral("true"));
        b.Define(QStringLiteral("PW_PRIVATE_KEY"), masked(privateKey));
      } else {
        b.Define(QStringLiteral("ENCRYPT_KEY"), QStringLiteral("false"));
        b.Define(QStringLiteral("PW_PRIVATE_KEY"), PhpQuoted(privateKey));
      }
      QString publicKey = site.GetPublicKey(true);
      // The key is written between backquotes, where a backquote would end the literal and "${"
      // would start a substitution.
      publicKey.remove(u'`').remove(QStringLiteral("${"));
      b.Variable(QStringLiteral("PW_PUBLIC_KEY"), u'`' + publicKey + u'`');
    }
    if (name == QLatin1String("PW_PAYPAL_UPLOAD_CI") && !site.ValidPayPalCIFields()) value = QStringLiteral("0");
    // Such a field stores a topic's uid, which is exchanged for the page address. An unknown uid
    // gives an empty value, and the constant is still defined.
    if (field->ReadString(QStringLiteral("var_type")).contains(QLatin1String("url[topic")) && !value.isEmpty())
      value = TopicAddress(site, value);

    const QString type = field->ReadString(QStringLiteral("var_type"));
    // A switch set to 1 is written as the number 1 in both blocks; an empty one falls back to a
    // quoted empty text.
    const bool bare = (type == QLatin1String("checkbox[0|1]") || type == QLatin1String("radiolist[0|1]")) &&
                      IsBareNumber(value);
    const bool secret = IsSecretName(name);
    // The constant's value becomes a call, so PHP unmasks it when the script runs.
    if (maskHere && secret) b.Define(name, QStringLiteral("xor_hexstring(") + masked(value) + u')');
    else b.Define(name, bare ? value : PhpQuoted(value));
    if (!secret) b.Variable(name, bare ? value : JsQuoted(value));

    if (field->GetAttr(QStringLiteral("name")) == QLatin1String("currency"))
      b.Both(name + QStringLiteral("_LIST"), field->ReadString(QStringLiteral("var_list")));
  }
  return b.FOut;
}

// The folder must end with a separator, since the name is simply appended. When the exact name is
// missing, QDir's name filter ignores case, so "Logo.PNG" finds "logo.png", and the result carries
// the name as it is on disk.
QString FileIn(const QString& dir, const QString& name) {
  if (name.isEmpty()) return QString();
  const QString exact = dir + name;
  if (QFileInfo(exact).isFile()) return exact;
  const QStringList found = QDir(dir).entryList({name}, QDir::Files);
  return found.isEmpty() ? QString() : dir + found.first();
}

// The templates folder comes first here and the overlay folder only fills gaps; ShipmentIconFile
// searches in the opposite order.
QString PaymentIconFile(const QString& name) {
  const QString shipped = TemplateFile(name);
  return shipped.isEmpty() ? FileIn(ZvSiteShopPicturesOverlayDir(), name) : shipped;
}

QString ShipmentIconFile(const QString& name) {
  const QString own = FileIn(ZvSiteShopPicturesOverlayDir(), name);
  return own.isEmpty() ? TemplateFile(name) : own;
}

void GeneratePaymentScripts(const TZvPayment& payment) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site || payment.Ffields.isEmpty()) return;
  TZvPaymentConstantBlocks blocks = BuildPaymentConstantBlocks(payment, *site);
  const QString shopDir = site->DirOutput() + QStringLiteral("_zvsc/");
  const QString servDir = site->DirOutput() + QStringLiteral("_iserv/zvsc/");
  QDir().mkpath(shopDir);

  // Icon, its SVG twin when there is one.
  QString icon = payment.GetIconFilename();
  if (!icon.isEmpty()) {
    // For "pay.png" this looks for "pay.svg". The SVG replaces the picture only when the templates
    // folder has it.
    const QString svg = QFileInfo(icon).completeBaseName() + QStringLiteral(".svg");
    if (!TemplateFile(svg).isEmpty()) icon = svg;
    if (IsValidFileName(icon, true))
      if (const QString source = PaymentIconFile(icon); !source.isEmpty()) CopyOver(source, shopDir + icon);
  }
  // Custom button picture.
  const QString button = payment.GetButtonImage();
  if (!button.isEmpty() && IsValidFileName(button, true) && QFileInfo(site->DirPayments() + button).isFile())
    CopyOver(site->DirPayments() + button, shopDir + button);

  if (payment.Fscripts.isEmpty()) return;

  // Notification address of an online mode.
  const QString callback = payment.GetJSCallbackFunction().toUpper();
  // Only the first "cgi2" entry counts, as the loop ends with it. A file name that is too short or
  // not valid still defines both names, with an empty address, so scripts can refer to them.
  for (const TXMLTag* script : payment.Fscripts) {
    if (script->GetAttr(QStringLiteral("name")) != QLatin1String("cgi2")) continue;
    const QString value = script->ReadString(QStringLiteral("value"));
    const QString address = value.size() >= 5 && IsValidFileName(value, true)
                                ? SiteAddress(*site) + QStringLiteral("_iserv/zvsc/") + value
                                : QString();
    if (IsScriptName(callback + QStringLiteral("_IPN_URL"))) {
      blocks.Defines += QStringLiteral("define( \"") + callback + QStringLiteral("_IPN_URL\", ") + PhpQuoted(address) +
                        QStringLiteral(" );") + kCrLf;
      blocks.Variables += callback + QStringLiteral("_IPN_URL = ") + JsQuoted(address) + u';' + kCrLf;
    }
    break;
  }

  const QString passPhrase = CypherSettings().ProtectedFilePassPhrase;
  for (const TXMLTag* script : payment.Fscripts) {
    QString file = script->ReadString(QStringLiteral("filename"));
    if (file.isEmpty() || !IsValidFileName(file, true)) continue;
    const QString extension = QFileInfo(file).suffix().isEmpty() ? QString() : u'.' + QFileInfo(file).suffix();
    const QString ext = extension.toLower();
    if (ext == QLatin1String(".zip")) {
      // Archives are unpacked only when publishing and are never copied themselves. This also
      // creates the server folder, without which the PHP scripts below are not written, so an
      // archive has to come before them in the list if the folder is new.
      if (site->FGP_Publish && !TemplateFile(file).isEmpty()) {
        QDir().mkpath(servDir);
        UnzipArchive(TemplateFile(file), servDir);
      }
      continue;
    }
    if (site->FGP_Preview && !extension.isEmpty()) {
      // "pay.js" becomes "pay_preview.js" when the templates have that file. The output name below
      // is then built from the variant's name too.
      const QString variant = FirstReplaced(file, extension, QStringLiteral("_preview") + extension);
      if (!TemplateFile(variant).isEmpty()) file = variant;
    }
    const QString source = TemplateFile(file);
    if (source.isEmpty()) continue;
    // Other file types are copied unchanged, under the name found on disk.
    if (ext != QLatin1String(".js") && ext != QLatin1String(".php")) {
      CopyOver(source, shopDir + QFileInfo(source).fileName());
      continue;
    }

    QString text;
    if (ext == QLatin1String(".js")) {
      // The script's body comes from the file with FObfExt before its extension. Without that file
      // the output holds just the variables.
      const QString obf = TemplateFile(FirstReplaced(file, extension, site->FObfExt + extension));
      text = blocks.Variables + (obf.isEmpty() ? QString() : DecryptProtectedFile(obf, passPhrase, true, false));
    } else {
      // Only the first placeholder is filled; a script without one keeps its text and gets no
      // constants.
      text = FirstReplaced(DecryptProtectedFile(source, passPhrase, true, false),
                          QString::fromLatin1(kPaymentDataPlaceholder), blocks.Defines);
    }
    // The language part keeps the passes of a multilingual site from overwriting each other's
    // files. A "value" tag replaces the whole name, and an empty one means that nothing is
    // written.
    QString outName = FirstReplaced(file, extension, site->FML_LangISO639Ext + extension);
    if (script->FindTag(QStringLiteral("value"))) outName = script->ReadString(QStringLiteral("value"));

    if (!outName.isEmpty() && IsValidFileName(outName, true)) {
      if (site->FGP_ExportTemplate) SaveTextFileUTF8(shopDir + outName, DemoNotice(payment), true);
      else if (ext == QLatin1String(".php")) {
        // No byte-order mark: PHP would send it as output ahead of the script's headers.
        if (QFileInfo(servDir).isDir()) SaveTextFileUTF8(servDir + outName, text, false);
      } else SaveTextFileUTF8(shopDir + outName, text, false);
    }
    // A preview stops after the first script that gets this far; archives, plain copies and
    // entries without a template file do not count.
    if (site->FGP_Preview) break;
  }
}
