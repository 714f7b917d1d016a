// The video and audio objects of a paragraph: HTML5 players of files from the media library
// (by uid) or typed addresses, alike in every generation mode.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// "video": an intrinsic-ratio box holding the video with its MP4, WebM and Ogg sources;
// objW gets video.width (default "100%").
QString BrickVal_GenerateVideoH5(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);
// "audio": the player with its MP3 and Ogg sources.
QString BrickVal_GenerateAudioH5(TZvTopic& topic, TXMLTag* ABrickVal);
