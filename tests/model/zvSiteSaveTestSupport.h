// Helpers of the saving and garbage-collection tests: a media library that records what the
// site hands it, and sites opened from a document text.
#pragma once

#include "sDVFiles.h"
#include "uzvSiteServices.h"
#include "zvSiteTestSupport.h"

namespace zvtest {

// What the recording media library saw.
struct MediaLibRecord {
  int Saves = 0;
  int Collections = 0;
  QStringList Used; // the used list of the last collection
};

class RecordingMediaLib : public TZvPlainSiteMediaLib {
public:
  explicit RecordingMediaLib(MediaLibRecord* record) : FRecord(record) {}
  void Save() override {
    ++FRecord->Saves;
    TZvPlainSiteMediaLib::Save();
  }
  void GarbageCollect(const QSet<QString>& used) override {
    ++FRecord->Collections;
    FRecord->Used = QStringList(used.begin(), used.end());
  }

private:
  MediaLibRecord* FRecord;
};

class SaveSiteTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    SetSiteMediaLibFactory([this](TZvSite&, const QString&, const QString&) {
      return std::make_unique<RecordingMediaLib>(&FMedia);
    });
  }
  void TearDown() override {
    SetSiteMediaLibFactory({});
    SiteTest::TearDown();
  }

  // Writes a site file with the given document text into sites/<name>/ and opens it.
  std::unique_ptr<TZvSite> OpenXml(const QString& name, const QString& xml) {
    const QString dir = PathOf(QStringLiteral("sites/") + name);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/site14.xml");
    if (!SaveTextFileUTF8(file, xml, true)) ADD_FAILURE() << "cannot write " << file.toStdString();
    return std::make_unique<TZvSite>(file, true);
  }

  MediaLibRecord FMedia;
};

} // namespace zvtest
