// Paragraph objects that embed outside services: Twitter timelines and tweets, YouTube and
// Vimeo players, Lottie animations, TikTok videos, and the PDF viewer block.
//
// Design pages show the tweets and Vimeo objects as static placeholders, so the editor loads
// no outside player. Service addresses are program settings ([Embeds] of the settings file)
// with built-in defaults.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// "tweets": a timeline, one tweet, or the user's embed code with its size and theme
// attributes set; a placeholder on design pages.
QString BrickVal_GenerateTweets(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);
// "youtube": the embedded player; objW gets the width.
QString BrickVal_GenerateYouTube(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);
// "vimeo": the embedded player, on design pages a still picture with a mock player bar whose
// picture a page script fetches (as JSON) once per page.
QString BrickVal_GenerateVimeo(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);
// "lottie": the Lottie or dotLottie player element; objW stays empty.
QString BrickVal_GenerateLottie(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);
// "tiktok": the stored embed code; objW stays empty.
QString BrickVal_GenerateTikTok(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);
// "pdfviewer": the fixed viewer block; objW is "100%".
QString BrickVal_GeneratePdfViewer(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);

// The sample video of YouTube (or Vimeo) for the interface language: one address for French,
// one for the others ([Embeds] YouTubeSample, YouTubeSampleFr, VimeoSample, VimeoSampleFr).
QString SampleVideoAddress(bool vimeo);
// The sample Lottie animation of new Lottie objects ([Embeds] LottieSample).
QString DefaultLottieURL();

// The account name of a Twitter address: "#tag" for a hashtag address, else "@" and the
// first path segment; empty when the address is not on the Twitter host.
QString TwitterAccountName(const QString& url);
// The player address of a YouTube video address or bare video id, without options.
QString YouTubeEmbedAddress(const QString& address, const QString& scheme);
