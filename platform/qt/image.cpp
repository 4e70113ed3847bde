#include <QImage>

#include "platform/qt/peers.h"

void TImage::SetWidth(int v)
{
    width = v;
}

void TImage::SetHeight(int v)
{
    height = v;
}

// The bitmap is made at the first use and keeps its size, as the surfaces rely on.
TCanvas* TImage::Canvas()
{
    if (!canvas.HasBitmap())
        canvas.SetSize(width, height);
    return &canvas;
}

void TImage::LoadPicture(const std::string& resourcePath)
{
    QImage img(QString::fromStdString(":/" + resourcePath));
    if (img.isNull())
        throw Exception("cannot load picture " + resourcePath);
    // RGB32 is 0xFFRRGGBB per pixel, the canvas's own layout.
    img = img.convertToFormat(QImage::Format_RGB32);
    canvas.SetSize(img.width(), img.height());
    canvas.Write(Rect(0, 0, img.width(), img.height()), reinterpret_cast<const TPixel*>(img.constBits()),
                 static_cast<std::size_t>(img.bytesPerLine() / 4));
    if (AutoSize) {
        width = img.width();
        height = img.height();
    }
}
