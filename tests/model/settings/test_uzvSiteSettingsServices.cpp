/*
 * Checks how a site stores and derives the settings of its online services: polls, downloads,
 * form-to-mail, withdrawal, mailing list popup and administrator login. A table covers the plain
 * getter and setter pairs; the other tests cover answers that depend on a second source, such as
 * the settings ini, the host presets, the current language, a master switch or the topics. Many of
 * them write raw XML to set a state and then read through the getter, or do the reverse. The
 * modified flag is shared state, so tests clear it just before the step whose effect on it they
 * check.
 */
#include "sDVCypher.h"
#include "zvSettingsAccessorTest.h"

namespace test_uzvSiteSettingsServices {

using namespace zvtest;

using ServicesSettingsTest = SettingsAccessorTest;

// Creates the parent folder first, because opening a QFile does not create folders. The data
// reaches the disk when f is destroyed on return. A failed ASSERT_TRUE leaves only this helper, so
// the calling test goes on without the file.
void WriteAbsFile(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST_F(ServicesSettingsTest, Accessors) {
  using S = TZvSite;
  const TMarks M = TMarks::Marks, MIC = TMarks::MarksIfChanged, CIC = TMarks::CartIfChanged;
  // After the path, a row gives the value read with nothing stored and then another value to
  // store. The colour rows add the stored text, whose byte order is the reverse of the integer's:
  // "#112233" is 0x332211, with the first pair in the lowest byte.
  CheckAccessors({
      BoolAccessor("UseISBlog", "site.iserv.blog.enabled", true, M, &S::GetUseISBlog, &S::SetUseISBlog),
      BoolAccessor("UseISPoll", "site.iserv.poll.enabled", true, M, &S::GetUseISPoll, &S::SetUseISPoll),
      BoolAccessor("UseISPollResultLink", "site.iserv.poll.resultlink", true, M, &S::GetUseISPollResultLink,
                   &S::SetUseISPollResultLink),
      StrAccessor("ISPollVoteLinkStyle", "site.iserv.poll.votelinkstyle", "btn btn-primary", "btn", M,
                  &S::GetISPollVoteLinkStyle, &S::SetISPollVoteLinkStyle),
      StrAccessor("ISPollResultLinkStyle", "site.iserv.poll.resultlinkstyle", "btn", "btn btn-info", M,
                  &S::GetISPollResultLinkStyle, &S::SetISPollResultLinkStyle),
      IntAccessor("ISPollGraphBarColor", "site.iserv.poll.graphcolor", 0xFF9933, 0x332211, M,
                  &S::GetISPollGraphBarColor, &S::SetISPollGraphBarColor, "#112233"),
      IntAccessor("ISPollGraphBarVotedColor", "site.iserv.poll.graphvotedcolor", 0x0099FF, 0x00FF00, M,
                  &S::GetISPollGraphBarVotedColor, &S::SetISPollGraphBarVotedColor, "#00FF00"),
      BoolAccessor("UseISPollTotalVotes", "site.iserv.poll.totalvotes", true, M, &S::GetUseISPollTotalVotes,
                   &S::SetUseISPollTotalVotes),
      StrAccessor("ISPollFading", "site.iserv.poll.fadding", "slow", "fast", M, &S::GetISPollFading,
                  &S::SetISPollFading),
      BoolAccessor("UseISDownloadFiles", "site.iserv.dlfiles.enabled", true, M, &S::GetUseISDownloadFiles,
                   &S::SetUseISDownloadFiles),
      IntAccessor("ISDownloadFiles_MaxDownloads", "site.iserv.dlfiles.maxdownloads", -1, 5, M,
                  &S::GetISDownloadFiles_MaxDownloads, &S::SetISDownloadFiles_MaxDownloads),
      IntAccessor("ISDownloadFiles_MaxDays", "site.iserv.dlfiles.maxdays", -1, 30, M,
                  &S::GetISDownloadFiles_MaxDays, &S::SetISDownloadFiles_MaxDays),
      BoolAccessor("ISDownloadFiles_UseZIP", "site.iserv.dlfiles.usezip", false, M, &S::GetISDownloadFiles_UseZIP,
                   &S::SetISDownloadFiles_UseZIP),
      BoolAccessor("ISDownloadFiles_NotifyErrors", "site.iserv.dlfiles.notifyerrors", true, M,
                   &S::GetISDownloadFiles_NotifyErrors, &S::SetISDownloadFiles_NotifyErrors),
      BoolAccessor("UseISForm2mailForTopics", "site.iserv.form2mail.topics_used", true, M,
                   &S::GetUseISForm2mailForTopics, &S::SetUseISForm2mailForTopics),
      BoolAccessor("UseISFormFiles", "site.iserv.form2mail.formfiles_used", false, MIC, &S::GetUseISFormFiles,
                   &S::SetUseISFormFiles),
      BoolAccessor("UseISFormFilesByEmail", "site.iserv.form2mail.formfilesbyemail", false, MIC,
                   &S::GetUseISFormFilesByEmail, &S::SetUseISFormFilesByEmail),
      BoolAccessor("UseISFormFilesUploaded", "site.iserv.form2mail.formfilesuploaded", false, MIC,
                   &S::GetUseISFormFilesUploaded, &S::SetUseISFormFilesUploaded),
      BoolAccessor("UseISFormReceipt", "site.iserv.form2mail.emailreceipt", false, MIC, &S::GetUseISFormReceipt,
                   &S::SetUseISFormReceipt),
      BoolAccessor("UseISForm2mailSaveOrders", "site.iserv.form2mail.orders_saved", true, CIC,
                   &S::GetUseISForm2mailSaveOrders, &S::SetUseISForm2mailSaveOrders),
      BoolAccessor("UseISForm2mailRealtimeStock", "site.iserv.form2mail.realtime_stock", false, CIC,
                   &S::GetUseISForm2mailRealtimeStock, &S::SetUseISForm2mailRealtimeStock),
      BoolAccessor("OrderEmailAddURL", "site.iserv.form2mail.email_order_url", false, CIC, &S::GetOrderEmailAddURL,
                   &S::SetOrderEmailAddURL),
      BoolAccessor("UseISWithdrawal", "site.iserv.withdrawal.enabled", true, M, &S::GetUseISWithdrawal,
                   &S::SetUseISWithdrawal),
      IntAccessor("ISWithdrawalDays", "site.iserv.withdrawal.days", 14, 30, M, &S::GetISWithdrawalDays,
                  &S::SetISWithdrawalDays),
      BoolAccessor("ISWithdrawalBlockOutOfWindow", "site.iserv.withdrawal.blockoutofwindow", false, M,
                   &S::GetISWithdrawalBlockOutOfWindow, &S::SetISWithdrawalBlockOutOfWindow),
      BoolAccessor("ISWithdrawalDigitalWaiver", "site.iserv.withdrawal.digitalwaiver", false, M,
                   &S::GetISWithdrawalDigitalWaiver, &S::SetISWithdrawalDigitalWaiver),
      StrAccessor("ISWithdrawalWaiverText", "site.iserv.withdrawal.waivertext", "", "I waive", M,
                  &S::GetISWithdrawalWaiverText, &S::SetISWithdrawalWaiverText),
      BoolAccessor("IsQuiplyUsed", "site.iserv.mailinglist.config.quiply.used", false, TMarks::NoMark,
                   &S::GetIsQuiplyUsed, &S::SetIsQuiplyUsed),
      StrAccessor("LastPublishedRealtimeStockStatus", "site.general.last_online_rts_status", "", "ok", MIC,
                  &S::GetLastPublishedRealtimeStockStatus, &S::SetLastPublishedRealtimeStockStatus),
      StrAccessor("ISAdminLogin", "site.iserv.admin.login", "admin", "boss", M, &S::GetISAdminLogin,
                  &S::SetISAdminLogin),
      BoolAccessor("UseSubscribePopup", "site.iserv.mailinglist.popup.enabled", false, MIC,
                   &S::GetUseSubscribePopup, &S::SetUseSubscribePopup),
      StrAccessor("SubscribePopupTitle", "site.iserv.mailinglist.popup.title", "Subscribe to our newsletter",
                  "Join us", MIC, &S::GetSubscribePopupTitle, &S::SetSubscribePopupTitle),
      StrAccessor("SubscribePopupMessage", "site.iserv.mailinglist.popup.message",
                  "Leave us your email address to be informed each month of our latest news and upcoming events",
                  "Hello", MIC, &S::GetSubscribePopupMessage, &S::SetSubscribePopupMessage),
      StrAccessor("SubscribePopupImage", "site.iserv.mailinglist.popup.img.muid", "", "AbCd1234", M,
                  &S::GetSubscribePopupImage, &S::SetSubscribePopupImage),
      IntAccessor("SubscribePopupImagePos", "site.iserv.mailinglist.popup.img.pos", 0, 3, MIC,
                  &S::GetSubscribePopupImagePos, &S::SetSubscribePopupImagePos),
      StrAccessor("SubscribePopupWidth", "site.iserv.mailinglist.popup.maxwidth", "600px", "450px", MIC,
                  &S::GetSubscribePopupWidth, &S::SetSubscribePopupWidth),
      StrAccessor("SubscribeImgWidth", "site.iserv.mailinglist.popup.img.width", "260px", "300px", MIC,
                  &S::GetSubscribeImgWidth, &S::SetSubscribeImgWidth),
      StrAccessor("SubscribeFrequencyMode", "site.iserv.mailinglist.popup.freq_mode", "", "days", MIC,
                  &S::GetSubscribeFrequencyMode, &S::SetSubscribeFrequencyMode),
      StrAccessor("SubscribeFrequencyDays", "site.iserv.mailinglist.popup.freq_days", "90", "30", MIC,
                  &S::GetSubscribeFrequencyDays, &S::SetSubscribeFrequencyDays),
      StrAccessor("SubscribeTriggerMode", "site.iserv.mailinglist.popup.trig_mode", "", "delay", MIC,
                  &S::GetSubscribeTriggerMode, &S::SetSubscribeTriggerMode),
      StrAccessor("SubscribeTriggerSeconds", "site.iserv.mailinglist.popup.trig_secs", "5", "10", MIC,
                  &S::GetSubscribeTriggerSeconds, &S::SetSubscribeTriggerSeconds),
      BoolAccessor("SubscribePopupDarkMode", "site.iserv.mailinglist.popup.darkmode", false, MIC,
                   &S::GetSubscribePopupDarkMode, &S::SetSubscribePopupDarkMode),
      BoolAccessor("SubscribeUseEndDate", "site.iserv.mailinglist.popup.enddate.used", false, MIC,
                   &S::GetSubscribeUseEndDate, &S::SetSubscribeUseEndDate),
      // Last: switching these off hides the switches they gate.
      BoolAccessor("UseISForm2mailForOrders", "site.iserv.form2mail.orders_used", true, CIC,
                   &S::GetUseISForm2mailForOrders, &S::SetUseISForm2mailForOrders),
      BoolAccessor("UseISDownloadFilesOrders", "site.iserv.bizdlfiles.enabled", true, M,
                   &S::GetUseISDownloadFilesOrders, &S::SetUseISDownloadFilesOrders),
      BoolAccessor("UseISMailingList", "site.iserv.mailinglist.enabled", true, M, &S::GetUseISMailingList,
                   &S::SetUseISMailingList),
      BoolAccessor("UseISForm2mail", "site.iserv.form2mail.enabled", true, M, &S::GetUseISForm2mail,
                   &S::SetUseISForm2mail),
  });
}

TEST_F(ServicesSettingsTest, HostConfigured) {
  // The site takes ini values from the application settings, so a file in the test's own folder is
  // installed before they are written and read.
  SetSettingsIni(std::make_unique<TDVIniFile>(PathOf("Zarvo.ini")));
  // A missing element and an empty one differ. With "<Customize>" and no ftp_server element the
  // ini's Host counts, so "ftp.b.com" makes the site configured; with an empty ftp_server element
  // the same ini value is ignored. A missing host_name gives false even when the ini names a host,
  // and a named host such as "myhost" needs no server.
  struct Case {
    const char* hostName;  // nullptr: no element
    const char* ftpServer; // nullptr: no element
    const char* iniHostName;
    const char* iniHost;
    bool configured;
  } cases[] = {
      {nullptr, "ftp.a.com", "myhost", "ftp.b.com", false},
      {"myhost", nullptr, "", "", true},
      {"", "ftp.a.com", "", "", false},
      {"<Customize>", "", "", "", false},
      {"<Customize>", "", "", "ftp.b.com", false},
      {"<Customize>", "ftp.a.com", "", "", true},
      {"<Customize>", nullptr, "", "ftp.b.com", true},
      {"<Customize>", nullptr, "", "", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    // Removing the whole element makes a nullptr in the table mean absent; otherwise the value of
    // the preceding case would remain.
    FSite->XMLData()->DeleteTag("site.host");
    if (c.hostName) FSite->XMLData()->WriteString("site.host.host_name", c.hostName);
    if (c.ftpServer) FSite->XMLData()->WriteString("site.host.ftp_server", c.ftpServer);
    SettingsIni().WriteString("WebHost", "HostName", c.iniHostName);
    SettingsIni().WriteString("WebHost", "Host", c.iniHost);
    EXPECT_EQ(FSite->HostConfigured(), c.configured);
  }
}

TEST_F(ServicesSettingsTest, CapabilitiesFromTheSiteAndTheHostPresets) {
  // In ISERVCAP a trailing plus means supported and a trailing minus not supported. A section
  // without that line, an unknown host and a capability that is not listed all give undetermined.
  // The file is written before the first question about a capability.
  WriteAbsFile(::DataDir() + "hosts14.ini", "[myhost]\r\nISERVCAP=php+ phpmail-\r\n[otherhost]\r\nName=Other\r\n");
  FSite->XMLData()->WriteString("site.host.host_name", "myhost");
  EXPECT_EQ(FSite->GetIServCap("php"), iscSupported);
  EXPECT_EQ(FSite->GetIServCap("phpmail"), iscNotSupported);
  // Capability names are case-sensitive: the preset lists "php", so "PHP" finds nothing.
  EXPECT_EQ(FSite->GetIServCap("PHP"), iscUndetermined);
  EXPECT_EQ(FSite->GetHostIServCap("otherhost", "php"), iscUndetermined);
  EXPECT_EQ(FSite->GetHostIServCap("unknown", "php"), iscUndetermined);
  EXPECT_EQ(FSite->GetHostIServCap("myhost", "mysql"), iscUndetermined);

  // The site's own answer comes first.
  FSite->SetIServCap("phpmail", iscSupported);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.capabilities.phpmail"), "yes");
  EXPECT_EQ(FSite->GetIServCap("phpmail"), iscSupported);
  FSite->SetIServCap("php", iscNotSupported);
  EXPECT_EQ(FSite->GetIServCap("php"), iscNotSupported);
  // An answer stored on the site hides the preset even when its text is not understood. "maybe"
  // gives undetermined although the preset says php+.
  FSite->XMLData()->WriteString("site.iserv.capabilities.php", "maybe");
  EXPECT_EQ(FSite->GetIServCap("php"), iscUndetermined);
  // Undetermined removes the answer so that the presets answer again.
  FSite->SetIServCap("php", iscUndetermined);
  EXPECT_EQ(Element("site.iserv.capabilities.php"), nullptr);
  EXPECT_EQ(FSite->GetIServCap("php"), iscSupported);
  // The setter ignores a name in the wrong letter case: no PHP element appears and the answer for
  // "php" stays as it was.
  FSite->SetIServCap("PHP", iscNotSupported);
  EXPECT_EQ(Element("site.iserv.capabilities.PHP"), nullptr);
  EXPECT_EQ(FSite->GetIServCap("php"), iscSupported);
  // Capability answers are written to the XML without marking the site as modified, whatever value
  // was set or removed above.
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(ServicesSettingsTest, MailCapabilityWarnsWithTheFeatureName) {
  FSite->SetIServCap("phpmail", iscNotSupported);
  // With false as the first argument the call only answers; with true it also puts up a message
  // when the capability is lacking.
  EXPECT_FALSE(FSite->HasISMailCap(false, "the newsletter"));
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_FALSE(FSite->HasISMailCap(true, "the newsletter"));
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  // The text names the feature in three places, and the check for "%s" below shows that no
  // placeholder was left unfilled.
  EXPECT_EQ(HeadlessAppServices().Messages()[0].count("the newsletter"), 3);
  EXPECT_FALSE(HeadlessAppServices().Messages()[0].contains("%s"));
  EXPECT_FALSE(FSite->HasISMailCap(true, ""));
  // An empty name is replaced by "this feature". Messages add up over the test, hence index 1 here
  // and a total that stays at 2 after the supported call.
  EXPECT_EQ(HeadlessAppServices().Messages()[1].count(" this feature"), 3);
  // Undetermined counts as not supported.
  FSite->SetIServCap("phpmail", iscUndetermined);
  EXPECT_FALSE(FSite->HasISMailCap(false, ""));
  FSite->SetIServCap("phpmail", iscSupported);
  EXPECT_TRUE(FSite->HasISMailCap(true, "x"));
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 2);
}

TEST_F(ServicesSettingsTest, OAuth2NeedsPHP8) {
  // The major version is compared as a number and must be followed by a dot: "10.1" passes
  // although its text sorts before "8", while a bare "8" fails. "7.10" fails however high its
  // minor part is.
  struct Case {
    const char* version;
    bool supported;
  } cases[] = {{"?", false},    {"", false},     {"8", false},     {".5", false}, {"7.4.3", false},
               {"8.0", true},   {"8.3.1", true}, {"10.1", true},   {"7.10", false}};
  for (const auto& c : cases) {
    FSite->XMLData()->WriteString("site.general.phpversion", c.version);
    EXPECT_EQ(FSite->isOAuth2Supported(false), c.supported) << c.version;
  }
  FSite->XMLData()->WriteString("site.general.phpversion", "8.2");
  // Passing true adds two conditions to the version: a host must be configured and form-to-mail
  // must be on. The steps below meet or break them one at a time, and the last call shows that
  // false leaves form-to-mail out of it.
  EXPECT_FALSE(FSite->isOAuth2Supported(true)); // no host
  FSite->XMLData()->WriteString("site.host.host_name", "myhost");
  EXPECT_TRUE(FSite->isOAuth2Supported(true));
  FSite->SetUseISForm2mail(false);
  EXPECT_FALSE(FSite->isOAuth2Supported(true));
  EXPECT_TRUE(FSite->isOAuth2Supported(false));
}

TEST_F(ServicesSettingsTest, PollIdsAreHandedOutOnce) {
  // This getter changes the site: it returns the current number, stores the next one and marks the
  // site modified. Counting starts at 1 with nothing stored, so three calls return 1, 2 and 3 and
  // leave 4 in the XML. Calling it just to look uses up a number.
  EXPECT_EQ(FSite->GetISPollNextUID(), 1);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->GetISPollNextUID(), 2);
  EXPECT_EQ(FSite->GetISPollNextUID(), 3);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.poll.nextuid"), "4");
}

TEST_F(ServicesSettingsTest, StoredNumbersWithoutMeaningReadTheirDefault) {
  // The limits differ in what they reject. For downloads 0 turns into -1 but -3 is returned as it
  // is, while withdrawal days must be above zero, so both 0 and -5 give 14.
  struct Case {
    const char* path;
    const char* stored;
    int (TZvSite::*get)() const;
    int read;
  } cases[] = {
      {"site.iserv.dlfiles.maxdays", "0", &TZvSite::GetISDownloadFiles_MaxDays, -1},
      {"site.iserv.dlfiles.maxdownloads", "0", &TZvSite::GetISDownloadFiles_MaxDownloads, -1},
      {"site.iserv.dlfiles.maxdownloads", "-3", &TZvSite::GetISDownloadFiles_MaxDownloads, -3},
      {"site.iserv.withdrawal.days", "0", &TZvSite::GetISWithdrawalDays, 14},
      {"site.iserv.withdrawal.days", "-5", &TZvSite::GetISWithdrawalDays, 14},
      {"site.iserv.withdrawal.days", "7", &TZvSite::GetISWithdrawalDays, 7},
  };
  for (const auto& c : cases) {
    FSite->XMLData()->WriteString(c.path, c.stored);
    // The raw pointer is needed because unique_ptr has no operator for calling through a pointer
    // to member.
    EXPECT_EQ((FSite.get()->*c.get)(), c.read) << c.path << " " << c.stored;
  }
}

TEST_F(ServicesSettingsTest, FormToMailGatesItsSwitches) {
  const char* keys[] = {"orders_used", "formfiles_used", "formfilesbyemail", "formfilesuploaded",
                        "orders_saved", "realtime_stock", "email_order_url", "topics_used"};
  // Everything is switched on explicitly, since some of these switches read false when nothing is
  // stored and could not show the effect of the gate.
  for (const char* key : keys) FSite->XMLData()->WriteString(QString("site.iserv.form2mail.") + key, "1");
  bool (TZvSite::*gated[])() const = {
      &TZvSite::GetUseISForm2mailForOrders, &TZvSite::GetUseISFormFiles,         &TZvSite::GetUseISFormFilesByEmail,
      &TZvSite::GetUseISFormFilesUploaded,  &TZvSite::GetUseISForm2mailSaveOrders, &TZvSite::GetUseISForm2mailRealtimeStock,
      &TZvSite::GetOrderEmailAddURL,        &TZvSite::GetUseISForm2mailForTopics, &TZvSite::GetUseISBiz};
  for (auto get : gated) EXPECT_TRUE((FSite.get()->*get)());
  // Only the master switch changes. Its children read false meanwhile but keep their stored
  // values, which is why all of them read true again once it is back on.
  FSite->SetUseISForm2mail(false);
  for (auto get : gated) EXPECT_FALSE((FSite.get()->*get)());
  FSite->SetUseISForm2mail(true);
  for (auto get : gated) EXPECT_TRUE((FSite.get()->*get)());
  // Second-level gates.
  FSite->XMLData()->WriteString("site.iserv.form2mail.orders_used", "0");
  // The orders switch gates saving, realtime stock and the order URL, but not the form files.
  // Those have their own gate, formfiles_used, which in turn covers sending by email and
  // uploading.
  EXPECT_FALSE(FSite->GetUseISForm2mailSaveOrders());
  EXPECT_FALSE(FSite->GetUseISForm2mailRealtimeStock());
  EXPECT_FALSE(FSite->GetOrderEmailAddURL());
  EXPECT_TRUE(FSite->GetUseISFormFiles());
  FSite->XMLData()->WriteString("site.iserv.form2mail.formfiles_used", "0");
  EXPECT_FALSE(FSite->GetUseISFormFilesByEmail());
  EXPECT_FALSE(FSite->GetUseISFormFilesUploaded());
  // A gated setter compares with the gated answer: storing true writes.
  FSite->XMLData()->DeleteTag("site.iserv.form2mail.formfilesbyemail");
  FSite->SetModified(false);
  // formfiles_used is still 0 here, so the getter answers false. Setting false therefore looks
  // like no change and creates no element. Setting true differs from that answer and writes "1",
  // though the getter goes on reading false until the gate opens.
  FSite->SetUseISFormFilesByEmail(false);
  EXPECT_EQ(Element("site.iserv.form2mail.formfilesbyemail"), nullptr);
  FSite->SetUseISFormFilesByEmail(true);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.form2mail.formfilesbyemail"), "1");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ServicesSettingsTest, DownloadsWithOrdersFollowDownloads) {
  // The orders switch has nothing stored and reads true by default, so the false below comes from
  // the general download switch alone. Its own value counts again as soon as downloads are back
  // on.
  FSite->SetUseISDownloadFiles(false);
  EXPECT_FALSE(FSite->GetUseISDownloadFilesOrders());
  FSite->SetUseISDownloadFiles(true);
  EXPECT_TRUE(FSite->GetUseISDownloadFilesOrders());
  FSite->SetUseISDownloadFilesOrders(false);
  EXPECT_FALSE(FSite->GetUseISDownloadFilesOrders());
}

TEST_F(ServicesSettingsTest, Aggregates) {
  // The services read as enabled when nothing is stored, so each has to be switched off explicitly
  // before the aggregates can be false.
  for (const char* service : {"blog", "form2mail", "mailinglist", "poll", "dlfiles", "bizdlfiles"})
    FSite->XMLData()->WriteString(QString("site.iserv.%1.enabled").arg(service), "0");
  EXPECT_FALSE(FSite->GetUseIServices());
  EXPECT_FALSE(FSite->GetUseIServiceData());
  // The first flag is for GetUseIServices, the second for GetUseIServiceData. Downloads and
  // accounts keep data without counting as services, so they raise only the second. The bizdlfiles
  // row does so even with dlfiles off.
  struct Case {
    const char* path;
    bool services, data;
  } cases[] = {
      {"site.iserv.blog.enabled", true, true},       {"site.iserv.form2mail.enabled", true, true},
      {"site.iserv.mailinglist.enabled", true, true}, {"site.iserv.poll.enabled", true, true},
      {"site.iserv.dlfiles.enabled", false, true},    {"site.iserv.bizdlfiles.enabled", false, true},
      {"site.general.accounts.used", false, true},
  };
  for (const auto& c : cases) {
    FSite->XMLData()->WriteString(c.path, "1");
    EXPECT_EQ(FSite->GetUseIServices(), c.services) << c.path;
    EXPECT_EQ(FSite->GetUseIServiceData(), c.data) << c.path;
    // Switched off again so that the next row is the only one turned on.
    FSite->XMLData()->WriteString(c.path, "0");
  }
  // Form-to-mail saving orders keeps data; without saving it does not.
  FSite->XMLData()->WriteString("site.iserv.form2mail.enabled", "1");
  // Form-to-mail has raised the data answer in the table because saving orders is on by default;
  // storing 0 takes that reason away.
  FSite->XMLData()->WriteString("site.iserv.form2mail.orders_saved", "0");
  EXPECT_FALSE(FSite->GetUseIServiceData());
  FSite->XMLData()->WriteString("site.iserv.form2mail.orders_saved", "1");
  EXPECT_TRUE(FSite->GetUseIServiceData());
}

TEST_F(ServicesSettingsTest, WaiverTextPerLanguageWithoutFallBack) {
  FSite->XMLData()->WriteBool("site.multilingual.enabled", true);
  FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  // The setter trims blanks at both ends. Before a language is chosen, the text goes to the
  // element without a suffix.
  FSite->SetISWithdrawalWaiverText("  I waive my right  ");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.withdrawal.waivertext"), "I waive my right");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverLabel(), "I waive my right");
  // From here on reads and writes go to the element with the "-de" suffix.
  FSite->SetFMLVars("de", true);
  FSite->FML_LC_CurrentDef = "Other=x\r\nDigital content withdrawal waiver=Ich verzichte\r\n";
  // An empty German text is not filled from the main language. The label, by contrast, falls back
  // to the language definition, whose lines have the form key=value: it takes the value after
  // "Digital content withdrawal waiver=".
  EXPECT_EQ(FSite->GetISWithdrawalWaiverText(), "");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverLabel(), "Ich verzichte");
  FSite->SetISWithdrawalWaiverText("Verzicht ");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.withdrawal.waivertext-de"), "Verzicht");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverLabel(), "Verzicht");
  // A stored text with blanks reads trimmed.
  FSite->XMLData()->WriteString("site.iserv.withdrawal.waivertext-de", "  spaced ");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverText(), "spaced");
}

TEST_F(ServicesSettingsTest, RealtimeStockStatusEmptyRemovesIt) {
  FSite->SetLastPublishedRealtimeStockStatus("ok");
  // Cleared so that the flag at the end shows that removing the element counts as a change.
  FSite->SetModified(false);
  FSite->SetLastPublishedRealtimeStockStatus("");
  EXPECT_EQ(Element("site.general.last_online_rts_status"), nullptr);
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ServicesSettingsTest, AdministratorPassword) {
  // The first read of the password creates it: with none stored, the getter generates one, stores
  // it encoded and marks the site modified. Later reads decode the stored text and change nothing.
  const QString password = FSite->GetISAdminPassword();
  EXPECT_GE(password.size(), 16);
  // isLetterOrNumber also accepts letters outside ASCII, so the limit of 128 is checked as well.
  for (QChar c : password) EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << password.toStdString();
  const QString stored = FSite->XMLData()->ReadString("site.iserv.admin.passwd");
  EXPECT_TRUE(stored.startsWith("x"));
  EXPECT_FALSE(stored.contains(password));
  EXPECT_EQ(DecodeFieldText(stored, 61738), password);
  EXPECT_TRUE(FSite->GetModified());
  FSite->SetModified(false);
  EXPECT_EQ(FSite->GetISAdminPassword(), password);
  EXPECT_FALSE(FSite->GetModified());
  // Another site gets another password.
  EXPECT_NE(NewSite("other")->GetISAdminPassword(), password);

  FSite->SetISAdminPassword("s3cret");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(DecodeFieldText(FSite->XMLData()->ReadString("site.iserv.admin.passwd"), 61738), "s3cret");
  EXPECT_EQ(FSite->GetISAdminPassword(), "s3cret");
  FSite->SetModified(false);
  // Setting the same password again still marks the site, unlike the end date setter, which
  // compares first.
  FSite->SetISAdminPassword("s3cret");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ServicesSettingsTest, PopupWidthsAreWholePixels) {
  // The unit may be missing or in any letter case, and leading zeros go: "0450px" becomes "450px".
  // Text that is no pixel width, such as "50%" or "abc", becomes the default "600px". Those cases
  // still mark the site although the value read has not changed; only typing exactly "600px" does
  // not.
  struct Case {
    const char* typed;
    const char* stored;
    bool marks;
  } cases[] = {
      {"450", "450px", true}, {"450PX", "450px", true}, {"450Px", "450px", true}, {"0450px", "450px", true},
      {"50%", "600px", true}, {"", "600px", true},      {"abc", "600px", true},   {"600px", "600px", false},
  };
  for (const auto& c : cases) {
    // Each row starts from the default of 600px, which the marks column relies on.
    FSite->XMLData()->DeleteTag("site.iserv.mailinglist.popup.maxwidth");
    FSite->SetModified(false);
    FSite->SetSubscribePopupWidth(c.typed);
    EXPECT_EQ(FSite->GetSubscribePopupWidth(), c.stored) << c.typed;
    EXPECT_EQ(FSite->GetModified(), c.marks) << c.typed;
  }
  // A blank between number and unit is accepted and dropped.
  FSite->SetSubscribeImgWidth("120 px");
  EXPECT_EQ(FSite->GetSubscribeImgWidth(), "120px");
}

TEST_F(ServicesSettingsTest, PopupTriggerAndFrequencyAreWholeNumbers) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"10", "10"}, {"010", "10"}, {"abc", "5"}, {"", "5"}, {"2.5", "5"}, {"-3", "5"}};
  for (const auto& c : cases) {
    // Every typed text differs from this stored "5", so each case marks the site, even those such
    // as "-3" or "2.5" that end up as "5" again.
    FSite->XMLData()->WriteString("site.iserv.mailinglist.popup.trig_secs", "5");
    FSite->SetModified(false);
    FSite->SetSubscribeTriggerSeconds(c.typed);
    EXPECT_EQ(FSite->GetSubscribeTriggerSeconds(), c.stored) << c.typed;
    EXPECT_TRUE(FSite->GetModified()) << c.typed;
  }
  FSite->SetSubscribeFrequencyDays("007");
  EXPECT_EQ(FSite->GetSubscribeFrequencyDays(), "7");
}

TEST_F(ServicesSettingsTest, MailingListFollowsThePopup) {
  FSite->SetUseISMailingList(false);
  EXPECT_FALSE(FSite->GetUseISMailingList());
  // The popup needs the mailing list, so the list reads as used although its own switch was just
  // turned off. Quiply overrules both and makes it read false.
  FSite->SetUseSubscribePopup(true);
  EXPECT_TRUE(FSite->GetUseISMailingList());
  FSite->SetIsQuiplyUsed(true);
  EXPECT_FALSE(FSite->GetUseISMailingList());
}

TEST_F(ServicesSettingsTest, PopupEndDate) {
  // With no date stored the getter answers the current time plus 24 hours. The clock moves on
  // between calls, so the answer is held between two limits taken before and after it. Reading
  // stores nothing, as the missing element shows.
  const QDateTime before = QDateTime::currentDateTime().addSecs(24 * 3600);
  const QDateTime first = FSite->GetSubscribeEndDate();
  const QDateTime after = QDateTime::currentDateTime().addSecs(24 * 3600);
  EXPECT_GE(first, before);
  EXPECT_LE(first, after);
  EXPECT_EQ(Element("site.iserv.mailinglist.popup.enddate.date"), nullptr);
  const QDateTime end(QDate(2027, 12, 31), QTime(23, 59, 0));
  FSite->SetSubscribeEndDate(end);
  // The date is stored in separate parts, so the year can be read from an element of its own.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.mailinglist.popup.enddate.date.year"), "2027");
  EXPECT_EQ(FSite->GetSubscribeEndDate(), end);
  FSite->SetModified(false);
  FSite->SetSubscribeEndDate(end);
  EXPECT_FALSE(FSite->GetModified());
}

#include "zvTopicTestSupport.h"

// The uid comes first in the parameters but second in the template, hence the swapped arguments.
// The call with three arguments fills all places in one pass, so a percent sign in one value is
// not taken for a placeholder.
QString TopicXml(const QString& uid, const QString& type, const QString& general = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general></topic>)").arg(type, uid, general);
}

using ServicesTopicsTest = zvtest::TopicTest;

TEST_F(ServicesTopicsTest, PopupTextsOfferARebateWhileTheSiteSells) {
  auto site = OpenSiteWithTopics(TopicXml("page0001", "page") +
                                 TopicXml("shop0001", "catalogue", "<useprice>1</useprice>"));
  EXPECT_EQ(site->GetSubscribePopupTitle(), "Don't leave without getting 15% off");
  EXPECT_EQ(site->GetSubscribePopupMessage(), "Join our club to get 15% off your purchase. Offer valid until 12/31");
  // Index 1 is the catalogue topic, the only one with prices. Without it the default title changes
  // back, so the default is worked out on each read and not stored. A title set by the user
  // replaces it.
  site->TopicList()->Delete(1);
  EXPECT_EQ(site->GetSubscribePopupTitle(), "Subscribe to our newsletter");
  site->SetSubscribePopupTitle("Stay in touch");
  EXPECT_EQ(site->GetSubscribePopupTitle(), "Stay in touch");
}

TEST_F(ServicesTopicsTest, BookingTopicsKeepDataOnTheHost) {
  // Form-to-mail itself stays enabled here; saving orders is off, which is enough to keep it from
  // counting as stored data. This leaves the booking topic as the single reason for the final
  // answer.
  const QString off = "<iserv><blog><enabled>0</enabled></blog><poll><enabled>0</enabled></poll>"
                      "<mailinglist><enabled>0</enabled></mailinglist><dlfiles><enabled>0</enabled></dlfiles>"
                      "<bizdlfiles><enabled>0</enabled></bizdlfiles><form2mail><orders_saved>0</orders_saved>"
                      "</form2mail></iserv>";
  // The leading 0xFEFF is the byte order mark, which toUtf8 turns into three bytes at the start of
  // the file.
  const QString xml = QString(QChar(0xFEFF)) + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general>"
                      "<zvversion>14.3.0.1</zvversion></general>" + off + "<topics>" +
                      TopicXml("page0001", "page") + "</topics></site>";
  const QString dir = PathOf("sites/booking");
  QDir().mkpath(dir);
  QFile f(dir + "/site14.xml");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(xml.toUtf8());
  // Closing flushes the buffered text; f is still in scope when the site opens the same file, so
  // its destructor would come too late.
  f.close();
  TZvSite site(dir + "/site14.xml", true);
  EXPECT_FALSE(site.GetUseIServiceData());
  AddTopic(site, R"(<topic type = "booking" uid = "book0001"><general/></topic>)");
  EXPECT_TRUE(site.GetUseIServiceData());
}

} // namespace test_uzvSiteSettingsServices
