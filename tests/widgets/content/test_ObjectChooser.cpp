// The option pages the object chooser opens for the shipped pictures: each picture's kind
// opens the wizard page of that object; only the objects without options open none.
#include <QtCore/QDir>

#include "uzvObjectChooser.h"
#include "zvTestSupport.h"

TEST(ObjectChooserOptionPages, EveryShippedPictureOpensThePageOfItsKind) {
  using K = TZvParagObjectKind;
  const QStringList files =
      QDir(zvtest::DataDir() + "/ui/parag").entryList({"parag*.png"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    const K kind = ParagraphObjectKind(file);
    const bool withoutOptions = kind == K::MultiLinks || kind == K::TikTok || kind == K::Pdf;
    EXPECT_EQ(ObjectOptionPage(kind).isEmpty(), withoutOptions) << file.toStdString();
  }
  const struct {
    const char* file;
    const char* page;
  } cases[] = {
      {"parag-Photo_zoom.png", "tabPhoto"},   {"parag-Introduction_2.png", "tabPhoto"},
      {"parag-Slider.png", "tabPhotos"},      {"parag-Card.png", "tabPhotos"},
      {"parag-Google Map.png", "tabMap"},     {"parag-HTML5_Video.png", "tabVideo"},
      {"parag-Vimeo.png", "tabYouTube"},      {"parag-Time counter.png", "tabTimeCounter"},
      {"parag-Plan&Price.png", "tabPlanPrice"}, {"parag-Note.png", "tabPostIt"},
      {"parag-Something.png", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ObjectOptionPage(ParagraphObjectKind(c.file)), c.page) << c.file;
}
