// Registers the renderers of the media and embed objects (map, video, audio, YouTube, Vimeo,
// tweets, Lottie, TikTok, PDF viewer) with the paragraph object dispatch.
#pragma once

void RegisterMediaObjectRenderers();
