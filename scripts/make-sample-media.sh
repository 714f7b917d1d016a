#!/usr/bin/env bash
# Makes the sample media the program ships: the background video of new paragraphs with its
# still picture and the sample pictures (templates/images), and the samples of new video and
# audio objects (templates/media). Test patterns and a tone from ffmpeg, a few kilobytes each.
set -euo pipefail
out=${1:?usage: make-sample-media.sh DATA_DIR}
images=$out/templates/images
media=$out/templates/media
mkdir -p "$images" "$media"
ff() { ffmpeg -nostdin -v error -y "$@"; }
pattern=testsrc=duration=2:size=320x180:rate=15
ff -f lavfi -i "$pattern" -c:v libx264 -pix_fmt yuv420p -movflags +faststart -an "$images/video-bkg.mp4"
ff -f lavfi -i testsrc=size=320x180 -frames:v 1 "$images/video-bkg.jpg"
ff -f lavfi -i testsrc=size=640x360 -frames:v 1 "$images/picture1.png"
# The second picture a new slider starts with.
ff -f lavfi -i smptebars=size=640x360 -frames:v 1 "$images/item1.png"
# The background pictures of new parallax pages.
n=1
for src in gradients cellauto mandelbrot rgbtestsrc life; do
  ff -f lavfi -i "$src=size=640x360" -frames:v 1 "$images/texture$n.jpg"
  n=$((n + 1))
done
cp "$images/video-bkg.mp4" "$media/sample-video.mp4"
ff -f lavfi -i "$pattern" -c:v libvpx -b:v 200k -an "$media/sample-video.webm"
ff -f lavfi -i sine=frequency=440:duration=2 -c:a libmp3lame -q:a 6 "$media/sample-audio.mp3"
ff -f lavfi -i sine=frequency=440:duration=2 -c:a libvorbis "$media/sample-audio.ogg"
