// The paragraph tests' site: the render fixture with a media library that names every medium
// by a fixed path, the date picker's locale scripts of the staged program data, and stand-in
// renderers for a few paragraph objects, the purchase block and the share buttons.
#pragma once

#include "../zvRenderTestSupport.h"

#include "uzvDesignMarkup.h"
#include "uzvLocDates.h"
#include "uzvParagraphObjects.h"
#include "uzvSiteServices.h"

namespace zvtest {

// Media paths without a catalogue: "_media/img/xlarge/" + uid.
class PathOnlyMediaLib : public TZvPlainSiteMediaLib {
public:
  QString GetMediaRelPath(const QString& uid, int, bool) const override {
    return QStringLiteral("_media/img/xlarge/") + uid;
  }
};

// Copies locale scripts of the staged program data into the test's scripts folder.
inline void StageLocaleScripts(const QStringList& codes) {
  const QString from = DataDir() + QStringLiteral("/templates/scripts/jquery/ui/locales/");
  const QString to = ScriptsDir() + QStringLiteral("jquery/ui/locales/");
  QDir().mkpath(to);
  for (const QString& code : codes) {
    const QString name = QStringLiteral("jquery.ui.datepicker-") + code + QStringLiteral(".js");
    QFile::copy(from + name, to + name);
  }
  ClearLocDateCache();
}

class ParagraphTest : public RenderTest {
protected:
  // The media library of the test's site; the real one where a test needs picture markup.
  virtual void InstallMediaLib() {
    SetSiteMediaLibFactory(
        [](TZvSite&, const QString&, const QString&) { return std::make_unique<PathOnlyMediaLib>(); });
  }
  void SetUp() override {
    InstallMediaLib();
    RenderTest::SetUp();
    HeadlessAppServices().SetCurrentSite(FSite.get());
    // The shipped English site messages.
    QFile::copy(DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt"),
                LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"));
    FSite->FML_LoadLCFiles();
    // The store sells with a cart (kept out of the fixture, whose other tests see no shop).
    Topic(QStringLiteral("Shop0002"))->XMLData()->WriteBool(QStringLiteral("general.useprice"), true);
    Topic(QStringLiteral("Shop0002"))->XMLData()->WriteBool(QStringLiteral("general.usecart"), true);
    StageLocaleScripts({"en-GB", "en-AU", "fr", "fr-CH", "de", "de-AT"});
    ClearParagraphObjects();
    RegisterParagraphObject(TZvParaObject::Video, [](TZvTopic&, TXMLTag* bv, QString& objW) -> QString {
      objW = QStringLiteral("640px");
      return QStringLiteral("<video src=\"") + bv->GetAttr(QStringLiteral("uid")) +
             QStringLiteral(".mp4\" style=\"max-width:100%;height:auto\"></video>");
    });
    RegisterParagraphObject(TZvParaObject::Table, [](TZvTopic&, TXMLTag*, QString&) {
      return QStringLiteral("<table class=\"rtable\"><tr><td><img src=\"MEDIA_UID_cell.png\"></td></tr></table>");
    });
    RegisterParagraphObject(TZvParaObject::Chart, [](TZvTopic&, TXMLTag*, QString& objW) {
      objW = QStringLiteral("400px");
      return QStringLiteral("<canvas id=\"chart_1\"></canvas>");
    });
    RegisterParagraphObject(TZvParaObject::MultiLinks, [](TZvTopic&, TXMLTag*, QString&) {
      return QStringLiteral("<ul class=\"links\"><li>a</li></ul>");
    });
    SetCartFormGenerator([](TZvTopic&, TXMLTag* bv, bool compacted, bool column, bool priceOnly, bool cartButton) -> QString {
      return QStringLiteral("<div class=\"cartform\" data-for=\"%1\" data-flags=\"%2%3%4%5\"></div>")
          .arg(bv->GetAttr(QStringLiteral("uid")))
          .arg(int(compacted))
          .arg(int(column))
          .arg(int(priceOnly))
          .arg(int(cartButton));
    });
    SetShareButtonsGenerator([](TZvTopic&, TXMLTag* bv) -> QString {
      return QStringLiteral("<div class=\"zvsharebtnbar\" data-for=\"") + bv->GetAttr(QStringLiteral("uid")) +
             QStringLiteral("\"></div>");
    });
  }
  void TearDown() override {
    ClearParagraphObjects();
    ClearLocDateCache();
    HeadlessAppServices().SetCurrentSite(nullptr);
    RenderTest::TearDown();
    SetSiteMediaLibFactory({});
  }

  // The paragraph of that uid in a topic.
  TXMLTag* Para(const QString& topicUid, const QString& uid) const {
    for (TXMLTag* item : Topic(topicUid)->Item_GetAllItems())
      for (TXMLTag* bv : Topic(topicUid)->Item_GetBrickVals(item, -1))
        if (bv->GetAttr(QStringLiteral("uid")) == uid) return bv;
    return nullptr;
  }
  TXMLTag* Para(const QString& uid) const { return Para(QStringLiteral("Parags01"), uid); }

  // A pass of the mode, with the editing state of the topics editor.
  void EditPass(const QString& mode, bool contentEditing, bool themeEditing = false,
                const QString& lang = QStringLiteral("en")) {
    Pass(mode, lang);
    TopicEditingActive = contentEditing;
    EditorFlags().ThemeEditingActive = themeEditing;
    FSite->FGP_DocCss().clear();
    FSite->FGP_DocReadyJs().clear();
  }
};

} // namespace zvtest
