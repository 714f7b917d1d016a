// QR-code pictures: the address of a published site as a PNG file the user can save or print.
#pragma once

#include <QtCore/QString>

// Writes the QR code of text to fileName as a PNG picture, 16 pixels per module with a white
// border of two modules: error correction level L, one segment whose mode follows from the
// text, dark modules in colour (a Windows colour value, red in the low byte), the rest
// white. False when the text does not fit into a QR code or the file cannot be written (the
// file is then left as it was).
bool SaveQRCodeImage(const QString& text, const QString& fileName, int colour);
