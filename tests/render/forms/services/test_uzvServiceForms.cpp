// Poll and mailing-list forms, golden per pass and setting, with the shipped English texts.
#include "../zvFormTestSupport.h"

#include "uzvServiceForms.h"

namespace test_uzvServiceForms {

namespace {

// Pins the exact markup of the poll and of the mailing-list subscribe form under different passes
// and site settings. Both tests are driven by a table: a row names the pass and the settings, the
// loop writes them to the shared FSite, generates the form and compares the whole text with the
// row's. For polls the page-ready script that generating leaves in FSite is compared as well.
// Since the rows run one after another on the same FSite, each loop sets what its rows vary before
// generating and puts the page direction or the template export flag back straight afterwards.
class ServiceFormsTest : public zvtest::FormTest {
protected:
  // Adds a poll without looking for one of the same id, so two calls with "p1" leave two tags,
  // which the poll test needs. The tag comes back so that the caller can write the texts and
  // choices into it.
  TXMLTag* AddPoll(const QString& id, const QString& used) {
    TXMLTag* poll = FSite->XMLData()->FindTag("site.iserv.polls", true)->AddChild("poll");
    poll->SetAttr("id", id);
    poll->SetAttr("used", used);
    return poll;
  }
  // Looks the tag up on each call instead of keeping a pointer, because the mailing-list loop
  // deletes the tag before every row and a kept pointer would no longer belong to the site data.
  TXMLTag* Config() { return FSite->XMLData()->FindTag("site.iserv.mailinglist.config", true); }
};

} // namespace

// The polls are stored once, before the loop, and the rows only pick one by id, so a change to a
// poll's data here shows up in every row that names it.
TEST_F(ServiceFormsTest, PollPerPassAndSetting) {
  // This unused poll stands ahead of the used one with the same id. The p1 rows expect Cat and
  // Dog, not No and Never, so the search has to go on past a poll whose "used" is "no".
  AddPoll("p1", "no")->WriteString("choices", "##x##No{CRLF}##y##Never");
  TXMLTag* poll = AddPoll("p1", "yes");
  // p1 has this switch on and its rows start with a heading; p2 has neither the switch nor a name,
  // and its rows start directly with the container.
  poll->WriteString("showpollname", "1");
  // Covers a line break and angle brackets in one value: the break must become a br tag in the
  // heading while the stored brackets come out escaped, so escaping must not touch the break's own
  // tag.
  poll->WriteString("name", "Best\r\n<pet>");
  poll->WriteString("intro", "Pick one");
  // A choice is written as ##id##text. "##c1##Cat" gives an input with the value c1 and the
  // element id pollopt_p1_c1, labelled Cat; the bracket in "Dog <3" must arrive escaped.
  poll->WriteString("choices", "##c1##Cat\r\n##c2##Dog <3");
  // Lines without the ## marks are still choices: the whole line is the text and the id part stays
  // empty.
  AddPoll("p2", "yes")->WriteString("choices", "Red\r\nBlue");
  // One choice does not make a poll: the p3 row expects empty markup and an empty script, while
  // the two choices of p1 and p2 are enough.
  AddPoll("p3", "yes")->WriteString("choices", "##a##Alone");
  // It has two proper choices, so the hyphen in the id is all that keeps this poll from rendering.
  // Ids end up in element ids and in the script, where this row lets nothing but a plain
  // identifier through.
  AddPoll("p-4", "yes")->WriteString("choices", "##a##A\r\n##b##B");
  // Publish rows post to the poll script and carry working buttons. Preview and design rows put an
  // alert in the form's action and on its buttons and expect no script, because voting needs the
  // published site. The last three rows expect empty markup and script, so a refused poll leaves
  // nothing behind on the page.
  const struct {
    const char* what;
    const char* pass;
    const char* poll;
    // Decides about the second button, "See the results". The expected script stays the same for
    // p1 either way, including its call of pollShowResults.
    bool results;
    bool rtl;
    const char* html;
    // Holds the complete page-ready script, not a part of it, so anything left over from the row
    // before makes the comparison fail.
    const char* ready;
  } cases[] = {
      {"publish", "publish", "p1", true, false,
       "<h3>Best<br>&lt;pet&gt;</h3><p>Pick one</p><div id=\"poll-container\"><form c"
       "lass=\"form-horizontal\" id=\"pollp1\" action=\"_iserv/poll/poll.php\" method=\"post\" accept-charse"
       "t=\"utf-8\"><label class=\"radio\" for=\"pollopt_p1_c1\" style=\"text-align:left;\"><input type=\"ra"
       "dio\" name=\"poll\" value=\"c1\" id=\"pollopt_p1_c1\">Cat</label><label class=\"radio\" for=\"pollop"
       "t_p1_c2\" style=\"text-align:left;\"><input type=\"radio\" name=\"poll\" value=\"c2\" id=\"pollopt_p"
       "1_c2\">Dog &lt;3</label><input type=\"hidden\" name=\"uid\" value=\"p1\"><input type=\"hidden\" name"
       "=\"vote\" value=\"1\"><button class=\"btn btn-primary\" style=\"margin-top:8px\" type=\"submit\" val"
       "ue=\"Vote\">Vote</button>&nbsp;&nbsp;<button class=\"btn\" style=\"margin-top:8px\" type=\"button\" "
       "onclick=\"return pollShowResults();\" value=\"See the results\">See the results</button></form></div>",
       "pollUID=\"p1\";$(\"#poll\"+pollUID).submit(pollFormProcess);if($(\"#poll-results\").length>0)pollAni"
       "mateResults();if($.cookie(\"vote_p1\")){pollShowResults();}"},
      {"publish without results, right to left", "publish", "p1", false, true,
       "<h3>Best<br>&lt;pet&gt;</h3><p>Pick one</p><div id=\"poll-container\"><form c"
       "lass=\"form-horizontal\" id=\"pollp1\" action=\"_iserv/poll/poll.php\" method=\"post\" accept-charse"
       "t=\"utf-8\"><label class=\"radio\" for=\"pollopt_p1_c1\" style=\"text-align:right;\"><input type=\"r"
       "adio\" name=\"poll\" value=\"c1\" id=\"pollopt_p1_c1\">Cat</label><label class=\"radio\" for=\"pollo"
       "pt_p1_c2\" style=\"text-align:right;\"><input type=\"radio\" name=\"poll\" value=\"c2\" id=\"pollopt"
       "_p1_c2\">Dog &lt;3</label><input type=\"hidden\" name=\"uid\" value=\"p1\"><input type=\"hidden\" na"
       "me=\"vote\" value=\"1\"><button class=\"btn btn-primary\" style=\"margin-top:8px\" type=\"submit\" v"
       "alue=\"Vote\">Vote</button></form></div>",
       "pollUID=\"p1\";$(\"#poll\"+pollUID).submit(pollFormProcess);if($(\"#poll-results\").length>0)pollAni"
       "mateResults();if($.cookie(\"vote_p1\")){pollShowResults();}"},
      {"preview", "preview", "p1", true, false,
       "<h3>Best<br>&lt;pet&gt;</h3><p>Pick one</p><div id=\"poll-container\"><form c"
       "lass=\"form-horizontal\" id=\"pollp1\" action=\"javascript:alert('Polls are not operational in previ"
       "ew mode. To vote and see the vote results you need to publish your website and use it online')\" met"
       "hod=\"post\" accept-charset=\"utf-8\"><label class=\"radio\" for=\"pollopt_p1_c1\" style=\"text-alig"
       "n:left;\"><input type=\"radio\" name=\"poll\" value=\"c1\" id=\"pollopt_p1_c1\">Cat</label><label cl"
       "ass=\"radio\" for=\"pollopt_p1_c2\" style=\"text-align:left;\"><input type=\"radio\" name=\"poll\" v"
       "alue=\"c2\" id=\"pollopt_p1_c2\">Dog &lt;3</label><input type=\"hidden\" name=\"uid\" value=\"p1\"><"
       "input type=\"hidden\" name=\"vote\" value=\"1\"><div style=\"margin-top:8px\"><a class=\"btn btn-pri"
       "mary\" onclick=\"alert('Polls are not operational in preview mode. To vote and see the vote results "
       "you need to publish your website and use it online');return false\">Vote</a>&nbsp;&nbsp;<a href=\"#\" "
       "class=\"btn\" onclick=\"alert('Polls are not operational in preview mode. To vote and see the vote results you "
       "need to publish your website and use it online');return false\">See the results</a></div></form></div>",
       ""},
      {"design, choices without ids, no vote saved", "design", "p2", true, false,
       "<div id=\"poll-container\"><form class=\"form-horizontal\" id=\"pollp2\" acti"
       "on=\"javascript:alert('Polls are not operational in preview mode. To vote and see the vote results y"
       "ou need to publish your website and use it online')\" method=\"post\" accept-charset=\"utf-8\"><labe"
       "l class=\"radio\" for=\"pollopt_p2_\" style=\"text-align:left;\"><input type=\"radio\" name=\"poll\""
       " value=\"\" id=\"pollopt_p2_\">Red</label><label class=\"radio\" for=\"pollopt_p2_\" style=\"text-al"
       "ign:left;\"><input type=\"radio\" name=\"poll\" value=\"\" id=\"pollopt_p2_\">Blue</label><input typ"
       "e=\"hidden\" name=\"uid\" value=\"p2\"><input type=\"hidden\" name=\"vote\" value=\"1\"><div style=\""
       "margin-top:8px\"><a class=\"btn btn-primary\" onclick=\"alert('Polls are not operational in preview "
       "mode. To vote and see the vote results you need to publish your website and use it online');return f"
       "alse\">Vote</a>&nbsp;&nbsp;<a href=\"#\" class=\"btn\" onclick=\"alert('Polls are not operational in preview "
       "mode. To vote and see the vote results you need to publish your website and use it online');return false\">See "
       "the results</a></div></form></div>",
       ""},
      {"no vote saved", "publish", "p2", false, false,
       "<div id=\"poll-container\"><form class=\"form-horizontal\" id=\"pollp2\" acti"
       "on=\"_iserv/poll/poll.php\" method=\"post\" accept-charset=\"utf-8\"><label class=\"radio\" for=\"po"
       "llopt_p2_\" style=\"text-align:left;\"><input type=\"radio\" name=\"poll\" value=\"\" id=\"pollopt_p"
       "2_\">Red</label><label class=\"radio\" for=\"pollopt_p2_\" style=\"text-align:left;\"><input type=\""
       "radio\" name=\"poll\" value=\"\" id=\"pollopt_p2_\">Blue</label><input type=\"hidden\" name=\"uid\" "
       "value=\"p2\"><input type=\"hidden\" name=\"vote\" value=\"1\"><button class=\"btn btn-primary\" styl"
       "e=\"margin-top:8px\" type=\"submit\" value=\"Vote\">Vote</button></form></div>",
       "pollUID=\"p2\";$(\"#poll\"+pollUID).submit(pollFormProcess);if($(\"#poll-results\").length>0)pollAni"
       "mateResults();"},
      {"one choice", "publish", "p3", true, false, "", ""},
      {"unknown", "publish", "p9", true, false, "", ""},
      {"not an identifier", "publish", "p-4", true, false, "", ""},
  };
  for (const auto& c : cases) {
    EditPass(c.pass, false);
    FSite->SetUseISPollResultLink(c.results);
    FSite->FML_IsRTL = c.rtl;
    // Children stand in the order of the AddPoll calls: index 0 is the unused p1, 1 the used p1
    // and 2 is p2. A poll added ahead of p2 shifts this index. With savevote at "0" the expected
    // script ends after pollAnimateResults, without the check of a vote_p2 cookie that p1's script
    // has for vote_p1.
    if (QString(c.poll) == "p2") FSite->XMLData()->FindTag("site.iserv.polls")->Child(2)->WriteString("savevote", "0");
    // The markup is the return value, while the script goes to FSite as a side result. An id that
    // names no poll, such as p9, must give an empty string.
    const QString html = GeneratePoll(*FSite, c.poll);
    // Reset before the comparisons, so that the direction is normal again whatever they report.
    FSite->FML_IsRTL = false;
    EXPECT_EQ(html, QString::fromUtf8(c.html)) << c.what << "\n" << html.toStdString();
    EXPECT_EQ(FSite->FGP_DocReadyJs(), QString::fromUtf8(c.ready)) << c.what << "\n" << FSite->FGP_DocReadyJs().toStdString();
  }
}

// Checks the subscribe form as a whole text per row. The rows state only the settings that differ
// from the defaults, which works because the loop removes the stored configuration each time.
TEST_F(ServiceFormsTest, MailingListPerPassAndSetting) {
  // How stored values reach the markup: a fieldwidth of " 30 " is trimmed to size="30" with an
  // automatic width, while "12EM" becomes the style width:12em. A mailmsg with %ZV-PRIVACY% gets
  // the privacy link in that place; "OK?" has no placeholder, so the label is appended to it. An
  // empty mailmsg leaves the privacy label alone, and a missing one brings the standard sentence.
  const struct {
    const char* what;
    const char* pass;
    // The list is only a view of an array made together with the row. It stays valid because the
    // table is a local initialised in place; a row copied out of this test would point at an array
    // that is gone.
    std::initializer_list<std::pair<const char*, const char*>> config;
    // The consent text needs gdpr on and privacyused not "0": the "no GDPR" row has privacyused
    // "1" and still shows none. The one-line layout appears with home on and no privacy text; the
    // two rows that ask for "horizontal" keep a privacy text and so stay vertical. With quiply the
    // form posts to the stored address, extended by the back button and language parameters, and
    // has no onSubmit even in preview.
    bool quiply, gdpr, service, home;
    const char* html;
  } cases[] = {
      {"defaults", "publish", {}, false, true, true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"return Maili"
           "nglistAction()\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:1"
           "00%\"><label for=\"mlemail\">EMail:</label><input type=\"text\" name=\"mlemail\" id=\"mlemail\"  cla"
           "ss=\"input-small\" style=\"margin-bottom:8px\"><br><label>I agree that the data I submit may be used"
           " to answer my request, as described in the privacy policy.</label><input class=\"btn\" style=\"margi"
           "n-left:0\" type=\"submit\" value=\"Subscribe\"></div></form>"},
      {"preview", "preview", {}, false, true, true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"alert('This "
           "feature is not available in preview mode. You need to publish your website in order to use it.');ret"
           "urn false\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:100%\""
           "><label for=\"mlemail\">EMail:</label><input type=\"text\" name=\"mlemail\" id=\"mlemail\"  class=\""
           "input-small\" style=\"margin-bottom:8px\"><br><label>I agree that the data I submit may be used to a"
           "nswer my request, as described in the privacy policy.</label><input class=\"btn\" style=\"margin-lef"
           "t:0\" type=\"submit\" value=\"Subscribe\"></div></form>"},
      {"no GDPR", "publish", {{"privacyused", "1"}}, false, false, true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"return Maili"
           "nglistAction()\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:1"
           "00%\"><label for=\"mlemail\">EMail:</label><input type=\"text\" name=\"mlemail\" id=\"mlemail\"  cla"
           "ss=\"input-small\" style=\"margin-bottom:8px\"><br><input class=\"btn\" style=\"margin-left:0\" type"
           "=\"submit\" value=\"Subscribe\"></div></form>"},
      {"home page: horizontal without privacy", "publish", {{"privacyused", "0"}}, false, true, true, true, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"return Maili"
           "nglistAction()\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><label for=\"mlemail\" s"
           "tyle=\"display:inline;padding-right:8px\">EMail:</label><input type=\"text\" name=\"mlemail\" id=\"m"
           "lemail\"  class=\"input-small\" style=\"padding-right:8px;margin-top:8px;\">&nbsp;<input class=\"btn"
           "\" style=\"margin-top:8px\" type=\"submit\" value=\"Subscribe\"></form>"},
      {"horizontal asked, the privacy link keeps it vertical", "publish",
       {{"layout", "horizontal"}, {"privacylink", "1"}, {"userconf", "1"}, {"mailmsg", "Agree to %ZV-PRIVACY% now"}},
       false, true, true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"return Maili"
           "nglistAction()\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:1"
           "00%\"><label for=\"mlemail\">EMail:</label><input type=\"text\" name=\"mlemail\" id=\"mlemail\"  cla"
           "ss=\"input-small\" style=\"margin-bottom:8px\"><br><label class=\"checkbox\"><input type=\"checkbox\""
           " name=\"ml_confirmed\" id=\"ml_confirmed\" required>Agree to <a href='_tos.html?zvtheme=no' class='t"
           "os cboxElement' rel='nofollow'>privacy policy</a> now</label><input class=\"btn nowrap-phone\" style"
           "=\"margin-left:0\" type=\"submit\" value=\"Subscribe\"></div></form>"},
      {"custom width in characters, placeholder", "publish",
       {{"fieldsize", "custom"}, {"fieldwidth", " 30 "}, {"mailplaceholder", "1"}, {"mailtext", "Your \"mail\""},
        {"privacyused", "0"}},
       false, true, true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"return Maili"
           "nglistAction()\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:1"
           "00%\"><input type=\"text\" name=\"mlemail\" id=\"mlemail\" size=\"30\"  placeholder=\"Your &quot;mai"
           "l&quot;\" style=\"width:auto;margin-bottom:8px\"><br><input class=\"btn\" style=\"margin-left:0\" ty"
           "pe=\"submit\" value=\"Subscribe\"></div></form>"},
      {"custom width in em; the privacy text keeps it vertical", "publish",
       {{"fieldsize", "custom"}, {"fieldwidth", "12EM"}, {"layout", "horizontal"}, {"custnames", "1"}, {"mailmsg", "OK?"}},
       false, true, true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"_iserv/mailinglist/mailinglist.php\" onSubmit=\"return Maili"
           "nglistAction()\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:1"
           "00%\"><label for=\"mlemail\">EMail:</label><input type=\"text\" name=\"mlemail\" id=\"mlemail\"   st"
           "yle=\"width:12em;margin-bottom:8px\"><br><label>OK?privacy policy&nbsp;</label><input class=\"btn no"
           "wrap-phone\" style=\"margin-left:0\" type=\"submit\" value=\"Subscribe\"></div></form>"},
      {"Quiply", "preview", {{"quiply.url", "https://q.example/s?x=1"}, {"fieldsize", "large"}, {"mailmsg", ""}}, true, true,
       true, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:8px;padding-bottom:0\" name"
           "=\"ml\" id=\"ml\" method=\"POST\" action=\"https://q.example/s?x=1&backbtn=1&lang=en\"><div style=\""
           "max-width:100%\"><label for=\"email\">EMail:</label><input type=\"email\" name=\"email\" id=\"email\""
           " required  class=\"input-large\" style=\"margin-bottom:8px\"><br><label>privacy policy&nbsp;</label>"
           "<input class=\"btn\" style=\"margin-left:0\" type=\"submit\" value=\"Subscribe\"></div></form>"},
      {"template export with the service off", "publish", {{"privacyused", "0"}}, false, true, false, false, "<form class=\"zv-para form-horizontal obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\""
           "ml\" id=\"ml\" method=\"POST\" action=\"#\" onSubmit=\"return MailinglistAction()\"><input type=\"hi"
           "dden\" name=\"mlconfaction\" value=\"sub\"><div style=\"max-width:100%\"><label for=\"mlemail\">EMai"
           "l:</label><input type=\"text\" name=\"mlemail\" id=\"mlemail\"  class=\"input-small\" style=\"margin"
           "-bottom:8px\"><br><input class=\"btn\" style=\"margin-left:0\" type=\"submit\" value=\"Subscribe\"><"
           "/div></form>"},
  };
  for (const auto& c : cases) {
    EditPass(c.pass, false);
    // Without this the keys of earlier rows would stay. The home page row stores privacyused "0",
    // and the next row, which does not name that key, would then lose the consent text it expects.
    FSite->XMLData()->DeleteTag("site.iserv.mailinglist.config");
    // A row with an empty list never calls Config(), so for it this loop does not create the tag
    // again. The first two rows thus cover a site without any stored configuration.
    for (const auto& [k, v] : c.config) Config()->WriteString(k, v);
    FSite->SetIsQuiplyUsed(c.quiply);
    FSite->SetComplyToGDPR(c.gdpr);
    FSite->SetUseISMailingList(c.service);
    // Export is tied to the service flag as its opposite, so the table tests two combinations:
    // service on without export, and service off during an export. The second expects the action
    // "#" in place of the service's script.
    FSite->FGP_ExportTemplate = !c.service;
    // Each row gets a new paragraph, so nothing the generator may store in one can reach the next
    // row.
    TXMLTag* bv = NewPara();
    // The uid is passed beside the paragraph it belongs to. It does not show up in the expected
    // texts, which is why they can be fixed strings although each row has its own paragraph.
    const QString html = IS_MailingListGenerateSubscribeForm(*Topic("Parags01"), bv->GetAttr("uid"), bv, c.home);
    // Switched off again before comparing, so that the export state does not last beyond the one
    // call that needs it.
    FSite->FGP_ExportTemplate = false;
    EXPECT_EQ(html, QString::fromUtf8(c.html)) << c.what << "\n" << html.toStdString();
  }
}

} // namespace test_uzvServiceForms
