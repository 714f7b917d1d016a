/*
 * Builds the "_iserv" tree of a generated site: the PHP pages, libraries and data folders its
 * server services run on. ServicesPass goes through the services and makes or removes the files of
 * each; the blog generator first calls IS_GenerateCommonFiles, which a flag on the site keeps from
 * running again once it has finished in a pass. The slow bcrypt hash of the back-office login can
 * be started early by PrepareBuilds; it waits in a table shared by the whole process until
 * ServiceCredentialHash collects it. Failures gather in FErrors, and most steps carry on after one
 * so that a single pass reports as many as it can.
 */
#include "uzvServiceFiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRegularExpression>

#include <crypt.h>
#include <future>
#include <mutex>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvBuildRecord.h"
#include "uzvConsentScripts.h"
#include "uzvEmailAccounts.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvFormTargets.h"
#include "uzvJsonValues.h"
#include "uzvServiceFileSupport.h"
#include "uzvSite.h"

using namespace zvservice;

namespace {

// Put before each blog key: "cookiename" is read and stored as "blog.config.cookiename" under
// "site.iserv".
const QString kBlogConfig = QStringLiteral("blog.config.");
const QString kIServ = QStringLiteral("site.iserv");

// Echoes the posted text reversed, and only when its code matches. A plus sign in a form body is
// decoded as a space, so the spaces are turned back before the code is checked. Posted arrays fail
// the is_string tests and give an empty page.
const QString kDecodePhp = QStringLiteral(
    "<?php \r\n"
    "@require \"com.php\";\r\n"
    "$msg = isset( $_POST[\"msg\"] ) ? $_POST[\"msg\"] : \"\";\r\n"
    "$code = isset( $_POST[\"code\"] ) ? $_POST[\"code\"] : \"\";\r\n"
    "$msg = str_replace( \" \", \"+\", $msg );\r\n"
    "if( is_string( $msg ) && is_string( $code ) && $msg != \"\" && $code != \"\" && hash_equals( getCtr( \"x\", $msg ), $code ) )\r\n"
    " echo ( strrev($msg) );\r\n"
    "?>");

// Lists the folders beside the script and the "data" folder inside each, with their rights and
// whether PHP can write there. The mode of a folder prints in octal as 40755, for example, and its
// last four digits give 0755. The version mark is filled in by IS_GenerateCommonFiles.
const QString kPhpCap = QStringLiteral(
    "<?php\r\n"
    "$dirs = array();\r\n"
    "foreach( scandir( dirname( __FILE__ ) ) as $d ) {\r\n"
    "  if( $d == \".\" || $d == \"..\" || !is_dir( dirname( __FILE__ ) . \"/\" . $d ) ) continue;\r\n"
    "  $dirs[] = $d;\r\n"
    "  if( is_dir( dirname( __FILE__ ) . \"/\" . $d . \"/data\" ) ) $dirs[] = $d . \"/data\";\r\n"
    "}\r\n"
    "echo \"<!DOCTYPE html><html lang=\\\"en\\\"><head><meta charset=\\\"utf-8\\\"><meta name=\\\"robots\\\" "
    "content=\\\"noindex\\\"><title>PHP</title></head><body>\";\r\n"
    "echo \"<h2>ZV %ZVVERSION% / PHP \" . htmlspecialchars( phpversion() ) . \"</h2>\";\r\n"
    "echo \"<table><tr><td><b>Dir</b></td><td><b>Perms</b></td><td><b>Writable ?</b></td></tr>\";\r\n"
    "foreach( $dirs as $d ) {\r\n"
    "  $p = dirname( __FILE__ ) . \"/\" . $d;\r\n"
    "  echo \"<tr><td>\" . htmlspecialchars( $d ) . \"</td><td>\" . substr( sprintf( \"%o\", fileperms( $p ) ), -4 )"
    " . \"</td><td>\" . var_export( is_writable( $p ), true ) . \"</td></tr>\";\r\n"
    "}\r\n"
    "echo \"</table></body></html>\";\r\n"
    "?>\r\n");

QString BlogSetting(TZvSite& site, const QString& key, const QString& def) {
  return site.ReadStrSetting(kIServ, kBlogConfig + key, def);
}
bool BlogBool(TZvSite& site, const QString& key, bool def) {
  return site.ReadBoolSetting(kIServ, kBlogConfig + key, def);
}
// Text that is not a whole number, such as "" or "12a", gives the default. The range is not
// checked here: callers clamp the result themselves with std::max.
int BlogInt(TZvSite& site, const QString& key, int def) {
  bool ok = false;
  const int v = BlogSetting(site, key, QString::number(def)).trimmed().toInt(&ok);
  return ok ? v : def;
}

// The providers' table of the mail sender and its token page ("PHPMailer/providers.php"):
// the header of the shipped file, then the providers with the addresses and scopes of the
// program settings.
QString OAuth2ProvidersPhp(const QString& shipped) {
  // What stands before the array in the shipped file is kept. When the marker is missing (-1) or
  // is the very first text (0), a bare PHP opening tag takes its place, so an empty shipped text
  // still gives a valid file.
  const qsizetype body = shipped.indexOf(QStringLiteral("return array("));
  QString out = body > 0 ? shipped.left(body) : QStringLiteral("<?php\n");
  // A single-quoted PHP literal, in which a "$" of an address or scope is plain text; the quote
  // character is handed to EscapePHPString so that it escapes for this kind of literal.
  const auto literal = [](const QString& v) -> QString {
    return u'\'' + EscapePHPString(v, u'\'') + u'\'';
  };
  out += QStringLiteral("return array(\n");
  for (const TZvOAuth2Provider& p : TZvEmailAccount::OAuth2Providers()) {
    // Google gives a refresh token only to an offline request whose consent was asked.
    const QString extra = p.Key == QLatin1String("google")
                              ? QStringLiteral("array( 'access_type' => 'offline', 'prompt' => 'consent' )")
                              : QStringLiteral("array()");
    out += QStringLiteral("  ") + literal(p.Key) + QStringLiteral(" => array(\n");
    // The names on the left are the keys of the PHP array and have to agree with what the mail
    // sender's pages look up; the fields on the right can be renamed freely.
    for (const auto& [key, value] : {std::pair{"name", p.Name},
                                     {"match", p.Match},
                                     {"auth", p.AuthUrl},
                                     {"token", p.TokenUrl},
                                     {"scope", p.Scope}})
      out += QStringLiteral("    '") + QLatin1String(key) + QStringLiteral("' => ") + literal(value) +
             QStringLiteral(",\n");
    out += QStringLiteral("    'extra' => ") + extra + QStringLiteral(",\n  ),\n");
  }
  return out + QStringLiteral(");\n");
}

} // namespace

namespace {

// What the credential hash is made of: the login, a line feed and the password, and the salt
// taken from the site's service key. Empty when the site has no key or the credential is
// longer than bcrypt reads (72 bytes; it would be cut without a word).
struct TCredentialInputs {
  // Both are filled together or not at all. Salt holds 16 raw bytes, the 128 bits that a bcrypt
  // salt takes.
  QByteArray Secret, Salt;
  // The service key the salt is taken from.
  QByteArray Key;
  // Testing the salt is enough: CredentialInputs returns either all three fields or an empty
  // struct.
  bool IsEmpty() const { return Salt.isEmpty(); }
};

// Works out the same inputs each time for the same login, password and service key. The salt is
// derived and not random, so the digest that finds a known hash and the stamp that recognises a
// kept one stay equal from one build to the next.
TCredentialInputs CredentialInputs(TZvSite& site) {
  const QString key = site.GetServiceKey();
  if (key.isEmpty()) return {};
  // The login is trimmed but the password is taken as typed, spaces included. The line feed marks
  // where one ends: login "ab" with password "c" differs from "a" with "bc".
  QByteArray secret = (site.GetISAdminLogin().trimmed() + u'\n' + site.GetISAdminPassword()).toUtf8();
  // The limit counts UTF-8 bytes, not characters: an accented letter such as "é" takes two.
  // Refusing here makes the build report an error instead of accepting a password whose end does
  // not count.
  if (secret.size() > 72) return {};
  // An HMAC keyed with the service key over a fixed label, cut from 32 bytes to 16. The label
  // keeps this value apart from others made with the same key, such as the stamp; changing it
  // changes the salt and so the hash of each site.
  const QByteArray salt =
      QMessageAuthenticationCode::hash(QByteArrayLiteral("back-office credential salt"), key.toLatin1(),
                                       QCryptographicHash::Sha256)
          .left(16);
  return {secret, salt, key.toLatin1()};
}

// Returns an empty string when the salt setting or the hash cannot be made; callers treat that as
// having no credential.
QString BcryptHash(const TCredentialInputs& in) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  // Cost 10 means 2^10 = 1024 rounds. The number is repeated in the form that
  // PrepareServiceCredentialHash accepts, so both have to change together or no kept hash would
  // match again.
  if (!crypt_gensalt_rn("$2b$", 10, in.Salt.constData(), int(in.Salt.size()), setting, sizeof setting)) return QString();
  crypt_data data{};
  const char* hash = crypt_r(in.Secret.constData(), setting, &data);
  // A failed crypt_r may return a short text starting with "*" instead of null, hence the test for
  // "$". The copy has to be made before the next line, because the returned pointer leads into
  // data.
  QString result = hash && hash[0] == '$' ? QString::fromLatin1(hash) : QString();
  // The work area holds material derived from the password. A plain memset before the end of the
  // function could be dropped by the optimizer; explicit_bzero is not.
  explicit_bzero(&data, sizeof data);
  // "$2b$" and "$2y$" name the same algorithm; PHP writes and reads "$2y$".
  if (result.startsWith(QLatin1String("$2b$"))) result.replace(0, 4, QStringLiteral("$2y$"));
  return result;
}

// The hashes made or kept in this run, by a digest of their inputs; a few at most.
struct TKnownHashes {
  // Held for each look at or change of Hashes, as builds may ask from several threads.
  std::mutex Lock;
  // Futures and not plain strings, so that a hash still being made can be found too and waited
  // for.
  QHash<QByteArray, std::shared_future<QString>> Hashes;
  // Keeps a hash (the lock held).
  const std::shared_future<QString>& Keep(const QByteArray& digest, std::shared_future<QString> hash) {
    // When a ninth credential comes, the table is emptied first. Whoever already copied a future
    // keeps its result, and a dropped credential is simply hashed again when next asked for.
    if (Hashes.size() >= 8) Hashes.clear();
    // The reference points into the table and is good only while the lock is held. CredentialHash
    // returns by value, so its copy is made before the guard lets go.
    return *Hashes.insert(digest, std::move(hash));
  }
};
TKnownHashes& Known() {
  // Made on first use, which the language guarantees to happen once even when threads race, and
  // shared by all sites built in this process.
  static TKnownHashes known;
  return known;
}
// The key under which a hash is known. The service key need not be added, since the salt already
// depends on it.
QByteArray InputsDigest(const TCredentialInputs& in) {
  return QCryptographicHash::hash(QByteArray(in.Salt + '\0' + in.Secret), QCryptographicHash::Sha256);
}

// bcrypt takes a tenth of a second by design: each credential is hashed once in a run of the
// program (the hashes are kept by a digest of their inputs, never by the inputs), and a
// build starts the hash on a thread of its own so that it is made beside the pages.
std::shared_future<QString> CredentialHash(const TCredentialInputs& in, bool onThread) {
  // With onThread the call returns at once with a future that is filled later; without it the
  // caller's thread does the hashing, unless the table already has an entry, which may still be in
  // the making.
  TKnownHashes& known = Known();
  const QByteArray digest = InputsDigest(in);
  {
    const std::lock_guard<std::mutex> guard(known.Lock);
    const auto it = known.Hashes.constFind(digest);
    if (it != known.Hashes.constEnd()) return *it;
    // The future goes into the table before the lock is released, so a second request for the same
    // credential finds it and waits instead of hashing again. The thread works on its own copy of
    // the inputs, as the caller's may be gone before it ends.
    if (onThread) return known.Keep(digest, std::async(std::launch::async, [in] { return BcryptHash(in); }).share());
  }
  // The hash is made without the lock, so that other credentials are not held up for its duration.
  // Two threads may then both make the same one; the inputs are equal, so the results are too, and
  // the later entry replacing the earlier does no harm.
  std::promise<QString> made;
  made.set_value(BcryptHash(in));
  const std::lock_guard<std::mutex> guard(known.Lock);
  return known.Keep(digest, made.get_future().share());
}

} // namespace

// Waits when PrepareServiceCredentialHash has started the hash and it is not ready yet, and
// otherwise makes it here. Empty when the site has no service key, the credential is too long or
// hashing fails.
QString ServiceCredentialHash(TZvSite& site) {
  const TCredentialInputs in = CredentialInputs(site);
  return in.IsEmpty() ? QString() : CredentialHash(in, false).get();
}

namespace {

// A quick keyed digest of what the hash is made of. Comparing it with the stamp kept from an
// earlier build tells whether the hash kept beside it still holds, without running bcrypt. A
// change of login, password or service key gives another stamp.
QString StampOf(const TCredentialInputs& in) {
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash(QByteArrayLiteral("credential stamp\n") + in.Salt + '\0' + in.Secret, in.Key,
                                       QCryptographicHash::Sha256)
          .toHex());
}

} // namespace

// Works on its own copy of the text and returns it filled. The last mark is an address in the
// reserved ".invalid" domain, which cannot belong to anyone; the trimmed order form address takes
// its place.
QString FillServiceLibrary(TZvSite& site, QString text) {
  ReplaceEvery(text, QStringLiteral("%SALT%"), Php(site.GetCtrSalt()));
  ReplaceEvery(text, QStringLiteral("%SITE_KEY%"), site.GetServiceKey());
  ReplaceEvery(text, QStringLiteral("%SITE_URL%"), Php(site.GetAbsoluteURL()));
  ReplaceEvery(text, QStringLiteral("merchant.address@zarvo.invalid"), Php(site.GetOrderFormEmail().trimmed()));
  return text;
}

// The login is lower-cased here, so "Admin " and "admin" give the same code, while the credential
// hash keeps the case as typed. The "login" label sets this code apart from other check codes of
// the site.
QString ServiceAdminLoginCheck(TZvSite& site) {
  return site.ServiceCheckCode(QStringLiteral("login\n") + site.GetISAdminLogin().trimmed().toLower());
}

// Returns false so that a caller can record an error and leave in one statement.
bool TZvServiceFiles::Fail(const QString& error) {
  FErrors << error;
  AppServices().Log(error);
  return false;
}

// True for an empty list, so a cleanup can return it directly as its result.
bool TZvServiceFiles::Report(const QStringList& errors) {
  for (const QString& e : errors) Fail(e);
  return errors.isEmpty();
}

namespace {

// Bookings and sold or counted downloads run on the server too, without any of the services
// that GetUseIServices counts: a site that has only them still needs their files.
bool UsesServerFiles(TZvSite& site) {
  return site.GetUseIServices() || site.HasBooking() || site.GetUseISDownloadFiles() ||
         site.GetUseISDownloadFilesOrders();
}

} // namespace

// Empty under the same conditions in which PrepareServiceCredentialHash does nothing. An empty
// stamp also counts there as no match, so a record without one leads to a new hash.
QString ServiceCredentialStamp(TZvSite& site) {
  if (site.FGP_ExportTemplate || !UsesServerFiles(site)) return QString();
  const TCredentialInputs in = CredentialInputs(site);
  return in.IsEmpty() ? QString() : StampOf(in);
}

// Has to run before the pages that need the hash are written, or nothing is gained by it.
// Afterwards the table holds either the kept hash, ready at once, or one being made on a thread,
// and ServiceCredentialHash finds it there.
void PrepareServiceCredentialHash(TZvSite& site, const QString& keptStamp, const QString& keptHash) {
  if (site.FGP_ExportTemplate || !UsesServerFiles(site)) return;
  const TCredentialInputs in = CredentialInputs(site);
  if (in.IsEmpty()) return;
  // PHP's form: "$2y$10$", then 22 characters of salt and 31 of hash.
  static const QRegularExpression form(QStringLiteral("^\\$2y\\$10\\$[./A-Za-z0-9]{53}$"));
  // The stamp proves that the credential is unchanged, the pattern that the kept text is a whole
  // hash of cost 10: 7 characters of prefix and 53 of salt and hash, 60 in all. A damaged record
  // is therefore hashed anew instead of being written into the pages.
  if (keptStamp.isEmpty() || !form.match(keptHash).hasMatch() || StampOf(in) != keptStamp) {
    // The returned future can be dropped without waiting for the thread, because the table holds
    // another share of it.
    CredentialHash(in, true);
    return;
  }
  // A promise fulfilled on the spot turns the kept text into the same kind of future as a computed
  // hash, so readers need not tell them apart.
  std::promise<QString> kept;
  kept.set_value(keptHash);
  const QByteArray digest = InputsDigest(in);
  TKnownHashes& known = Known();
  const std::lock_guard<std::mutex> guard(known.Lock);
  // An entry already there, perhaps still being made, is left alone: it comes from the same
  // inputs.
  if (!known.Hashes.contains(digest)) known.Keep(digest, kept.get_future().share());
}

// Gives the hash a head start before the passes begin, reusing the one recorded with the publish
// folder when it still fits.
void TZvServiceFiles::PrepareBuilds(TZvSite& site) {
  if (site.FGP_ExportTemplate || !UsesServerFiles(site)) return;
  // Leaves before the password or the service key is asked for unless both are already stored.
  // Such a site gets its hash later, when IS_GenerateCommonFiles needs it.
  if (site.ReadStrSetting(kIServ, QStringLiteral("admin.passwd"), QString()).isEmpty() ||
      !QFileInfo::exists(site.DirData() + TZvSiteKeys::ServiceKeyFileName()))
    return;
  QString stamp, hash;
  // A record without a credential leaves both texts empty, which makes the next call start a new
  // hash.
  TZvBuildRecord::LoadCredential(TZvBuildRecord::FileFor(site.FDirOutputPublish), stamp, hash);
  PrepareServiceCredentialHash(site, stamp, hash);
}

void TZvServiceFiles::GenerateISFiles(TZvSite& site, bool createAll) { ServicesPass(site, createAll, true); }

// Runs the same pass without making anything. In a design pass nothing is removed either, because
// createAll is then switched on.
void TZvServiceFiles::RemoveUnusedISFiles(TZvSite& site) { ServicesPass(site, false, false); }

void TZvServiceFiles::ServicesPass(TZvSite& site, bool createAll, bool generate) {
  // Errors of an earlier pass are dropped here, so a caller has to read them before starting the
  // next one.
  FErrors.clear();
  // The first generator of this pass writes the common files (also the shop's server files or
  // the accounts page when no service below runs).
  site.F_IS_GenerateCommonFiles = false;
  if (site.FGP_ExportTemplate || !UsesServerFiles(site)) return;
  if (DebugMode() > 0 && generate) LogEvent(QStringLiteral("GenerateISFiles"));
  // Without an output folder the files would land in the working folder.
  if (site.FDirOutput.isEmpty()) {
    Fail(QStringLiteral("The service files have no output folder"));
    return;
  }
  // A design pass treats each service as used: its files are made when generating, and the cleanup
  // branch is not reached.
  if (!createAll) createAll = site.FGP_Design;
  // A service the site uses has its files made (generate); the others' go.
  const auto service = [&](bool used, const auto& make, const auto& remove) {
    if (createAll || used) {
      if (generate) make();
    } else {
      remove();
    }
  };
  service(site.IsISBlogUsed(), [&] { IS_BlogGenerateFiles(site); }, [&] { IS_BlogCleanupFiles(site); });
  service(site.GetUseISPoll(), [&] { IS_PollGenerateFiles(site); }, [&] { IS_PollCleanupFiles(site); });
  service(site.HasBooking(), [&] { IS_BookingGenerateFiles(site); }, [&] { IS_BookingCleanupFiles(site); });
  // The download service decides by itself: it writes in publish passes only, and its folder
  // is never removed here.
  if (generate) IS_DFilesGenerateFiles(site);
  // Needed for the two removals below, which call RemoveFolderTree directly; the blog cleanup
  // reports its own errors.
  QStringList errors;
  service(site.GetUseISForm2mail(), [&] { IS_Form2mailGenerateFiles(site); },
          [&] { RemoveFolderTree(site.FDirOutput + QStringLiteral("_iserv/form2mail/"), errors); });
  service(site.GetUseISMailingList(), [&] { IS_MailingListGenerateFiles(site); },
          [&] { RemoveFolderTree(site.FDirOutput + QStringLiteral("_iserv/mailinglist/"), errors); });
  Report(errors);
}

// True when the files are already there for this pass or the site needs none. A later caller thus
// also gets true after a first run that finished with errors; those stay in FErrors.
bool TZvServiceFiles::IS_GenerateCommonFiles(TZvSite& site) {
  // The shop's server files and the customer accounts run on the common library as the
  // services do, also on a site that uses none of the services.
  const bool needed = UsesServerFiles(site) || site.GetUseISBiz() || site.IsLoginUsed();
  if (site.F_IS_GenerateCommonFiles || !needed) return true;
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_GenerateCommonFiles"));
  const QString serv = site.FDirOutput + QStringLiteral("_iserv/");
  const QString common = serv + QStringLiteral("common/");
  QStringList errors;
  // Hands the errors gathered so far to FErrors and ends the call. Leaving this way does not set
  // the flag, so the next generator of the pass tries again.
  const auto failed = [&]() {
    for (const QString& e : errors) Fail(e);
    return false;
  };
  if (!MakeFolder(common, errors)) return failed();

  // Outside a publish pass none of the common PHP files is written. Those named here are taken
  // away in case an earlier pass left them, and the flag is set so that later generators skip the
  // work.
  if (!site.FGP_Publish) {
    DeleteFileIfExists(serv + QStringLiteral(".htaccess"));
    DeleteFileIfExists(serv + QStringLiteral("phpcap.php"));
    for (const char* name : {"ipenv.php", "mails.php", "iso2utf8.php", "phpcap.php", "com.php"})
      DeleteFileIfExists(common + QLatin1String(name));
    site.F_IS_GenerateCommonFiles = true;
    return true;
  }

  // Values every page needs: without the service key nothing can be checked on the server.
  const QString credential = ServiceCredentialHash(site);
  const QString includeCheck = ServiceIncludeCheckValue(site);
  // Tested before the first file is written, so a site without a credential is not left with a
  // back office that is half filled in.
  if (credential.isEmpty() || includeCheck.isEmpty())
    return Fail(QStringLiteral("No back-office credential could be made for the site (service key missing, "
                               "or login and password longer than 72 bytes)"));

  QString text;
  // Turned false by steps that can fail without stopping the others, so that one run names each
  // missing template. Failures that end the call go through failed() instead.
  bool ok = true;
  // 1 run mode
  if (LoadTemplate(QStringLiteral("common/runmode.php"), true, text, errors))
    ok &= Save(common + QStringLiteral("runmode.php"),
               ReplaceKeyValue(text, QStringLiteral("'%RUNMODE%'"), QStringLiteral("\"PUBLISH\""), false), errors);
  else ok = false;
  // 2, 3 style sheets and icons: a failed copy ends the operation
  for (const QString& sub : {QStringLiteral("css/"), QStringLiteral("icons/")}) {
    const QString source = IServDir() + QStringLiteral("common/") + sub;
    if (!QFileInfo(source).isDir()) {
      errors << QStringLiteral("Missing service template folder %1").arg(QDir::toNativeSeparators(source));
      return failed();
    }
    // CopyFindFiles reports by exception; it is turned into an entry of the list here so that it
    // does not leave the build by another way than the other errors.
    try {
      CopyFindFiles(source, QStringLiteral("*.*"), common + sub, false);
    } catch (const EDVFileError& e) {
      errors << e.Message();
      return failed();
    }
  }
  // 4 message page decoder
  ok &= Save(common + QStringLiteral("decode.php"), kDecodePhp, errors);
  // 5 back-office home
  if (LoadTemplate(QStringLiteral("common/admin.php"), true, text, errors)) {
    // The merchant's sender address, or the order form's when that is blank. It also goes to
    // ExportDefaultAccountAsArray below, so page and mail account work with the same sender.
    QString from = site.GetMerchantEmailFrom().trimmed();
    if (from.isEmpty()) from = site.GetOrderFormEmail().trimmed();
    ReplaceFirst(text, QStringLiteral("%CTR%"), Php(credential));
    ReplaceFirst(text, QStringLiteral("%MERCHANT_FROM%"), Php(from));
    text = ReplaceKeyValue(text, QStringLiteral("%MAIL_ACCOUNT%"), TZvEmailAccount::ExportDefaultAccountAsArray(true, from), false);
    ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), includeCheck);
    const auto kv = [&](const char* key, const QString& value) {
      text = ReplaceKeyValue(text, QLatin1String(key), value, false);
    };
    kv("%HAS_ORDERS%", Bool(site.GetUseISForm2mailSaveOrders()));
    // Stock is kept with the saved orders, so the stock setting alone does not switch the stock
    // pages on.
    kv("%HAS_STOCK%", Bool(site.GetUseISForm2mailSaveOrders() && site.GetUseISForm2mailRealtimeStock()));
    kv("%HAS_DLFILES%", Bool(site.GetUseISDownloadFiles()));
    kv("%HAS_ATTACHMENTS%", Bool(site.GetUseISForm2mail()));
    kv("%HAS_ACCOUNTS%", Bool(site.GetUseAccounts()));
    kv("%SC_LOCAL_CURRDEC%", QString::number(site.GetSiteCurrencyDecimals()));
    QString currFormat;
    const QString curr = site.GetSiteCurrencyString();
    // "{P}" marks the place of the price: "EUR" gives "EUR{P}" when the format is "before" and
    // "{P}EUR" for any other value. A blank currency leaves the format empty, without even the
    // mark.
    if (!curr.trimmed().isEmpty()) {
      const QString c = Js(curr);
      currFormat = site.GetSiteCurrencyFormat() == QLatin1String("before") ? c + QStringLiteral("{P}")
                                                                           : QStringLiteral("{P}") + c;
    }
    // The value sits in a PHP literal: the script-escaped text is escaped again for PHP.
    ReplaceFirst(text, QStringLiteral("%SC_LOCAL_CURRFORMAT%"), Php(currFormat));
    ReplaceFirst(text, QStringLiteral("%SC_LOCAL_DECIMALSEP%"), Php(site.GetSiteDecimalSeparator()));
    kv("%HAS_INVOICES%", Bool(site.GetUseInvoices()));
    ok &= Save(common + QStringLiteral("admin.php"), text, errors);
  } else ok = false;
  // 6 settings page
  if (LoadTemplate(QStringLiteral("common/settings.php"), true, text, errors)) {
    ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), includeCheck);
    ok &= Save(common + QStringLiteral("settings.php"), text, errors);
  } else ok = false;
  // 7, 8, 9
  DeleteFileIfExists(serv + QStringLiteral(".htaccess"));
  // Written once and then left alone, so an index page already in the folder survives later
  // builds.
  if (!QFileInfo::exists(serv + QStringLiteral("index.php")))
    ok &= SaveAnsi(serv + QStringLiteral("index.php"), QStringLiteral("<?php header( \"Location: ./common/admin.php\"); ?>  "), errors);
  {
    // A copy is filled, since the constant serves later builds too. The version is escaped because
    // it ends up in the text of an HTML page.
    QString cap = kPhpCap;
    ReplaceFirst(cap, QStringLiteral("%ZVVERSION%"), HtmlEscape(ZvVersionString()));
    ok &= SaveAnsi(serv + QStringLiteral("phpcap.php"), cap, errors);
  }
  // 10 plain library files, copied when newer
  for (const char* name : {"ipenv.php", "mails.php", "iso2utf8.php", "flatfile.php", "json.php"}) {
    const QString source = IServDir() + QStringLiteral("common/") + QLatin1String(name);
    if (!QFileInfo(source).isFile()) {
      // A missing file fails the call but not the loop, so the others are still copied and each
      // gap is named.
      errors << QStringLiteral("Missing service template %1").arg(QDir::toNativeSeparators(source));
      ok = false;
      continue;
    }
    CopyFileIfNewer(source, common + QLatin1String(name), false, true);
  }
  // 11 the library with the site's values
  if (LoadTemplate(QStringLiteral("common/com.php"), true, text, errors)) {
    // The same filling is open to other callers through FillServiceLibrary, so a new mark of the
    // library belongs there and not here.
    ok &= Save(common + QStringLiteral("com.php"), FillServiceLibrary(site, text), errors);
  } else ok = false;
  // 12 plain files, overwritten
  for (const char* name : {"getip.php", "chkdirs.php"}) {
    const QString error = CopyFileReplacing(IServDir() + QStringLiteral("common/") + QLatin1String(name),
                                            common + QLatin1String(name));
    if (!error.isEmpty()) {
      errors << error;
      return failed();
    }
  }
  ok &= WriteDenyAll(common + QStringLiteral("data/"), errors);
  // 13 the mail sender
  const QString lib = IServDir() + QStringLiteral("sendmail/sendmail.lib");
  // Unpacked at the root of the output folder, not in "_iserv/": the archive brings that path
  // along, as the two files read from "_iserv/sendmail/" below show.
  const QString unzipError = QFileInfo(lib).isFile() ? UnzipArchive(lib, site.FDirOutput)
                                                     : QStringLiteral("missing archive %1").arg(lib);
  if (!unzipError.isEmpty()) {
    errors << QStringLiteral("sendmail.lib error: ") + unzipError;
    ok = false;
  } else {
    // The OAuth2 providers' addresses of the program settings, for the token page and the sender.
    const QString providers = serv + QStringLiteral("sendmail/PHPMailer/providers.php");
    // Stays empty when the unpacked file cannot be read. That is not an error: OAuth2ProvidersPhp
    // then starts the file with a header of its own.
    QString shipped;
    try {
      shipped = QString::fromUtf8(LoadFileBytes(providers));
    } catch (const EDVFileError&) {}
    ok &= Save(providers, OAuth2ProvidersPhp(shipped), errors);
  }
  // The file changed below comes out of the archive, so there is nothing to work on when unpacking
  // failed.
  if (unzipError.isEmpty() && site.isOAuth2Supported(true)) {
    const QString sendmail = serv + QStringLiteral("sendmail/sendmail.php");
    QString mailer;
    try {
      mailer = LoadTextFile(sendmail, TDVEncoding::UTF8);
    } catch (const EDVFileError& e) {
      errors << e.Message();
      ok = false;
    }
    if (!mailer.isEmpty()) {
      mailer.replace(QStringLiteral("/* PHP8{"), QStringLiteral("// PHP8{"));
      mailer.replace(QStringLiteral("// PHP8}*/"), QStringLiteral("// PHP8}"));
      // The shipped list is empty; the site's accounts are put between its brackets.
      ReplaceFirst(mailer, QStringLiteral("$predef_accounts = [];"),
                   QStringLiteral("$predef_accounts = [") + TZvEmailAccount::ExportAllAccountsAsArray(true) + kCrLf +
                       u'\t' + QStringLiteral("];"));
      ok &= Save(sendmail, mailer, errors);
    }
  }
  // Set even when some step failed, so that the next generator neither repeats the work nor
  // reports the same errors twice.
  site.F_IS_GenerateCommonFiles = true;
  if (!ok) return failed();
  return true;
}

// Takes the whole blog folder of the output, its "data" folder included; the site's own copy under
// DirData is not touched.
bool TZvServiceFiles::IS_BlogCleanupFiles(TZvSite& site) {
  QStringList errors;
  RemoveFolderTree(site.FDirOutput + QStringLiteral("_iserv/blog/"), errors);
  return Report(errors);
}

bool TZvServiceFiles::IS_BlogCopyDataToOutput(TZvSite& site) {
  const QString out = site.FDirOutput + QStringLiteral("_iserv/blog/data/");
  // A data folder already in the output is left as it is, so a later pass does not overwrite what
  // it holds with the site's copy.
  if (QFileInfo(out).isDir()) return true;
  QStringList errors;
  if (!MakeFolder(out, errors)) return Fail(errors.join(u'\n'));
  const QString source = site.DirData() + QStringLiteral("_iserv/blog/data/");
  // A site without blog data is no error: it gets the empty folder made just above.
  if (!QFileInfo(source).isDir()) return true;
  try {
    CopyFindFiles(source, QStringLiteral("*.*"), out, false);
  } catch (const EDVFileError& e) {
    return Fail(e.Message());
  }
  return true;
}

bool TZvServiceFiles::IS_BlogGenerateFiles(TZvSite& site) {
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_BlogGenerateFiles"));
  // A failure here does not stop the blog files; it only makes the result false, so that one pass
  // shows the errors of both.
  bool ok = IS_GenerateCommonFiles(site);
  QStringList errors;
  // The Save calls below add to errors when they fail, so their results need no check of their
  // own: an empty list and ok together make the success.
  const auto finish = [&]() {
    for (const QString& e : errors) Fail(e);
    return ok && errors.isEmpty();
  };
  const QString blog = site.FDirOutput + QStringLiteral("_iserv/blog/");
  if (!MakeFolder(blog, errors)) return finish();
  if (!QFileInfo::exists(blog + QStringLiteral("index.html")))
    SaveAnsi(blog + QStringLiteral("index.html"), zvservice::FolderGuardPage(), errors);

  // 3 icons
  if (!QFileInfo::exists(blog + QStringLiteral("blog-comments.svg"))) {
    DeleteFiles(blog + QStringLiteral("blog*.gif"), false);
    // Settings name a raster picture, but the SVG of the same name is used: "blog02.png" becomes
    // "blog02.svg". Just the last extension is replaced, and a folder in the setting is dropped.
    const auto svgOf = [&](const QString& key, const QString& def) -> QString {
      return QFileInfo(BlogSetting(site, key, def)).completeBaseName() + QStringLiteral(".svg");
    };
    const QList<QPair<QString, QString>> icons = {
        {svgOf(QStringLiteral("iconshowcom"), QStringLiteral("blog02.png")), QStringLiteral("blog-comments.svg")},
        {svgOf(QStringLiteral("iconaddcom"), QStringLiteral("blog43.png")), QStringLiteral("blog-addcomment.svg")}};
    for (const auto& icon : icons) {
      const QString source = IconsDir() + icon.first;
      // A missing icon leaves the file absent; the comment links then show their text.
      if (QFileInfo(source).isFile()) {
        const QString error = CopyFileReplacing(source, blog + icon.second);
        if (!error.isEmpty()) errors << error;
      } else {
        AppServices().Log(QStringLiteral("Missing blog icon %1").arg(QDir::toNativeSeparators(source)));
      }
    }
  }
  // 4 data
  ok &= IS_BlogCopyDataToOutput(site);
  ok &= WriteDenyAll(blog + QStringLiteral("data/"), errors);

  // 5 values of this call
  const bool publish = site.FGP_Publish;
  const QString uid = site.GetUniqueID();
  // Derived from the site's id, so the script and the posting page written further down receive
  // the same pair; a page that got another one could not recognise the form. Both are empty
  // outside a publish pass.
  const QString hiName = publish ? ShortIdFromText(8, uid) : QString();
  const QString hiValue = publish ? ShortIdFromText(32, uid) : QString();
  QString cookieName = BlogSetting(site, QStringLiteral("cookiename"), QString());
  static const QRegularExpression cookieRe(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
  // A missing name fails the pattern as well and is replaced by eight random characters. The new
  // name is stored, so that later builds and the other languages go on using the same cookie.
  if (!cookieRe.match(cookieName).hasMatch()) {
    cookieName = NewRandomId().left(8);
    site.StoreStrSetting(kIServ, kBlogConfig + QStringLiteral("cookiename"), cookieName, TZvSetterKind::NoMark);
  }
  // Empty, or one separating character and the language code. It is part of the file names, so
  // each language gets its own script, style sheet and posting page.
  const QString x = site.FML_LangISO639Ext;
  const auto LC = [&](const char* id) { return Js(site._LC(QLatin1String(id))); };
  // At least 1: a setting of 0 or -5 gives 1, one that is not a number gives 2000. The script and
  // the posting page are both given this value.
  const int maxComLen = std::max(1, BlogInt(site, QStringLiteral("maxcomlen"), 2000));

  // 6 comment script
  QString js;
  if (LoadTemplate(QStringLiteral("blog/blog.js"), false, js, errors)) {
    ReplaceEvery(js, QStringLiteral("HI_NAME"), hiName);
    ReplaceFirst(js, QStringLiteral("HI_VALUE"), hiValue);
    ReplaceFirst(js, QStringLiteral("STR_COMMENTS_ARE_CLOSED"), LC("User comments: closed comments text"));
    ReplaceFirst(js, QStringLiteral("STR_YOUR_NAME"), LC("User comments: post form name prompt"));
    ReplaceFirst(js, QStringLiteral("STR_YOUR_EMAIL"), LC("User comments: post form email prompt"));
    ReplaceFirst(js, QStringLiteral("STR_YOUR_WEBSITE"), LC("User comments: post form website prompt"));
    ReplaceFirst(js, QStringLiteral("STR_YOUR_TEXT"), LC("User comments: post form message prompt"));
    ReplaceFirst(js, QStringLiteral("STR_YOUR_RATING"), LC("User comments: post form rating prompt"));
    ReplaceFirst(js, QStringLiteral("STR_SEND"), LC("User comments: post form send button caption"));
    ReplaceFirst(js, QStringLiteral("STR_REQNOTE"), LC("User comments: required field note"));
    QString one = LC("User comments: view comments link label (singular)");
    // The count is known only in the browser, so the translators' "{N}" becomes the script's own
    // mark: "{N} comments" turns into "%n comments".
    ReplaceFirst(one, QStringLiteral("{N}"), QStringLiteral("%n"));
    ReplaceFirst(js, QStringLiteral("STR_1_COMMENT"), one);
    QString many = LC("User comments: view comments link label (plural)");
    ReplaceFirst(many, QStringLiteral("{N}"), QStringLiteral("%n"));
    ReplaceFirst(js, QStringLiteral("STR_N_COMMENTS"), many);
    ReplaceEvery(js, QStringLiteral("STR_POST_COMMENT"), LC("User comments: post a comment link label"));
    // Public pages carry nothing derived from the administrator's credential.
    ReplaceFirst(js, QStringLiteral("MD5_ADMIN_LOGIN"), QString());
    ReplaceFirst(js, QStringLiteral("ERR_BAD_ADMINCMD"),
                 Js(ZvTr("Invalid administrative command, the url field must be empty to post or contains a \"DELn\" or "
                    "\"MODn\" command with \"n\" as the index of the message to moderate")));
    ReplaceFirst(js, QStringLiteral("ERR_NAME_EMPTY"), LC("User comments: error message if name is empty"));
    ReplaceFirst(js, QStringLiteral("ERR_BAD_NAME"), LC("User comments: error message if name has bad characters"));
    ReplaceFirst(js, QStringLiteral("ERR_BAD_EMAIL"), LC("User comments: error message if email address is invalid"));
    ReplaceFirst(js, QStringLiteral("ERR_BAD_URL"), LC("User comments: error message if website url is invalid"));
    ReplaceEvery(js, QStringLiteral("ERR_TEXT_EMPTY"), LC("User comments: error message if comment is empty"));
    QString tooLong = LC("User comments: error message if comment is too long");
    // Filled in two steps: "at most {N} characters" becomes "at most MAX_COMLEN characters", and
    // the general replacement of MAX_COMLEN further down turns that into "at most 2000
    // characters". That replacement therefore has to stay after this one.
    ReplaceFirst(tooLong, QStringLiteral("{N}"), QStringLiteral("MAX_COMLEN"), Qt::CaseInsensitive);
    ReplaceFirst(js, QStringLiteral("ERR_TEXT_TOOLONG"), tooLong);
    ReplaceFirst(js, QStringLiteral("ERR_VALUES_INCORRECT"), LC("User comments: error message introduction"));
    ReplaceEvery(js, QStringLiteral("FML_EXT"), x);
    ReplaceEvery(js, QStringLiteral("COOKIE_NAME"), cookieName);
    ReplaceEvery(js, QStringLiteral("MAX_COMLEN"), QString::number(maxComLen));
    if (publish) {
      ReplaceFirst(js, QStringLiteral("POSTCOMMENT_PREVIEW"), QString());
    } else {
      // The posting page is not written outside a publish pass, so the preview script shows a
      // message and returns where the published one would go on to post.
      ReplaceFirst(js, QStringLiteral("POSTCOMMENT_PREVIEW"),
                   QStringLiteral("alert(\"") +
                       Js(ZvTr("PREVIEW MODE : you can't use the user comments feature from the local preview of your "
                          "website but only from the published version.")) +
                       QStringLiteral("\"); return;"));
      ReplaceFirst(js, QStringLiteral("_iserv/blog/blog_addcom.php?paraid="), RandomWord(32, true, true));
    }
    // 7 rating
    const QString raty = site.FDirOutput + QStringLiteral("_frame/raty/");
    // With ratings on, just the marks go and the code between them stays; with ratings off, the
    // code goes together with its marks and the library folder is deleted.
    if (BlogBool(site, QStringLiteral("rating"), false)) {
      ReplaceEvery(js, QStringLiteral("RATY_START"), QString());
      ReplaceEvery(js, QStringLiteral("RATY_END"), QString());
      ReplaceFirst(js, QStringLiteral("RATY_NORATEDMSG"), LC("User comments: not rated yet hint"));
      // Copied just when the folder is absent, so the blog scripts of further languages do not
      // copy it again.
      if (!QFileInfo(raty).isDir()) {
        try {
          CopyFindFiles(ScriptsDir() + QStringLiteral("raty/"), QStringLiteral("*.*"), raty, false);
        } catch (const EDVFileError& e) {
          errors << e.Message();
        }
      }
    } else {
      if (QFileInfo(raty).isDir()) DeleteFolderTree(raty);
      js = ReplaceBetween(js, QStringLiteral("RATY_START"), QStringLiteral("RATY_END"), QString(), true, true);
    }
    // 8 captcha
    const bool noCaptcha = BlogBool(site, QStringLiteral("nocaptcha"), false);
    const QString q = QStringLiteral("\"");
    if ((site.GetUseReCaptcha() || site.GetUseTurnstile()) && !noCaptcha) {
      QString b;
      // Without a language extension the site's own code is used; otherwise the leading separator
      // is cut off.
      const QString iso = site.FML_LangISO639Ext.isEmpty() ? site.GetSiteISO639Code() : site.FML_LangISO639Ext.mid(1);
      if (site.GetUseReCaptcha() && !site.FGP_Design) {
        // Lines of JavaScript that add the widget to the form as HTML. The public key is escaped
        // for the HTML attribute first and for the script string second, since the browser undoes
        // them in the opposite order. With both services switched on, reCAPTCHA is taken.
        b = QStringList{QStringLiteral("postForm +="), QStringLiteral("'<div class=\"control-group\">'+"),
                        QStringLiteral("'<script src=") + q + ReCaptchaScriptUrl() + QStringLiteral("?hl=") + Js(iso) + q +
                            QStringLiteral(" async defer></script>'+"),
                        QStringLiteral("'<div class=\"g-recaptcha controls\" data-sitekey=") + q +
                            Js(HtmlEscape(site.GetReCaptchaPubKey())) + q + QStringLiteral("></div>'+"),
                        QStringLiteral("'</div>';")}
                .join(kCrLf);
      } else if (site.GetUseTurnstile() && !site.FGP_Design) {
        b = QStringList{QStringLiteral("postForm +="), QStringLiteral("'<div class=\"control-group\">'+"),
                        QStringLiteral("'<script src=") + q + TurnstileScriptUrl() + q +
                            QStringLiteral(" async defer></script>'+"),
                        QStringLiteral("'<div class=\"cf-turnstile controls\" data-sitekey=") + q +
                            Js(HtmlEscape(site.GetTurnstilePubKey())) + q + QStringLiteral("></div>'+"),
                        QStringLiteral("'</div>';")}
                .join(kCrLf);
      } else {
        // In a design pass the real widget is replaced by its picture and a note, so the page does
        // not load the service's script.
        const QString p = site.GetUseTurnstile() ? QStringLiteral("turnstile.png") : QStringLiteral("recaptcha.png");
        const QString picture = ScriptsDir() + QStringLiteral("_design/img/") + p;
        if (QFileInfo(picture).isFile()) {
          MakeFolder(site.FDirOutput + QStringLiteral("_frame/"), errors);
          const QString error = CopyFileReplacing(picture, site.FDirOutput + QStringLiteral("_frame/") + p);
          if (!error.isEmpty()) errors << error;
        }
        const QString m = site.GetUseTurnstile() ? QStringLiteral("Cloudflare Turnstile") : QStringLiteral("Google reCAPTCHA");
        QString n = HtmlEscape(ZvTr("This feature is not available in preview mode. You need to publish your website in "
                                    "order to use it."));
        // The text goes into a script string closed by apostrophes, so its own apostrophes are
        // written as character references.
        n.replace(u'\'', QStringLiteral("&#39;"));
        b = QStringLiteral("postForm +=") + kCrLf + u'\'' + QStringLiteral("<div class=\"control-group\">") +
            QStringLiteral("<div class=") + q + QStringLiteral("controls alert alert-info") + q +
            QStringLiteral(" style=\"font-family: Roboto,helvetica,arial,sans-serif; font-size: 11px; font-weight: 400; "
                           "line-height: 10px;display:flex;align-items:center;\">") +
            QStringLiteral("<img style=\"height:32px;\" src=") + q + QStringLiteral("_frame/") + p + q + QStringLiteral(" />") +
            QStringLiteral(" <div style=\"padding:8px\"><b>") + m + QStringLiteral("</b><br>") + Js(n) +
            QStringLiteral("</div></div>") + QStringLiteral("</div>") + QStringLiteral("';");
      }
      // The widget takes the place of one captcha block, and the next line then clears the blocks
      // that remain. In the other order there would be no block left to put the widget in.
      js = ReplaceBetween(js, QStringLiteral("CAPTCHA_START"), QStringLiteral("CAPTCHA_END"), b, true, false);
      js = ReplaceBetween(js, QStringLiteral("CAPTCHA_START"), QStringLiteral("CAPTCHA_END"), QString(), true, true);
    } else if (!site.GetEnableCaptcha() || noCaptcha) {
      js = ReplaceBetween(js, QStringLiteral("CAPTCHA_START"), QStringLiteral("CAPTCHA_END"), QString(), true, true);
    } else {
      // The site's own captcha: its code stays in the script and just the marks around it are
      // dropped.
      ReplaceEvery(js, QStringLiteral("CAPTCHA_START"), QString());
      ReplaceEvery(js, QStringLiteral("CAPTCHA_END"), QString());
      ReplaceFirst(js, QStringLiteral("CAP_PROMPT"), LC("Captcha protection: enter code prompt"));
      ReplaceFirst(js, QStringLiteral("CAP_BADCODE"), LC("Captcha protection: wrong code error message"));
      ReplaceFirst(js, QStringLiteral("NO_JS_ALERT"), LC("Javascript disabled alert"));
    }
    Save(blog + QStringLiteral("blog") + x + QStringLiteral(".js"), js, errors, site.FMinifyJS);
  }

  // 9 comment list style sheet: the values are XML text
  QString xsl;
  if (LoadTemplate(QStringLiteral("blog/blog.xsl"), false, xsl, errors)) {
    const auto XmlLC = [&](const char* id) { return HtmlEscape(site._LC(QLatin1String(id))); };
    ReplaceFirst(xsl, QStringLiteral("SORT_ORDER"),
                 BlogBool(site, QStringLiteral("lastfirst"), false) ? QStringLiteral("descending") : QStringLiteral("ascending"));
    ReplaceFirst(xsl, QStringLiteral("POSTED_ON"), XmlLC("User comments: label before the date in a comment caption"));
    // The three pieces are day, month and year, put in the order of the language. The comment's
    // date is text in the form yyyymmdd and XSLT counts from 1: 20310405 gives day 05, month 04
    // and year 2031.
    ReplaceFirst(xsl, QStringLiteral("POSTED_DATE"),
                 FormatDatePartsLCID(site.FML_LCID, QStringLiteral("<xsl:value-of select=\"substring(date,7,2)\" />"),
                                     QStringLiteral("<xsl:value-of select=\"substring(date,5,2)\" />"),
                                     QStringLiteral("<xsl:value-of select=\"substring(date,1,4)\" />")));
    ReplaceFirst(xsl, QStringLiteral("POSTED_BY"),
                 XmlLC("User comments: label between the date and the author in a comment caption"));
    ReplaceEvery(xsl, QStringLiteral("BORDER_COLOR"), QStringLiteral("#c0c0c0"));
    Save(blog + QStringLiteral("blog") + x + QStringLiteral(".xsl"), xsl, errors);
  }

  // 10 posting page and back office
  const QString addcom = blog + QStringLiteral("blog_addcom") + x + QStringLiteral(".php");
  if (publish) {
    const auto PLC = [&](const char* id) { return Php(site._LC(QLatin1String(id))); };
    QString php;
    if (LoadTemplate(QStringLiteral("blog/blog_addcom.php"), false, php, errors)) {
      const QString required = site._LC(QStringLiteral("Form field required alert"));
      // Two copies, because the replacement changes its text in place: a sentence like "{s} is
      // required" becomes "ReCaptcha is required" in one and "Turnstile is required" in the other.
      QString re = required, ts = required;
      ReplaceFirst(re, QStringLiteral("{s}"), QStringLiteral("ReCaptcha"), Qt::CaseInsensitive);
      ReplaceFirst(ts, QStringLiteral("{s}"), QStringLiteral("Turnstile"), Qt::CaseInsensitive);
      ReplaceEvery(php, QStringLiteral("STR_RECAPTCHA_ERR"), Php(re));
      ReplaceEvery(php, QStringLiteral("STR_TURNSTILE_ERR"), Php(ts));
      // The setting is in minutes and the page counts seconds: the default 3 gives 180, and a
      // negative setting gives 0.
      ReplaceFirst(php, QStringLiteral("SEC_DELAY"), QString::number(std::max(0, BlogInt(site, QStringLiteral("postdelay"), 3)) * 60));
      ReplaceFirst(php, QStringLiteral("HI_NAME"), hiName);
      ReplaceFirst(php, QStringLiteral("HI_VALUE"), hiValue);
      // ERR_MSG is also the beginning of ERR_MSG_IP on the next line, and just the first match is
      // replaced. The template therefore has to hold the plain mark before the longer one.
      ReplaceFirst(php, QStringLiteral("ERR_MSG"), PLC("Blog: error message to display when the comment can't be posted"));
      ReplaceFirst(php, QStringLiteral("ERR_MSG_IP"), PLC("User comments: error message to display when posting again"));
      ReplaceFirst(php, QStringLiteral("MD5_ADMIN_LOGIN"), ServiceAdminLoginCheck(site));
      // Receives the bcrypt hash whatever the mark is called. It covers login, line feed and
      // password together, so the page has to join them in the same way before it verifies a
      // password.
      ReplaceFirst(php, QStringLiteral("MD5_ADMIN_PASSWD"), Php(ServiceCredentialHash(site)));
      ReplaceFirst(php, QStringLiteral("ERR_BAD_ADMINPWD"), Php(ZvTr("Posting with this name is not allowed, please use another name")));
      ReplaceFirst(php, QStringLiteral("ERR_BAD_ADMINCMD"),
                   Php(ZvTr("Invalid administrative command, use \"DELn\" and \"MODn\" commands with \"n\" as the index of "
                       "the message to moderate")));
      ReplaceFirst(php, QStringLiteral("ERR_BAD_ADMINCOMIDX"), Php(ZvTr("Invalid index used in administrative command")));
      ReplaceFirst(php, QStringLiteral("MAX_COMLEN"), QString::number(maxComLen));
      // The notice also needs the form mail service; without it the whole mail block is cut out of
      // the page, even if the setting is on.
      if (BlogBool(site, QStringLiteral("mailnotify"), false) && site.GetUseISForm2mail()) {
        ReplaceFirst(php, QStringLiteral("MAIL_BLOCK_START"), QString());
        ReplaceFirst(php, QStringLiteral("MAIL_BLOCK_END"), QString());
        ReplaceEvery(php, QStringLiteral("ADMIN_NOTIFY_EMAIL"),
                     Php(BlogSetting(site, QStringLiteral("mailnotifyaddr"), GetDefaultUserEmail(site))));
        php = ReplaceKeyValue(php, QStringLiteral("%MAIL_ACCOUNT%"), TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()), false);
        ReplaceEvery(php, QStringLiteral("ADMIN_NOTIFY_SUBJECT"),
                     Php(BlogSetting(site, QStringLiteral("mailnotifysubject"), ZvTr("A comment has been posted on your website"))));
        // Follows the language of the program, not that of the site: the notice is read by the
        // owner, not by visitors.
        ReplaceEvery(php, QStringLiteral("POSTED_FROM"),
                     Php(SiteHost().UILangCode() == QLatin1String("fr") ? QStringLiteral("Posté depuis cette page : ")
                                                                        : QStringLiteral("Posted from this page : ")));
      } else {
        php = ReplaceBetween(php, QStringLiteral("MAIL_BLOCK_START"), QStringLiteral("MAIL_BLOCK_END"), QString(), true, false);
      }
      // A secret key is written only for a service that is in use; this page runs on the server,
      // while the script above carries the public keys.
      ReplaceFirst(php, QStringLiteral("%RECAPTCHA_SK%"), site.GetUseReCaptcha() ? Php(site.GetReCaptchaPrivKey()) : QString());
      ReplaceFirst(php, QStringLiteral("%TURNSTILE_SK%"), site.GetUseTurnstile() ? Php(site.GetTurnstilePrivKey()) : QString());
      // Which captcha the page checks: the one the script shows.
      QString captcha = QStringLiteral("none");
      // Takes the same order as the script above: reCAPTCHA, Turnstile, then the site's own. The
      // two have to change together, or the page would ask for an answer that the visitor was
      // given no way to enter.
      if (!BlogBool(site, QStringLiteral("nocaptcha"), false)) {
        if (site.GetUseReCaptcha()) captcha = QStringLiteral("recaptcha");
        else if (site.GetUseTurnstile()) captcha = QStringLiteral("turnstile");
        else if (site.GetEnableCaptcha()) captcha = QStringLiteral("own");
      }
      ReplaceFirst(php, QStringLiteral("%CAPTCHA_KIND%"), captcha);
      ReplaceFirst(php, QStringLiteral("%RATING%"), Bool(BlogBool(site, QStringLiteral("rating"), false)));
      Save(addcom, php, errors);
    }
    QString bo;
    if (LoadTemplate(QStringLiteral("blog/bo.php"), true, bo, errors)) {
      // The same value as in the common admin and settings pages. This page has no language in its
      // name, so each language's pass writes the same file.
      ReplaceFirst(bo, QStringLiteral("%INCLUDE_CHECK_VAL%"), ServiceIncludeCheckValue(site));
      Save(blog + QStringLiteral("bo.php"), bo, errors);
    }
  } else {
    // A posting page left by an earlier publish pass is taken away, for this language only, as the
    // name carries its extension.
    DeleteFileIfExists(addcom);
    DeleteFileIfExists(blog + QStringLiteral("phpcap.php"));
  }
  return finish();
}
