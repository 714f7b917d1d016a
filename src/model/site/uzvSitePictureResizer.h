// The resizing of the pictures a site keeps outside its media library (the order form's
// logo): a replaceable function with a plain default built on QImage.
#pragma once

#include <QtCore/QString>

#include <functional>

// Copies a picture file to destination, scaled into maxWidth x maxHeight with its proportions
// kept (maxWidth <= 0: scaled to exactly maxHeight high, smaller pictures enlarged), in the
// format the destination's extension names, with the named resampler. Throws on an
// unreadable or unwritable picture.
using TZvPictureResizer = std::function<void(const QString& source, const QString& destination, int maxWidth,
                                             int maxHeight, const QString& resampler)>;

// Replaces the resizer (tests put stand-ins in place); an empty function goes back to the
// plain one: Qt's picture formats, bilinear scaling, written atomically.
void SetSitePictureResizer(TZvPictureResizer resizer);

// Resizes with the resizer in place (see TZvPictureResizer).
void ResizeSitePicture(const QString& source, const QString& destination, int maxWidth, int maxHeight,
                       const QString& resampler);
