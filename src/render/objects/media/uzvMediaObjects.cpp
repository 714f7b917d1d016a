/*
 * Connects each media and embed object kind with the function that renders it, so the paragraph
 * dispatch can find it; a kind must be registered before it can be drawn this way.
 */
#include "uzvMediaObjects.h"

#include "uzvEmbedObjects.h"
#include "uzvMapObject.h"
#include "uzvParagraphObjects.h"
#include "uzvVideoObjects.h"

void RegisterMediaObjectRenderers() {
  RegisterParagraphObject(TZvParaObject::GMap, BrickVal_GenerateGMap);
  RegisterParagraphObject(TZvParaObject::Video, BrickVal_GenerateVideoH5);
  // The audio renderer has no width parameter, so the wrapper drops it and objW keeps the caller's
  // value.
  RegisterParagraphObject(TZvParaObject::Audio, [](TZvTopic& topic, TXMLTag* bv, QString&) {
    return BrickVal_GenerateAudioH5(topic, bv);
  });
  RegisterParagraphObject(TZvParaObject::YouTube, BrickVal_GenerateYouTube);
  RegisterParagraphObject(TZvParaObject::Vimeo, BrickVal_GenerateVimeo);
  RegisterParagraphObject(TZvParaObject::Tweets, BrickVal_GenerateTweets);
  RegisterParagraphObject(TZvParaObject::Lottie, BrickVal_GenerateLottie);
  RegisterParagraphObject(TZvParaObject::TikTok, BrickVal_GenerateTikTok);
  RegisterParagraphObject(TZvParaObject::PdfViewer, BrickVal_GeneratePdfViewer);
}
